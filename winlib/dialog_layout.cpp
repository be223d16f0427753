// The dialogs' sizes and places.
#include "dialog_layout.h"

#include <algorithm>
#include <cstring>

#include "ui_text.h"
#include "video.h"

namespace tarnel::dialog {

int text_cells(const char* s, int bytes) {
    return ui_text::cells(s, static_cast<std::size_t>(bytes));
}

int text_cells(const char* s) {
    return s != nullptr ? text_cells(s, static_cast<int>(std::strlen(s))) : 0;
}

int wrap_text(const char* text, int width, Line* out) {
    if (text == nullptr || width < 1) return 0;
    int count = 0;
    auto add = [&](int start, int length) {
        if (out != nullptr) out[count] = Line{start, length};
        ++count;
    };
    int pos = 0;
    while (text[pos] != '\0') {
        int end = pos;
        while (text[end] != '\0' && text[end] != '\n') ++end;
        int at = pos;
        do {
            // The longest piece from `at` that fits, then back to its last space.
            int fit = at;
            while (fit < end) {
                int n = static_cast<int>(ui_text::next(text + fit, std::size_t(end - fit)));
                if (text_cells(text + at, fit + n - at) > width) break;
                fit += n;
            }
            if (fit == end) {
                add(at, end - at);
                break;
            }
            int space = fit;
            while (space > at && text[space] != ' ') --space;
            int first = static_cast<int>(ui_text::next(text + at, std::size_t(end - at)));
            int stop = space > at ? space : (fit > at ? fit : at + first);
            int last = stop;
            while (last > at && text[last - 1] == ' ') --last;
            add(at, last - at);
            at = stop;
            while (at < end && text[at] == ' ') ++at;
        } while (at < end);
        if (text[end] == '\0') break;
        pos = end + 1;
    }
    return count;
}

int widest_line(const char* text) {
    if (text == nullptr) return 0;
    int widest = 0;
    for (const char* s = text;;) {
        const char* end = std::strchr(s, '\n');
        int n = end != nullptr ? static_cast<int>(end - s) : static_cast<int>(std::strlen(s));
        widest = std::max(widest, text_cells(s, n));
        if (end == nullptr) return widest;
        s = end + 1;
    }
}

ScreenSize screen_size() {
    return ScreenSize{video::screen_rows(), video::screen_cols()};
}

namespace {

// The rows of a dialog without its text: frame and blank row on top, the middle part, the
// buttons (or a blank row) and the bottom frame.
int fixedRows(int textRows, const Content& c, int middleRows) {
    return kMargin + textRows + (textRows > 0 ? 1 : 0) + middleRows + c.buttonRows + 1;
}

}  // namespace

Layout arrange(const char* text, const Content& c, const TDialogOptions& o) {
    ScreenSize screen = screen_size();
    int reserved = o.backtitle != nullptr ? 1 : 0;
    // The window's shadow takes a row and a column beyond it.
    int maxWidth = std::max(screen.cols - 1, 1);
    int maxHeight = std::max(screen.rows - 1 - reserved, 1);
    int minWidth = std::min(std::max(c.buttonsWidth, 4) + 2 * kMargin, maxWidth);

    Layout l{};
    if (o.width > 0) {
        l.width = std::clamp(o.width, minWidth, maxWidth);
    } else {
        int inner = std::min(widest_line(text), kAutoTextWidth);
        inner = std::max({inner, c.buttonsWidth, c.middleWidth, text_cells(o.title) + 2});
        l.width = std::clamp(inner + 2 * kMargin, minWidth, maxWidth);
    }
    l.textWidth = l.width - 2 * kMargin;
    l.textLines = wrap_text(text, l.textWidth, nullptr);

    int middle = c.middleRows;
    int natural = fixedRows(l.textLines, c, middle);
    int minHeight = std::min(fixedRows(0, c, c.middleMinRows), maxHeight);
    l.height = o.height > 0 ? std::clamp(o.height, minHeight, maxHeight)
                            : std::clamp(natural, minHeight, maxHeight);
    l.textRows = l.textLines;
    if (natural > l.height) {
        // Too tall: the middle part gives up rows first (down to its least), then the text.
        int over = natural - l.height;
        int give = std::min(over, middle - c.middleMinRows);
        middle -= give;
        over -= give;
        while (over > 0 && l.textRows > 0) {
            // The blank row after the text goes with its last row.
            over -= l.textRows == 1 ? 2 : 1;
            --l.textRows;
        }
    } else if (c.middleGrows) {
        middle += l.height - natural;
    } else if (c.textGrows) {
        // The blank row after the text comes with its first row.
        l.textRows += l.height - natural - (l.textRows == 0 && l.height > natural ? 1 : 0);
    }
    l.middleRows = middle;
    l.middleTop = kMargin + l.textRows + (l.textRows > 0 ? 1 : 0);
    l.buttonTop = l.height - 1 - c.buttonRows;

    l.left = o.topLeft ? 0 : (screen.cols - l.width) / 2;
    l.top = reserved + (o.topLeft ? 0 : (screen.rows - reserved - l.height) / 2);
    return l;
}

}  // namespace tarnel::dialog
