// Captions with a ~hotkey~ mark, and texts in fields of fixed width, written as text on a
// surface (see surface.h: they go on at column 0 of the next row after the right edge, and never
// scroll the screen from its bottom-right cell).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "surface.h"
#include "twindow.h"
#include "ui_text.h"
#include "video.h"

// Each tilde switches between the two attributes and is not drawn: "~F~ile" gives an empty piece,
// F in hilite and "ile" in lolite. Without a closing tilde the rest stays in hilite.
void Surface::mark(int y, int x, const char* s, int lolite, int hilite) const {
    std::uint8_t saved = v_color;
    cursor(y, x);
    if (ui_text::utf8()) {
        int at = x;
        for (bool highlighted = false;; highlighted = !highlighted) {
            const char* tilde = std::strchr(s, '~');
            std::size_t n = tilde != nullptr ? std::size_t(tilde - s) : std::strlen(s);
            // The return value moves `at` on, so the next piece starts right behind this one.
            at += utf8(y, at, s, n, highlighted ? hilite : lolite);
            if (tilde == nullptr) break;
            s = tilde + 1;
        }
        cursorAfter(row(y), column(at));
        return;
    }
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
    // v_color carried the attributes while the pieces were written; the caller's colour goes back.
    v_color = saved;
}

void Surface::field(int y, int x, const char* s, int width, int attr) const {
    static const unsigned char kSpaces[] = "                                                  ";
    constexpr int kSpaceCount = sizeof kSpaces - 1;
    std::uint8_t saved = v_color;
    if (ui_text::utf8()) {
        std::size_t length = std::strlen(s), kept = ui_text::fit(s, length, width);
        int used = utf8(y, x, s, kept, attr, std::max(width, 0));
        // Text that takes fewer cells than the width is filled up with blanks in the same
        // attribute, which also covers what stood there before.
        if (width > used) run(y, x + used, ' ', attr, width - used);
        cursorAfter(row(y), column(x + std::max(width, used)));
        return;
    }
    v_color = static_cast<std::uint8_t>(attr);
    Text run = textAt(y, x);
    // At most `width` bytes are measured, but the next line reads s[shown], so a longer text needs
    // a readable byte at index `width`.
    int shown = width > 0 ? static_cast<int>(strnlen(s, static_cast<std::size_t>(width))) : 0;
    run.put(reinterpret_cast<const unsigned char*>(s), shown, s[shown] == '\0');
    // With "abc" and a width of 10, shown is 3 and one piece of 7 spaces follows; a gap longer
    // than kSpaces takes several. A width of 0 or less writes no spaces.
    for (int left = width - shown; left > 0; left -= kSpaceCount)
        run.put(kSpaces, std::min(left, kSpaceCount), left >= kSpaceCount);
    v_color = saved;
}

void d_mark(short y, short x, const char* s, short lolite, short hilite) {
    Surface().mark(y, x, s, lolite, hilite);
}

ushort markLen(const char* s) {
    if (tarnel::ui_text::utf8()) {
        int tildes = 0;
        for (const char* t = s; *t; ++t) tildes += *t == '~';
        // A tilde takes one cell, so "~F~ile" is 6 cells less 2, which gives 4. Unpaired tildes
        // are taken off too, as mark() does not draw them.
        return static_cast<ushort>(tarnel::ui_text::cells(s) - tildes);
    }
    ushort n = 0;
    for (; *s; ++s)
        if (*s != '~') ++n;
    return n;
}

void d_nstrat(short y, short x, const char* str, short maxlen, short color) {
    Surface().field(y, x, str, maxlen, color);
}
