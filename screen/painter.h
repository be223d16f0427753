// The bytes that bring a terminal from what it shows to the grid we want. Pure: it knows the
// terminal only through its capability table and hands every byte to a sink, so tests and the
// benchmark run it without a terminal. Only changed cells are sent, the cursor is moved only
// where the next changed cell is not already under it, and a colour is sent only when it
// changes. Runs of blanks become one erase, runs of one glyph one repeat where the terminal has
// them. Glyphs are the code page 437 ones (the line-drawing set or ASCII where the locale is not
// UTF-8) and the Unicode characters of the cells in UTF-8 ('?' where the locale is not UTF-8,
// unless the code page has the character), colours the 16 of the attribute byte. A wide
// character is sent only with its continuation beside it on the terminal: a half without its
// partner (cut by the right edge, or by a write into the other half) shows as a space.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "display.h"
#include "terminal_caps.h"
#include "video_namespace.h"

namespace tarnel::video {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(const char* bytes, std::size_t length) = 0;
};

// Where no terminal takes the bytes (tests, benchmarks, fuzzing): kept as text, or dropped (the
// painter's counters still count them).
class StringSink final : public ByteSink {
  public:
    void write(const char* bytes, std::size_t length) override { text.append(bytes, length); }
    std::string text;
};

class DiscardSink final : public ByteSink {
  public:
    void write(const char*, std::size_t) override {}
};

// What the painter has sent so far.
struct PaintCounters {
    std::size_t bytes = 0;
    long paints = 0;          // paints that sent something
    long clears = 0;          // whole-screen clears
    long cells = 0;           // glyphs written, repeats included
    long moves = 0;           // absolute or relative cursor moves
    long colour_changes = 0;  // renditions sent
};

class Painter {
  public:
    Painter(const TerminalCaps& caps, ByteSink& sink) : caps_(caps), sink_(sink) {}
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The terminal is `rows` x `cols`: it is cleared in the start colours, and from here on what
    // it shows is known again. The next paint sends everything that differs from blank.
    void clear(int rows, int cols);

    // The size of the grids the next paints get (80x25 until told). A paint of a grid of
    // another size clears the terminal first, as clear() does.
    void set_grid_size(int rows, int cols);
    int grid_rows() const { return grid_rows_; }
    int grid_cols() const { return grid_cols_; }

    // From the next clear on, the grid sits in the middle of a terminal larger than it (in each
    // direction where it is larger), the margin left blank; otherwise in the top-left corner.
    void set_centered(bool on) { centered_ = on; }
    // The terminal row of the grid's row 0.
    int top() const { return top_; }
    // The terminal column of the grid's column 0.
    int left() const { return left_; }

    // Someone else had the terminal (the program was stopped): its cursor's visibility and
    // shape are unknown, and the next paint sends them.
    void forget_cursor();

    // Sends what the terminal needs to show `grid`, cursor included, and hands it to the sink.
    // Sends nothing when the grid is the one painted last.
    void paint(const Grid& grid);

    // In place of `grid`, on a terminal of `rows` x `cols` too small for it: the terminal
    // cleared and `text` shown in its middle, a line for each of its lines ('\n'), broken at
    // spaces where wider than the terminal (cut where even that does not fit), the cursor
    // hidden. `grid` is kept as the last screen for finish(); with `text` null only that.
    void notice(const Grid& grid, const char* text, int rows, int cols);

    // Hands the terminal over for a while: its own colours and cursor, the cursor where the
    // last grid had it; what it shows stays. A clear takes it again.
    void hand_back();

    // Gives the terminal back: its own colours and cursor, the cursor where the last grid had
    // it, the rest of the screen erased for the shell. On a terminal too small for the text left
    // on the screen, that text is written again as lines the terminal wraps.
    void finish();

    const PaintCounters& counters() const { return counters_; }

    // A shape was sent, so giving the terminal back puts its default shape back too.
    bool shape_sent() const { return shape_sent_; }

