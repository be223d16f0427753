// A program that shares the user's terminal: it hands the terminal back to print and takes it
// again, runs on the alternate screen so that the shell's screen comes back (at exit, after a
// signal, around a stop), and draws on the terminal when its output is captured.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "job_shell.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/terminal_demo";

bool raw(const struct termios& modes) {
    return !(modes.c_lflag & ICANON) && !(modes.c_lflag & ECHO);
}

// The terminal handed back after a dialog: the user's modes (a line typed is echoed and read
// whole), the cursor shown, what the program prints appears; the next dialog takes the terminal
// again and repaints it whole; the end of the program leaves what it printed last.
TEST(HandBack, PrintsAndReadsALineBetweenDialogs) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo, "release"}}));
    ASSERT_TRUE(t.wait_text("First Window"));
    EXPECT_TRUE(raw(t.modes_now()));
    EXPECT_FALSE(t.cursor_visible());
    t.send("o");
    ASSERT_TRUE(t.wait_text("Type a line: "));
    EXPECT_TRUE(t.shows("After the first dialog: 1"));
    EXPECT_TRUE(t.modes_restored()) << "the user's modes while handed back";
    EXPECT_TRUE(t.cursor_visible());
    // Printed in the terminal's own colours.
    int printed = 0;
    while (printed < 25 && t.row(printed).rfind("After the first dialog", 0) != 0) ++printed;
    ASSERT_LT(printed, 25);
    EXPECT_EQ(t.look(printed, 0), PtyTerminal::Look(-1, -1, false, false, false));
    t.send("hello\r");
    ASSERT_TRUE(t.wait_text("Second Window"));
    EXPECT_FALSE(t.shows("After the first dialog")) << "repainted whole";
    EXPECT_FALSE(t.shows("First Window"));
    EXPECT_TRUE(raw(t.modes_now()));
    EXPECT_FALSE(t.cursor_visible());
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 1) << t.status();
    EXPECT_NE(t.output().find("You typed: hello"), std::string::npos);
    EXPECT_TRUE(t.shows("After the second dialog: 0")) << "the exit leaves what was printed";
    EXPECT_FALSE(t.shows("Second Window"));
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_TRUE(t.modes_restored());
}

// Something new on the screen at a flush point (a pause here) takes the terminal again without
// a key: repainted whole, raw mode back.
TEST(HandBack, NewDrawingAtAFlushPointTakesTheTerminalAgain) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo, "release", "draw"}}));
    ASSERT_TRUE(t.wait_text("First Window"));
    t.send("o");
    ASSERT_TRUE(t.wait_text("Type a line: "));
    t.send("x\r");
    ASSERT_TRUE(t.wait_text("Drawn before a pause"));
    EXPECT_FALSE(t.shows("You typed")) << "repainted whole";
    EXPECT_TRUE(raw(t.modes_now()));
    ASSERT_TRUE(t.wait_text("Second Window"));
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.modes_restored());
}

// The README's case: with the alternate screen, what the program printed before the dialog is
// still there after it, and what it prints after follows below.
TEST(HandBack, PrintsBeforeAndAfterADialogOnTheShellsScreen) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t));
    t.send(kDemo + " alternate release\r");
    ASSERT_TRUE(t.wait_text("First Window"));
    EXPECT_TRUE(t.alternate_screen());
    EXPECT_FALSE(t.shows("Before the dialog."));
    t.send("\r");
    ASSERT_TRUE(t.wait_text("Type a line: "));
    EXPECT_FALSE(t.alternate_screen());
    t.send("hi\r");
    ASSERT_TRUE(t.wait_text("Second Window"));
    EXPECT_TRUE(t.alternate_screen());
    t.send("\x1b");
    // The shell's prompt again, below what the program printed.
    ASSERT_TRUE(t.wait_for([&] {
        std::string text = t.screen_text();
        return text.find("sh> ", text.find("After the second dialog: 0")) != std::string::npos;
    })) << t.screen_text();
    EXPECT_FALSE(t.alternate_screen());
    int row = 0;
    while (row < 25 && t.row(row).rfind("Before the dialog.", 0) != 0) ++row;
    ASSERT_LT(row, 22) << t.screen_text();
    const char* below[] = {"After the first dialog: 1", "Type a line: hi", "You typed: hi",
                           "After the second dialog: 0", "sh> "};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.row(row + 1 + i).rfind(below[i], 0), 0u) << t.screen_text();
}

