// The look shared by windows and the installer's pop-up: a double-line frame filled with spaces
// in v_color, a title block centred on the top line, and a light-shade shadow one cell below and
// to the right. Nothing is clipped to the frame, only to the screen.
#pragma once

namespace tarnel {

class Surface;

// The double-line rectangle alone, lines and corners in v_color; the inside is left as it is.
void draw_double_lines(const Surface& on, int left, int top, int right, int bottom);

// In screen cells.
void draw_framed_box(int left, int top, int right, int bottom, const char* title, int shadow_attr);

// Saves the screen under such a box, frame and shadow (bottom - top + 2 rows, right - left + 2
// columns from top, left), into a buffer allocated with new (std::nothrow)[]; null when it cannot
// be had. The caller owns it, puts it back with fpo_scrnd and lets go of it with
// free_saved_area.
unsigned char* save_framed_area(int left, int top, int right, int bottom);

// The same for the whole screen, cursor included: the area of a box whose shadow reaches the
// bottom-right corner.
unsigned char* save_whole_screen();

// Frees such a buffer (null does nothing) and the Unicode cells the screen kept for it.
void free_saved_area(unsigned char* buffer);

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::draw_double_lines;
using tarnel::draw_framed_box;
using tarnel::free_saved_area;
using tarnel::save_framed_area;
using tarnel::save_whole_screen;
