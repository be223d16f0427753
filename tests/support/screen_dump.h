// The in-memory screen as text, for comparing screens and for reading in a failing test.
#pragma once

#include <string>

#include "video_inspect.h"

// The rows of characters (code page bytes), one line each.
inline std::string text_dump() {
    const video::Grid& g = video::grid();
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) out += static_cast<char>(g.cells[r][c].ch);
        out += '\n';
    }
    return out;
}

// The attributes of row `row` as two hex digits per cell; empty off the screen.
inline std::string attr_row(int row) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const video::Grid& g = video::grid();
    if (row < 0 || row >= g.rows()) return out;
    for (int c = 0; c < g.cols(); ++c) {
        out += kHex[g.cells[row][c].attr >> 4];
        out += kHex[g.cells[row][c].attr & 15];
    }
    return out;
}
