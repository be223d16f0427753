// Unicode cells on the in-memory screen: UTF-8 text written at a cell with its clip, wide
// characters and marks, the screen's size, and saved areas that keep them.
#include <string>
#include <vector>

#include "case_name.h"
#include "screen_fixture.h"
#include "unicode_text.h"
#include "wintest.h"

namespace {

using video::CellForm;

class UnicodeCells : public ScreenTest {
  protected:
    void TearDown() override { video::reset(); }
    // The UTF-8 row as wintest reads it back.
    static std::string utf8(int row, int col, int count) {
        return wintest::screen().utf8(row, col, count);
    }
};

TEST_F(UnicodeCells, TextTakesACellPerCharacterAndTwoPerWideOne) {
    int end = video::write_text(2, 5, "Καλημέρα 你好", 0x1F);
    EXPECT_EQ(end, 5 + 13);
    EXPECT_EQ(utf8(2, 5, 13), "Καλημέρα 你好");
    EXPECT_EQ(cell(2, 5).form, CellForm::kNarrow);
    EXPECT_EQ(cell(2, 5).ch, U'Κ');
    EXPECT_EQ(cell(2, 14).form, CellForm::kWide);
    EXPECT_EQ(cell(2, 15).form, CellForm::kContinuation);
    EXPECT_EQ(attrs(2, 5, 13), repeat("1F", 13));
    // Plain ASCII is the code page byte it always was; so is the space between.
    EXPECT_EQ(cell(2, 13), (video::Cell{' ', 0x1F}));
    // The writes leave the cursor alone.
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 0);
}

TEST_F(UnicodeCells, BytesReadBackBesideTheText) {
    video::write_text(0, 0, "é你?€", 0x07);
    wintest::Screen s = wintest::screen();
    // é is 0x82 in the code page; 你 has no byte ('?' and a space for its right half).
    EXPECT_EQ(s.text(0, 0, 6), "\x82? ?? ");
    EXPECT_EQ(s.utf8(0, 0, 6), "é你?€ ");
    EXPECT_EQ(s.cellText(0, 2), "");
}

TEST_F(UnicodeCells, MarksStayInTheCellOfTheirBase) {
    video::write_text(1, 0, "e\u0301a\u0308\u0301", 0x07);
    EXPECT_EQ(utf8(1, 0, 3), "e\u0301a\u0308\u0301 ");
    EXPECT_NE(cell(1, 0).cluster, 0);
    EXPECT_EQ(cell(1, 0).ch, U'e');
    EXPECT_NE(cell(1, 1).cluster, cell(1, 0).cluster);
    // The same cluster twice is the same number.
    video::write_text(2, 0, "e\u0301", 0x07);
    EXPECT_EQ(cell(2, 0).cluster, cell(1, 0).cluster);
}

// A wide character the clip or the screen's edge cuts in half: the half inside is a space.
struct ClipCase {
    const char* name;
    int col;
    video::ColumnClip clip;
    const char* expected;  // columns 0..7 read back
};

const ClipCase kClips[] = {
    {"inside", 2, {0, 8}, "..你好.."},
    {"right clip through the second", 2, {0, 5}, "..你 ..."},
    {"left clip through the first", 2, {3, 8}, "... 好.."},
    {"nothing inside", 2, {7, 7}, "........"},
    {"starting left of the screen", -1, {-5, 8}, " 好....."},
};

class Clips : public UnicodeCells, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clips, AWideCharacterIsNeverSplit) {
    const ClipCase& c = GetParam();
    d_nchat(0, 0, '.', 0x07, 8, 1);
    video::write_text(0, c.col, "你好", 0x07, c.clip);
    EXPECT_EQ(utf8(0, 0, 8), c.expected);
}

INSTANTIATE_TEST_SUITE_P(UnicodeCells, Clips, ::testing::ValuesIn(kClips), case_name<ClipCase>);

TEST_F(UnicodeCells, TheRightEdgeOfTheScreenCutsAWideCharacterToASpace) {
    int end = video::write_text(0, 78, "a你", 0x07);
    EXPECT_EQ(end, 81);
    EXPECT_EQ(cell(0, 79), (video::Cell{' ', 0x07}));
    EXPECT_EQ(cell(1, 0), (video::Cell{' ', 0x07}));  // no wrapping
}

TEST_F(UnicodeCells, ControlsAndMalformedInputTakeOneCellEach) {
    video::write_text(0, 0, "a\tb\x80\xC2\x85", 0x07);
    EXPECT_EQ(cell(0, 1), (video::Cell{'\t', 0x07}));  // the code page's glyph for the byte
    EXPECT_EQ(utf8(0, 0, 5), "a\u25CBb\uFFFD\uFFFD");
}

