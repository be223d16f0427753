// Where controls draw: the kit's own, and a program's (TSurface). Every write of a view goes
// through a surface: positions relative to an origin (the top-left frame corner of the view's
// window), row first as in the screen layer's calls, clipped to the screen.
//
// The window's cells are those its save buffer covers (frame and shadow). Before the first
// write outside them, the window keeps the whole screen once and puts it back when it is
// undrawn, so what a view writes there (a long text, a wide list item) does not stay after the
// window has gone. Without room for that copy the cells keep what was written.
//
// Text goes on as the text writers take it: from its first cell to the right, at column 0 of the
// next row after the screen's right edge, control characters acting as v_cntrlm says, the
// cursor left after the last cell written. Characters left of the screen are dropped; a text
// that starts below, above or right of the screen writes nothing. Only the screen's bottom-right
// cell is different: a text writer would scroll the whole screen from there, under the window
// that is drawing, so the character is put there without moving anything and the text ends.
//
// After use_utf8_text() the texts (text, textBesideCursor, mark, field) are UTF-8, measured in
// cells: they never wrap to the next row, a wide character cut by the screen's edge or a field
// shows its inside half as a space, and a control character shows its code page glyph. The kit's
// own glyphs (frame corners, the check mark) still go on as code page bytes through glyphs().
#pragma once

#include <cstddef>

#include "tview.h"
#include "video.h"
#include "window.h"

#pragma GCC visibility push(default)

namespace tarnel {

class Surface {
  public:
    // The screen itself, for no window: positions are screen cells.
    Surface() : Surface(nullptr, 0, 0) {}
    // `view`'s surface with the origin at `origin` (the offset a draw is given).
    Surface(const TView& view, const TPoint& origin) : Surface(view.parent, origin.x, origin.y) {}
    // Where `view` draws outside its window's draws (a repaint after a key): positions from
    // its window's top-left frame corner, as in draw().
    static Surface of(const TView& view) {
        return view.parent != nullptr ? Surface(view, view.parent->position()) : Surface();
    }
    // The same, but positions are screen cells: for a view that kept the cells of an earlier
    // draw.
    static Surface inScreenCells(const TView& view) { return Surface(view.parent, 0, 0); }
    // Whether a repaint `view` makes of its own lands on its window: false once the window was
    // taken away (or before it was drawn), where it would write over the screen put back.
    static bool showing(const TView& view) {
        return view.parent == nullptr || view.parent->onScreen;
    }

    // The screen cell of a position.
    int row(int y) const { return top_ + y; }
    int column(int x) const { return left_ + x; }

    // `count` copies of `ch` in `attr`, to the right (`run`) or downwards (`runDown`). The
    // cursor and v_color stay.
    void run(int y, int x, int ch, int attr, int count) const {
        guard(window_, row(y), column(x), 1, count);
        d_nchat(row(y), column(x), ch, attr, count, 1);
    }
    void runDown(int y, int x, int ch, int attr, int count) const {
        guard(window_, row(y), column(x), count, 1);
        d_nchat(row(y), column(x), ch, attr, count, 0);
    }
    // `count` cells to the right take `attr`, keeping their characters: cells the view wrote
    // earlier (a bar over its own rows), whose writes already had the window keep what they
    // covered, so no second look is needed on this quick path.
    void recolor(int y, int x, int attr, int count) const {
        d_atrbat(row(y), column(x), attr, count);
    }
    // Moves the cursor there; a cell off the screen is ignored.
    void cursor(int y, int x) const;

    // A text in v_color. The cursor is placed at its start first, as the text writers place it.
    void text(int y, int x, const char* s) const;
    // The same, but the cursor stays where it is: for a view that never has the cursor, drawn
    // while another view (an input line) may show it.
    void textBesideCursor(int y, int x, const char* s) const;
    // A caption whose "~" switches between `lolite` and `hilite` (shown nowhere); v_color is
    // put back afterwards.
    void mark(int y, int x, const char* s, int lolite, int hilite) const;
    // `s` in a field of `width` columns in `attr`: cut to the field, padded with spaces;
    // v_color is put back afterwards.
    void field(int y, int x, const char* s, int width, int attr) const;
    // Code page 437 bytes as text() writes them without use_utf8_text(), in either mode.
    void glyphs(int y, int x, const char* cp437) const;
    // UTF-8 text (`length` bytes) in `attr`, cut to `width` cells from x (a negative width: to
    // the screen's edge); the cursor and v_color stay. Returns the cells the whole text takes.
    int utf8(int y, int x, const char* s, std::size_t length, int attr, int width = -1) const;

    // A text written a piece at a time, each piece in whatever v_color holds for it.
    class Text {
      public:
        void put(unsigned char ch) { put(&ch, 1); }
        // `terminated`: a NUL follows the `n` characters.
        void put(const unsigned char* s, int n, bool terminated = false);

      private:
        friend class Surface;
        Text(TWindow* window, int row, int col);
        // The window to keep the screen before the first cell outside it; null when there is
        // none to keep (no window, not drawn, or kept already).
        TWindow* keeper_ = nullptr;
        int row_;
        int col_;
        bool ended_ = false;

        // `n` characters from 0x20 up, none of them into the screen's last cell.
        void putPlain(const unsigned char* s, int n, bool terminated);
        // The same through a buffer that ends them.
        void putPieces(const unsigned char* s, int n);
    };
    Text textAt(int y, int x) const { return Text(window_, row(y), column(x)); }

  private:
    // text() and textBesideCursor() in UTF-8.
    void utf8Text(int y, int x, const char* s, bool moveCursor) const;
    // The cursor after a UTF-8 write that ended at screen column `end` of row `r`.
    static void cursorAfter(int r, int end);

    Surface(TWindow* window, int left, int top) : window_(window), left_(left), top_(top) {}
    // Whether the screen cell lies outside what `window` saved (a window that is not inverted:
    // an inverted one saves nothing).
    static bool outside(const TWindow& window, int row, int col) {
        // (Unsigned: a cell before the first row or column counts as far past the last.)
        const TRect& r = window.rect;
        return unsigned(row - r.top) > unsigned(r.bottom + 1 - r.top) ||
               unsigned(col - r.left) > unsigned(r.right + 1 - r.left);
    }
    // Before a write to `rows` x `cols` screen cells from (row, col).
    static void guard(TWindow* window, int row, int col, int rows, int cols) {
        if (window != nullptr && window->scrbuf != nullptr && window->wholeScreen == nullptr &&
            (outside(*window, row, col) || outside(*window, row + rows - 1, col + cols - 1)))
            keepIfOutside(*window, row, col, rows, cols);
    }
    static void keepIfOutside(TWindow& window, int row, int col, int rows, int cols);

    TWindow* window_;
    int left_;
    int top_;
};

}  // namespace tarnel

// A program's controls draw through the same surface as the kit's:
//
//     void draw(const TPoint& offset) override { TSurface(*this, offset).text(1, 2, "Hi"); }
//     void repaint() { TSurface::of(*this).field(1, 2, "Hi", 6, 0x1E); }
using TSurface = tarnel::Surface;

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::Surface;

#pragma GCC visibility pop
