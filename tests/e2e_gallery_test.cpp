// The gallery on a terminal, driven through every window, and the summary it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include "given_back.h"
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

    // The title was written in UTF-8. A name typed, with a letter the terminal sends as UTF-8,
    // then the number field's 30 erased from its end and 42 typed instead.
    ASSERT_TRUE(t.wait_text("Your name:"));
    EXPECT_TRUE(t.shows("\u2500 Input line \u00b7 Gr\u00fc\u00dfe \u2500"));
    t.send(
        "Zo\u00eb\t\x1b[F\x7f\x7f"
        "42");
    ASSERT_TRUE(t.wait_text("Your age:   42 "));
    t.send("\r");

    // A serial number and a password, shown as masks.
    ASSERT_TRUE(t.wait_text("Serial number:"));
    t.send("AB-12\tpw");
    ASSERT_TRUE(t.wait_text("*****"));
    ASSERT_TRUE(t.wait_text("\u2219\u2219"));
    t.send("\r");

    // The gauge fills on its own, then the progress gauges fill on their own too, then the
    // text viewer comes: a page down and Ok.
    ASSERT_TRUE(t.wait_text("Working", 10000));
    ASSERT_TRUE(t.wait_text("The window's timer moves the gauge:", 10000));
    ASSERT_TRUE(t.wait_text("Terms", 10000));
    t.send("\x1b[6~");
    ASSERT_TRUE(t.wait_text("them in compiled form."));
    t.send("\r");

    // The timer counts down and closes its window by itself.
    ASSERT_TRUE(t.wait_text("Closes by itself in 2.", 10000));

    // The same dialog in the cyan palette, then in the monochrome one.
    ASSERT_TRUE(t.wait_text("Cyan palette", 10000));
    t.send("o");
    ASSERT_TRUE(t.wait_text("Monochrome palette"));
    t.send("o");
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
        "  Input line:    Zo\u00eb",
        "  Number field:  42",
        "  Masked input:  serial AB-12, password of 2 characters",
        "  Working gauge: copy complete",
        "  Progress:      120 of 120 files, filled",
        "  Text viewer:   row 6 of 33 at the top",
        "  Timer:         closed the window after 30 runs",
        "  Palettes:      cyan Ok, monochrome Ok",
        "  Notice:        opened 2 times",
    };
    for (int row = 0; row < 14; ++row)
        EXPECT_EQ(t.row(row).rfind(expected[row], 0), 0u) << "row " << row << ": " << t.row(row);
    EXPECT_TRUE(given_back(t));
}

