// The mouse on a terminal: the gallery turns it on, a click presses a button (also of a screen
// centred in a larger terminal, and of one drawn on the controlling terminal while standard
// output is a file), and the terminal's mouse mode is turned off at exit, on a signal and for a
// stop (and on again after it).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "given_back.h"
#include "job_shell.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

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

// Larger than the screen, which the gallery centres: its cells are 3 rows and 10 columns in.
PtyTerminal::Options larger(std::vector<std::string> argv) {
    PtyTerminal::Options options{std::move(argv)};
    options.rows = 31;
    options.cols = 100;
    return options;
}

// Where the terminal shows `text` (ASCII) first, row by row.
bool find(const PtyTerminal& t, const std::string& text, int& row, int& col) {
    for (row = 0; row < 31; ++row) {
        for (col = 0; col + static_cast<int>(text.size()) <= 100; ++col) {
            bool all = true;
            for (std::size_t i = 0; all && i < text.size(); ++i)
                all = t.glyph(row, col + static_cast<int>(i)) == static_cast<char32_t>(text[i]);
            if (all) return true;
        }
    }
    return false;
}

// A left click on the terminal cell, in the SGR form the program asked for.
std::string clickAt(int row, int col) {
    std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

// Escape, one at a time, until the gallery has gone through its windows.
void escapeToTheEnd(PtyTerminal& t) {
    for (int i = 0; i < 40 && !t.shows("Gallery done."); ++i) {
        t.send("\x1b");
        t.settle(120);
    }
}

// The terminal's cells are not the screen's: a click is read where the screen shows it.
TEST(MouseOnALargerTerminal, AClickPressesAButtonOfTheCentredScreen) {
    PtyTerminal t;
    ASSERT_TRUE(t.start(larger({kGallery})));
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    EXPECT_EQ(t.mouse_mode(), 1) << "presses and releases";
    int row, col;
    ASSERT_TRUE(t.wait_for([&] { return find(t, "Green", row, col); }));
    EXPECT_GE(row, 3);
    EXPECT_GE(col, 10);
    t.send(clickAt(row, col + 2));
    ASSERT_TRUE(t.wait_text("What should the game have?")) << t.screen_text();
    ASSERT_TRUE(t.wait_for([&] { return find(t, "Hints", row, col); }));
    t.send(clickAt(row, col));
    ASSERT_TRUE(t.wait_text("[\u221a] Hints")) << t.screen_text();
    escapeToTheEnd(t);
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
    EXPECT_TRUE(t.shows("Push buttons:  Green"));
    EXPECT_TRUE(given_back(t));  // the mouse mode off among the rest
}

// Under a job-control shell: Ctrl+Z gives the shell a terminal that reports no mouse, fg turns
// it on again, and clicks work as before.
TEST(MouseOnALargerTerminal, AStopUnderAShellTurnsTheReportingOffAndFgOnAgain) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t, larger({})));
    t.send(kGallery + "\r");
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    ASSERT_TRUE(t.wait_for([&] { return t.mouse_mode() == 1; }));
    t.send("\x1a");
    ASSERT_TRUE(t.wait_text("Stopped")) << t.screen_text();
    EXPECT_EQ(t.mouse_mode(), 0);
    t.send("fg\r");
    // Repainted whole: the shell's lines are gone, and what scrolled with them is back in place.
    ASSERT_TRUE(t.wait_for([&] {
        return t.mouse_mode() == 1 && !t.shows("Stopped") &&
               t.shows("Which colour do you like best?");
    }));
    int row, col;
    ASSERT_TRUE(t.wait_for([&] { return find(t, "Blue", row, col); }));
    t.send(clickAt(row, col));
    ASSERT_TRUE(t.wait_text("What should the game have?")) << t.screen_text();
    escapeToTheEnd(t);
    ASSERT_TRUE(t.wait_text("Push buttons:  Blue"));
    EXPECT_EQ(t.mouse_mode(), 0);
}

// Standard output a file, the screen on the controlling terminal: the reporting is asked for
// there, and not a byte of it goes into the file.
TEST(MouseOnALargerTerminal, WithStandardOutputAFileTheTerminalIsAskedAndTheFileKeepsNone) {
    ScratchFolder folder;
    const std::string out = folder.path("out.txt");
    PtyTerminal t;
    ASSERT_TRUE(t.start(larger({"/bin/sh", "-c", "exec '" + kGallery + "' > '" + out + "'"})));
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    ASSERT_TRUE(t.wait_for([&] { return t.mouse_mode() == 1; }));
    int row, col;
    ASSERT_TRUE(t.wait_for([&] { return find(t, "Red", row, col); }));
    t.send(clickAt(row, col));
    ASSERT_TRUE(t.wait_text("What should the game have?")) << t.screen_text();
    escapeToTheEnd(t);
    ASSERT_TRUE(t.wait_exit(10000));
    EXPECT_EQ(t.mouse_mode(), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Push buttons:  Red"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find('\x1b'), std::string::npos) << "no escape sequences in the file";
}

}  // namespace
