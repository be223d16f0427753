// The check box demo on a terminal: toggled by its hotkey, Space and Enter, then the notice with
// its state, closed by Escape.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/checkbox_demo";
constexpr int kBoxRow = 8;
constexpr int kBoxCol = 13;

// The ASCII characters shown at row `r` from column `c`, `n` cells ('?' for any other glyph).
std::string ascii_at(const PtyTerminal& t, int r, int c, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        char32_t g = t.glyph(r, c + i);
        out += g < 128 ? static_cast<char>(g) : '?';
    }
    return out;
}

TEST(CheckBoxOnATerminal, ToggledByHotkeyAndSpaceThenANotice) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo}}));
    ASSERT_TRUE(t.wait_text("[ ] Sound"));
    EXPECT_EQ(ascii_at(t, 6, 13, 27), "Press s or Space to toggle:");
    EXPECT_EQ(dos_color(t.fg(6, 13)), 15) << "the static text in the window's colour";
    EXPECT_EQ(dos_color(t.bg(6, 13)), 1);
    // The box comes before the button, so it has the focus first and Space toggles it.
    ASSERT_TRUE(t.wait_for([&] { return dos_color(t.fg(kBoxRow, kBoxCol + 8)) == 12; }));
    EXPECT_EQ(dos_color(t.fg(kBoxRow, kBoxCol + 4)), 14) << "its hotkey letter, focused";

    // Tab to the button: the box looks unfocused.
    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return dos_color(t.fg(kBoxRow, kBoxCol)) == 7; }));
    EXPECT_EQ(dos_color(t.fg(kBoxRow, kBoxCol + 4)), 15) << "its hotkey letter";

    // The hotkey from the button moves the focus back to the box and checks it.
    t.send("s");
    ASSERT_TRUE(t.wait_for([&] {
        return t.glyph(kBoxRow, kBoxCol + 1) == U'√' && dos_color(t.fg(kBoxRow, kBoxCol + 8)) == 12;
    }));
    EXPECT_EQ(dos_color(t.fg(kBoxRow, kBoxCol)), 12) << "focused box";
    EXPECT_EQ(dos_color(t.fg(kBoxRow, kBoxCol + 1)), 12);
    EXPECT_EQ(dos_color(t.fg(kBoxRow, kBoxCol + 4)), 14);
    t.send(" ");
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(kBoxRow, kBoxCol + 1) == U' '; }));
    // Enter toggles the focused box; the button leaves it alone, so the window stays.
    t.send("\r");
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(kBoxRow, kBoxCol + 1) == U'√'; }));
    EXPECT_EQ(t.row(4).find("Notice"), std::string::npos);

    // Tab to the button, Enter: the window closes and the notice tells the state.
    t.send("\t\r");
    ASSERT_TRUE(t.wait_for([&] {
        return t.row(10).find("Sound is on.") != std::string::npos && t.glyph(17, 61) == U'░';
    }));
    EXPECT_EQ(ascii_at(t, 10, 22, 12), "Sound is on.");
    EXPECT_EQ(dos_color(t.fg(10, 22)), 15);
    EXPECT_EQ(dos_color(t.bg(10, 22)), 1);
    EXPECT_EQ(t.glyph(8, 20), U'╔');
    EXPECT_EQ(t.glyph(16, 60), U'╝');
    EXPECT_EQ(t.glyph(17, 21), U'░');
    EXPECT_EQ(t.glyph(9, 61), U'░');
    EXPECT_EQ(ascii_at(t, 8, 35, 10), "? Notice ?");
    EXPECT_EQ(t.glyph(kBoxRow, kBoxCol), U' ') << "the window is gone";
    EXPECT_FALSE(t.cursor_visible());

    // Keys other than Escape leave it open.
    t.send(" \r\tx");
    t.settle();
    EXPECT_EQ(ascii_at(t, 10, 22, 12), "Sound is on.");
    EXPECT_EQ(t.screen_text().find("Notice closed."), std::string::npos);
    t.send("\x1b");
    // The whole screen comes in one flush; wait for its last changed cell too.
    ASSERT_TRUE(t.wait_for([&] {
        return t.row(0).rfind("Notice closed. Press q to end.", 0) == 0 && t.glyph(17, 61) == U' ';
    }));
    for (int row = 1; row < 25; ++row) EXPECT_EQ(t.row(row), std::string(80, ' ')) << "row " << row;
    EXPECT_TRUE(t.cursor_visible());

    // Other keys, one whose extended code is that of q among them, do not end it; q does, and the
    // shell's next line starts below the text, not after it.
    t.send("x\x1b[21;3~");  // Alt+F10: 0, then 0x71, the code of q
    t.settle();
    EXPECT_FALSE(t.exited());
    t.send("q");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
    EXPECT_EQ(t.cursor_row(), 1);
    EXPECT_EQ(t.cursor_col(), 0);
}

// Without a terminal, the end of input ends every step: the window, the notice and the wait.
TEST(CheckBoxPiped, EndOfInputEndsTheProgram) {
    PipedRun run = run_piped({"/usr/bin/timeout", "20", kDemo}, "");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
}

}  // namespace