  private:
    // A capability string, padding handled; `affected` is how many lines it touches.
    void emit(const char* text, int affected = 1);
    void emit_raw(const char* text);
    void emit_sgr0();
    void put(char c) {
        if (out_length_ == sizeof out_) flush_out();
        out_[out_length_++] = c;
    }
    void emit_parm(const char* cap, int a);
    void emit_parm(const char* cap, int a, int b);
    void emit_expanded(const char* cap, const char* text);
    const char* repeat_string(int times);
    bool shows(int row, int col, const Cell& cell) const { return shown_.cells[row][col] == cell; }
    // The part of the grid the terminal has room for.
    int rows() const { return rows_ - top_ < grid_rows_ ? rows_ - top_ : grid_rows_; }
    int cols() const { return cols_ - left_ < grid_cols_ ? cols_ - left_ : grid_cols_; }
    // What the terminal is to show at a cell: the cell itself, or a space in its attribute for
    // half a wide character without the other half.
    Cell wanted(const Grid& grid, int row, int col) const;
    // The terminal was written from `col` for `count` cells: a wide character that had only one
    // half in there is gone from the terminal, its other half now unknown.
    void overwritten(int row, int col, int count);
    void move_to(int row, int col, const Grid& grid);
    void move_absolute(int row, int col);
    void move_left(int row, int col);
    void set_attr(int attr);
    void put_glyph(std::uint8_t ch);
    // The glyph of a cell of any form (nothing for a continuation); `at_margin`: it goes into
    // the terminal's last column.
    void put_cell(const Cell& cell, bool at_margin = false);
    void paint_wide(const Cell& cell, int row, int col, const Grid& grid);
    void paint_row(const Grid& grid, int row);
    void show_cursor(const Grid& grid);
    void finish_wrapped(int last_text);
    void give_back_look();
    void move_to_last_cursor();
    bool ascii_glyph(std::uint8_t ch) const;  // what goes out for it is one ASCII byte
    void flush_out();

    static constexpr int kUnknown = -1;

    const TerminalCaps& caps_;
    ByteSink& sink_;
    PaintCounters counters_;
    int rows_ = kRows;  // the terminal's size
    int cols_ = kCols;
    int grid_rows_ = kRows;  // the size of the grid shown
    int grid_cols_ = kCols;
    bool centered_ = false;
    int top_ = 0;  // where the grid's top-left cell is on the terminal
    int left_ = 0;

    // What the terminal shows: its cells (of the form kUnknownForm: not known), cursor and
    // rendition. Without memory for the grid's size nothing is painted (`shown_ok_` false).
    Grid shown_;
    bool shown_ok_ = true;
    int row_ = kUnknown;
    int col_ = kUnknown;
    int attr_ = kUnknown;
    bool acs_on_ = false;
    int cursor_shown_ = 1;  // 0 hidden, 1 shown; the terminal shows it at the start
    // The cursor's look as the terminal shows it: its own shape until a view shows a shaped
    // cursor, then the one sent; unknown after someone else had the terminal.
    enum class Look { kUnknown, kOwn, kUnderline, kBlock };
    Look look_ = Look::kOwn;
    bool shape_sent_ = false;  // a shape was sent: the terminal's default goes back at the end
    Grid last_;
    bool last_valid_ = false;
    bool notice_up_ = false;        // the terminal shows the notice of notice()
    bool last_paint_sent_ = false;  // the last paint had something new to show

    char out_[8192];
    std::size_t out_length_ = 0;
};

// The short way back for a signal handler, where nothing may be computed: the normal character
// set, colours, cursor shape and cursor, then a new line below row `rows`. Written into `out` as
// far as `size` allows; returns its whole length, which may be more (padding makes it as long as
// the entry says), so that a caller can measure it first.
std::size_t signal_reset_sequence(const TerminalCaps& caps, int rows, char* out, std::size_t size);

// Its parts, in the same way: the look, which padding can make long and which does not
// change while the program runs; the terminal's default cursor shape, sent only when the
// painter sent one of its own (shape_sent()); and the move below the screen, which is short and
// follows where the screen sits.
std::size_t signal_reset_look(const TerminalCaps& caps, char* out, std::size_t size);
std::size_t signal_reset_shape(const TerminalCaps& caps, char* out, std::size_t size);
std::size_t signal_reset_move(const TerminalCaps& caps, int rows, char* out, std::size_t size);

// A capability string without parameters, its padding turned into what the terminal needs, into
// `out` as far as `size` allows; returns its whole length. For bytes a signal handler sends.
std::size_t padded_capability(const char* cap, char* out, std::size_t size);

}  // namespace tarnel::video
