// The notice: a local window holding one static text, run until Escape.
#include <cstdarg>
#include <cstdio>
#include <new>

#include "twindow.h"

namespace {
constexpr int kTextSize = 512;
constexpr word kNoticeColor = clWindowDialog;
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
    TWindow win(TRect(20, 8, 60, 16), "Notice", kNoticeColor);
    win.insert(new (std::nothrow) TStatic(TPoint(2, 2), text));
    win.execute();
}
