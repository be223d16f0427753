// The video kit as a user sees it: the demo programs in a 25x80 pseudo-terminal, read through
// libvterm.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "cp437.h"
#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/screen_demo";
const std::string kWindowDemo = KIT_BUILD_DIR "/tests/programs/window_demo";
const char* kPrompt = "Press a key to change one cell";

// Where the demo shows byte i, in attribute i.
int glyph_row(int i) {
    return i / 32;
}
int glyph_col(int i) {
    return (i % 32) * 2 + 8;
}

void expect_clean_exit(PtyTerminal& t) {
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
}

TEST(ScreenOnATerminal, EveryByteShowsItsGlyphInItsColours) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo}}));
    ASSERT_TRUE(t.wait_text(kPrompt));
    EXPECT_FALSE(t.alternate_screen()) << "the kit draws on the normal screen";
    for (int i = 0; i < 256; ++i) {
        int r = glyph_row(i), c = glyph_col(i);
        char32_t expected = cp437::to_unicode(static_cast<std::uint8_t>(i));
        EXPECT_EQ(t.glyph(r, c), expected) << "byte " << i;
        EXPECT_EQ(dos_color(t.fg(r, c)), i & 15) << "byte " << i;
        EXPECT_EQ(dos_color(t.bg(r, c)), i >> 4) << "byte " << i;
    }
    EXPECT_EQ(t.cursor_row(), 24);
    EXPECT_EQ(t.cursor_col(), 50);
    EXPECT_TRUE(t.cursor_visible());

    t.send("x");
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(12, 40) == U'*'; }));
    EXPECT_EQ(dos_color(t.fg(12, 40)), 14);
    EXPECT_EQ(dos_color(t.bg(12, 40)), 4);
    t.send("y");
    ASSERT_TRUE(t.wait_for([&] { return !t.cursor_visible(); }));
    t.send("z");
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(14, 20) == U'+'; }));
    EXPECT_EQ(t.glyph(12, 40), U'*');
    EXPECT_EQ(t.output().find(" q"), std::string::npos)
        << "the start cursor is the terminal's own: no shape sent";
    t.send("w");
    ASSERT_TRUE(t.wait_for([&] { return t.cursor_visible(); }));
    EXPECT_NE(t.output().find("\x1b[1 q"), std::string::npos) << "0x000F is a (blinking) block";
    EXPECT_EQ(t.cursor_shape(), 1);
    t.send("v");
    expect_clean_exit(t);
    EXPECT_NE(t.output().rfind("\x1b[0 q"), std::string::npos) << "the terminal's default shape";
    EXPECT_EQ(t.output().find("\x1b[2 q"), std::string::npos) << "not Se's steady block";
    EXPECT_EQ(t.row(0).substr(0, 16), "screen demo done");
    EXPECT_EQ(t.cursor_row(), 1) << "the shell goes on below the last text";
    EXPECT_EQ(t.cursor_col(), 0);
}

TEST(ScreenOnATerminal, EightColourTerminalShowsBrightColoursAsBold) {
    PtyTerminal t;
    PtyTerminal::Options options{{kDemo}};
    options.term = "xterm";
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text(kPrompt));
    int yellow_on_red = 0x4E;
    int r = glyph_row(yellow_on_red), c = glyph_col(yellow_on_red);
    EXPECT_EQ(t.fg(r, c), 3);
    EXPECT_EQ(t.bg(r, c), 1);
    EXPECT_TRUE(t.bold(r, c));
    int plain = 0x17;  // light grey on blue
    EXPECT_FALSE(t.bold(glyph_row(plain), glyph_col(plain)));
    t.send("xyzwv");
    expect_clean_exit(t);
}

TEST(ScreenOnATerminal, WithoutUtf8TheLinesComeFromTheLineDrawingSet) {
    PtyTerminal t;
    PtyTerminal::Options options{{kDemo}};
    options.lang = "C";
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text(kPrompt));
    EXPECT_EQ(t.glyph(glyph_row(0xC4), glyph_col(0xC4)), U'\u2500');
    EXPECT_EQ(t.glyph(glyph_row(0xCD), glyph_col(0xCD)), U'\u2500');
    EXPECT_EQ(t.glyph(glyph_row(0xC9), glyph_col(0xC9)), U'\u250C');
    EXPECT_EQ(t.glyph(glyph_row('A'), glyph_col('A')), U'A');
    EXPECT_EQ(t.glyph(glyph_row(0x82), glyph_col(0x82)), U'?');
    t.send("xyzwv");
    expect_clean_exit(t);
}