// The gallery centres the screen: on 120x40 the desk starts at row 7, column 20, with a blank
// margin; a resize places it in the middle again, and a terminal smaller than the screen shows a
// notice in its place. The summary stays where the screen was, the cursor below it at column 0.
TEST(GalleryOnATerminal, CentredOnALargerTerminalAndAgainAfterAResize) {
    PtyTerminal::Options options({kGallery});
    options.rows = 40;
    options.cols = 120;
    PtyTerminal t;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    t.settle();
    const std::string title = "Tarnel kit gallery";
    EXPECT_EQ(t.row(7).find(title), 22u) << t.row(7);
    for (int r : {0, 6, 32, 39}) EXPECT_EQ(t.row(r), std::string(120, ' ')) << "row " << r;
    EXPECT_EQ(t.row(8).substr(0, 20), std::string(20, ' '));
    EXPECT_EQ(t.row(8).substr(20, 9), "\u2591\u2591\u2591");

    t.resize(30, 100);
    ASSERT_TRUE(t.wait_for([&] { return t.row(2).find(title) == 12; })) << t.screen_text();
    EXPECT_EQ(t.row(0), std::string(100, ' '));

    t.resize(20, 60);
    ASSERT_TRUE(t.wait_text("The terminal is 60x20;")) << t.screen_text();
    EXPECT_FALSE(t.shows(title)) << "a notice in place of a cut screen";

    t.resize(40, 120);
    ASSERT_TRUE(t.wait_for([&] { return t.row(7).find(title) == 22; })) << t.screen_text();
    // Escape through every window, Done on the last. (The longer waits are for the windows
    // that come after the copy and the gauges have run.)
    const struct {
        const char* text;
        int timeout_ms;
    } next_windows[] = {
        {"What should the game have?", 5000},
        {"Board", 5000},
        {"Entries", 5000},
        {"Your name:", 5000},
        {"Serial number:", 5000},
        {"The window's timer moves the gauge:", 10000},
        {"Terms", 10000},
        {"A timer runs every tenth of a second:", 5000},
        {"Cyan palette", 5000},
        {"Monochrome palette", 5000},
        {"message() shows a line in a notice.", 10000},
    };
    for (const auto& next : next_windows) {
        t.send("\x1b");
        ASSERT_TRUE(t.wait_text(next.text, next.timeout_ms)) << next.text;
    }
    t.send("d");
    ASSERT_TRUE(t.wait_exit(10000));
    EXPECT_EQ(t.row(7).find("Gallery done."), 20u) << t.row(7);
    EXPECT_EQ(t.row(8).find("  Push buttons:"), 20u) << t.row(8);
    EXPECT_EQ(t.cursor_row(), 7 + 15);
    EXPECT_EQ(t.cursor_col(), 0);
    EXPECT_TRUE(given_back(t));
}

// Ctrl+C leaves a window as Escape does; Shift+Tab moves the focus backwards, wrapping past the
// text in front of the first check box (which refuses it) to Ok, which Space then presses.
TEST(GalleryOnATerminal, CtrlCLeavesAWindowAndShiftTabWrapsBackPastText) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kGallery}}));
    ASSERT_TRUE(t.wait_text("Which colour do you like best?"));
    t.send("\x03");
    ASSERT_TRUE(t.wait_text("What should the game have?"));
    t.send("\x1b[Z ");
    ASSERT_TRUE(t.wait_text("Board"));
    EXPECT_FALSE(t.shows("[\u221a] Sound")) << "Space went to Ok, not to the first check box";
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.modes_restored());
}

// --unicode: the page of scripts on a terminal of 30x100, the screen its size, the window
// centred (71x20 from row 5, column 14). The cells as libvterm counts them: a Chinese or Korean
// character takes two, a Greek or Cyrillic letter one; what is typed comes back whole.
TEST(GalleryOnATerminal, UnicodePageInTheTerminalsCells) {
    PtyTerminal::Options options({kGallery, "--unicode"});
    options.rows = 30;
    options.cols = 100;
    PtyTerminal t;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("Καλημέρα, добрый день, 你好, 안녕")) << t.screen_text();
    // The static text from column 17 of row 7: "Καλημέρα, добрый день, " is 23 cells.
    const struct {
        int col;
        char32_t glyph;
        int width;
    } cells[] = {{17, U'Κ', 1}, {27, U'д', 1},  {40, U'你', 2}, {42, U'好', 2},
                 {44, U',', 1}, {46, U'안', 2}, {48, U'녕', 2}};
    for (const auto& c : cells) {
        EXPECT_EQ(t.glyph(7, c.col), c.glyph) << c.col;
        EXPECT_EQ(t.width(7, c.col), c.width) << c.col;
    }
    // The title is centred by its cells: "─ " and " ─" around it, in the middle of the frame.
    EXPECT_NE(t.row(5).find("═─ Ελληνικά · Русский · 中文 · 日本語 · "), std::string::npos)
        << t.row(5);
    // The input line (row 9 from column 35) holds "Καλημέρα 你好" (13 cells): typed at its end,
    // a Cyrillic and a Chinese letter, then Backspace takes the wide one whole.
    t.send("\x1b[F Ж你");
    ASSERT_TRUE(t.wait_text("Καλημέρα 你好 Ж你")) << t.screen_text();
    EXPECT_EQ(t.glyph(9, 50), U'你');
    EXPECT_EQ(t.width(9, 50), 2);
    EXPECT_TRUE(t.wait_for([&] { return t.cursor_row() == 9 && t.cursor_col() == 52; }));
    t.send("\x7f");
    ASSERT_TRUE(t.wait_for([&] { return t.cursor_col() == 50; })) << t.cursor_col();
    EXPECT_EQ(t.glyph(9, 49), U'Ж');
    EXPECT_EQ(t.glyph(9, 50), U' ');
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_exit());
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
              "  Masked input:  serial (empty), password of 0 characters\n"
              "  Working gauge: copy complete\n"
              "  Progress:      0 of 120 files\n"
              "  Text viewer:   row 1 of 33 at the top\n"
              "  Timer:         stopped after 0 runs\n"
              "  Palettes:      cyan skipped, monochrome skipped\n"
              "  Notice:        opened 0 times\n");
}

