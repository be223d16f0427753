/*
 * Draws on a 25 by 80 text screen through the video calls and reads cells, attributes and the
 * cursor back to check them. The video tests run on one fixture and steer the calls through the
 * globals v_color and v_cntrlm, so a colour must be set before the write it is meant for. Where
 * many inputs share one rule, a loop over a table or list runs them, resetting the screen when
 * cases could disturb each other. The last test leaves the fixture and swaps the process's
 * standard streams for a pseudo-terminal to check how the terminal's size is found.
 */
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "screen_fixture.h"
#include "terminal_screen.h"

namespace {

using Video = ScreenTest;

TEST_F(Video, StartsBlankInLightGreyWithTheCursorHome) {
    EXPECT_EQ(v_color, 0x07);
    EXPECT_EQ(v_cntrlm, 1);
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 0);
    // Row 24, column 79 is the last cell, so a blank fill that stopped short would show here.
    EXPECT_EQ(cell(24, 79), (video::Cell{' ', 0x07}));
}

// One text write, and where its characters and the cursor end up.
struct WriteCase {
    const char* name;
    int row, col;
    const char* text;
    int check_row, check_col;
    const char* expected;
    int cursor_row, cursor_col;
};

// In the wrap case a and b take columns 78 and 79, so c lands at row 1, column 0 and the cursor at
// column 1. Started at column -2, a and b fall on columns -2 and -1, and c is the first character
// seen.
const WriteCase kWrites[] = {
    {"plain", 3, 10, "Hi", 3, 10, "Hi", 3, 12},
    {"wraps after column 79", 0, 78, "abc", 1, 0, "c", 1, 1},
    {"line feed", 3, 5, "ab\ncd", 4, 0, "cd", 4, 2},
    {"carriage return", 3, 5, "ab\rc", 3, 0, "c", 3, 1},
    {"backspace blanks the cell before", 2, 0, "abc\b", 2, 0, "ab ", 2, 2},
    {"bell writes nothing", 2, 0, "a\ab", 2, 0, "ab", 2, 2},
    {"starts left of the screen", 5, -2, "abcd", 5, 0, "cd", 5, 2},
};

TEST_F(Video, TextWrites) {
    for (const WriteCase& w : kWrites) {
        // Without the reset, text left by one case could satisfy the next one's check.
        video::reset();
        v_color = 0x1E;
        d_strat(w.row, w.col, w.text);
        EXPECT_EQ(text(w.check_row, w.check_col, static_cast<int>(std::strlen(w.expected))),
                  w.expected)
            << w.name;
        EXPECT_EQ(cursor_row(), w.cursor_row) << w.name;
        EXPECT_EQ(cursor_col(), w.cursor_col) << w.name;
    }
}

TEST_F(Video, WritesOffTheScreenChangeNothing) {
    loc(7, 7);
    const std::string before = text_dump();
    // The first three places lie one step below, above and right of the screen; the last two are
    // far out, up to the limits of 16 bits.
    for (auto [row, col] : {std::pair{25, 0}, {-1, 0}, {0, 80}, {1000, -1000}, {-32768, 32767}}) {
        d_strat(row, col, "xyz");
        d_chat(row, col, 'x');
        d_nchat(row, col, 'x', 0x4F, 5, 1);
        d_atrbat(row, col, 0x4F, 5);
        loc(row, col);
    }
    d_strat(3, -10, "short");  // every character falls left of the screen
    EXPECT_EQ(text_dump(), before);
    EXPECT_EQ(cursor_row(), 3) << "the text write at row 3 placed the cursor";
}

TEST_F(Video, BottomRightCellScrollsTheScreen) {
    d_strat(0, 0, "top");
    d_strat(24, 0, "last");
    v_color = 0x1F;
    // Filling the last cell moves the cursor past the end, so all rows go up by one: "last" and
    // the X move to row 23, and row 24 comes in blank.
    d_chat(24, 79, 'X');
    EXPECT_EQ(text(23, 0, 4), "last");
    EXPECT_EQ(cell(23, 79).ch, 'X');
    EXPECT_EQ(text(24, 0, 4), "    ");
    EXPECT_EQ(cursor_row(), 24);
    EXPECT_EQ(cursor_col(), 0);
}

