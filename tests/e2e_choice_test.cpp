// The choice demo as a user sees it in a 25x80 pseudo-terminal: a framed radio group, a framed
// list box of 200 items and a button; the choices are read back after the window closes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/choice_demo";
const std::string kDown = "\x1b[B", kPgDn = "\x1b[6~";

// Screen places: the entries from row 6, column 9 (the bullet one column on); the list box's
// rows 6 to 10 from column 33; the frames' top-left corners at row 4, columns 7 and 31.
constexpr int kEntryRow = 6, kBulletCol = 10, kListRow = 6, kListCol = 33;

bool contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

TEST(ChoiceDemo, TabThroughMoveBothPressTheButton) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo}}));
    ASSERT_TRUE(t.wait_for([&] {
        return contains(t.row(kListRow), "package-00000.tar.gz") && contains(t.row(15), "Ok");
    }));
    EXPECT_EQ(t.glyph(kEntryRow, kBulletCol), U'•') << "the first entry is selected";
    EXPECT_EQ(dos_color(t.fg(4, 7)), 7) << "the radio frame has the focus";
    EXPECT_EQ(dos_color(t.fg(4, 31)), 8);
    EXPECT_EQ(dos_color(t.bg(kListRow, kListCol)), 3) << "the highlight on item 0";

    t.send(kDown);
    ASSERT_TRUE(t.wait_for([&] { return t.glyph(kEntryRow + 1, kBulletCol) == U'•'; }));
    EXPECT_EQ(t.glyph(kEntryRow, kBulletCol), U' ');

    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return dos_color(t.fg(4, 31)) == 7; }));
    EXPECT_EQ(dos_color(t.fg(4, 7)), 8) << "the radio frame lost the focus";
    EXPECT_EQ(dos_color(t.fg(kEntryRow + 1, kBulletCol - 1)), 8) << "its entries dim";
    t.send(kDown + kDown + kDown + kPgDn);
    ASSERT_TRUE(t.wait_for([&] { return contains(t.row(kListRow), "package-00007.tar.gz"); }));
    EXPECT_TRUE(contains(t.row(kListRow + 4), "package-00011.tar.gz"));
    t.settle();
    EXPECT_EQ(dos_color(t.bg(kListRow, kListCol)), 3) << "item 7 on the top row, highlighted";
    EXPECT_EQ(dos_color(t.bg(kListRow + 1, kListCol)), 1);
    EXPECT_EQ(t.glyph(kEntryRow + 1, kBulletCol), U'•') << "the radio group did not move";

    t.send("\t\r");
    ASSERT_TRUE(t.wait_exit());
    ASSERT_TRUE(WIFEXITED(t.status()));
    EXPECT_EQ(WEXITSTATUS(t.status()), 0);
    EXPECT_TRUE(given_back(t));
    EXPECT_TRUE(contains(t.row(0), "command 1"));
    EXPECT_TRUE(contains(t.row(1), "colour Green"));
    EXPECT_TRUE(contains(t.row(2), "package 7 package-00007.tar.gz"));
}

// A list item wider than the box runs on past the box and the window to the screen's edge and
// on at the next row; when the window closes, the dots it covered outside the window are back.
TEST(ChoiceDemo, WideItemRunsPastTheWindowAndIsPutBack) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kDemo, "10", "0", "wide"}}));
    // `n` cells of row `r` from column `c`, each an ASCII glyph or '?'.
    auto cells = [&](int r, int c, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            char32_t g = t.glyph(r, c + i);
            out += g < 0x80 ? static_cast<char>(g) : '?';
        }
        return out;
    };
    // Row 7 from column 33: over the list frame's line (drawn after the box) and the window's
    // right side (column 74) to the screen's edge, then on at row 8 over the window's left side.
    ASSERT_TRUE(t.wait_for([&] {
        return cells(kListRow + 1, 66, 14) == std::string(14, 'W') && contains(t.row(15), "Ok");
    }));
    EXPECT_EQ(cells(kListRow + 1, kListCol, 32), std::string(32, 'W'));
    EXPECT_EQ(cells(kListRow + 2, 0, 5), "WWWWW") << "on at the next row, left of the window";
    t.send("\x1b");
    ASSERT_TRUE(t.wait_for([&] { return cells(kListRow + 1, 0, 80) == std::string(80, '.'); }));
    for (int r = 0; r < 25; ++r) EXPECT_EQ(cells(r, 0, 80), std::string(80, '.')) << "row " << r;
    t.send("x");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(given_back(t));
    EXPECT_TRUE(contains(t.row(0), "command 0"));
}

}  // namespace
