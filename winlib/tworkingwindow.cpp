// The working window: a framed window drawn and taken away by the program, with a gauge inside.
#include "tworkingwindow.h"

#include <cstdint>
#include <new>

#include "palette.h"
#include "video.h"
#include "window.h"

TWorkingWindow::TWorkingWindow(const TRect& border, const char* title, long total)
    : TWindow(border, title, palette().windowDialog), bar(nullptr), shown(0) {
    // The inside row, one cell in from either side: columns 1 to width - 1 of the window.
    short inside = static_cast<short>(border.right - border.left);
    bar = new (std::nothrow) TProgressGauge(TRect(1, 1, inside, 1), total);
    insert(bar);
}

// The window is drawn and taken away outside any key loop, so each call leaves the program's
// current colour as it found it, as a run of a window does. The cursor is hidden while it is
// shown, as in a dialog; the saved screen brings it back with hide().
void TWorkingWindow::show() {
    if (!isValid()) return;
    std::uint8_t color = v_color;
    draw();
    if (scrbuf != nullptr) setcursiz(video::kHiddenCursor);
    v_color = color;
    shown = 1;
}

void TWorkingWindow::setValue(long value) {
    std::uint8_t color = v_color;
    if (bar != nullptr) bar->setValue(value);
    v_color = color;
}

void TWorkingWindow::hide() {
    if (!shown) return;
    std::uint8_t color = v_color;
    undraw();
    v_color = color;
    shown = 0;
}
