// A view for window tests that looks at the screen while the window runs: the key '!' copies the
// screen and closes the window with command 99. It never takes the focus.
#pragma once

#include "twindow.h"
#include "video_inspect.h"

struct Snapshot : TView {
    static constexpr const char* kKey = "!";

    Snapshot() { valid = 1; }
    void draw(const TPoint&) override {}
    void key(keystroke& stroke) override {
        if (stroke != getkey('!', 0)) return;
        grid = video::grid();
        stroke = 0;
        parent->close(99);
    }
    // The characters of row `r` from column `c`, `n` of them, and their attributes (two hex
    // digits each).
    std::string text(int r, int c, int n) const {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(grid.cells[r][c + i].ch);
        return out;
    }
    std::string attrs(int r, int c, int n) const {
        static const char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += kHex[grid.cells[r][c + i].attr >> 4];
            out += kHex[grid.cells[r][c + i].attr & 15];
        }
        return out;
    }

    video::Grid grid{};
};
