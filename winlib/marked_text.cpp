// Captions with a ~hotkey~ mark, and texts in fields of fixed width, written as text on a
// surface (see surface.h: they go on at column 0 of the next row after the right edge, and never
// scroll the screen from its bottom-right cell).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "surface.h"
#include "twindow.h"
#include "video.h"

void Surface::mark(int y, int x, const char* s, int lolite, int hilite) const {
    std::uint8_t saved = v_color;
    cursor(y, x);
    v_color = static_cast<std::uint8_t>(lolite);
    bool highlighted = false;
    Text run = textAt(y, x);
    // The parts between the tildes, each in its attribute.
    for (;;) {
        const char* tilde = std::strchr(s, '~');
        int n = static_cast<int>(tilde != nullptr ? tilde - s : std::strlen(s));
        run.put(reinterpret_cast<const unsigned char*>(s), n, tilde == nullptr);
        if (tilde == nullptr) break;
        highlighted = !highlighted;
        v_color = static_cast<std::uint8_t>(highlighted ? hilite : lolite);
        s = tilde + 1;
    }
    v_color = saved;
}

void Surface::field(int y, int x, const char* s, int width, int attr) const {
    static const unsigned char kSpaces[] = "                                                  ";
    constexpr int kSpaceCount = sizeof kSpaces - 1;
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(attr);
    Text run = textAt(y, x);
    int shown = width > 0 ? static_cast<int>(strnlen(s, static_cast<std::size_t>(width))) : 0;
    run.put(reinterpret_cast<const unsigned char*>(s), shown, s[shown] == '\0');
    for (int left = width - shown; left > 0; left -= kSpaceCount)
        run.put(kSpaces, std::min(left, kSpaceCount), left >= kSpaceCount);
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
