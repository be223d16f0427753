// The notice: a local window holding one static text, run until Escape.
#include <cstdarg>
#include <cstdio>
#include <new>

#include "framed_box.h"
#include "twindow.h"
#include "video.h"

namespace {
constexpr int kTextSize = 512;
constexpr word kNoticeColor = clWindowDialog;
constexpr short kLeft = 20, kTop = 8, kRight = 60, kBottom = 16;
constexpr uchar kTextX = 2, kTextY = 2;
// The text's cells that the window's saved area (frame and shadow) covers on its row.
constexpr int kRoomInSavedArea = (kRight + 1) - (kLeft + kTextX) + 1;

// A text longer than that, or with a control character (a line feed goes on at column 0 of the
// next row), is written where the window saves nothing, and would stay there after the notice.
bool leaves_saved_area(const char* text) {
    int length = 0;
    for (; text[length] != '\0'; ++length)
        if (static_cast<unsigned char>(text[length]) < 0x20) return true;
    return length > kRoomInSavedArea;
}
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
    TWindow win(TRect(kLeft, kTop, kRight, kBottom), "Notice", kNoticeColor);
    win.insert(new (std::nothrow) TStatic(TPoint(kTextX, kTextY), text));
    // Such a text is still shown as it runs; the whole screen is kept so that none of it stays.
    // Without room for that, the cells outside the window keep the text.
    unsigned char* screen = nullptr;
    if (leaves_saved_area(text)) screen = save_whole_screen();
    win.execute();
    if (screen != nullptr) fpo_scrnd(screen);
    delete[] screen;
}
