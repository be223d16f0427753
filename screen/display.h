// Where the screen is shown. The grid knows nothing of terminals; a display is told to show it.
#pragma once

#include <cstdint>

#include "video.h"
#include "video_namespace.h"

namespace tarnel::video {

struct Cell {
    std::uint8_t ch;
    std::uint8_t attr;
    bool operator==(const Cell&) const = default;
};

struct Grid {
    Cell cells[kRows][kCols];
    int cursor_row;
    int cursor_col;
    std::uint16_t cursor_shape;
    // The start state's cursor, shown in the terminal's own shape: no view has set one yet.
    bool own_shape = false;
    bool operator==(const Grid&) const = default;
};

class Display {
  public:
    virtual ~Display() = default;
    // Brings what the user sees up to date with `grid`.
    virtual void show(const Grid& grid) = 0;
    // The program ends: what showing took is given back. From a signal handler (`from_signal`)
    // only async-signal-safe calls are made.
    virtual void stop(bool /*from_signal*/) {}
};

// Where the screen is shown when nothing else was chosen: the program's terminal
// (terminal_session.cpp). Asked once, at the first flush point or when the program asks; null
// when there is nothing to draw on.
Display* default_display();

}  // namespace tarnel::video
