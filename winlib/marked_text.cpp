// Captions with a ~hotkey~ mark, and texts in fields of fixed width. Both write with the text
// writers, as a teletype would: a text that reaches the right edge goes on at column 0 of the
// next row, and the cursor ends after it.
#include <cstdint>

#include "display.h"
#include "twindow.h"
#include "video.h"

namespace {

// Writes characters one after the other from (row, col) on. Those that fall left of the screen
// are dropped; the first one on the screen is placed with d_chat and the rest follow at the
// cursor. A start below, above or right of the screen writes nothing at all.
class TextRun {
  public:
    TextRun(int row, int col) : row_(row), col_(col) {}

    void put(unsigned char ch) {
        if (state_ == kFollowing) {
            d_ch(ch);
        } else if (state_ == kBeforeScreen && col_ < 0) {
            ++col_;
        } else if (state_ == kBeforeScreen && row_ >= 0 && row_ < video::kRows &&
                   col_ < video::kCols) {
            d_chat(row_, col_, ch);
            state_ = kFollowing;
        } else {
            state_ = kOffScreen;
        }
    }

  private:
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