TEST_F(Video, LineFeedOnTheLastRowScrolls) {
    d_strat(24, 0, "end\nnext");
    EXPECT_EQ(text(23, 0, 3), "end");
    EXPECT_EQ(text(24, 0, 4), "next");
}

TEST_F(Video, ControlCharactersAreGlyphsWhenSwitchedOff) {
    v_cntrlm = 0;
    // With control handling off each byte takes one cell, so three bytes leave the cursor in
    // column 3.
    d_strat(1, 0, "\a\n\b");
    EXPECT_EQ(text(1, 0, 3), "\a\n\b");
    EXPECT_EQ(cursor_col(), 3);
}

TEST_F(Video, BackspaceKeepsTheAttribute) {
    v_color = 0x4E;
    d_strat(1, 0, "ab");
    v_color = 0x07;
    // The cursor stands in column 2 after "ab", so the cell blanked is column 1, which keeps 0x4E
    // although v_color is now 0x07.
    d_ch('\b');
    EXPECT_EQ(cell(1, 1), (video::Cell{' ', 0x4E}));
}

TEST_F(Video, RunsStopAtTheEdgeAndIgnoreCountsBelowOne) {
    // Only columns 77, 78 and 79 are left for the ten characters.
    d_nchat(2, 77, '=', 0x1F, 10, 1);
    EXPECT_EQ(text(2, 76, 4), " ===");
    EXPECT_EQ(text(3, 0, 1), " ") << "a run never wraps";
    // A last argument of 0 runs downwards: rows 22 to 24 are drawn and the rest is cut.
    d_nchat(22, 5, '|', 0x1F, 10, 0);
    EXPECT_EQ(cell(24, 5).ch, '|');
    // Columns -3 to 1 are asked for, so two characters are seen.
    d_nchat(0, -3, '<', 0x1F, 5, 1);
    EXPECT_EQ(text(0, 0, 3), "<< ");
    const std::string before = text_dump();
    d_nchat(10, 10, '!', 0x1F, 0, 1);
    d_nchat(10, 10, '!', 0x1F, -5, 0);
    d_atrbat(10, 10, 0x4F, -1);
    EXPECT_EQ(text_dump(), before);
}

TEST_F(Video, RunsLeaveTheCursorAndColourAlone) {
    loc(4, 4);
    v_color = 0x3A;
    d_nchat(10, 10, '*', 0x4F, 3, 1);
    d_atrbat(10, 10, 0x12, 2);
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(v_color, 0x3A);
    EXPECT_EQ(text(10, 10, 3), "***");
    // The second call recolours two of the three cells and keeps their stars, so the third still
    // has 0x4F.
    EXPECT_EQ(attrs(10, 10, 3), "12124F");
}

TEST_F(Video, ClsFillsInTheCurrentColour) {
    d_strat(5, 5, "text");
    v_color = 0x1F;
    cls();
    EXPECT_EQ(cell(5, 5), (video::Cell{' ', 0x1F}));
    EXPECT_EQ(cell(24, 79), (video::Cell{' ', 0x1F}));
    EXPECT_EQ(cursor_row(), 0);
    EXPECT_EQ(cursor_col(), 0);
}

// Saves an area into a buffer of exactly the documented size, with guard bytes after it.
struct GuardedBuffer {
    // Two bytes a cell and 16 more: 3 by 30 gives 2 * 90 + 16 = 196. A negative count is taken as
    // 0, which leaves the 16.
    explicit GuardedBuffer(int rows, int cols)
        : size(2 * std::size_t(rows > 0 ? rows : 0) * std::size_t(cols > 0 ? cols : 0) + 16),
          bytes(size + 64, 0xA5) {}
    bool guard_intact() const {
        for (std::size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != 0xA5) return false;
        return true;
    }
    // Must stay declared before bytes, whose initialiser uses it.
    std::size_t size;
    std::vector<unsigned char> bytes;
};

