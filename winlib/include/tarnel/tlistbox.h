// The list box: rows of strings and a highlight bar.
#pragma once

#include "tlist.h"
#include "tview.h"

#pragma GCC visibility push(default)

// The list box's looks.
constexpr uchar clListBoxNormal = 0x1F;
constexpr uchar clListBoxCursor = 0x3F;

// The list box's colours in a palette (TPalette), one field for each named colour above.
struct TListBoxColours {
    uchar listBoxNormal;
    uchar listBoxCursor;
};

// A box of rows showing strings, with a highlight bar that Up, Down, PgUp and PgDn move; the
// list scrolls page-wise when the bar leaves the visible rows. The four keys are consumed
// whoever has the focus (but while the frame of another list box or text viewer has it, they are
// that view's), all other keys never, unless the menu keys are on (useMenuKeys). Rows `top` to
// `bottom`, columns `left` to `right` - 1. It takes over the strings handed to insert() (allocated
// with new char[]) and frees them, also one that its full list refuses. Items are written whole as
// text: one wider than the box runs on past its right edge and the window's, at column 0 of the
// next row after the screen's edge, and control characters act as v_cntrlm says; the window puts
// back what they covered outside it when it closes. A move within the visible rows only changes the
// attributes of two rows.
class TListBox : public TView {
  public:
    TList items;
    TRect rect;
    ushort delta;
    ushort cursor;

    explicit TListBox(const TRect& border);
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    void insert(const char* item);
    void hideCursor();
    void showCursor();
    // The highlighted index.
    ushort getData() { return cursor; }
    // Opt-in, for a menu: Home and End go to the first and the last item, a typed letter to the
    // next item that starts with it (in either case, going round), and Enter or a double click on
    // a row close the window with `command` (0: they close nothing). The keys are taken while
    // the list box's frame has the focus; the four keys above stay as they are, whoever has it.
    void useMenuKeys(word command);
    bool menuKeysOn() const { return menuKeys; }

  private:
    int rows() const { return rect.bottom - rect.top + 1; }
    int columns() const { return rect.right - rect.left; }
    truth cursorVisible() const { return delta <= cursor && cursor < delta + rows(); }
    void paintCursorRow(uchar attr);
    void moveCursor(int next);
    // The menu keys, while they are on and the frame has the focus.
    bool menuKey(keystroke& stroke);

    bool menuKeys = false;
    word menuCommand = 0;
    unsigned long long lastClickAt = 0;
    int lastClickRow = -1;
};

#pragma GCC visibility pop
