// The window library: modal windows that hold views, driven by one keyboard loop.
//
// A TWindow is a framed, titled, shadowed rectangle that owns its views. execute() draws it over
// the saved screen, gives the focus to the first view that takes it, and reads keys until a view
// calls close() with a non-zero command or Escape is pressed. Tab moves the focus forward,
// passing over the views that refuse it and wrapping around; every other key is offered to the
// focused view, then to the views after it, then to all views from the first, until one of them
// sets it to 0. In a program that called use_terminal_keys(), Shift+Tab moves the focus backward
// by the same rules and a Ctrl+C that no view consumed ends the window as Escape does. When
// execute() returns, the screen under the window, the cursor and v_color are as they were.
//
// Rectangles are inclusive; a window's is in screen cells, a view's relative to its window's
// top-left frame corner. Drawing that runs off the screen is clipped.
#pragma once

#include "tclass.h"
#include "tlist.h"

// What this header declares is the kit's interface: exported from its shared libraries,
// which are built with hidden visibility for everything else.
#pragma GCC visibility push(default)

typedef unsigned char byte;
typedef unsigned char uchar;
typedef unsigned short word;
typedef unsigned short ushort;
typedef unsigned short keystroke;

// A key code: the character in the high byte, the extended code in the low byte.
inline keystroke getkey(uchar normal, uchar extended) {
    return static_cast<keystroke>(normal * 256 + extended);
}
inline uchar getkey_regular(keystroke stroke) {
    return static_cast<uchar>((stroke & 0xFF00) >> 8);
}

// A letter hotkey that answers the letter in either case: getkey_anycase('y') is taken by y and
// by Shift+Y wherever a control compares its hotkey (hotkey_matches), while getkey('Y', 0) stays
// Shift+Y alone. The extended byte carries the mark, which no key read ever has beside a
// character.
constexpr uchar kAnyCaseMark = 0x01;
inline keystroke getkey_anycase(uchar letter) {
    uchar upper = letter >= 'a' && letter <= 'z' ? static_cast<uchar>(letter - 'a' + 'A') : letter;
    return getkey(upper, kAnyCaseMark);
}
// Whether `stroke` is the key of `hotkey`: the same keystroke, or for getkey_anycase() the
// letter in either case.
inline truth hotkey_matches(keystroke hotkey, keystroke stroke) {
    if (hotkey == stroke) return 1;
    if ((hotkey & 0xFF) != kAnyCaseMark || (stroke & 0xFF) != 0) return 0;
    auto fold = [](uchar c) {
        return c >= 'a' && c <= 'z' ? static_cast<uchar>(c - 'a' + 'A') : c;
    };
    return fold(getkey_regular(hotkey)) == fold(getkey_regular(stroke));
}

// Named keystrokes: the codes the controls and the window loop test.
constexpr keystroke kbHome = 0x0047;
constexpr keystroke kbUp = 0x0048;
constexpr keystroke kbPgUp = 0x0049;
constexpr keystroke kbLeft = 0x004B;
constexpr keystroke kbRight = 0x004D;
constexpr keystroke kbEnd = 0x004F;
constexpr keystroke kbDown = 0x0050;
constexpr keystroke kbPgDn = 0x0051;
constexpr keystroke kbIns = 0x0052;
constexpr keystroke kbDel = 0x0053;
constexpr keystroke kbBack = 0x0800;
constexpr keystroke kbTab = 0x0900;
constexpr keystroke kbLineFeed = 0x0A00;
constexpr keystroke kbEnter = 0x0D00;
constexpr keystroke kbEsc = 0x1B00;
constexpr keystroke kbSpace = 0x2000;
constexpr keystroke kbCtrlC = 0x0300;
constexpr keystroke kbShiftTab = 0x000F;

// Function keys, plain and with Shift, Ctrl or Alt: extended codes, for hotkeys.
constexpr keystroke kbF1 = 0x003B, kbF2 = 0x003C, kbF3 = 0x003D, kbF4 = 0x003E, kbF5 = 0x003F,
                    kbF6 = 0x0040, kbF7 = 0x0041, kbF8 = 0x0042, kbF9 = 0x0043, kbF10 = 0x0044,
                    kbF11 = 0x0085, kbF12 = 0x0086;