// A terminal smaller than the screen shows a notice naming both sizes in place of a cut screen,
// takes no key but Escape and Ctrl+C meanwhile, and is painted whole once it is large enough.
TEST(ScreenOnATerminal, SmallerTerminalShowsANoticeUntilItIsLargeEnough) {
    PtyTerminal t;
    PtyTerminal::Options options{{kDemo}};
    options.rows = 20;
    options.cols = 60;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("The terminal is 60x20;")) << t.screen_text();
    EXPECT_TRUE(t.shows("this program needs 80x25."));
    EXPECT_TRUE(t.shows("Make the terminal larger to go on."));
    EXPECT_FALSE(t.shows("Press a key")) << "no part of the screen";
    EXPECT_FALSE(t.cursor_visible());
    t.send("ab\x1b[A");  // dropped: the demo reads five keys before it ends
    t.settle();
    t.resize(24, 90);
    ASSERT_TRUE(t.wait_text("The terminal is 90x24;")) << t.screen_text();
    t.resize(25, 80);
    ASSERT_TRUE(t.wait_text(kPrompt)) << "a resize repaints the whole screen";
    EXPECT_EQ(t.glyph(glyph_row(0xFE), glyph_col(0xFE)), U'■');
    EXPECT_FALSE(t.shows("The terminal is"));
    t.send("xyzw");
    t.settle(100);
    EXPECT_FALSE(t.exited()) << "the keys typed while it was too small were not read";
    t.send("v");
    expect_clean_exit(t);
}

// Escape and Ctrl+C reach the program while the notice is shown.
TEST(ScreenOnATerminal, EscapeAndControlCPassTheNotice) {
    PtyTerminal t;
    PtyTerminal::Options options{{kDemo}};
    options.rows = 10;
    options.cols = 30;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("80x25")) << t.screen_text();
    // The demo ends after five keys: three Escapes and two Ctrl+C, with others between.
    for (const char* keys : {"q\x1b", "\x03r", "\x1b", "\x03", "\x1b"}) {
        t.send(keys);
        t.settle(60);
    }
    expect_clean_exit(t);
}

TEST(ScreenOnATerminal, SignalsRestoreTheTerminal) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV}) {
        PtyTerminal t;
        ASSERT_TRUE(t.start({{kDemo}}));
        ASSERT_TRUE(t.wait_text(kPrompt));
        t.signal(sig);
        ASSERT_TRUE(t.wait_exit());
        EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == sig) << sig;
        EXPECT_TRUE(given_back(t)) << sig;
    }
}

TEST(ScreenOnATerminal, ControlCIsAKeyNotASignal) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo}}));
    ASSERT_TRUE(t.wait_text(kPrompt));
    t.send("\x03\x03\x03\x03\x03");
    expect_clean_exit(t);
}

TEST(WindowOnATerminal, DrawnOverTheScreenAndGoneAfterEscape) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kWindowDemo}}));
    ASSERT_TRUE(t.wait_text("Demo Window"));
    // The cursor is hidden at the end of the same paint, which may reach the terminal in pieces.
    EXPECT_TRUE(t.wait_for([&] { return !t.cursor_visible(); })) << "a window hides the cursor";
    EXPECT_EQ(t.row(4).substr(0, 10), "efghijklmn");
    EXPECT_EQ(t.glyph(4, 10), U'╔');
    EXPECT_EQ(t.glyph(14, 50), U'╝');
    EXPECT_EQ(t.glyph(15, 11), U'░');
    EXPECT_EQ(t.glyph(5, 51), U'░');
    EXPECT_EQ(dos_color(t.fg(15, 11)), 1);
    EXPECT_EQ(dos_color(t.bg(15, 11)), 0);
    EXPECT_EQ(dos_color(t.fg(5, 11)), 15);
    EXPECT_EQ(dos_color(t.bg(5, 11)), 1);
    t.send("\x1b");
    // The screen as it was: the letters under the window and its shadow, in their colours.
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(4, 10) == U'o'; }));
    for (int row = 4; row <= 15; ++row) {
        for (int col = 10; col <= 51; ++col) {
            EXPECT_EQ(t.glyph(row, col), U'a' + (row + col) % 26) << row << "," << col;
            EXPECT_EQ(dos_color(t.fg(row, col)), row % 7 + 1) << row << "," << col;
        }
    }
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_EQ(t.cursor_row(), 3);
    EXPECT_EQ(t.cursor_col(), 4);
    t.send("q");
    expect_clean_exit(t);
}

}  // namespace
