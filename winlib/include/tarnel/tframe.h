// The frame: a labelled box that takes the focus for the view inside it.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

class TListBox;
class TRadioButtons;
class TTextViewer;

// The frame's looks.
constexpr uchar clFrameFocused = 0x17;
constexpr uchar clFrameDim = 0x18;
constexpr uchar clFrameTitle = 0x17;
constexpr uchar clFrameTitleHotkey = 0x1F;

// The frame's colours in a palette (TPalette), one field for each named colour above.
struct TFrameColours {
    uchar frameFocused;
    uchar frameDim;
    uchar frameTitle;
    uchar frameTitleHotkey;
};

// A labelled double-line box. Built around a radio group or a list box it lies 2 cells outside
// the view's rectangle and takes the focus in the view's place: its lines show the focus, its
// hotkey brings the focus to it from anywhere, and for a radio group it hands on the cursor keys
// and repaints the group when its focus changes (and to a list box with the menu keys on, the
// keys before the views after the frame see them). While it has the focus, the scrolling keys
// are its list box's or viewer's alone. It does not own the view. A frame built around
// a null view (one whose allocation failed) is inert: it draws nothing, refuses the focus and
// ignores keys, so the window runs without that control, as it does for the null view itself.
class TFrame : public TView {
  public:
    TRect rect;
    char* buf;
    TView* link;
    keystroke frameKey;
    truth isFocus;
    unsigned isRadio : 1;

    TFrame(const TRect& border, const char* name);
    TFrame(TListBox* listbox, const char* name, ushort stroke);
    TFrame(TRadioButtons* radios, const char* name, ushort stroke);
    TFrame(TTextViewer* viewer, const char* name, ushort stroke);
    ~TFrame() override;
    TFrame(const TFrame&) = delete;
    TFrame& operator=(const TFrame&) = delete;
    truth focusOn() override;
    void focusOff() override;
    void draw(const TPoint& offset) override;
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;

  private:
    // Around a view's rectangle, or inert when there is none.
    void surround(const TRect* inner);
    void copyName(const char* name);
    void repaint();
    unsigned inert : 1;
};

#pragma GCC visibility pop
