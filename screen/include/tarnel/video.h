// The video kit: an 80x25 colour text screen of (character, attribute) cells, a cursor with a
// position and a shape, and the current attribute. Rows and columns count from 0, row first.
// A program may ask for the terminal's size instead (use_terminal_size() in terminal_screen.h);
// what is said of column 79 and the bottom-right cell below is then said of the last column and
// the last cell of that size. The calls here write code page 437 bytes, shown as that code
// page's glyphs, in every mode.
//
// Start state: every cell a space in 0x07, v_color 0x07, v_cntrlm 1, cursor at row 0, column 0
// with the underline shape 0x0E0F.
//
// Every write is clipped to the screen, whatever its arguments: a text write that starts off
// the screen writes nothing, cells of a run or of a saved area that lie off the screen are
// skipped, and a count of 0 or less writes nothing.
//
// When the program runs on a terminal, the screen is shown there at flush points (before a
// blocking key read, before a pause, at exit), never on each write.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

// The attribute of the text writers: foreground in the low nibble, background in the high one.
extern std::uint8_t v_color;

// Non-zero: LF goes to column 0 of the next row (scrolling at the bottom), CR to column 0, BS one
// cell back, blanking it, and BEL writes nothing. Zero: every byte is shown as its glyph.
extern std::uint8_t v_cntrlm;

// The text writers. They leave the cursor after the last cell written: the next column, or
// column 0 of the next row after column 79. Writing into the bottom-right cell scrolls the
// screen up one row. A text that starts left of column 0 loses the characters that fall there.
void d_strat(int row, int col, const char* text);
void d_chat(int row, int col, int ch);
void d_str(const char* text);
void d_ch(int ch);

// `count` copies of `ch` in `attr`, to the right when `direction` is 1, downwards when it is 0.
// The run stops at the screen's edge. Cursor and v_color are left alone.
void d_nchat(int row, int col, int ch, int attr, int count, int direction);

// Gives `count` cells from (row, col) to the right the attribute, keeping their characters.
void d_atrbat(int row, int col, int attr, int count);

// Moves the cursor; a position off the screen is ignored.
void loc(int row, int col);

// Fills the screen with spaces in v_color; cursor to row 0, column 0.
void cls();

// Cursor shape: first scan line in the high byte, last in the low byte. A first line with bit 5
// or 6 set (0xFF00) hides the cursor; 0x000F is a block, 0x0E0F an underline.
std::uint16_t getcursiz();
void setcursiz(std::uint16_t shape);

// Saves the rectangle of `rows` x `cols` cells at (row, col), with the cursor position and shape,
// into `buffer`, which holds 2 x rows x cols + 16 bytes (16 bytes when either is 0 or less).
// fpo_scrnd puts the cells back in the same place and restores the cursor. Cells that hold
// Unicode characters (written by the window library in its UTF-8 text mode) come back as they
// were too: the kit keeps them beside the buffer, for the last 256 buffers that had them.
void fpu_scrnd(int row, int col, int rows, int cols, void* buffer);
void fpo_scrnd(const void* buffer);

namespace video {

// The screen's size unless the program asks for the terminal's (use_terminal_size() in
// terminal_screen.h), and the cursor shape that hides the cursor.
constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr std::uint16_t kHiddenCursor = 0xFF00;

// The screen's size now: kRows x kCols, or the terminal's once the program asked for it.
int screen_rows();
int screen_cols();

// Takes over the terminal now, rather than at the first flush point: standard output, or the
// controlling terminal when only standard input is one. Returns false when there is no terminal
// or none the kit can draw on (TERM unset, no terminfo entry for it, or one that cannot place the
// cursor: terminal_problem() in terminal_screen.h says which); the screen is then shown nowhere.
// A program that asks this is trusted to report the problem itself.
bool open_terminal();

}  // namespace video

#pragma GCC visibility pop
