// Where the controls draw. Every write of a view goes through a Surface: positions relative to
// an origin (the top-left frame corner of the view's window), row first as in the screen
// layer's calls, and clipped to a rectangle of the screen.
//
// Text goes on as the text writers take it: from its first cell to the right, at column 0 of the
// next row after the screen's right edge, control characters acting as v_cntrlm says, the
// cursor left after the last cell written. Characters left of the screen are dropped; a text
// that starts below, above or right of the screen writes nothing. Only the screen's bottom-right
// cell is different: a text writer would scroll the whole screen from there, under the window
// that is drawing, so the character is put there without moving anything and the text ends.
#pragma once

#include "twindow.h"

namespace tarnel {

class Surface {
  public:
    // The screen itself: positions are screen cells.
    Surface();
    explicit Surface(const TPoint& origin);
    // Where `view` draws outside its window's draws: from the window's corner, or from the
    // screen's own without a window.
    static Surface of(const TView& view);

    // The same surface, its runs and glyphs kept left of column `x`.
    Surface leftOf(int x) const;

    // The screen cell of a position.
    int row(int y) const { return top_ + y; }
    int column(int x) const { return left_ + x; }

    // `count` copies of `ch` in `attr`, to the right (`run`) or downwards (`runDown`). The
    // cursor and v_color stay.
    void run(int y, int x, int ch, int attr, int count) const;
    void runDown(int y, int x, int ch, int attr, int count) const;
    // `count` cells to the right take `attr`, keeping their characters.
    void recolor(int y, int x, int attr, int count) const;
    // Moves the cursor there; a cell off the screen is ignored.
    void cursor(int y, int x) const;

    // Each byte of `s` as its glyph in `attr`, one cell each to the right, never onto the next
    // row; the cursor and v_color stay.
    void glyphs(int y, int x, const char* s, int attr) const;
    // A text in v_color. The cursor is placed at its start first, as the text writers place it.
    void text(int y, int x, const char* s) const;
    // A caption whose "~" switches between `lolite` and `hilite` (shown nowhere); v_color is
    // put back afterwards.
    void mark(int y, int x, const char* s, int lolite, int hilite) const;
    // `s` in a field of `width` columns in `attr`: cut to the field, padded with spaces;
    // v_color is put back afterwards.
    void field(int y, int x, const char* s, int width, int attr) const;

    // A text written one character at a time, in whatever v_color holds for each.
    class Text {
      public:
        void put(unsigned char ch);

      private:
        friend class Surface;
        Text(int row, int col) : row_(row), col_(col) {}
        int row_;
        int col_;
        bool ended_ = false;
    };
    Text textAt(int y, int x) const { return Text(row(y), column(x)); }

  private:
    Surface(int left, int top);
    // Whether a write to the screen cell is kept (the screen layer clips at the screen's edges).
    bool inside(int col) const { return col < clip_right_; }

    int left_;
    int top_;
    int clip_right_;
};

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::Surface;
