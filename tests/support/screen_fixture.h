// Unit tests draw on the in-memory screen, never on a terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screen_dump.h"
#include "video.h"
#include "video_inspect.h"

// `n` copies of `s` one after the other: a run of one attribute ("1F") to compare with
// ScreenTest::attrs(), or a key pressed `n` times.
inline std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        video::use_headless();
        video::reset();
    }

    static video::Cell cell(int r, int c) { return video::grid().cells[r][c]; }
    static int cursor_row() { return video::grid().cursor_row; }
    static int cursor_col() { return video::grid().cursor_col; }

    // The characters of row `r` from column `c`, `n` of them.
    static std::string text(int r, int c, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(cell(r, c + i).ch);
        return out;
    }
    // The attributes of the same cells, two hex digits each.
    static std::string attrs(int r, int c, int n) { return attr_row(r).substr(2 * c, 2 * n); }
};
