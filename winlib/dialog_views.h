// The views the ready-made dialogs are built of (internal): their text, their list, the keys
// that move between their buttons, the backtitle, a text viewer that shows where it is.
#pragma once

#include "dialog_layout.h"
#include "dialogs.h"

namespace tarnel {
class Surface;
}

namespace tarnel::dialog {

// The commands a dialog's window closes with; Escape closes it with 0.
constexpr word kCommandOk = 1;
constexpr word kCommandCancel = 2;

// A column of `rows` cells at (y, x) telling which part of `total` rows shows, from `first`:
// a shaded track with a block where the shown rows lie. Blank when everything shows.
void paint_scroll_bar(const Surface& on, int y, int x, int rows, int first, int shown, int total);

// The dialog's text, wrapped, in rows `top` to `top + rows - 1` from column `left`. With
// `scrolls` (and more rows of text than shown) Up, Down, PgUp, PgDn, Home and End move it, and
// the column right of the text shows where it is.
class TextBlock : public TView {
  public:
    // `text` is copied; valid when the copy and its rows were had.
    TextBlock(const char* text, int top, int left, int width, int rows, bool scrolls);
    ~TextBlock() override;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    int firstRow() const { return first; }
    int lineCount() const { return count; }
    // A new text in the same rows, shown from its first row; false (the old one kept) without
    // memory for it.
    bool replace(const char* text);

  private:
    void paint();
    void scrollTo(int row);
    bool scrolling() const { return scrolls && count > rows; }

    char* text = nullptr;
    Line* lines = nullptr;
    int count = 0;
    int top, left, width, rows;
    bool scrolls;
    int first = 0;
    bool drawn = false;
};

// The list of a menu, check list or radio list: one row per item ("[ ]" or "( )" first for the
// last two, then the tag and the text in two columns), a highlight bar, scrolled to keep it in
// view, the position shown in the column at the right when the items do not all fit. Up, Down,
// PgUp, PgDn, Home, End and the wheel move the bar whoever has the focus; with the focus a letter
// goes to the next item starting with it (either case), Enter chooses (the window closes with
// kCommandOk) and Space turns an item of a check or radio list on or off. A click highlights a
// row (and turns its item on or off in those lists); a double click on a menu's row chooses it.
class ListView : public TView {
  public:
    enum Kind : unsigned char { kMenu, kCheck, kRadio };

    // `items` and `states` (one per item, for check and radio lists) are the caller's and must
    // outlive the view.
    ListView(const TRect& box, Kind kind, const TDialogItem* items, int count, bool* states,
             const TDialogOptions& options);
    // The columns the list would like: its widest row and the position column.
    static int naturalWidth(Kind kind, const TDialogItem* items, int count,
                            const TDialogOptions& options);
    truth isButton() override { return 1; }
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    int current() const { return cursor; }
    int firstRow() const { return first; }

  private:
    int rowCount() const { return rect.bottom - rect.top + 1; }
    int columns() const { return rect.right - rect.left; }
    int textColumns() const { return count > rowCount() ? columns() - 1 : columns(); }
    void paintRow(int index);
    void paint();
    void moveTo(int index);
    void toggle(int index);
    // The text a typed letter is looked up in: the tag, or the text when the tags are hidden.
    const char* firstWord(int index) const;
    int findLetter(uchar letter) const;

    TRect rect;
    Kind kind;
    const TDialogItem* items;
    int count;
    bool* states;
    int tagWidth = 0;
    bool showTags, showTexts;
    int cursor = 0;
    int first = 0;
    bool focused = false;
    bool drawn = false;
    unsigned long long lastClick = 0;
    int lastClickRow = -1;
};

// The line of the input and password dialogs: edited as an input line is (line_edit.h), with
// a buffer that grows as the user types, but not limited to its field: it scrolls sideways to
// keep the cursor in view, so a text of any length can be typed and comes back whole. Each
// character shows as its glyph, or as `mask` when that is not 0; after use_utf8_text() the text
// is UTF-8, edited and shown a whole character at a time. Enter is left to the buttons.
class ScrollingLine : public TView {
  public:
    ScrollingLine(int row, int left, int width, const char* text, uchar mask);
    ~ScrollingLine() override { delete[] work; }
    ScrollingLine(const ScrollingLine&) = delete;
    ScrollingLine& operator=(const ScrollingLine&) = delete;
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    const char* text() const { return reinterpret_cast<const char*>(work); }
    int firstShown() const { return first; }

  private:
    void paint();
    void placeCursor();
    // Moves the part shown so that the cursor is in it; true when it moved.
    bool follow();
    // The field's column of the text's byte `at` (a cell per byte in code page 437; in UTF-8
    // the cells from the first shown, or a mask cell per character), and the byte at a column.
    int columnOf(int at) const;
    int byteAt(int column) const;

    int row, left, width;
    uchar mask;
    uchar* work = nullptr;
    ushort size = 0;
    ushort used = 0;
    ushort cursor = 0;
    int first = 0;
    bool focused = false;
    bool insertMode = true;
    bool drawn = false;
};

// Left and Right move the focus between the dialog's buttons while one of them has it (the
// dialog's other views take those keys themselves when they have the focus). Draws nothing.
class ButtonKeys : public TView {
  public:
    ButtonKeys(TView* const* buttons, int count);
    void draw(const TPoint& offset) override { (void)offset; }
    void key(keystroke& stroke) override;

  private:
    static constexpr int kMost = 4;
    TView* buttons[kMost] = {};
    int count;
};

// The top frame line without a title block, for a dialog without a title; or the backtitle on
// the screen's top row. Drawn over what the window drew.
class PlainTop : public TView {
  public:
    explicit PlainTop(int width) : width(width) { valid = 1; }
    void draw(const TPoint& offset) override;

  private:
    int width;
};

class Backtitle : public TView {
  public:
    explicit Backtitle(const char* text);
    ~Backtitle() override { delete[] text; }
    Backtitle(const Backtitle&) = delete;
    Backtitle& operator=(const Backtitle&) = delete;
    void draw(const TPoint& offset) override;

  private:
    char* text;
};

// After the terminal's size changed (a program that called use_terminal_size()), the dialog is
// placed again as it was: in the middle of the new screen, or at its top-left corner. Draws
// nothing.
class Replace : public TView {
  public:
    Replace(bool topLeft, bool backtitle) : topLeft(topLeft), backtitle(backtitle) { valid = 1; }
    void draw(const TPoint& offset) override { (void)offset; }
    void key(keystroke& stroke) override;

  private:
    bool topLeft, backtitle;
};

// A text viewer that shows in the column at its right which part of the text it shows.
class PositionedViewer : public TTextViewer {
  public:
    PositionedViewer(const TRect& box, const char* text) : TTextViewer(box, text, 1) {}
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;

  private:
    void paintPosition();
};

}  // namespace tarnel::dialog
