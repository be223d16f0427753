// The notice: a local window holding one static text, run until Escape.
#include <cstdarg>
#include <cstdio>
#include <new>

#include "twindow.h"
#include "video.h"

namespace {
constexpr int kTextSize = 512;
constexpr short kLeft = 20, kTop = 8, kRight = 60, kBottom = 16;
constexpr uchar kTextX = 2, kTextY = 2;
}  // namespace

void message(const char* format, ...) {
    char text[kTextSize] = "";
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        // Bounded: a longer text is cut to the buffer, never written past it.
        int written = std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        if (written < 0) text[0] = '\0';
    }
    TWindow win(TRect(kLeft, kTop, kRight, kBottom), "Notice", palette().windowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(kTextX, kTextY), text));
    // A text that runs past the frame is shown as it runs; the window puts back what it covered.
    win.execute();
}
