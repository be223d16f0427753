// The working window: a gauge in a small window a program shows while it works.
#pragma once

#include "tprogressgauge.h"
#include "window.h"

#pragma GCC visibility push(default)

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

#pragma GCC visibility pop
