// The mouse on a terminal: the gallery turns it on, a click presses a button, and the terminal's
// mouse mode is turned off at exit, on a signal and for a stop (and on again after it).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "pty_terminal.h"

namespace {

const std::string kGallery = KIT_BUILD_DIR "/examples/gallery/gallery";
const std::string kOn = "\x1b[?1000h\x1b[?1006h";
const std::string kOff = "\x1b[?1006l\x1b[?1000l";

// The mode is off at the end of what the terminal was sent: no request after the last release.
bool offAtTheEnd(const std::string& out) {
    std::size_t on = out.rfind(kOn), off = out.rfind(kOff);
    return on != std::string::npos && off != std::string::npos && off > on;
}

class MouseOnATerminal : public ::testing::Test {
  protected:
    void start() {
        ASSERT_TRUE(t.start({{kGallery}}));
        ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(kOn) != std::string::npos; }));
    }
    PtyTerminal t;
};

TEST_F(MouseOnATerminal, AClickPressesAButtonAndTheModeIsOffAtExit) {
    start();
    // Green is on row 11, columns 35 to 45: an SGR press and release there (1-based).
    t.send("\x1b[<0;39;12M\x1b[<0;39;12m");
    ASSERT_TRUE(t.wait_text("What should the game have?"));
    // A click on the Sound check box (row 10, column 23), then the keys through the rest.
    t.send("\x1b[<0;25;11M");
    ASSERT_TRUE(t.wait_text("[\u221a] Sound"));
    t.send("oo\r\r\ro\roood");
    ASSERT_TRUE(t.wait_exit(15000));
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(offAtTheEnd(t.output()));
    EXPECT_TRUE(t.shows("  Push buttons:  Green"));
    EXPECT_TRUE(t.shows("  Check boxes:   Sound on, Music on, Hints off"));
    EXPECT_TRUE(t.modes_restored());
}

TEST_F(MouseOnATerminal, OffOnASignal) {
    start();
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == SIGTERM) << t.status();
    EXPECT_TRUE(offAtTheEnd(t.output()));
}

// Without job control the kernel drops the stop: the terminal was given back for it (the mouse
// mode off) and is taken again at once (on again).
TEST_F(MouseOnATerminal, OffForAStopAndOnAgainAfterIt) {
    start();
    std::size_t before = t.output().size();
    t.signal(SIGTSTP);
    ASSERT_TRUE(t.wait_for([&] {
        std::size_t off = t.output().find(kOff, before);
        return off != std::string::npos && t.output().find(kOn, off) != std::string::npos;
    }));
    // The mouse still works: a click on Red.
    t.settle();
    t.send("\x1b[<0;25;12M");
    ASSERT_TRUE(t.wait_text("What should the game have?"));
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(offAtTheEnd(t.output()));
}

}  // namespace
