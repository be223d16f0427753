// The input line and the fields built on it: the masked input and the number input.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// The input line's looks, on the blue of the windows it is made for.
constexpr uchar clInputLineFocused = 0x3F;
constexpr uchar clInputLineNormal = 0x30;

// The input line's colours in a palette (TPalette), one field for each named colour above.
struct TInputLineColours {
    uchar inputLineFocused;
    uchar inputLineNormal;
};

// A one-row editable text field of W = rect.right - rect.left columns at (rect.top, rect.left)
// of its window. With the focus it takes Insert (insert and overwrite mode, shown by the cursor
// shape), Left, Right, Home, End, Backspace, Delete and the characters 0x20 to 0xFF; every other
// key goes on to the other views, Enter among them.
//
// The text is shown from its first character, cut to the field. Typing stops silently at W - 1
// characters. With max_len 0 the buffer starts at 20 bytes (or the given text's size) and grows
// as the user types; a character that finds no memory is dropped and the text stays as it was.
// With a fixed max_len the text holds at most max_len - 1 characters, and a character beyond
// that beeps (2500 Hz, 250 ms). Typing and Backspace at the end send only the cells they change;
// Delete and Backspace inside the text redraw the field.
class TInputLine : public TView {
  public:
    TRect rect;
    uchar* work;
    ushort max;
    ushort maxlen;
    ushort used;
    ushort cursor;
    unsigned isFocus : 1;
    unsigned insert : 1;
    unsigned isVisible : 1;

    // `text` may be null; a longer text than the buffer holds is cut.
    TInputLine(const TRect& box, const char* text, ushort max_len);
    ~TInputLine() override;
    TInputLine(const TInputLine&) = delete;
    TInputLine& operator=(const TInputLine&) = delete;
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    void drawCursor();
    // With max_len 0 `str` needs room for the text and its terminator; otherwise max_len bytes
    // are written: the text cut or padded with zero bytes (no terminator when it is cut).
    void getData(uchar* str, ushort max_len);
    // The cursor stays, or goes behind the last character of a shorter text.
    void setData(const uchar* str);
    // A larger buffer with the same text; a size not larger than `max` changes nothing.
    void resize(ushort newlen);

  protected:
    // Shown in place of every character of the text, or 0: the text as it is (TMaskedInput).
    uchar mask = 0;

  private:
    int width() const;
    void redraw();
    int cursorColumn() const;
    int byteAtColumn(int column) const;
    // The screen cell of the field's position `at`, where the text writers put it.
    void cellOf(int at, int& row, int& col);
    // `count` cells from the field's position `at` on, in the focused look (characters of the
    // text behind the mask when `text` is set); then the cursor.
    void paintCells(int at, const uchar* cells, int count, bool text);
};

// An input line for a password or a serial number: it shows `mask` in place of each character
// of its text (so the field tells how many there are, not what they are) and is edited, given
// and read back as the plain input line is, the text as typed. A mask below 0x20 (0, or a
// control character, which the screen would act on rather than show) is '*'.
class TMaskedInput : public TInputLine {
  public:
    TMaskedInput(const TRect& box, const char* text, ushort max_len, uchar maskChar = '*');
    ~TMaskedInput() override {}
    uchar getMask() const { return mask; }
};

// The text of a number field during one of its calls: all number fields share it.
extern char cnvt[40];

// An input line that is given and read as a 16-bit number in decimal. Any character can be
// typed; reading takes an optional sign and the leading digits (of the first 39 characters) and
// keeps the low 16 bits, so 65535 shows as -1, "12abc" reads 12, "abc" 0 and "70000" 4464.
class TNumberInput : public TInputLine {
  public:
    TNumberInput(const TRect& box, ushort number, ushort max_len);
    ~TNumberInput() override {}
    int getData();
    void setData(ushort set);
};

#pragma GCC visibility pop
