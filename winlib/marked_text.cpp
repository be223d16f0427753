// Captions with a ~hotkey~ mark, and texts in fields of fixed width. Both write cell by cell
// with d_chat, so a caption that runs off the screen is clipped rather than wrapped.
#include <cstdint>

#include "twindow.h"
#include "video.h"

void d_mark(short y, short x, const char* s, short lolite, short hilite) {
    std::uint8_t saved = v_color;
    loc(y, x);
    v_color = static_cast<std::uint8_t>(lolite);
    bool highlighted = false;
    int col = x;
    for (; *s; ++s) {
        if (*s == '~') {
            highlighted = !highlighted;
            v_color = static_cast<std::uint8_t>(highlighted ? hilite : lolite);
            continue;
        }
        d_chat(y, col++, static_cast<unsigned char>(*s));
    }
    v_color = saved;
}

ushort markLen(const char* s) {
    ushort n = 0;
    for (; *s; ++s)
        if (*s != '~') ++n;
    return n;
}

void d_nstrat(short y, short x, const char* str, short maxlen, short color) {
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(color);
    int i = 0;
    for (; i < maxlen && str[i]; ++i) d_chat(y, x + i, static_cast<unsigned char>(str[i]));
    for (; i < maxlen; ++i) d_chat(y, x + i, ' ');
    v_color = saved;
}
