// The working window: a framed window drawn and taken away by the program, with a gauge inside.
#include <new>

#include "twindow.h"

TWorkingWindow::TWorkingWindow(const TRect& border, const char* title, long total)
    : TWindow(border, title, palette().windowDialog), bar(nullptr), shown(0) {
    // The inside row, one cell in from either side: columns 1 to width - 1 of the window.
    short inside = static_cast<short>(border.right - border.left);
    bar = new (std::nothrow) TProgressGauge(TRect(1, 1, inside, 1), total);
    insert(bar);
}

void TWorkingWindow::show() {
    if (!isValid()) return;
    draw();
    shown = 1;
}

void TWorkingWindow::setValue(long value) {
    if (bar != nullptr) bar->setValue(value);
}

void TWorkingWindow::hide() {
    if (!shown) return;
    undraw();
    shown = 0;
}