// Typed as UTF-8, kept as code page 437 by the input line, printed as UTF-8 again.
TEST(GalleryPiped, ATypedNameComesBackAsUtf8) {
    // None, Ok, Ok, Enter for Ok, the name and Enter; the d is typed into the serial number,
    // then the end of the input leaves every window after it.
    PipedRun run = run_piped({kGallery}, "noo\r\u00c5sa Gr\u00fc\u00dfe\rd");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\n  Input line:    \u00c5sa Gr\u00fc\u00dfe\n"), std::string::npos)
        << run.out;
}

}  // namespace

namespace {

// A program of the kit that does not ask: on a terminal it cannot draw on, its first flush point
// writes one line on stderr naming TERM and what is missing, and no window waits for a key
// typed at a screen nobody sees: each ends at once as Escape would, so the program runs to its
// end without one.
TEST(GalleryOnATerminal, ATerminalItCannotDrawOnIsNamedOnceAndNoWindowWaits) {
    struct Case {
        const char* term;
        const char* line;
    };
    const Case cases[] = {
        {"dumb",
         "gallery: cannot draw on this terminal: TERM=dumb: it cannot move the cursor "
         "(no cup capability)\r\n"},
        {"nosuch",
         "gallery: cannot draw on this terminal: TERM=nosuch: no terminfo entry for it\r\n"},
        {"", "gallery: cannot draw on this terminal: TERM is not set\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyTerminal::Options options({kGallery});
        options.term = c.term;
        PtyTerminal t;
        ASSERT_TRUE(t.start(options));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(c.line) != std::string::npos; }))
            << t.output();
        ASSERT_TRUE(t.wait_exit(10000)) << "no key sent";
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
        EXPECT_EQ(t.output(), c.line) << "nothing drawn, the line once";
        EXPECT_TRUE(given_back(t));
    }
}

// No terminfo database to read (its folders emptied in a mount namespace of the program's own):
// the same single line, and no window waits.
TEST(GalleryOnATerminal, NoTerminfoDatabaseIsNamedOnceAndNoWindowWaits) {
    const std::string hide =
        "for d in /usr/share/terminfo /lib/terminfo /usr/lib/terminfo /etc/terminfo; do "
        "[ -d $d ] && { mount -t tmpfs none $d || exit 99; }; done; ";
    if (std::system(("unshare -m sh -c '" + hide + "exit 0' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make a mount namespace here";
    PtyTerminal::Options options({"/usr/bin/unshare", "-m", "sh", "-c", hide + "exec " + kGallery});
    PtyTerminal t;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_for([&] { return t.output().find("\r\n") != std::string::npos; }))
        << t.output();
    EXPECT_EQ(
        t.output().rfind("gallery: cannot draw on this terminal: TERM=xterm-256color: no ", 0), 0u)
        << t.output();
    ASSERT_TRUE(t.wait_exit(10000)) << "no key sent";
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_EQ(t.output().find("\r\n"), t.output().size() - 2) << "one line: " << t.output();
}

}  // namespace
