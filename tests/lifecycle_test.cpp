// The order of lifecycle.h: what the first write, the first read and the first registration
// do. Each case runs in a child process of its own, as each step happens once per program.
#include "lifecycle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "hooks.h"
#include "video.h"
#include "video_inspect.h"

namespace {

// Runs `body` in a child; its EXPECTs fail the child, which the parent then reports.
template <class Body>
void in_a_child(Body body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures";
}

bool caught(int sig) {
    struct sigaction now = {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

std::string g_log;
const hooks::ExitRegistry kRecording = {
    [](terminal_exit::RestoreFn) { g_log += "restore "; },
    [](terminal_exit::SuspendFn) { g_log += "suspend "; },
    [](terminal_exit::ResizeFn) { g_log += "resize "; },
    [] { g_log += "modes "; },
    [] { g_log += "now "; },
};

TEST(Lifecycle, TheFirstWriteRegistersTheScreenOnceAndSetsTheFlush) {
    in_a_child([] {
        video::use_headless();
        hooks::ScopedExitRegistry registry(&kRecording);
        EXPECT_EQ(hooks::set_flush(nullptr), nullptr) << "nothing to flush before a write";
        d_strat(0, 0, "first");
        d_strat(1, 0, "second");
        cls();
        EXPECT_EQ(g_log, "restore ");
        EXPECT_NE(hooks::set_flush(nullptr), nullptr) << "the screen's flush";
        EXPECT_FALSE(caught(SIGTERM)) << "a stand-in registry installs nothing";
    });
}

// Standard input is not a terminal here: the reader registers nothing and leaves the modes.
TEST(Lifecycle, AReadFromAPipeRegistersNothing) {
    in_a_child([] {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        dup2(ends[0], STDIN_FILENO);
        ASSERT_EQ(write(ends[1], "A", 1), 1);
        close(ends[1]);
        hooks::ScopedExitRegistry registry(&kRecording);
        EXPECT_EQ(kread(), 'A');
        EXPECT_EQ(g_log, "");
    });
}

// Every handler comes at once, with the first registration, the resize among them.
TEST(Lifecycle, TheHandlersAreInstalledTogether) {
    in_a_child([] {
        for (int sig : {SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH}) EXPECT_FALSE(caught(sig));
        video::use_headless();
        d_strat(0, 0, "x");
        for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGTSTP, SIGCONT, SIGWINCH})
            EXPECT_TRUE(caught(sig)) << sig;
        struct sigaction pipe_action = {};
        sigaction(SIGPIPE, nullptr, &pipe_action);
        EXPECT_EQ(pipe_action.sa_handler, SIG_IGN);
    });
}

// The interrupt, when the program handles it itself before the kit starts, stays the
// program's: its handler runs, not the kit's way out. The other signals are the kit's whatever
// was there (a sanitizer's crash handler, say).
void programs_own_handler(int) {}
TEST(Lifecycle, AHandlerOfTheProgramsOwnStays) {
    in_a_child([] {
        std::signal(SIGINT, programs_own_handler);
        std::signal(SIGTERM, programs_own_handler);
        video::use_headless();
        d_strat(0, 0, "x");
        struct sigaction now = {};
        sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, programs_own_handler);
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, programs_own_handler) << "the others are the kit's";
    });
}

// A resize runs what was registered for it, then wakes the key wait.
int g_resizes = 0;
TEST(Lifecycle, AResizeRunsTheResizeFunctions) {
    in_a_child([] {
        terminal_exit::on_resize([] { ++g_resizes; });
        raise(SIGWINCH);
        EXPECT_EQ(g_resizes, 1);
    });
}

// The first write keeps descriptors 0-2 from being taken by the kit's own files.
TEST(Lifecycle, TheFirstWriteKeepsAClosedStandardInputOpen) {
    in_a_child([] {
        close(STDIN_FILENO);
        video::use_headless();
        d_strat(0, 0, "x");
        EXPECT_NE(fcntl(STDIN_FILENO, F_GETFD), -1);
        char byte;
        EXPECT_EQ(read(STDIN_FILENO, &byte, 1), 0) << "the end of input";
    });
}

// The exit reaches whatever display the screen is shown on through the display's own calls:
// the last screen shown, then the display stopped, once.
TEST(Lifecycle, TheExitShowsTheLastScreenThenStopsTheDisplay) {
    in_a_child([] {
        struct Recorder final : video::Display {
            std::string log;
            void show(const video::Grid& grid) override {
                log += "show ";
                log += static_cast<char>(grid.cells[0][0].ch);
                log += " ";
            }
            void stop(bool from_signal) override { log += from_signal ? "signal " : "stop "; }
        } recorder;
        video::set_display(&recorder);
        d_strat(0, 0, "x");
        terminal_exit::restore_now();
        EXPECT_EQ(recorder.log, "show x stop ");
        video::set_display(nullptr);
    });
}

}  // namespace
