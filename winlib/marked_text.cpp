// Captions with a ~hotkey~ mark, and texts in fields of fixed width, written as text on a
// surface (see surface.h: they go on at column 0 of the next row after the right edge, and never
// scroll the screen from its bottom-right cell).
#include <cstdint>

#include "surface.h"
#include "twindow.h"
#include "video.h"

void Surface::mark(int y, int x, const char* s, int lolite, int hilite) const {
    std::uint8_t saved = v_color;
    cursor(y, x);
    v_color = static_cast<std::uint8_t>(lolite);
    bool highlighted = false;
    Text run = textAt(y, x);
    for (; *s; ++s) {
        if (*s == '~') {
            highlighted = !highlighted;
            v_color = static_cast<std::uint8_t>(highlighted ? hilite : lolite);
            continue;
        }
        run.put(static_cast<unsigned char>(*s));
    }
    v_color = saved;
}

void Surface::field(int y, int x, const char* s, int width, int attr) const {
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(attr);
    Text run = textAt(y, x);
    int i = 0;
    for (; i < width && s[i]; ++i) run.put(static_cast<unsigned char>(s[i]));
    for (; i < width; ++i) run.put(' ');
    v_color = saved;
}

void d_mark(short y, short x, const char* s, short lolite, short hilite) {
    Surface().mark(y, x, s, lolite, hilite);
}

ushort markLen(const char* s) {
    ushort n = 0;
    for (; *s; ++s)
        if (*s != '~') ++n;
    return n;
}

void d_nstrat(short y, short x, const char* str, short maxlen, short color) {
    Surface().field(y, x, str, maxlen, color);
}
