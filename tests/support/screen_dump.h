// The in-memory screen as text, for comparing screens and for reading in a failing test.
#pragma once

#include <string>

#include "video_inspect.h"

// The 25 rows of characters, one line each.
inline std::string text_dump() {
    std::string out;
    for (const auto& row : video::grid().cells) {
        for (const video::Cell& cell : row) out += static_cast<char>(cell.ch);
        out += '\n';
    }
    return out;
}

// The attributes of row `row` as two hex digits per cell; empty off the screen.
inline std::string attr_row(int row) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    if (row < 0 || row >= video::kRows) return out;
    for (const video::Cell& cell : video::grid().cells[row]) {
        out += kHex[cell.attr >> 4];
        out += kHex[cell.attr & 15];
    }
    return out;
}