constexpr keystroke kbShiftF1 = 0x0054, kbShiftF2 = 0x0055, kbShiftF3 = 0x0056, kbShiftF4 = 0x0057,
                    kbShiftF5 = 0x0058, kbShiftF6 = 0x0059, kbShiftF7 = 0x005A, kbShiftF8 = 0x005B,
                    kbShiftF9 = 0x005C, kbShiftF10 = 0x005D, kbShiftF11 = 0x0087,
                    kbShiftF12 = 0x0088;
constexpr keystroke kbCtrlF1 = 0x005E, kbCtrlF2 = 0x005F, kbCtrlF3 = 0x0060, kbCtrlF4 = 0x0061,
                    kbCtrlF5 = 0x0062, kbCtrlF6 = 0x0063, kbCtrlF7 = 0x0064, kbCtrlF8 = 0x0065,
                    kbCtrlF9 = 0x0066, kbCtrlF10 = 0x0067, kbCtrlF11 = 0x0089, kbCtrlF12 = 0x008A;
constexpr keystroke kbAltF1 = 0x0068, kbAltF2 = 0x0069, kbAltF3 = 0x006A, kbAltF4 = 0x006B,
                    kbAltF5 = 0x006C, kbAltF6 = 0x006D, kbAltF7 = 0x006E, kbAltF8 = 0x006F,
                    kbAltF9 = 0x0070, kbAltF10 = 0x0071, kbAltF11 = 0x008B, kbAltF12 = 0x008C;

// Alt with a letter or a digit: the key's scan code as the extended code, so kbAltS answers
// Alt+S with or without Shift.
constexpr keystroke kbAltQ = 0x0010, kbAltW = 0x0011, kbAltE = 0x0012, kbAltR = 0x0013,
                    kbAltT = 0x0014, kbAltY = 0x0015, kbAltU = 0x0016, kbAltI = 0x0017,
                    kbAltO = 0x0018, kbAltP = 0x0019, kbAltA = 0x001E, kbAltS = 0x001F,
                    kbAltD = 0x0020, kbAltF = 0x0021, kbAltG = 0x0022, kbAltH = 0x0023,
                    kbAltJ = 0x0024, kbAltK = 0x0025, kbAltL = 0x0026, kbAltZ = 0x002C,
                    kbAltX = 0x002D, kbAltC = 0x002E, kbAltV = 0x002F, kbAltB = 0x0030,
                    kbAltN = 0x0031, kbAltM = 0x0032;
constexpr keystroke kbAlt1 = 0x0078, kbAlt2 = 0x0079, kbAlt3 = 0x007A, kbAlt4 = 0x007B,
                    kbAlt5 = 0x007C, kbAlt6 = 0x007D, kbAlt7 = 0x007E, kbAlt8 = 0x007F,
                    kbAlt9 = 0x0080, kbAlt0 = 0x0081;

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

// A function a window runs at the times its timer says (TWindow::setTimer), with `data`.
typedef void (*TTimerFunction)(TWindow& window, void* data);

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

// The colour of the kit's dialogs, bright white on blue: the controls' fixed colours below are
// chosen to sit on its blue background.
constexpr uchar clWindowDialog = 0x1F;

class TWindow {
  public:
    word terminal;
    TRect rect;
    char* name;
    TClassList items;
    word focus;
    unsigned char* scrbuf;
    word colorAtrb;

    TWindow(const TRect& border, const char* title, word defColor);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Takes ownership of `view`; null is ignored. A view the list cannot take is kept alive
    // until the window is destroyed (a frame may be built around it afterwards) and makes the
    // window refuse to run.
    void insert(TView* view);
    truth isValid();
    word execute();
    void close(word msg) { terminal = msg; }
    void setFocus(TView* foc);
    TView* theFocus() { return static_cast<TView*>(items.at(static_cast<ccIndex>(focus))); }
    TPoint position() { return TPoint(static_cast<uchar>(rect.left), rect.top); }
    word getColor() { return colorAtrb; }
    void draw();
    void undraw();

