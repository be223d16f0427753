#include "framed_box.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "video.h"

void draw_double_lines(int left, int top, int right, int bottom) {
    int width = right - left;
    int height = bottom - top;
    d_nchat(top, left, 0xCD, v_color, width, 1);
    d_nchat(bottom, left, 0xCD, v_color, width, 1);
    d_nchat(top, left, 0xBA, v_color, height, 0);
    d_nchat(top, right, 0xBA, v_color, height, 0);
    // Corners as runs of one: a text write into the bottom-right cell of the screen would
    // scroll the whole screen up.
    d_nchat(top, left, 0xC9, v_color, 1, 1);
    d_nchat(bottom, left, 0xC8, v_color, 1, 1);
    d_nchat(top, right, 0xBB, v_color, 1, 1);
    d_nchat(bottom, right, 0xBC, v_color, 1, 1);
}

void draw_framed_box(int left, int top, int right, int bottom, const char* title, int shadow_attr) {
    int width = right - left;
    int height = bottom - top;
    for (int row = top + 1; row <= bottom - 1; ++row) d_nchat(row, left, ' ', v_color, width, 1);
    draw_double_lines(left, top, right, bottom);

    // The block "─ title ─", n + 4 columns, centred with both halvings rounding down.
    int n = static_cast<int>(std::strlen(title));
    int c = left + width / 2 - (n + 4) / 2;
    d_strat(top, c, "\xC4 ");
    d_strat(top, c + 2, title);
    d_strat(top, c + 2 + n, " \xC4");

    d_nchat(bottom + 1, left + 1, 0xB0, shadow_attr, width, 1);
    d_nchat(top + 1, right + 1, 0xB0, shadow_attr, height + 1, 0);
}

unsigned char* save_framed_area(int left, int top, int right, int bottom) {
    int rows = std::max(bottom - top + 2, 0);
    int cols = std::max(right - left + 2, 0);
    auto* buffer = new (std::nothrow) unsigned char[2 * static_cast<std::size_t>(rows) * cols + 16];
    if (buffer != nullptr) fpu_scrnd(top, left, rows, cols, buffer);
    return buffer;
}

unsigned char* save_whole_screen() {
    return save_framed_area(0, 0, video::kCols - 2, video::kRows - 2);
}
