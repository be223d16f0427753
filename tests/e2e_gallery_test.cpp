// The gallery on a terminal, driven through every window, and the summary it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pty_terminal.h"

namespace {

const std::string kGallery = KIT_BUILD_DIR "/examples/gallery/gallery";

TEST(GalleryOnATerminal, EveryWindowInTurnThenWhatWasChosen) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kGallery}}));

    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    t.send("\t\r");  // the focus from Red to Green, pressed

    ASSERT_TRUE(t.wait_text("What should the game have?"));
    t.send("s\t h");  // Sound on by its hotkey, Tab to Music, Space: off; Hints on
    ASSERT_TRUE(t.wait_text("[\u221a] Hints"));
    t.send("o");

    // The frame has the focus for its group: Down moves the choice from Medium to Large.
    ASSERT_TRUE(t.wait_text("Board"));
    t.send("\x1b[B");
    ASSERT_TRUE(t.wait_text("(\u2022) Large"));
    t.send("o");

    // A page down and one more row: the bar on the seventh of 300 entries.
    ASSERT_TRUE(t.wait_text("Entries"));
    t.send("\x1b[6~\x1b[B");
    ASSERT_TRUE(t.wait_text("Entry 012"));
    t.send("\r");

    // A name typed, then the number field's 30 erased from its end and 42 typed instead.
    ASSERT_TRUE(t.wait_text("Your name:"));
    t.send(
        "Ada\t\x1b[F\x7f\x7f"
        "42");
    ASSERT_TRUE(t.wait_text("Your age:   42 "));
    t.send("\r");

    // The gauge fills on its own, then the text viewer comes: a page down and Ok.
    ASSERT_TRUE(t.wait_text("Working", 10000));
    ASSERT_TRUE(t.wait_text("Terms", 10000));
    t.send("\x1b[6~");
    ASSERT_TRUE(t.wait_text("them in compiled form."));
    t.send("\r");

    // The timer counts down and closes its window by itself.
    ASSERT_TRUE(t.wait_text("Closes by itself in 2.", 10000));
    ASSERT_TRUE(t.wait_text("message() shows a line in a notice.", 10000));
    for (int i = 1; i <= 2; ++i) {
        t.send("n");
        ASSERT_TRUE(t.wait_text("Notice number " + std::to_string(i) + ". Escape closes it."));
        t.send("\x1b");
        ASSERT_TRUE(t.wait_for([&] { return !t.shows("Notice number"); }));
    }
    t.send("d");

    ASSERT_TRUE(t.wait_exit(10000));
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    const char* expected[] = {
        "Gallery done. What was chosen and typed:",
        "  Push buttons:  Green",
        "  Check boxes:   Sound on, Music off, Hints on",
        "  Radio buttons: Large",
        "  List box:      Entry 007 of 300",
        "  Input line:    Ada",
        "  Number field:  42",
        "  Working gauge: copy complete",
        "  Text viewer:   row 6 of 33 at the top",
        "  Timer:         closed the window after 30 runs",
        "  Notice:        opened 2 times",
    };
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(t.row(row).rfind(expected[row], 0), 0u) << "row " << row << ": " << t.row(row);
    EXPECT_TRUE(t.modes_restored());
}

TEST(GalleryPiped, EscapeSkipsEveryWindowAndTheSummaryGoesToStandardOutput) {
    PipedRun run = run_piped({kGallery}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Gallery done. What was chosen and typed:\n"
              "  Push buttons:  (none pressed)\n"
              "  Check boxes:   Sound off, Music on, Hints off\n"
              "  Radio buttons: Medium\n"
              "  List box:      Entry 001 of 300\n"
              "  Input line:    (empty)\n"
              "  Number field:  30\n"
              "  Working gauge: copy complete\n"
              "  Text viewer:   row 1 of 33 at the top\n"
              "  Timer:         stopped after 0 runs\n"
              "  Notice:        opened 0 times\n");
}

}  // namespace
