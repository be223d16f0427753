// The installer's "Working" pop-up and its 20-mark gauge, for the copy that shows it and for the
// gallery that shows it too. Internal to the kit: not installed.
#pragma once

#include "twindow.h"

namespace tarnel {

constexpr uchar clWorkingWindow = 0x1F;  // frame, title and inside: bright white on blue
constexpr uchar clWorkingShadow = 0x01;  // the light-shade shadow: blue on black
constexpr uchar clWorkingMark = 0x1F;    // a gauge mark: bright white on blue

// The screen area saved by the last drawWindow, or null.
extern unsigned char* winbuf;

// A double-line framed pop-up with a centred title and a light-shade shadow, drawn in
// clWorkingWindow over the saved screen area (winbuf; nothing is drawn when it cannot be had).
void drawWindow(const char* name, word left, word top, word right, word bottom);

// The gauge of one copy: row 11, columns 30 to 49, one mark per twentieth of the source, each
// drawn once the bytes copied reach it and followed by a 50 ms pause. A source shorter than 20
// bytes has all its marks due at once.
class WorkingGauge {
  public:
    // Opens the pop-up: drawWindow("Working", 29, 10, 50, 12).
    static void open();
    // The source's length, before the first block.
    void started(long length);
    // The bytes copied so far.
    void copied(long done);

  private:
    long twentieth_ = 0;
    long nexttwent_ = 0;
    int marks_ = 1;
};

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::drawWindow;
using tarnel::winbuf;
using tarnel::WorkingGauge;
