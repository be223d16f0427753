// TWindow: a modal window that holds views and runs their keyboard loop (see twindow.h for the
// rules of the loop), with its timer; and the opt-in keys terminal users expect.
#pragma once

#include "tlist.h"
#include "tview.h"

#pragma GCC visibility push(default)

// A function a window runs at the times its timer says (TWindow::setTimer), with `data`.
typedef void (*TTimerFunction)(TWindow& window, void* data);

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
    // Moves the window, its size kept, to the middle of the screen as it is now (the terminal's
    // own size after use_terminal_size(), else 80x25): what a program does when it hears of a
    // resize. A window wider or taller than the screen keeps its left or top edge at 0; its
    // bottom row stays within the 256 a TRect can name. A window on the screen is drawn again
    // there (its views afresh; the program gives the focus back, as after moveDialog).
    void centerOnScreen();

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
// as Escape does. Outside a key wait (work with a TWorkingWindow, say) Ctrl+C is the terminal's
// interrupt, as in any program of the shell: the terminal is given back and the program ends as
// SIGINT ends it, or the program's own SIGINT handler runs. Off by default: then Shift+Tab is
// offered to the views like any other extended key and Ctrl+C is the key 3, as the installer has
// them.
void use_terminal_keys(bool on = true);

#pragma GCC visibility pop
