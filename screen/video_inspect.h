// Looking at the screen from outside: tests read cells back and reset the state; programs
// choose where the screen is shown.
#pragma once

#include <string>

#include "display.h"

// Used by the kit's other libraries, so exported from the shared library as well (this
// header is not installed).
#pragma GCC visibility push(default)

namespace video {

const Grid& grid();

// Back to the start state (see video.h).
void reset();

// The 25 rows of characters, one line each, and the same for attributes as two hex digits per
// cell: easy to read in a failing test.
std::string text_dump();
std::string attr_row(int row);

// Shows the screen on `display` from now on; null shows it nowhere (headless).
void set_display(Display* display);

// Takes over the terminal on standard output now, rather than at the first flush point.
// Returns false when standard output is not a terminal the kit can draw on (no terminfo entry
// for TERM, or one that cannot place the cursor); the screen is then shown nowhere.
bool open_terminal();

// Keeps the screen off the terminal even when standard output is one (unit tests).
void use_headless();

// A flush point: shows the screen if anything changed. The console layer calls it before it
// blocks and before a pause.
void flush();

}  // namespace video

#pragma GCC visibility pop
