// The screen's size: 80x25 unless the program asked for the terminal's (use_terminal_size()),
// then the terminal's, taken again after each resize; and whether the terminal is too small to
// show the screen, in which case a notice stands in for it.
#pragma once

#include "video_namespace.h"

namespace tarnel::video::screen_size {

// The terminal shown on is `rows` x `cols` now (at each repaint). In the terminal's size mode
// the screen takes that size (up to Grid::kMaxRows x kMaxCols), the program's resize handler
// runs, and the next key read returns kResizeCode. Not from a signal handler.
void terminal_is(int rows, int cols);

// The notice shown while a terminal of `rows` x `cols` is too small for the screen, naming both
// sizes, into `out`.
void too_small_text(int rows, int cols, char* out, int size);

}  // namespace tarnel::video::screen_size
