// A program that prints and works between its dialogs (tests/programs/work_demo): what it prints
// after a dialog stays, the working window hides the cursor, Ctrl+C while it works interrupts
// as in any program of the shell, and an exception out of a dialog leaves the screen as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

#include "given_back.h"
#include "job_shell.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/work_demo";

// The terminal was sent a cursor shape (DECSCUSR: CSI, a number, space, q).
bool sends_shape(const std::string& out) {
    for (std::size_t at = out.find("\x1b["); at != std::string::npos;
         at = out.find("\x1b[", at + 2)) {
        std::size_t i = at + 2;
        while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) ++i;
        if (out.compare(i, 2, " q") == 0) return true;
    }
    return false;
}

int row_starting(const PtyTerminal& t, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (t.row(row).rfind(text, 0) == 0) return row;
    return -1;
}

// printf and perror after a dialog, without handing the terminal back: the lines stay where
// they were printed, below the screen as the dialog left it, and the shell's prompt follows
// them. No cursor shape was sent: none of the program's views shows one.
TEST(AfterADialog, WhatTheProgramPrintsStaysAndThePromptFollows) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t));
    t.send(kDemo + " print\r");
    ASSERT_TRUE(t.wait_text("First Window"));
    t.send("o");
    ASSERT_TRUE(t.wait_for([&] {
        std::string text = t.screen_text();
        return text.find("sh> ", text.find("a line on stderr")) != std::string::npos;
    })) << t.screen_text();
    t.settle();
    int row = row_starting(t, "Before the dialog");
    ASSERT_GE(row, 0) << t.screen_text();
    EXPECT_EQ(t.row(row + 1).rfind("answer=1", 0), 0u) << t.screen_text();
    EXPECT_EQ(t.row(row + 2).rfind("a line on stderr", 0), 0u) << t.screen_text();
    EXPECT_EQ(t.row(row + 3).rfind("sh> ", 0), 0u) << t.screen_text();
    EXPECT_FALSE(t.shows("First Window"));
    EXPECT_FALSE(sends_shape(t.output())) << "the terminal's own cursor shape stays";
    EXPECT_TRUE(given_back(t));
}

// The working window hides the cursor while it is shown, as a dialog does, and hide() puts it
// back.
TEST(Work, TheWorkingWindowHidesTheCursorWhileItIsShown) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo}}));
    ASSERT_TRUE(t.wait_text("First Window"));
    t.send("o");
    ASSERT_TRUE(t.wait_text("Working"));
    EXPECT_FALSE(t.cursor_visible());
    ASSERT_TRUE(t.wait_text("Work done, press a key"));
    EXPECT_FALSE(t.shows("Working"));
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_EQ(t.cursor_row(), 2) << "where the program left it";
    EXPECT_EQ(t.cursor_col(), 22);
    t.send(" ");
    ASSERT_TRUE(t.wait_text("Second Window"));
    t.send("o");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 1) << t.status();
    EXPECT_TRUE(given_back(t));
}

// Ctrl+C while the program works with no key wait: the program ends as SIGINT ends it (the
// shell says 130) with the terminal given back; a program with a SIGINT handler of its own has
// that run instead. In a dialog Ctrl+C stays the key that closes it.
TEST(Work, CtrlCWhileWorkingInterruptsAsInAShell) {
    if (!have_dash()) GTEST_SKIP() << "no dash";
    struct Case {
        const char* argument;
        const char* status;
        const char* said;
    };
    const Case cases[] = {
        {"", "status=130", nullptr},
        {" handler", "status=3", "own handler ran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        PtyTerminal t;
        ASSERT_TRUE(start_shell(t));
        t.send(kDemo + c.argument + "\r");
        ASSERT_TRUE(t.wait_text("First Window"));
        t.send("o");
        ASSERT_TRUE(t.wait_text("Working"));
        t.send("\x03");
        ASSERT_TRUE(t.wait_for([&] {
            std::string text = t.screen_text();
            std::size_t prompt = text.rfind("sh> ");
            std::size_t working = text.rfind("Working");
            return prompt != std::string::npos &&
                   (working == std::string::npos || prompt > working);
        })) << t.screen_text();
        t.send("echo status=$?\r");
        ASSERT_TRUE(t.wait_text(c.status)) << t.screen_text();
        EXPECT_FALSE(t.shows("Second Window"));
        if (c.said != nullptr) {
            EXPECT_NE(t.output().find(c.said), std::string::npos);
        }
        EXPECT_TRUE(given_back(t));
    }
}

// An exception from the program's timer function leaves execute(): the window's cells go with
// it, and the screen is the one from before the dialog.
TEST(Work, AnExceptionFromATimerLeavesTheScreenAsBeforeTheDialog) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo, "throw"}}));
    ASSERT_TRUE(t.wait_text("Caught: from the timer"));
    t.settle();
    EXPECT_FALSE(t.shows("Timer Window")) << t.screen_text();
    EXPECT_EQ(t.row(0).rfind("Before the dialog", 0), 0u);
    EXPECT_TRUE(t.cursor_visible());
    t.send(" ");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
}

}  // namespace
