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
    bool operator==(const Grid&) const = default;
};

class Display {
  public:
    virtual ~Display() = default;
    // Brings what the user sees up to date with `grid`.
    virtual void show(const Grid& grid) = 0;
};

}  // namespace tarnel::video
