// The check box: an on/off option with a marked caption.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// The check box's looks, on the blue of the windows it is made for.
constexpr uchar clCheckBoxFocused = 0x1C;
constexpr uchar clCheckBoxFocusedHotkey = 0x1E;
constexpr uchar clCheckBoxNormal = 0x17;
constexpr uchar clCheckBoxNormalHotkey = 0x1F;

// The check box's colours in a palette (TPalette), one field for each named colour above.
struct TCheckBoxColours {
    uchar checkBoxFocused;
    uchar checkBoxFocusedHotkey;
    uchar checkBoxNormal;
    uchar checkBoxNormalHotkey;
};

// An on/off option shown as "[ ] " and its marked caption, with 0xFB between the brackets when
// on. Its hotkey (the whole keystroke) moves the focus to it and toggles it from anywhere; Enter,
// line feed and Space toggle it while it has the focus, and buttons then leave those keys to it.
// Once drawn, every change of state repaints the mark cell at once.
class TCheckBox : public TView {
  public:
    char* buf;
    TPoint pos;
    keystroke theKey;
    unsigned state : 1;
    unsigned isVisible : 1;

    TCheckBox(const TPoint& at, const char* text, ushort stroke);
    ~TCheckBox() override;
    truth isButton() override { return 1; }
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    // Only bit 0 counts: 2 is off, 3 is on.
    void setState(uchar newState);
    truth getState() { return state; }

  private:
    void paint(short lolite, short hilite);
};

#pragma GCC visibility pop
