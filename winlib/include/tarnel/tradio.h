// Radio buttons: a group of exclusive choices and its entries.
#pragma once

#include "tlist.h"
#include "tview.h"

#pragma GCC visibility push(default)

class TRadioButtons;
class TFrame;
// The radio entries' looks, by the focus of the group's frame and the selection.
constexpr uchar clRadioFocusedSelected = 0x1C;
constexpr uchar clRadioFocusedSelectedHotkey = 0x1E;
constexpr uchar clRadioFocused = 0x17;
constexpr uchar clRadioFocusedHotkey = 0x1F;
constexpr uchar clRadioDim = 0x18;
constexpr uchar clRadioDimHotkey = 0x17;

// The radio entries' colours in a palette (TPalette), one field for each named colour above.
struct TRadioColours {
    uchar radioFocusedSelected;
    uchar radioFocusedSelectedHotkey;
    uchar radioFocused;
    uchar radioFocusedHotkey;
    uchar radioDim;
    uchar radioDimHotkey;
};

// One entry of a radio group: "( ) " and its marked caption, with the bullet 0x07 between the
// parentheses while selected. Not a view: the group owns, draws and asks it. An entry whose
// string could not be had draws nothing and matches no key, but keeps its row.
class TRadioItem : public TClass {
  public:
    char* buf;
    keystroke theKey;
    TRadioButtons* owner;

    TRadioItem(const char* text, ushort stroke, TRadioButtons* rad);
    ~TRadioItem() override;
    TRadioItem(const TRadioItem&) = delete;
    TRadioItem& operator=(const TRadioItem&) = delete;
    // Writes the mark; draws nothing.
    void setSelected(uchar isSel);
    void draw(const TPoint& at, uchar isSel, uchar isFocus);
    // Its hotkey selects it and moves the focus to the group's frame, from anywhere.
    void key(keystroke& stroke);
};

// A group of exclusive choices, one entry per row from the group's top-left cell. It never takes
// the focus: a TFrame built around it does, hands it the cursor keys and decides whether its
// entries look bright (frame focused) or dim (otherwise, and always without a frame). The first
// draw marks the entry at `selected` (entry 0 when that is past the end); from then on every
// change of selection repaints the old and the new entry.
class TRadioButtons : public TView {
  public:
    TRect rect;
    ushort selected;
    TClassList items;
    unsigned isVisible : 1;
    TFrame* frame;

    explicit TRadioButtons(const TRect& box);
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
    // Entry hotkeys.
    void key(keystroke& stroke) override;
    truth mouse(const TMouse& event) override;
    // Takes ownership of `item`; null is ignored, an entry the list cannot take is deleted.
    void insert(TRadioItem* item);
    // An entry that is not in the group, or an index past the end, changes nothing.
    void setSelected(TRadioItem* it);
    void setSelected(ushort sel);
    ushort getSelected() { return selected; }
    // Up/Left and Down/Right while the frame has the focus: consumed, no wrap at either end.
    void _key(keystroke& stroke);

  private:
    uchar frameFocused() const;
    TRadioItem* entry(int index) {
        return static_cast<TRadioItem*>(items.at(static_cast<ccIndex>(index)));
    }
    TPoint entryAt(const TPoint& corner, int index) const;
    void drawEntry(int index, uchar isSel, uchar isFocus);
};

#pragma GCC visibility pop
