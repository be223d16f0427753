// Captions with a ~hotkey~ mark, and texts in fields of fixed width. Both write with the text
// writers, as a teletype would: a text that reaches the right edge goes on at column 0 of the
// next row, and the cursor ends after it. Only the screen's bottom-right cell is different: a
// text writer would scroll the whole screen there, under the window that is drawing, so the
// character is put there without moving anything and the rest of the text is dropped.
#include <cstdint>

#include "twindow.h"
#include "video.h"
#include "video_inspect.h"

namespace {

// Writes characters one after the other from (row, col) on. Those that fall left of the screen
// are dropped; the first one on the screen is placed with d_chat and the rest follow at the
// cursor. A start below, above or right of the screen writes nothing at all.
class TextRun {
  public:
    TextRun(int row, int col) : row_(row), col_(col) {}

    void put(unsigned char ch) {
        if (state_ == kFollowing) {
            const video::Grid& g = video::grid();
            if (!lastCell(g.cursor_row, g.cursor_col, ch)) d_ch(ch);
        } else if (state_ == kBeforeScreen && col_ < 0) {
            ++col_;
        } else if (state_ == kBeforeScreen && row_ >= 0 && row_ < video::kRows &&
                   col_ < video::kCols) {
            state_ = kFollowing;
            if (!lastCell(row_, col_, ch)) d_chat(row_, col_, ch);
        } else {
            state_ = kOffScreen;
        }
    }

  private:
    // Puts a glyph into the bottom-right cell as a run of one, which never scrolls, and ends
    // the text there. A line feed or backspace still acts as the text writers make it act.
    bool lastCell(int row, int col, unsigned char ch) {
        if (row != video::kRows - 1 || col != video::kCols - 1) return false;
        if (v_cntrlm && (ch == '\n' || ch == '\b')) return false;
        d_nchat(row, col, ch, v_color, 1, 1);
        state_ = kOffScreen;
        return true;
    }

    enum State { kBeforeScreen, kFollowing, kOffScreen };
    int row_;
    int col_;
    State state_ = kBeforeScreen;
};

}  // namespace

void d_mark(short y, short x, const char* s, short lolite, short hilite) {
    std::uint8_t saved = v_color;
    loc(y, x);
    v_color = static_cast<std::uint8_t>(lolite);
    bool highlighted = false;
    TextRun run(y, x);
    for (; *s; ++s) {
        if (*s == '~') {
            highlighted = !highlighted;
            v_color = static_cast<std::uint8_t>(highlighted ? hilite : lolite);
            continue;
        }
        run.put(static_cast<unsigned char>(*s));
    }
    v_color = saved;
}

ushort markLen(const char* s) {
    ushort n = 0;
    for (; *s; ++s)
        if (*s != '~') ++n;
    return n;
}

void d_nstrat(short y, short x, const char* str, short maxlen, short color) {
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(color);
    TextRun run(y, x);
    int i = 0;
    for (; i < maxlen && str[i]; ++i) run.put(static_cast<unsigned char>(str[i]));
    for (; i < maxlen; ++i) run.put(' ');
    v_color = saved;
}