// On and off the alternate screen as the program ends with Escape, dies of SIGTERM, or is
// stopped and continued: each time the shell's screen (its earlier line) is back.
TEST(AlternateScreen, TheShellsScreenComesBackAtExitAfterASignalAndAroundAStop) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    enum How { kEscape, kTerm, kStop };
    for (How how : {kEscape, kTerm, kStop}) {
        SCOPED_TRACE(how);
        PtyTerminal t;
        ASSERT_TRUE(start_shell(t));
        t.send("echo the-shells-line\r");
        ASSERT_TRUE(t.wait_text("the-shells-line"));
        t.send(kDemo + " alternate\r");
        ASSERT_TRUE(t.wait_text("First Window"));
        EXPECT_TRUE(t.alternate_screen());
        EXPECT_FALSE(t.shows("the-shells-line"));
        if (how == kStop) {
            t.send("\x1a");
            ASSERT_TRUE(t.wait_text("Stopped")) << t.screen_text();
            EXPECT_FALSE(t.alternate_screen());
            EXPECT_TRUE(t.shows("the-shells-line"));
            EXPECT_TRUE(t.cursor_visible());
            t.send("fg\r");
            ASSERT_TRUE(t.wait_for([&] { return t.alternate_screen(); }));
            ASSERT_TRUE(t.wait_text("First Window")) << "repainted on the alternate screen";
            EXPECT_FALSE(t.shows("the-shells-line"));
        }
        if (how == kTerm) {
            pid_t job = t.foreground_group();
            ASSERT_GT(job, 0);
            kill(-job, SIGTERM);
        } else {
            t.send("\x1b");
        }
        ASSERT_TRUE(t.wait_text("sh> ", 5000));
        t.settle();
        EXPECT_FALSE(t.alternate_screen());
        EXPECT_TRUE(t.shows("the-shells-line"));
        EXPECT_TRUE(t.shows("Before the dialog."));
        EXPECT_FALSE(t.shows("First Window"));
        EXPECT_TRUE(t.cursor_visible());
    }
}

// choice=$(program): the dialog on the terminal, only what the program prints captured.
TEST(CapturedOutput, TheDialogIsDrawnOnTheTerminalAndOnlyThePrintingIsCaptured) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    const std::string script =
        "out=$(" + kDemo +
        " release); echo \"status $?\"; printf '%s\\n' \"$out\" | sed 's/^/got: /'";
    ASSERT_TRUE(t.start({{kDash, "-c", script}}));
    ASSERT_TRUE(t.wait_text("First Window"));
    EXPECT_FALSE(t.shows("Before the dialog.")) << "captured, not shown";
    t.send("o");
    ASSERT_TRUE(t.wait_text("Type a line: "));
    t.send("typed\r");
    ASSERT_TRUE(t.wait_text("Second Window"));
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.shows("status 1")) << t.screen_text();
    EXPECT_TRUE(t.shows("got: You typed: typed"));
    EXPECT_TRUE(t.shows("got: Before the dialog."));
    EXPECT_TRUE(t.shows("got: After the first dialog: 1"));
    EXPECT_TRUE(t.shows("got: After the second dialog: 0"));
    EXPECT_EQ(t.output().find("After the first dialog"),
              t.output().find("got: After the first") + 5)
        << "shown only as the shell echoed it";
    EXPECT_TRUE(t.modes_restored());
}

// Keys piped in and output piped out: headless and scripted, as before.
TEST(CapturedOutput, PipedKeysStayHeadless) {
    PipedRun run = run_piped({kDemo, "release"}, "o");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
    EXPECT_EQ(run.out,
              "Before the dialog.\n"
              "After the first dialog: 1\n"
              "You typed: \n"
              "After the second dialog: 0\n");
    EXPECT_EQ(run.err, "Type a line: ");
}

}  // namespace