TEST_F(UnicodeCells, TheCodePageCallsWriteOverEitherHalfAndLeaveTheOtherAsItWas) {
    video::write_text(0, 0, "你好", 0x07);
    d_chat(0, 1, 'x');
    // The cells keep what each write put there; the painter shows the lone half as a space.
    EXPECT_EQ(cell(0, 0).form, CellForm::kWide);
    EXPECT_EQ(cell(0, 1), (video::Cell{'x', 0x07}));
    EXPECT_EQ(cell(0, 3).form, CellForm::kContinuation);
}

TEST_F(UnicodeCells, ASavedAreaBringsItsUnicodeCellsBack) {
    video::write_text(3, 10, "Καλημέρα 你好 e\u0301", 0x1E);
    std::vector<unsigned char> buffer(2 * 3 * 20 + 16);
    fpu_scrnd(2, 8, 3, 20, buffer.data());
    const video::Grid before = video::grid();
    v_color = 0x40;
    cls();
    fpo_scrnd(buffer.data());
    EXPECT_EQ(utf8(3, 10, 15), "Καλημέρα 你好 e\u0301");
    for (int c = 8; c < 28; ++c) EXPECT_EQ(cell(3, c), before.cells[3][c]) << "column " << c;
    // Again from the same buffer.
    cls();
    fpo_scrnd(buffer.data());
    EXPECT_EQ(utf8(3, 10, 15), "Καλημέρα 你好 e\u0301");
}

TEST_F(UnicodeCells, AnAreaWithoutItsKeptCellsComesBackAsCodePageBytes) {
    video::write_text(0, 0, "é你", 0x07);
    std::vector<unsigned char> buffer(2 * 1 * 4 + 16);
    fpu_scrnd(0, 0, 1, 4, buffer.data());
    video::forget_saved_area(buffer.data());
    cls();
    fpo_scrnd(buffer.data());
    EXPECT_EQ(text(0, 0, 4), "\x82?  ");
}

TEST_F(UnicodeCells, SavingPlainCellsAgainLetsGoOfTheKeptOnes) {
    std::vector<unsigned char> buffer(2 * 1 * 4 + 16);
    video::write_text(0, 0, "你", 0x07);
    fpu_scrnd(0, 0, 1, 4, buffer.data());
    cls();
    fpu_scrnd(0, 0, 1, 4, buffer.data());  // plain now
    video::write_text(0, 0, "好", 0x07);
    fpo_scrnd(buffer.data());
    EXPECT_EQ(text(0, 0, 4), "    ");
}

TEST_F(UnicodeCells, TheScreenTakesAnySizeAndKeepsWhatFits) {
    d_strat(0, 0, "top left");
    ASSERT_TRUE(video::resize_screen(500, 500));
    EXPECT_EQ(video::screen_rows(), 500);
    EXPECT_EQ(video::screen_cols(), 500);
    EXPECT_EQ(text(0, 0, 8), "top left");
    EXPECT_EQ(cell(499, 499), (video::Cell{' ', 0x07}));
    // The writers follow the size: column 499 is the last, the last row scrolls.
    d_strat(10, 498, "abc");
    EXPECT_EQ(cell(11, 0).ch, U'c');
    d_chat(499, 499, 'z');
    EXPECT_EQ(cell(498, 499).ch, U'z');
    video::write_text(300, 497, "你好", 0x07);
    EXPECT_EQ(utf8(300, 497, 3), "你 ");
    // Saved areas beyond row 255 keep their cursor.
    loc(400, 300);
    std::vector<unsigned char> buffer(2 * 2 * 2 + 16);
    fpu_scrnd(400, 300, 2, 2, buffer.data());
    loc(0, 0);
    fpo_scrnd(buffer.data());
    EXPECT_EQ(cursor_row(), 400);
    EXPECT_EQ(cursor_col(), 300);
    d_nchat(0, 0, 't', 0x07, 1, 1);
    ASSERT_TRUE(video::resize_screen(1, 1));
    EXPECT_EQ(text(0, 0, 1), "t");
    EXPECT_FALSE(video::resize_screen(0, 10));
    EXPECT_FALSE(video::resize_screen(10, video::Grid::kMaxCols + 1));
    EXPECT_EQ(video::screen_cols(), 1);
}

TEST_F(UnicodeCells, WintestReadsAScreenOfAnySize) {
    ASSERT_TRUE(video::resize_screen(60, 200));
    video::write_text(59, 190, "终", 0x07);
    wintest::Screen s = wintest::screen();
    EXPECT_EQ(s.rows, 60);
    EXPECT_EQ(s.cols, 200);
    EXPECT_EQ(s.utf8(59, 190, 2), "终");
    EXPECT_EQ(s.text().size(), 60u * 201u);
}

}  // namespace
