// The one place where the controls' writes are placed, clipped, kept from scrolling and covered
// by their window's saves.
#include "surface.h"

#include <algorithm>
#include <cstring>

#include "ui_text.h"
#include "unicode_text.h"
#include "video.h"
#include "video_inspect.h"

namespace tarnel {

// Must run before the write it announces, as keepWholeScreen() has to see the cells still
// uncovered. The rectangle is cut to the screen, then its two opposite corners stand for all of
// it.
void Surface::keepIfOutside(TWindow& window, int row, int col, int rows, int cols) {
    // Only the cells on the screen are written.
    int top = std::max(row, 0), bottom = std::min(row + rows, video::screen_rows()) - 1;
    // The sum is one past the end, the result inclusive: column 78 with 5 cells on an 80-column
    // screen gives min(83, 80) - 1 = 79. A count of zero leaves right below left, and nothing is
    // kept.
    int left = std::max(col, 0), right = std::min(col + cols, video::screen_cols()) - 1;
    if (top > bottom || left > right) return;
    if (outside(window, top, left) || outside(window, bottom, right)) window.keepWholeScreen();
}

void Surface::cursor(int y, int x) const {
    loc(row(y), column(x));
}

// In UTF-8 a character may take several bytes, so the bytewise path of glyphs() would count its
// columns wrongly.
void Surface::text(int y, int x, const char* s) const {
    if (ui_text::utf8()) {
        utf8Text(y, x, s, true);
        return;
    }
    glyphs(y, x, s);
}

void Surface::glyphs(int y, int x, const char* s) const {
    int r = row(y), c = column(x);
    // A start left of the screen puts the cursor at column 0; any other start off the screen
    // leaves it where it was.
    if (r >= 0 && r < video::screen_rows() && c < video::screen_cols()) loc(r, std::max(c, 0));
    textAt(y, x).put(reinterpret_cast<const unsigned char*>(s), static_cast<int>(std::strlen(s)),
                     true);
}

void Surface::textBesideCursor(int y, int x, const char* s) const {
    if (ui_text::utf8()) {
        utf8Text(y, x, s, false);
        return;
    }
    // The grid is a live reference, so the position is copied out before the writing moves it.
    const video::Grid& g = video::grid();
    int row = g.cursor_row, col = g.cursor_col;
    textAt(y, x).put(reinterpret_cast<const unsigned char*>(s), static_cast<int>(std::strlen(s)),
                     true);
    loc(row, col);
}

// Returns the columns advanced from x, not the bytes used. A negative width means no limit;
// otherwise the text is clipped to that many columns.
int Surface::utf8(int y, int x, const char* s, std::size_t length, int attr, int width) const {
    if (s == nullptr) return 0;
    int r = row(y), c = column(x);
    int whole = ui_text::cells(s, length);
    int shown = width < 0 ? whole : std::min(whole, width);
    // The guard comes before the write and covers only what can appear: 10 cells in a width of 6
    // guard 6.
    if (shown > 0) guard(window_, r, c, 1, shown);
    video::ColumnClip clip;
    if (width >= 0) clip = video::ColumnClip{c, c + width};
    return video::write_text(r, c, s, length, attr, clip) - c;
}

void Surface::cursorAfter(int r, int end) {
    if (r < 0 || r >= video::screen_rows()) return;
    // A text ending at the right edge has end 80 on an 80-column screen, and the cursor then rests
    // on column 79.
    loc(r, std::clamp(end, 0, video::screen_cols() - 1));
}

void Surface::utf8Text(int y, int x, const char* s, bool moveCursor) const {
    int end = column(x) + utf8(y, x, s, std::strlen(s), v_color);
    if (moveCursor) cursorAfter(row(y), end);
}

// The keeper is set only while the window has a save of its own area and none of the whole screen;
// otherwise no write needs checking.
Surface::Text::Text(TWindow* window, int row, int col) : row_(row), col_(col) {
    if (window != nullptr && window->scrbuf != nullptr && window->wholeScreen == nullptr)
        keeper_ = window;
}

// Each pass takes one dropped byte, one printable run or one single byte. `terminated` promises a
// zero byte at s[n]. Position and ended_ outlive the call, so once the text has ended, later calls
// write nothing.
void Surface::Text::put(const unsigned char* s, int n, bool terminated) {
    for (int i = 0; i < n && !ended_;) {
        if (col_ < 0) {  // left of the screen
            ++col_;
            ++i;
            continue;
        }
        if (row_ < 0 || row_ >= video::screen_rows() || col_ >= video::screen_cols()) {
            ended_ = true;
            break;
        }
        // Printable characters short of the last cell, in one piece.
        int room =
            video::screen_rows() * video::screen_cols() - 1 - (row_ * video::screen_cols() + col_);
        // `room` counts the cells before the screen's last one. At row 24, column 70 of 25 by 80
        // it is 1999 - 1990 = 9, so of 12 letters nine go in one piece, the tenth takes the last
        // cell and two are dropped.
        int plain = 0;
        while (plain < room && i + plain < n && s[i + plain] >= 0x20) ++plain;
        if (plain > 0) {
            // Only a run reaching the end of a terminated text has its zero byte right behind it.
            putPlain(s + i, plain, terminated && i + plain == n);
            i += plain;
            continue;
        }
        unsigned char ch = s[i++];
        if (keeper_ != nullptr && outside(*keeper_, row_, col_)) {
            keeper_->keepWholeScreen();
            keeper_ = nullptr;
        }
        if (room == 0 && !(v_cntrlm && (ch == '\n' || ch == '\b'))) {
            // The last cell takes its character as a run of one, which scrolls nothing. Only a
            // line feed or a backspace there acts, as the text writers make it act.
            d_nchat(row_, col_, ch, v_color, 1, 1);
            ended_ = true;
            break;
        }
        // A control character: the text writer knows what it does.
        d_chat(row_, col_, ch);
        // Read back rather than computed, since a control character may move the cursor anywhere.
        row_ = video::grid().cursor_row;
        col_ = video::grid().cursor_col;
    }
}

void Surface::Text::putPlain(const unsigned char* s, int n, bool terminated) {
    // Cells are numbered across rows: 10 characters from row 2, column 75 of 80 run from 235 to
    // 244, wrap to row 3, and leave the next position at 245, row 3, column 5. The caller keeps n
    // within `room`, so this never reaches the last cell.
    int first = row_ * video::screen_cols() + col_, last = first + n - 1;
    int lastRow = last / video::screen_cols();
    if (keeper_ != nullptr) {
        // The cells' bounding box: whole rows once the text wraps.
        bool wraps = lastRow != row_;
        int left = wraps ? 0 : col_,
            right = wraps ? video::screen_cols() - 1 : last % video::screen_cols();
        if (outside(*keeper_, row_, left) || outside(*keeper_, lastRow, right)) {
            keeper_->keepWholeScreen();
            keeper_ = nullptr;
        }
    }
    if (terminated) {
        d_strat(row_, col_, reinterpret_cast<const char*>(s));
    } else {
        putPieces(s, n);
    }
    row_ = (last + 1) / video::screen_cols();
    col_ = (last + 1) % video::screen_cols();
}

// d_strat needs a zero byte, which a run cut out of a longer text lacks, so it goes through a
// buffer 127 characters at a time: 300 become 127, 127 and 46.
void Surface::Text::putPieces(const unsigned char* s, int n) {
    int first = row_ * video::screen_cols() + col_;
    char piece[128];
    for (int done = 0; done < n;) {
        int size = std::min(n - done, static_cast<int>(sizeof piece) - 1);
        std::memcpy(piece, s + done, static_cast<std::size_t>(size));
        piece[size] = '\0';
        int at = first + done;
        d_strat(at / video::screen_cols(), at % video::screen_cols(), piece);
        done += size;
    }
}

}  // namespace tarnel
