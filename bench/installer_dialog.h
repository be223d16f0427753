// The installer's dialog as it draws one, for the painter's benchmarks: a framed window with a
// title, four buttons with their half-block shadows, and the window's shadow.
#pragma once

#include "video.h"
#include "video_inspect.h"

namespace bench {

// `captions` are the title and the four buttons' captions, each written by `caption(row, col,
// text, attribute)`; button `focused` (0 to 3) is drawn as the focused one.
template <class Caption>
void draw_installer_dialog(Caption caption, const char* const (&captions)[5], int focused = 0) {
    tarnel::video::reset();
    v_color = 0x07;
    cls();
    d_nchat(5, 20, 0xCD, 0x1F, 41, 1);
    d_nchat(18, 20, 0xCD, 0x1F, 41, 1);
    d_nchat(5, 20, 0xBA, 0x1F, 14, 0);
    d_nchat(5, 60, 0xBA, 0x1F, 14, 0);
    d_chat(5, 20, 0xC9);
    d_chat(5, 60, 0xBB);
    d_chat(18, 20, 0xC8);
    d_chat(18, 60, 0xBC);
    for (int row = 6; row < 18; ++row) d_nchat(row, 21, ' ', 0x1F, 39, 1);
    caption(5, 31, captions[0], 0x1F);
    for (int b = 0; b < 4; ++b) {
        int row = 7 + 3 * b;
        d_nchat(row, 26, ' ', 0x2F, 29, 1);
        caption(row, 33, captions[b + 1], b == focused ? 0x21 : 0x20);
        d_chat(row, 55, 0xDC);
        d_atrbat(row, 55, 0x10, 1);
        d_nchat(row + 1, 27, 0xDF, 0x10, 29, 1);
    }
    d_nchat(19, 21, 0xB0, 0x01, 41, 1);
    d_nchat(6, 61, 0xB0, 0x01, 14, 0);
    setcursiz(0xFF00);
}

}  // namespace bench
