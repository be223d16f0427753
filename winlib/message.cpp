// The notice: a local window holding one static text, run until Escape.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "twindow.h"
#include "ui_text.h"
#include "video.h"

namespace {
constexpr int kTextSize = 512;
constexpr short kLeft = 20, kTop = 8, kRight = 60, kBottom = 16;
constexpr uchar kTextX = 2, kTextY = 2;

// Ends `text` before a UTF-8 sequence that the buffer's end cut short.
void drop_cut_character(char* text) {
    std::size_t length = std::strlen(text), lead = length;
    while (lead > 0 && length - lead < 4 && (static_cast<uchar>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return;
    auto first = static_cast<uchar>(text[lead - 1]);
    std::size_t needs = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length - (lead - 1) < needs) text[lead - 1] = '\0';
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
        // A UTF-8 text cut short loses its last character whole, never half of it.
        if (written >= kTextSize && tarnel::ui_text::utf8()) drop_cut_character(text);
    }
    TWindow win(TRect(kLeft, kTop, kRight, kBottom), "Notice", palette().windowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(kTextX, kTextY), text));
    // A text that runs past the frame is shown as it runs; the window puts back what it covered.
    win.execute();
}