    virtual void moveDialog(signed char dx, signed char dy);
    virtual void resizeDialog(signed char dx1, signed char dy1, signed char dx2, signed char dy2);

    // Runs `tick(*this, data)` every `interval_ms` milliseconds while execute() waits for a key:
    // the first time `interval_ms` after execute() began waiting, or after this call when it is
    // running. A key is still taken at once. The function may draw (shown before the next wait)
    // and close the window; a tick that comes late is not made up for by others in a row. An
    // interval of 0 or a null function takes the timer away.
    void setTimer(unsigned interval_ms, TTimerFunction tick, void* data = nullptr);

  private:
    friend class tarnel::Surface;
    // The views `items` refused, last first; deleted with the window.
    TView* refused = nullptr;
    // The whole screen as it was before a view first wrote outside the saved area, from that
    // write until undraw() puts it back; null otherwise.
    unsigned char* wholeScreen = nullptr;
    void keepWholeScreen();
    // From draw() until undraw(): the views' repaints of their own (a gauge's step, a scroll)
    // then land on the window, and afterwards would land on the screen put back under it.
    bool onScreen = false;

    // The right edge left of the left one, or the bottom above the top: nothing can be drawn.
    bool inverted() const { return rect.right < rect.left || rect.bottom < rect.top; }
    void searchFocus();
    void searchFocusBack(int from);
    // Tab and Shift+Tab: the focus off the focused view, then on to the next view that takes it.
    void moveFocus(bool forward);
    keystroke dispatch(keystroke stroke);
    TView* view(int index) { return static_cast<TView*>(items.at(static_cast<ccIndex>(index))); }
    // The next key, or 0 after the timer ran (or a wait ended early): then the loop looks again.
    int waitForKey();
    // The mouse report the key reader just read, for the views.
    void mouseReport();

    unsigned timerInterval = 0;
    TTimerFunction timerTick = nullptr;
    void* timerData = nullptr;
    unsigned long long timerDue = 0;
};

// The keys terminal users expect, for a program that asks for them before its first window:
// Shift+Tab moves the focus back by Tab's rules, and a Ctrl+C that no view takes ends the window
// as Escape does. Off by default: then Shift+Tab is offered to the views like any other extended
// key and Ctrl+C is the key 3, as the installer has them.
void use_terminal_keys(bool on = true);

// Marked text: a "~" switches between the normal and the highlight attribute and is not shown.
void d_mark(short y, short x, const char* s, short lolite, short hilite);
ushort markLen(const char* s);
// `str` in a field of `maxlen` columns: cut to the field, padded with spaces.
void d_nstrat(short y, short x, const char* str, short maxlen, short color);

// The button's colours.
constexpr uchar clButtonFace = 0x2F;           // bright white on green
constexpr uchar clButtonText = 0x20;           // black on green
constexpr uchar clButtonHotkey = 0x28;         // dark grey on green
constexpr uchar clButtonFocusedText = 0x21;    // blue on green
constexpr uchar clButtonFocusedHotkey = 0x2B;  // light cyan on green
constexpr uchar clButtonShadow = 0x10;         // the half blocks: black on blue
constexpr uchar clButtonShadowSide = 0x0F;     // beside a face taller than a row: black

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

// A line of text at a position in its window, drawn as it is (tildes shown) in whatever v_color
// holds when it is drawn. It never takes the focus and ignores keys.
class TStatic : public TView {
  public:
    char* buf;
    TPoint pos;

    TStatic(const TPoint& at, const char* text);
    ~TStatic() override;
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
};

// The check box's looks, on the blue of the windows it is made for.
constexpr uchar clCheckBoxFocused = 0x1C;
constexpr uchar clCheckBoxFocusedHotkey = 0x1E;
constexpr uchar clCheckBoxNormal = 0x17;
constexpr uchar clCheckBoxNormalHotkey = 0x1F;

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

