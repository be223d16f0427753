// The one place where the controls' writes are placed, clipped, kept from scrolling and covered
// by their window's saves.
#include "surface.h"

#include <algorithm>

#include "video.h"
#include "video_inspect.h"

namespace tarnel {

Surface::Surface() : Surface(nullptr, 0, 0) {}

Surface::Surface(const TView& view, const TPoint& origin)
    : Surface(view.parent, origin.x, origin.y) {}

Surface Surface::of(const TView& view) {
    if (view.parent == nullptr) return Surface();
    return Surface(view, view.parent->position());
}

Surface Surface::screenOf(const TView& view) {
    return Surface(view.parent, 0, 0);
}

void Surface::guard(TWindow* window, int row, int col, int rows, int cols) {
    if (window == nullptr || window->scrbuf == nullptr || window->wholeScreen != nullptr) return;
    // Only the cells on the screen are written.
    int top = std::max(row, 0), bottom = std::min(row + rows, video::kRows) - 1;
    int left = std::max(col, 0), right = std::min(col + cols, video::kCols) - 1;
    if (top > bottom || left > right) return;
    const TRect& r = window->rect;
    if (top >= r.top && bottom <= r.bottom + 1 && left >= r.left && right <= r.right + 1) return;
    window->keepWholeScreen();
}

void Surface::run(int y, int x, int ch, int attr, int count) const {
    guard(window_, row(y), column(x), 1, count);
    d_nchat(row(y), column(x), ch, attr, count, 1);
}

void Surface::runDown(int y, int x, int ch, int attr, int count) const {
    guard(window_, row(y), column(x), count, 1);
    d_nchat(row(y), column(x), ch, attr, count, 0);
}

void Surface::recolor(int y, int x, int attr, int count) const {
    guard(window_, row(y), column(x), 1, count);
    d_atrbat(row(y), column(x), attr, count);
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

void Surface::textBesideCursor(int y, int x, const char* s) const {
    const video::Grid& g = video::grid();
    int r = g.cursor_row, c = g.cursor_col;
    Text run = textAt(y, x);
    for (; *s; ++s) run.put(static_cast<unsigned char>(*s));
    loc(r, c);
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
    guard(window_, row_, col_, 1, 1);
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
