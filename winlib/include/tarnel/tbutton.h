// The button and the push button that closes its window with a command.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// The button's colours.
constexpr uchar clButtonFace = 0x2F;           // bright white on green
constexpr uchar clButtonText = 0x20;           // black on green
constexpr uchar clButtonHotkey = 0x28;         // dark grey on green
constexpr uchar clButtonFocusedText = 0x21;    // blue on green
constexpr uchar clButtonFocusedHotkey = 0x2B;  // light cyan on green
constexpr uchar clButtonShadow = 0x10;         // the half blocks: black on blue
constexpr uchar clButtonShadowSide = 0x0F;     // beside a face taller than a row: black

// The button's colours in a palette (TPalette), one field for each named colour above.
struct TButtonColours {
    uchar buttonFace;
    uchar buttonText;
    uchar buttonHotkey;
    uchar buttonFocusedText;
    uchar buttonFocusedHotkey;
    uchar buttonShadow;
    uchar buttonShadowSide;
};

// A button: a green face with a half-block shadow and a centred caption. It is clicked by its
// hotkey (the whole keystroke, so 'C' and 'c' differ) from anywhere, and by Enter, line feed or
// Space when it has the focus or the focused view is not button-like. With flags bit 1 (value 2)
// the caption is shown between the marks 0xAF and 0xAE.
class TButton : public TView {
  public:
    char* buf;
    char fl;
    TRect rect;
    uchar centerx;
    uchar centery;
    keystroke buttonKey;

    TButton(const TRect& box, const char* text, ushort stroke, uchar flags);
    ~TButton() override;
    truth isButton() override { return 1; }
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    virtual void Click() = 0;

  private:
    void paintCaption(short lolite, short hilite);
};

// A button that closes its window with a command.
class TPushButton : public TButton {
  public:
    ushort cmd;

    TPushButton(const TRect& box, const char* text, ushort stroke, uchar flags, ushort command)
        : TButton(box, text, stroke, flags), cmd(command) {}
    void Click() override;
};

#pragma GCC visibility pop