TEST_F(Video, SaveAndRestoreAnAreaWithTheCursor) {
    v_color = 0x1E;
    d_strat(10, 20, "under the window");
    loc(3, 4);
    setcursiz(0x000F);
    GuardedBuffer saved(3, 30);
    // Rows 9 to 11 and columns 18 to 47 enclose the text at row 10, columns 20 to 35.
    fpu_scrnd(9, 18, 3, 30, saved.bytes.data());
    EXPECT_TRUE(saved.guard_intact());

    v_color = 0x4F;
    cls();
    setcursiz(0xFF00);
    fpo_scrnd(saved.bytes.data());
    EXPECT_EQ(text(10, 20, 16), "under the window");
    EXPECT_EQ(attrs(10, 20, 1), "1E");
    EXPECT_EQ(cell(0, 0).attr, 0x4F) << "outside the area nothing is restored";
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(cursor_col(), 4);
    EXPECT_EQ(getcursiz(), 0x000F);
}

TEST_F(Video, SaveAndRestoreAreasThatRunOffTheScreen) {
    struct Area {
        int row, col, rows, cols;
    };
    // The first two areas have only 2 by 2 cells on the screen, the next two have none, and the
    // last covers it all.
    for (Area a : {Area{23, 78, 5, 5}, Area{-2, -2, 4, 4}, Area{0, 0, 0, 10}, Area{5, 5, -3, 4},
                   Area{0, 0, 30, 90}}) {
        video::reset();
        d_strat(24, 0, "bottom line");
        d_strat(0, 0, "top");
        GuardedBuffer saved(a.rows, a.cols);
        fpu_scrnd(a.row, a.col, a.rows, a.cols, saved.bytes.data());
        EXPECT_TRUE(saved.guard_intact()) << a.row << "," << a.col;
        const std::string before = text_dump();
        v_color = 0x70;
        d_nchat(0, 0, '#', 0x70, 80, 1);
        d_nchat(24, 0, '#', 0x70, 80, 1);
        fpo_scrnd(saved.bytes.data());
        // True only for the 30 by 90 area; the others do not cover all the cells overwritten in
        // rows 0 and 24.
        if (a.rows > 20 && a.cols > 80) {
            EXPECT_EQ(text_dump(), before);
        }
    }
}

}  // namespace

namespace {

// The size comes from standard output when it is a terminal, else from standard input.
TEST(TerminalSize, ReadFromStandardOutputThenInput) {
    struct winsize size = {};
    size.ws_row = 33;
    size.ws_col = 111;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    // Copies of the real streams, needed to put them back after the dup2 calls.
    int saved_out = dup(STDOUT_FILENO), saved_in = dup(STDIN_FILENO);
    int null = open("/dev/null", O_RDWR);
    int rows = -1, cols = -1;

    dup2(null, STDOUT_FILENO);
    dup2(null, STDIN_FILENO);
    bool none = terminal_size(&rows, &cols);
    dup2(slave, STDIN_FILENO);
    int in_rows = -1, in_cols = -1;
    bool from_input = terminal_size(&in_rows, &in_cols);
    dup2(slave, STDOUT_FILENO);
    dup2(null, STDIN_FILENO);
    int out_rows = -1, out_cols = -1;
    bool from_output = terminal_size(&out_rows, &out_cols);

    // The streams come back before the checks, so that a failure's message reaches the real
    // output.
    dup2(saved_out, STDOUT_FILENO);
    dup2(saved_in, STDIN_FILENO);
    for (int fd : {saved_out, saved_in, null, master, slave}) close(fd);
    EXPECT_FALSE(none);
    EXPECT_EQ(rows, -1) << "left alone";
    EXPECT_TRUE(from_input);
    EXPECT_EQ(in_rows, 33);
    EXPECT_EQ(in_cols, 111);
    EXPECT_TRUE(from_output);
    EXPECT_EQ(out_rows, 33);
    EXPECT_EQ(out_cols, 111);
}

}  // namespace
