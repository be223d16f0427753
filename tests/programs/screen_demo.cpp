// A busy screen drawn through the video kit, for looking at the terminal display and for the
// tests and benchmark that read it: every glyph of the code page in every colour pair. Each key
// then takes it one step on: one cell changed, the cursor hidden, one more cell changed, a block
// cursor, the end.
#include <cstdio>

#include "keyboard.h"
#include "video.h"

int main() {
    cls();
    for (int i = 0; i < 256; ++i) {
        int row = i / 32;
        int col = (i % 32) * 2 + 8;
        v_cntrlm = 0;
        v_color = static_cast<std::uint8_t>(i);
        d_chat(row, col, i);
        v_color = 0x07;
        d_chat(row, col + 1, ' ');
    }
    for (int row = 9; row < 24; ++row) {
        v_color = static_cast<std::uint8_t>(((row % 8) << 4) | (15 - row % 16));
        for (int col = 0; col < 80; ++col) d_chat(row, col, 0xB0 + (row + col) % 48);
    }
    v_cntrlm = 1;
    v_color = 0x1F;
    d_strat(24, 0, "Press a key to change one cell, another to end.");
    loc(24, 50);
    kread();
    v_color = 0x4E;
    d_chat(12, 40, '*');
    loc(24, 50);
    kread();
    setcursiz(0xFF00);
    kread();
    v_color = 0x2F;
    d_chat(14, 20, '+');
    kread();
    setcursiz(0x000F);
    kread();
    v_color = 0x07;
    cls();
    d_str("screen demo done\n");
    return 0;
}