// A modal notice titled "Notice" with one line of printf-formatted text, closed by Escape only.
// The text is cut to 511 characters. The screen, cursor and v_color are as they were afterwards.
void message(const char* format, ...) __attribute__((format(printf, 1, 2)));

class TRadioButtons;
class TFrame;
class TTextViewer;

// The radio entries' looks, by the focus of the group's frame and the selection.
constexpr uchar clRadioFocusedSelected = 0x1C;
constexpr uchar clRadioFocusedSelectedHotkey = 0x1E;
constexpr uchar clRadioFocused = 0x17;
constexpr uchar clRadioFocusedHotkey = 0x1F;
constexpr uchar clRadioDim = 0x18;
constexpr uchar clRadioDimHotkey = 0x17;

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

// The list box's looks.
constexpr uchar clListBoxNormal = 0x1F;
constexpr uchar clListBoxCursor = 0x3F;

// A box of rows showing strings, with a highlight bar that Up, Down, PgUp and PgDn move; the
// list scrolls page-wise when the bar leaves the visible rows. The four keys are consumed
// whoever has the focus, all other keys never. Rows `top` to `bottom`, columns `left` to
// `right` - 1. It takes over the strings handed to insert() (allocated with new char[]) and
// frees them, also one that its full list refuses. Items are written whole as text: one wider
// than the box runs on past its right edge and the window's, at column 0 of the next row after
// the screen's edge, and control characters act as v_cntrlm says; the window puts back what
// they covered outside it when it closes. A move within the visible rows only changes the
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

  private:
    int rows() const { return rect.bottom - rect.top + 1; }
    int columns() const { return rect.right - rect.left; }
    truth cursorVisible() const { return delta <= cursor && cursor < delta + rows(); }
    void paintCursorRow(uchar attr);
};

// The frame's looks.
constexpr uchar clFrameFocused = 0x17;
constexpr uchar clFrameDim = 0x18;
constexpr uchar clFrameTitle = 0x17;
constexpr uchar clFrameTitleHotkey = 0x1F;

// A labelled double-line box. Built around a radio group or a list box it lies 2 cells outside
// the view's rectangle and takes the focus in the view's place: its lines show the focus, its
// hotkey brings the focus to it from anywhere, and for a radio group it hands on the cursor keys
// and repaints the group when its focus changes. It does not own the view. A frame built around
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

// String editing in place, in storage the caller owns and that has room for the result. The
// editors return their first argument; a position before the start or past the end of the string
// leaves it as it is. The finders compare with a to z folded to upper case (no other byte folds)
// and return a pointer to the start of the match in `str`, or null; an empty `sub` is never found.
char* strins(char* stri, int at, char whattoinsert);
char* strdel(char* strd, int at);
// Puts all of `strnew` (which must not lie in `str`) before position `start`.
char* strsub(char* str, const char* strnew, int start);
char* strfind(char* str, const char* sub);
// Like strfind, but a match of the first maxlen - 1 characters of `sub` (at least one) is enough.
char* strnfind(char* str, const char* sub, int maxlen);

// The input line's looks, on the blue of the windows it is made for.
constexpr uchar clInputLineFocused = 0x3F;
constexpr uchar clInputLineNormal = 0x30;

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

// The text viewer's look.
constexpr uchar clTextViewerNormal = 0x1F;

// A read-only view of a text of many lines (a licence, a log), in rows `top` to `bottom` and
// columns `left` to `right` - 1 of its window, as the list box. Lines end at '\n' (a '\r' before
// it is dropped); a tab moves on to the next multiple of 8 columns of its row; other control
// characters show as their glyphs. A line wider than the view is cut at its right edge, or with
// `wrap` broken into rows, after the last space that fits where there is one. Up, Down, PgUp,
// PgDn, Home and End scroll it by a row, a page, or to either end; like the list box's keys they
// are consumed whoever has the focus, and the view never takes the focus itself: a TFrame built
// around it does. The text is copied; the view is valid when the copy and its row index were had.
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

