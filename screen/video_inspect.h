// Inside the kit: the in-memory screen read back and reset (the headless runner, the tests),
// and where it is shown.
#pragma once

#include <cstdint>

#include "display.h"
#include "kit_export.h"
#include "video_namespace.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::video {

const Grid& grid();

// The grid for a writer of the kit's own (unicode_text.h): the first write is noted as the text
// writers note it.
Grid& grid_for_writing();

// A count that moves on at every call that may change the grid (each writer, grid_for_writing,
// a reset, a new size): while it stays the same, so do the cells, the cursor and its shape.
std::uint64_t changes();

// Gives the screen the size `rows` x `cols` (see Grid::resize); false, the size unchanged,
// without memory or for a size out of range.
bool resize_screen(int rows, int cols);

// Lets go of the Unicode cells kept for a saved area (saved_areas.h): for a buffer about to be
// freed.
void forget_saved_area(const void* buffer);

// Back to the start state (see video.h).
void reset();

// Shows the screen on `display` from now on; null shows it nowhere (headless).
void set_display(Display* display);

// Keeps the screen off the terminal even when standard output is one (unit tests).
void use_headless();

// The display the screen is shown on, chosen now if it was not yet (as the first flush point
// would); null when it is shown nowhere.
Display* chosen_display();
// The same without choosing: null until the choice too.
Display* display_in_use();

// A flush point: shows the screen if anything changed. The console layer calls it before it
// blocks and before a pause.
void flush();

// True when the screen was to be shown on a terminal that cannot be drawn on (the one line
// saying so written, unless the program asked first); the display is chosen now if it was not.
// Windows then do not run: keys typed at a screen nobody sees would answer blind.
bool screen_refused();

// The terminal cell of the screen's top-left cell (0, 0 unless it is centred on a larger
// terminal), for reading positions the terminal reports, such as mouse reports.
void terminal_origin(int& row, int& col);

}  // namespace tarnel::video

TARNEL_EXPORTED_END
