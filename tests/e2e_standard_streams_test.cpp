// Programs started with a standard stream closed or unwritable: a closed standard input is the
// end of input, and what a program prints but cannot write is an error, not a success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kKread = KIT_BUILD_DIR "/kread/kread";
const std::string kGallery = KIT_BUILD_DIR "/examples/gallery/gallery";
const std::string kWindowDemo = KIT_BUILD_DIR "/tests/programs/window_demo";

enum class Stream { kPipe, kClosed, kFull };

struct Outcome {
    int status = -1;
    bool ended = false;  // within the time allowed
    std::string out;
    std::string err;
};

// Runs `program` with standard input and output each a pipe, closed or (output) /dev/full, and
// standard error a pipe. A program still running after 20 seconds is killed.
Outcome run(const std::string& program, Stream in, const std::string& input, Stream out) {
    Outcome result;
    int to_child[2], from_child[2], errors[2];
    if (pipe(to_child) || pipe(from_child) || pipe(errors)) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(errors[1], 2);
        if (in == Stream::kPipe) dup2(to_child[0], 0);
        if (out == Stream::kPipe) dup2(from_child[1], 1);
        if (out == Stream::kFull) {
            int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
            close(full);
        }
        for (int fd :
             {to_child[0], to_child[1], from_child[0], from_child[1], errors[0], errors[1]})
            close(fd);
        if (in == Stream::kClosed) close(0);
        if (out == Stream::kClosed) close(1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors[1]);
    signal(SIGPIPE, SIG_IGN);
    if (write(to_child[1], input.data(), input.size()) < 0) {
    }
    close(to_child[1]);
    struct pollfd fds[2] = {{from_child[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int open_count = 2;
    while (open_count > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            } else {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    result.ended = open_count == 0;
    if (!result.ended) kill(pid, SIGKILL);
    waitpid(pid, &result.status, 0);
    return result;
}

TEST(ClosedStandardInput, KreadSeesTheEndOfInput) {
    Outcome r = run(kKread, Stream::kClosed, "", Stream::kPipe);
    ASSERT_TRUE(r.ended) << "kread waits for ever";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1);
    EXPECT_NE(r.err.find("kread: the input ended before a key was pressed"), std::string::npos)
        << r.err;
}

TEST(ClosedStandardInput, TheGalleryRunsThroughAsWithNoInput) {
    Outcome closed = run(kGallery, Stream::kClosed, "", Stream::kPipe);
    ASSERT_TRUE(closed.ended) << "the gallery waits for ever";
    EXPECT_TRUE(WIFEXITED(closed.status) && WEXITSTATUS(closed.status) == 0);
    Outcome empty = run(kGallery, Stream::kPipe, "", Stream::kPipe);
    EXPECT_EQ(closed.out, empty.out);
    EXPECT_NE(closed.out.find("Gallery done."), std::string::npos);
}

// A window program drawing on its terminal: the window closes as after Escape, and the program
// ends with the terminal given back.
TEST(ClosedStandardInput, AWindowProgramOnATerminalEnds) {
    PtyTerminal t;
    PtyTerminal::Options options{{kWindowDemo}};
    options.stdin_closed = true;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_exit(10000)) << "the program waits for ever";
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
    EXPECT_TRUE(given_back(t));
    EXPECT_FALSE(t.shows("Demo Window"));
    EXPECT_EQ(t.glyph(0, 0), U'a') << "the screen under the window is back";
}

// What was printed but could not be written: a message on standard error and a failure status,
// for a full device and for a closed standard output alike.
TEST(UnwritableStandardOutput, IsReportedAndFails) {
    const struct {
        const std::string& program;
        const char* input;
        Stream out;
        int status;
        const char* message;
    } cases[] = {
        {kKread, "A", Stream::kFull, 2, "kread: write error: No space left on device\n"},
        {kKread, "A", Stream::kClosed, 2, "kread: write error: Bad file descriptor\n"},
        {kKread, "", Stream::kFull, 2, "kread: write error: No space left on device\n"},
        {kGallery, "", Stream::kFull, 1, "gallery: write error: No space left on device\n"},
        {kGallery, "", Stream::kClosed, 1, "gallery: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " " + c.message);
        Outcome r = run(c.program, Stream::kPipe, c.input, c.out);
        ASSERT_TRUE(r.ended);
        EXPECT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The normal path keeps its status.
    EXPECT_EQ(WEXITSTATUS(run(kKread, Stream::kPipe, "A", Stream::kPipe).status), 0);
    EXPECT_EQ(WEXITSTATUS(run(kGallery, Stream::kPipe, "", Stream::kPipe).status), 0);
}

}  // namespace
