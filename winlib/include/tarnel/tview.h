// The base of every control, TView, and what it is told: rectangles and points in its window's
// cells, the mouse events a window offers it, and the colour of the kit's dialogs.
#pragma once

#include "keystrokes.h"
#include "tclass.h"
#include "tlist.h"

#pragma GCC visibility push(default)

// The background colour of an attribute, as an attribute: that colour on black.
inline word getBackground(word atr) {
    return static_cast<word>((atr & 0xF0) >> 4);
}

struct TRect {
    short left;
    short right;
    uchar top;
    uchar bottom;

    TRect() {}
    TRect(short l, uchar t, short r, uchar b) : left(l), right(r), top(t), bottom(b) {}
    TRect(const TRect& c) = default;
    TRect& operator=(const TRect& c) = default;
};

struct TPoint {
    short x;
    short y;

    TPoint(uchar sx, uchar sy) : x(sx), y(sy) {}
    TPoint(const TPoint& c) = default;
};

class TWindow;
namespace tarnel {
class Surface;  // where the kit's controls draw (internal)
}

// A mouse event as the views are offered it: a press of the left button or a step of the wheel,
// at a cell counted from the window's top-left frame corner.
struct TMouse {
    enum Kind : unsigned char { kClick, kWheelUp, kWheelDown };
    Kind kind;
    short x;
    short y;
};

// Turns the mouse on (or off again): the terminal is asked for reports (SGR 1006 coordinates,
// the older X10 form where a terminal has no 1006), the key reader reads them, and the windows
// hand them to their views. Off by default, and then reports a terminal sends anyway are
// swallowed as unknown sequences. The terminal's mouse mode is turned off again at exit, on a
// signal and for a stop (and on again when the program continues).
void setMouse(truth on);
truth mouseOn();

// The base of every control. A view is created with new, inserted into one window, and deleted
// by it. Its constructor sets `valid` once everything it allocates was obtained; a window holding
// an invalid view refuses to run.
class TView : public TClass {
  public:
    TWindow* parent;
    unsigned valid : 1;

    TView() : parent(nullptr), valid(0) {}
    ~TView() override {}
    void setParent(TWindow* zParent) { parent = zParent; }

    // True for a view that acts on Enter and Space itself while it has the focus.
    virtual truth isButton() { return 0; }
    // Offered the focus: a view that takes it shows itself focused and returns true.
    virtual truth focusOn() { return 0; }
    virtual void focusOff() {}
    // Draws the whole view; `offset` is the window's top-left frame corner.
    virtual void draw(const TPoint& offset) = 0;
    // A view that acts on the keystroke sets it to 0.
    virtual void key(keystroke& stroke) { (void)stroke; }
    // A mouse event inside the window, offered to the views from the last inserted (drawn on
    // top) to the first until one acts on it and returns true. A view that takes the focus
    // takes it when clicked.
    virtual truth mouse(const TMouse& event) {
        (void)event;
        return 0;
    }

  private:
    friend class TWindow;
    // The next view the same window could not list: refused views are chained through their own
    // field, as keeping them needs no memory that could fail in turn.
    TView* nextRefused = nullptr;
};

// The colour of the kit's dialogs, bright white on blue: the controls' named colours are
// chosen to sit on its blue background.
constexpr uchar clWindowDialog = 0x1F;

// The windows' colour in a palette (TPalette), one field for each named colour above.
struct TWindowColours {
    uchar windowDialog;
};

#pragma GCC visibility pop
