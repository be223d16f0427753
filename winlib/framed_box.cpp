/*
 * Paints a box in layers, later ones overwriting earlier: spaces, frame, title, then shadow.
 * Drawing keeps nothing of what was there, so a caller who wants it back saves the area first.
 * Saving and drawing share the same inclusive corner coordinates.
 */
#include "framed_box.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "surface.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"

namespace tarnel {

void draw_double_lines(const Surface& on, int left, int top, int right, int bottom) {
    int width = right - left;
    int height = bottom - top;
    on.run(top, left, 0xCD, v_color, width);
    on.run(bottom, left, 0xCD, v_color, width);
    on.runDown(top, left, 0xBA, v_color, height);
    on.runDown(top, right, 0xBA, v_color, height);
    // Corners come last because the runs above have already put line characters in three of them.
    on.run(top, left, 0xC9, v_color, 1);
    on.run(bottom, left, 0xC8, v_color, 1);
    on.run(top, right, 0xBB, v_color, 1);
    on.run(bottom, right, 0xBC, v_color, 1);
}

void draw_framed_box(int left, int top, int right, int bottom, const char* title, int shadow_attr) {
    Surface screen;
    int width = right - left;
    int height = bottom - top;
    for (int row = top + 1; row <= bottom - 1; ++row) screen.run(row, left, ' ', v_color, width);
    draw_double_lines(screen, left, top, right, bottom);

    // The block "─ title ─", n + 4 columns, centred with both halvings rounding down.
    int n = ui_text::cells(title);
    // With left 0, right 20 and n 5, c is 0 + 10 - 4 = 6, so the block fills columns 6 to 14.
    int c = left + width / 2 - (n + 4) / 2;
    screen.glyphs(top, c, "\xC4 ");
    screen.text(top, c + 2, title);
    screen.glyphs(top, c + 2 + n, " \xC4");

    screen.run(bottom + 1, left + 1, 0xB0, shadow_attr, width);
    screen.runDown(top + 1, right + 1, 0xB0, shadow_attr, height + 1);
}

unsigned char* save_framed_area(int left, int top, int right, int bottom) {
    // Clamped so an inverted box cannot turn into a huge size_t below.
    int rows = std::max(bottom - top + 2, 0);
    int cols = std::max(right - left + 2, 0);
    auto* buffer = new (std::nothrow) unsigned char[2 * static_cast<std::size_t>(rows) * cols + 16];
    if (buffer != nullptr) fpu_scrnd(top, left, rows, cols, buffer);
    return buffer;
}

unsigned char* save_whole_screen() {
    // On 80 columns, right is 78 and cols comes back to 80.
    return save_framed_area(0, 0, video::screen_cols() - 2, video::screen_rows() - 2);
}

void free_saved_area(unsigned char* buffer) {
    // Done before delete[], after which a new allocation could reuse this address.
    video::forget_saved_area(buffer);
    delete[] buffer;
}

}  // namespace tarnel