// The progress gauge's look: marks on the blue of the windows it is made for, as the installer's
// "Working" gauge shows them.
constexpr uchar clGaugeFilled = 0x1F;
constexpr uchar clGaugeEmpty = 0x1F;
constexpr uchar kGaugeMark = 0xFE;  // a small filled square

// A bar of W = rect.right - rect.left cells on row rect.top of its window, filled from the left
// in proportion to value / total: W * value / total cells, rounded down, all of them once value
// reaches total (also for a total of 0), none for a value of 0 or less. Once drawn, a change of
// value or total repaints the cells that changed at once and brings the terminal up to date,
// also outside a window's key loop (a copy that shows its progress), where nothing else would.
// While its window is not on the screen (hidden, or closed by execute()) a change paints nothing;
// the next draw shows it. It never takes the focus and takes no keys.
class TProgressGauge : public TView {
  public:
    TRect rect;

    TProgressGauge(const TRect& box, long total);
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
    void setValue(long value);
    void setTotal(long total);
    long getValue() const { return value; }
    long getTotal() const { return total; }
    // The cells filled now.
    int filled() const;

  private:
    int width() const { return rect.right > rect.left ? rect.right - rect.left : 0; }
    // Paints cells `from` to `to` - 1 as filled or empty, then flushes.
    void paint(int from, int to);
    void changed(int before);

    long value;
    long total;
    truth drawn;
};

// A small window for work a program does itself, with no key loop: show() draws it over the
// saved screen with a progress gauge across its inside row (one cell in from each side edge, on
// the row below the top one), setValue() moves the gauge at once, and hide() puts the screen
// back. TWindow(rect, "Working", clWindowDialog) of 22 x 3 cells with a total of 20 draws the
// same cells as the installer's "Working" pop-up and its gauge. The window is not run: execute()
// is not meant for it (it would wait for keys).
class TWorkingWindow : public TWindow {
  public:
    TWorkingWindow(const TRect& border, const char* title, long total);
    void show();
    void setValue(long value);
    void hide();
    // The gauge, or null when it could not be had (then nothing moves).
    TProgressGauge* gauge() { return bar; }

  private:
    TProgressGauge* bar;
    truth shown;
};

// The colours the controls draw in, one for each named colour above (clButtonFace is
// buttonFace, ...). The controls read them from the palette in use when they draw; a program
// replaces it before drawing (setPalette), and the default is kBluePalette, the named colours
// themselves. A palette also names the colour of its windows (windowDialog): build the windows
// of a palette with palette().windowDialog.
struct TPalette {
    uchar windowDialog;
    uchar buttonFace;
    uchar buttonText;
    uchar buttonHotkey;
    uchar buttonFocusedText;
    uchar buttonFocusedHotkey;
    uchar buttonShadow;
    uchar buttonShadowSide;
    uchar checkBoxFocused;
    uchar checkBoxFocusedHotkey;
    uchar checkBoxNormal;
    uchar checkBoxNormalHotkey;
    uchar radioFocusedSelected;
    uchar radioFocusedSelectedHotkey;
    uchar radioFocused;
    uchar radioFocusedHotkey;
    uchar radioDim;
    uchar radioDimHotkey;
    uchar listBoxNormal;
    uchar listBoxCursor;
    uchar frameFocused;
    uchar frameDim;
    uchar frameTitle;
    uchar frameTitleHotkey;
    uchar inputLineFocused;
    uchar inputLineNormal;
    uchar textViewerNormal;
    uchar gaugeFilled;
    uchar gaugeEmpty;
};

// The named colours, for the blue windows they were chosen for: the default.
extern const TPalette kBluePalette;
// For black-on-cyan windows: no blue background anywhere, fields and lists that stand out.
extern const TPalette kCyanPalette;
// Black, grey and white only, with blue as a foreground where a monochrome terminal shows
// underline: reverse, bold and underline tell the focus and the hotkeys apart there.
extern const TPalette kMonochromePalette;

// The palette the controls draw with from now on (copied).
void setPalette(const TPalette& colours);
const TPalette& palette();

#pragma GCC visibility pop
