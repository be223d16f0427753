// Programs started with a standard stream closed or unwritable: a closed standard input is the
// end of input, and what a program prints but cannot write is an error, not a success.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kKread = KIT_BUILD_DIR "/kread/kread";
const std::string kGallery = KIT_BUILD_DIR "/examples/gallery/gallery";
const std::string kWindowDemo = KIT_BUILD_DIR "/tests/programs/window_demo";

using Stream = PipedStream;

// Runs `program` with standard input and output each a pipe, closed or (output) /dev/full, and
// standard error a pipe. A program still running after 20 seconds is killed.
PipedRun run(const std::string& program, Stream in, const std::string& input, Stream out) {
    PipedOptions options;
    options.in = in;
    options.out = out;
    return run_piped({program}, input, options);
}

TEST(ClosedStandardInput, KreadSeesTheEndOfInput) {
    PipedRun r = run(kKread, Stream::kClosed, "", Stream::kPipe);
    ASSERT_TRUE(r.ended) << "kread waits for ever";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1);
    EXPECT_NE(r.err.find("kread: the input ended before a key was pressed"), std::string::npos)
        << r.err;
}

TEST(ClosedStandardInput, TheGalleryRunsThroughAsWithNoInput) {
    PipedRun closed = run(kGallery, Stream::kClosed, "", Stream::kPipe);
    ASSERT_TRUE(closed.ended) << "the gallery waits for ever";
    EXPECT_TRUE(WIFEXITED(closed.status) && WEXITSTATUS(closed.status) == 0);
    PipedRun empty = run(kGallery, Stream::kPipe, "", Stream::kPipe);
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
        PipedRun r = run(c.program, Stream::kPipe, c.input, c.out);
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
