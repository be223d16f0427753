// setup on the terminal types users have: each terminfo entry's own strings (padding, eight
// colours, none, the Linux console) and tmux told it is an xterm, checked on the cells the
// terminal shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "given_back.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

const std::string kSetup = KIT_BUILD_DIR "/installer/setup";

struct TerminalType {
    const char* name;
    const char* term;
    const char* lang;
    bool in_tmux;  // setup runs in tmux with this TERM; the harness's terminal shows tmux
};

const TerminalType kTypes[] = {
    {"vt100: padding in its strings, no colours", "vt100", "C.UTF-8", false},
    {"vt100 without UTF-8: the line-drawing set", "vt100", "C", false},
    {"xterm: eight colours", "xterm", "C.UTF-8", false},
    {"xterm-mono: no colours", "xterm-mono", "C.UTF-8", false},
    {"Linux console", "linux", "C.UTF-8", false},
    {"tmux told it is xterm-256color", "xterm-256color", "C.UTF-8", true},
};

using Look = PtyTerminal::Look;

// Whether row `r` shows `glyph` in every column from `first` to `last`.
bool run_of(const PtyTerminal& t, int r, int first, int last, char32_t glyph) {
    for (int c = first; c <= last; ++c)
        if (t.glyph(r, c) != glyph) return false;
    return true;
}

class TmuxServer {
  public:
    // No status line, so the pane is the whole 80x25.
    explicit TmuxServer(const std::string& config)
        : socket_("kit-e2e-" + std::to_string(getpid())), config_(config) {
        std::ofstream(config_) << "set -g status off\n";
    }
    ~TmuxServer() {
        std::string cmd = "tmux -L " + socket_ + " kill-server 2>/dev/null";
        [[maybe_unused]] int status = std::system(cmd.c_str());
    }
    // The harness runs a tmux client whose one pane runs `program` with `term`, then a shell
    // that prints its exit status below and stays.
    std::vector<std::string> command(const std::string& dir, const std::string& term,
                                     const std::string& program) const {
        return {"/usr/bin/env",
                "tmux",
                "-L",
                socket_,
                "-f",
                config_,
                "new-session",
                "-c",
                dir,
                "-x",
                "80",
                "-y",
                "25",
                "TERM=" + term + " '" + program + "'; echo \"exit=$?\"; sleep 60"};
    }

  private:
    std::string socket_;
    std::string config_;
};

class TerminalTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string cmd = "cp " KIT_SAMPLE_DIST "/Pack*.Dat " + scratch.dir();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    ScratchFolder scratch;
};

// The dialog, Tab, and Escape with the result line, on one terminal type.
void dialog_on(const TerminalType& type, const ScratchFolder& scratch) {
    bool utf8 = std::string(type.lang) != "C";
    TmuxServer tmux(scratch.path("tmux.conf"));
    PtyTerminal t;
    PtyTerminal::Options options{{kSetup}, scratch.dir()};
    options.term = type.term;
    options.lang = type.lang;
    if (type.in_tmux) {
        options.argv = tmux.command(scratch.dir(), type.term, kSetup);
        options.term = "xterm-256color";
    }
    ASSERT_TRUE(t.start(options));
    const char* cancel = utf8 ? "» Cancel «" : "> Cancel <";
    ASSERT_TRUE(t.wait_for([&] { return t.row(16).find(cancel) != std::string::npos; }))
        << t.screen_text();
    t.settle();
    EXPECT_EQ(t.screen_text().find("$<"), std::string::npos) << t.screen_text();

    // Runs of one glyph are whole: the frame's bottom line, a button's shadow.
    char32_t double_line = utf8 ? U'═' : U'─';  // the line-drawing set has one line
    EXPECT_TRUE(run_of(t, 18, 21, 59, double_line)) << t.row(18);
    EXPECT_EQ(t.glyph(18, 20), utf8 ? U'╚' : U'└');
    if (utf8) {
        EXPECT_TRUE(run_of(t, 8, 27, 55, U'▀')) << t.row(8);
    }

    // The focused caption looks different from the others, and the look follows Tab.
    Look focused = t.look(7, 33), other = t.look(10, 30);
    EXPECT_NE(focused, other);
    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return t.look(10, 30) == focused; }));
    EXPECT_EQ(t.look(7, 33), other);

    t.send("\x1b");
    ASSERT_TRUE(t.wait_for([&] { return t.row(0).rfind("Setup canceled.  ", 0) == 0; }))
        << t.screen_text();
    if (type.in_tmux) {
        EXPECT_TRUE(t.wait_for([&] { return t.row(2).rfind("exit=2 ", 0) == 0; }))
            << t.screen_text();
    } else {
        ASSERT_TRUE(t.wait_exit());
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 2);
        EXPECT_TRUE(given_back(t));
        EXPECT_EQ(t.cursor_row(), 2);
    }
    EXPECT_EQ(t.output().find("$<"), std::string::npos);
    // vt100 has xon/xoff flow control: its padding is a cost estimate, no pad bytes are sent.
    EXPECT_EQ(t.output().find('\0'), std::string::npos);
}

TEST_F(TerminalTypes, DialogFocusAndResultLine) {
    bool have_tmux = std::system("command -v tmux >/dev/null") == 0;
    for (const TerminalType& type : kTypes) {
        SCOPED_TRACE(type.name);
        if (type.in_tmux && !have_tmux) continue;
        dialog_on(type, scratch);
    }
}

// coco3 places the cursor with the row and column as bytes and padding after them; no emulator
// here speaks it, so the bytes are checked: no padding text, the result line there.
TEST_F(TerminalTypes, PaddingIsNeverPrintedOnCoco3) {
    PtyTerminal t;
    PtyTerminal::Options options{{kSetup}, scratch.dir()};
    options.term = "coco3";
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_for([&] { return t.output().find("ancel") != std::string::npos; }));
    t.settle();
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 2);
    EXPECT_NE(t.output().find("Setup canceled."), std::string::npos);
    EXPECT_EQ(t.output().find("$<"), std::string::npos) << t.output();
    EXPECT_EQ(t.output().find("<2/>"), std::string::npos);
}

// On a terminal narrower than the screen setup shows the notice and takes only Escape (or
// Ctrl+C); its result line is then written whole, wrapped by the terminal.
TEST_F(TerminalTypes, NarrowTerminalShowsTheNoticeAndLeavesTheResultLineWhole) {
    PtyTerminal t;
    PtyTerminal::Options options{{kSetup}, scratch.dir()};
    options.rows = 20;
    options.cols = 60;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("this program needs 80x25")) << t.screen_text();
    EXPECT_TRUE(t.shows("The terminal is 60x20;"));
    t.send("5");  // not taken: no copy
    t.settle();
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit(10000)) << t.screen_text();
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 2) << "canceled";
    EXPECT_EQ(t.row(0), "Setup canceled." + std::string(45, ' '));
    EXPECT_EQ(t.cursor_row(), 2) << "one blank line below it, as on a wide terminal";
    EXPECT_EQ(t.cursor_col(), 0);
    EXPECT_TRUE(given_back(t));
}

}  // namespace
