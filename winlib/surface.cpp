// The one place where the controls' writes are placed, clipped and kept from scrolling.
#include "surface.h"

#include <algorithm>

#include "video.h"
#include "video_inspect.h"

namespace tarnel {

Surface::Surface() : Surface(0, 0) {}

Surface::Surface(const TPoint& origin) : Surface(origin.x, origin.y) {}

Surface::Surface(int left, int top) : left_(left), top_(top), clip_right_(video::kCols) {}

Surface Surface::of(const TView& view) {
    return view.parent != nullptr ? Surface(view.parent->position()) : Surface();
}

Surface Surface::leftOf(int x) const {
    Surface narrower = *this;
    narrower.clip_right_ = std::min(clip_right_, column(x));
    return narrower;
}

void Surface::run(int y, int x, int ch, int attr, int count) const {
    int col = column(x);
    d_nchat(row(y), col, ch, attr, std::min(count, clip_right_ - col), 1);
}

void Surface::runDown(int y, int x, int ch, int attr, int count) const {
    if (inside(column(x))) d_nchat(row(y), column(x), ch, attr, count, 0);
}

void Surface::recolor(int y, int x, int attr, int count) const {
    int col = column(x);
    d_atrbat(row(y), col, attr, std::min(count, clip_right_ - col));
}

void Surface::glyphs(int y, int x, const char* s, int attr) const {
    for (int col = column(x); *s != '\0' && col < clip_right_; ++s, ++col)
        d_nchat(row(y), col, static_cast<unsigned char>(*s), attr, 1, 1);
}

void Surface::cursor(int y, int x) const {
    loc(row(y), column(x));
}

void Surface::text(int y, int x, const char* s) const {
    int r = row(y), c = column(x);
    if (r >= 0 && r < video::kRows && c < video::kCols) loc(r, std::max(c, 0));
    Text run = textAt(y, x);
    for (; *s; ++s) run.put(static_cast<unsigned char>(*s));
}

void Surface::Text::put(unsigned char ch) {
    if (ended_) return;
    if (col_ < 0) {  // left of the screen
        ++col_;
        return;
    }
    if (row_ < 0 || row_ >= video::kRows || col_ >= video::kCols) {
        ended_ = true;
        return;
    }
    // A line feed or backspace there acts as the text writers make it act.
    bool lastCell = row_ == video::kRows - 1 && col_ == video::kCols - 1;
    if (lastCell && !(v_cntrlm && (ch == '\n' || ch == '\b'))) {
        d_nchat(row_, col_, ch, v_color, 1, 1);
        ended_ = true;
        return;
    }
    d_chat(row_, col_, ch);
    const video::Grid& g = video::grid();
    row_ = g.cursor_row;
    col_ = g.cursor_col;
}

}  // namespace tarnel
