// The terminal given back whatever happens: a signal in the middle of a repaint the terminal is
// slow to take, an entry whose way back is long, a terminal left non-blocking, modes the user
// changed while the program was stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "given_back.h"
#include "job_shell.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

const std::string kGallery = KIT_BUILD_DIR "/examples/gallery/gallery";
const std::string kKread = KIT_BUILD_DIR "/kread/kread";
const std::string kWindowDemo = KIT_BUILD_DIR "/tests/programs/window_demo";

// The call the process is blocked in, from /proc; -1 where that cannot be read.
long current_call(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    if (!(in >> call)) return -1;
    return call;
}

// Repaints the program whole, again and again (each resize asks for one), without reading what
// it writes, until it is blocked writing to the terminal: in the middle of a paint.
bool stall_in_a_repaint(PtyTerminal& t, pid_t pid) {
    for (int i = 0; i < 400; ++i) {
        if (current_call(pid) == SYS_write) return true;
        t.resize(i % 2 ? 25 : 24, 80);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// What the shell writes afterwards shows as written: line-drawing letters as letters (the
// normal character set), in the terminal's own colours; and the cursor is shown.
void expect_a_plain_terminal(PtyTerminal& t) {
    EXPECT_TRUE(t.cursor_visible());
    t.feed("\r\nlqkx");
    int row = t.cursor_row();
    int col = t.cursor_col() - 4;
    ASSERT_GE(col, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.glyph(row, col + i), static_cast<char32_t>("lqkx"[i])) << "line drawing";
        EXPECT_EQ(t.look(row, col + i), PtyTerminal::Look(-1, -1, false, false, false));
    }
}

PtyTerminal::Options on_st(std::vector<std::string> argv) {
    PtyTerminal::Options options{std::move(argv)};
    options.term = "st-256color";  // its sgr0 leaves the line-drawing set on
    options.lang = "C";            // box drawing from that set
    return options;
}

class SignalInARepaint : public ::testing::TestWithParam<int> {};

TEST_P(SignalInARepaint, GivesBackANormalTerminal) {
    int sig = GetParam();
    PtyTerminal t;
    ASSERT_TRUE(t.start(on_st({kGallery})));
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    if (!stall_in_a_repaint(t, t.pid())) GTEST_SKIP() << "cannot see the program's system call";
    t.signal(sig);
    ASSERT_TRUE(t.wait_exit(10000));
    EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == sig);
    EXPECT_TRUE(given_back(t));
    expect_a_plain_terminal(t);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalInARepaint, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

// Ctrl+Z typed while the program is stuck in a repaint, under a job-control shell: the stopped
// program leaves the shell a normal terminal.
TEST(StopInARepaint, GivesBackANormalTerminal) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t, on_st({})));
    t.send(kGallery + "\r");
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    pid_t job = t.foreground_group();
    ASSERT_GT(job, 0);
    if (!stall_in_a_repaint(t, job)) GTEST_SKIP() << "cannot see the program's system call";
    t.send("\x1a");
    ASSERT_TRUE(t.wait_text("Stopped")) << t.screen_text();
    t.settle(100);
    expect_a_plain_terminal(t);
    kill(-job, SIGKILL);
    kill(-job, SIGCONT);
}

// An entry whose sgr0 asks for padding: the way back on a signal is as long as it takes, so the
// cursor is shown again and left below the screen.
TEST(PaddedEntry, TheWholeWayBackIsSentOnASignal) {
    ScratchFolder folder;
    folder.put("padded.src",
               "padded-sgr0|xterm with a slow sgr0,\n"
               "\tnpc@, pb#9600, sgr0=\\E(B\\E[m$<200>, use=xterm-256color,\n");
    const std::string compile =
        "tic -x -o '" + folder.dir() + "' '" + folder.path("padded.src") + "' 2>/dev/null";
    if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "tic cannot compile the entry";

    PtyTerminal t;
    PtyTerminal::Options options{{kWindowDemo}};
    options.term = "padded-sgr0";
    options.env = {"TERMINFO=" + folder.dir()};
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("Demo Window"));
    t.settle();
    ASSERT_FALSE(t.cursor_visible());
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == SIGTERM);
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_EQ(t.cursor_row(), 24);
    EXPECT_EQ(t.cursor_col(), 0);
    EXPECT_TRUE(given_back(t));
}

// Another program left the terminal non-blocking: repaints the terminal is slow to take are
// sent whole all the same, so the last one shows every cell.
TEST(NonBlockingTerminal, LosesNothingOfARepaint) {
    PtyTerminal t;
    PtyTerminal::Options options{{kWindowDemo}};
    options.nonblocking = true;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("Demo Window"));
    for (int i = 0; i < 40; ++i) {
        t.resize(i % 2 ? 25 : 24, 80);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    t.settle(200);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            bool window = row >= 4 && row <= 15 && col >= 10 && col <= 51;
            if (window) continue;
            ASSERT_EQ(t.glyph(row, col), U'a' + (row + col) % 26) << row << "," << col;
            ASSERT_EQ(dos_color(t.fg(row, col)), row % 7 + 1) << row << "," << col;
        }
    }
    EXPECT_TRUE(t.shows("Demo Window"));
    t.send("\x1b");
    ASSERT_TRUE(t.wait_for([&] { return !t.shows("Demo Window"); }));
    t.send("q");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
}

// `stty` while the program is stopped: the modes the user set are the ones given back at exit,
// and raw mode after fg is made from them.
TEST(ModesChangedWhileStopped, AreKeptAtExit) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t));
    t.send(kKread + "\r");
    ASSERT_TRUE(t.wait_text("press the key now."));
    t.send("\x1a");
    ASSERT_TRUE(t.wait_text("Stopped"));
    t.send("stty intr ^X -ixon; fg\r");
    ASSERT_TRUE(t.wait_for([&] { return (t.modes_now().c_lflag & ICANON) == 0; }));
    EXPECT_EQ(t.modes_now().c_cc[VINTR], _POSIX_VDISABLE) << "Ctrl+C stays a key";
    t.send("A");
    ASSERT_TRUE(t.wait_text("Numeric return value:         65"));
    ASSERT_TRUE(t.wait_for([&] { return (t.modes_now().c_lflag & ICANON) != 0; }));
    struct termios after = t.modes_now();
    EXPECT_EQ(after.c_cc[VINTR], 0x18) << "stty intr ^X";
    EXPECT_EQ(after.c_iflag & IXON, 0u) << "stty -ixon";
    EXPECT_NE(after.c_lflag & ECHO, 0u);
}

}  // namespace
