// The text viewer: a read-only, scrolling view of a text of many lines.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// The text viewer's look.
constexpr uchar clTextViewerNormal = 0x1F;

// The text viewer's colour in a palette (TPalette), one field for each named colour above.
struct TTextViewerColours {
    uchar textViewerNormal;
};

// A read-only view of a text of many lines (a licence, a log), in rows `top` to `bottom` and
// columns `left` to `right` - 1 of its window, as the list box. Lines end at '\n' (a '\r' before
// it is dropped); a tab moves on to the next multiple of 8 columns of its row; other control
// characters show as their glyphs. A line wider than the view is cut at its right edge, or with
// `wrap` broken into rows, after the last space that fits where there is one. Up, Down, PgUp,
// PgDn, Home and End scroll it by a row, a page, or to either end; like the list box's keys they
// are consumed whoever has the focus (but while the frame of another list box or viewer has it,
// they are that view's), and the view never takes the focus itself: a TFrame built around it
// does. The text is copied; the view is valid when the copy and its row index were had.
// A scroll repaints the rows at once, and the cost of one does not depend on the position.
class TTextViewer : public TView {
  public:
    TRect rect;

    TTextViewer(const TRect& box, const char* text, truth wrap);
    ~TTextViewer() override;
    TTextViewer(const TTextViewer&) = delete;
    TTextViewer& operator=(const TTextViewer&) = delete;
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    // The rows the text takes (a wrapped line counts each of its rows), and the one shown first.
    int lineCount() const { return count; }
    int topLine() const { return top; }
    // Shows row `line` first, kept between 0 and the row that fills the last page (repainted at
    // once while the window is on the screen, else at its next draw).
    void scrollTo(int line);

  private:
    struct Row {
        int start;
        int length;
    };
    int rows() const { return rect.bottom - rect.top + 1; }
    int columns() const { return rect.right - rect.left; }
    int lastTop() const;
    // Fills `out` (when given) with the rows of the text; returns how many there are.
    int layout(Row* out) const;
    void paint();

    char* text;
    Row* index;
    int count;
    int top;
    truth wrapping;
    truth drawn;
};

#pragma GCC visibility pop
