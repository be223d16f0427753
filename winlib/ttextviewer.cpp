// The text viewer: the text cut into rows once, on construction, so that showing any page costs
// the same, wherever it lies in the text.
#include "ttextviewer.h"

#include <climits>
#include <cstring>
#include <new>

#include "palette.h"
#include "surface.h"
#include "ui_text.h"
#include "view_mouse.h"
#include "window.h"

namespace {

constexpr int kTabStop = 8;
// The rows one step of the mouse wheel scrolls.
constexpr int kViewerWheelRows = 3;

// The bytes of the character at `s` (a cluster in UTF-8) and the columns it takes at `column`.
struct Step {
    int bytes;
    int columns;
};
Step stepAt(const char* s, int left, int column) {
    if (*s == '\t') return {1, kTabStop - column % kTabStop};
    auto n = tarnel::ui_text::next(s, static_cast<std::size_t>(left));
    return {static_cast<int>(n), tarnel::ui_text::cells(s, n)};
}

}  // namespace

TTextViewer::TTextViewer(const TRect& box, const char* source, truth wrap)
    : rect(box), text(nullptr), index(nullptr), count(0), top(0), wrapping(wrap), drawn(0) {
    std::size_t length = source != nullptr ? std::strlen(source) : 0;
    if (length >= static_cast<std::size_t>(INT_MAX)) return;
    text = new (std::nothrow) char[length + 1];
    if (text == nullptr) return;
    if (length > 0) std::memcpy(text, source, length);
    text[length] = '\0';
    count = layout(nullptr);
    index = new (std::nothrow) Row[count > 0 ? count : 1];
    if (index == nullptr) return;
    layout(index);
    valid = 1;
}

TTextViewer::~TTextViewer() {
    delete[] text;
    delete[] index;
}

// One row per line; with wrapping, a line wider than the view takes as many rows as it needs,
// each broken after its last space where it has one. An empty text is one empty row.
int TTextViewer::layout(Row* out) const {
    int rowCount = 0;
    auto add = [&](int start, int length) {
        if (out != nullptr) out[rowCount] = Row{start, length};
        ++rowCount;
    };
    int width = columns();
    const char* s = text;
    int pos = 0;
    while (true) {
        int end = pos;
        while (s[end] != '\0' && s[end] != '\n') ++end;
        int lineEnd = end > pos && s[end - 1] == '\r' && s[end] == '\n' ? end - 1 : end;
        if (!wrapping || width < 1) {
            add(pos, lineEnd - pos);
        } else {
            int at = pos;
            do {
                int column = 0, i = at, space = -1;
                while (i < lineEnd) {
                    Step step = stepAt(s + i, lineEnd - i, column);
                    if (column + step.columns > width) break;
                    if (s[i] == ' ') space = i;
                    column += step.columns;
                    i += step.bytes;
                }
                if (i == lineEnd) {
                    add(at, i - at);
                    break;
                }
                if (s[i] == ' ') space = i;  // the space that did not fit ends the row as well
                if (space > at) {
                    add(at, space - at);
                    at = space + 1;
                } else {
                    // A tab or a character wider than the view: it takes a row of its own.
                    if (i == at) i += stepAt(s + i, lineEnd - i, 0).bytes;
                    add(at, i - at);
                    at = i;
                }
            } while (at < lineEnd);
        }
        if (s[end] == '\0') break;
        pos = end + 1;
        if (s[pos] == '\0') break;  // a final line end starts no row
    }
    return rowCount;
}

int TTextViewer::lastTop() const {
    if (rows() < 1) return 0;  // an inverted view shows no row: nothing to scroll
    int last = count - rows();
    return last > 0 ? last : 0;
}

void TTextViewer::draw(const TPoint& offset) {
    (void)offset;  // repaints take the window's corner as it is then
    drawn = 1;
    paint();
}

// Every visible cell once: the row's characters, tabs as spaces, then spaces to the edge, all
// inside the view's own columns.
void TTextViewer::paint() {
    int width = columns();
    if (!drawn || index == nullptr || width < 1) return;
    Surface on = Surface::of(*this);
    for (int r = 0; r < rows(); ++r) {
        int y = rect.top + r, column = 0;
        if (top + r < count) {
            const Row& row = index[top + r];
            for (int i = 0; i < row.length && column < width;) {
                const char* at = text + row.start + i;
                Step step = stepAt(at, row.length - i, column);
                int cells = step.columns > width - column ? width - column : step.columns;
                int attr = palette().textViewerNormal;
                if (*at != '\t' && tarnel::ui_text::utf8())
                    on.utf8(y, rect.left + column, at, std::size_t(step.bytes), attr, cells);
                else
                    on.run(y, rect.left + column, *at == '\t' ? ' ' : uchar(*at), attr, cells);
                column += cells;
                i += step.bytes;
            }
        }
        if (column < width)
            on.run(y, rect.left + column, ' ', palette().textViewerNormal, width - column);
    }
}

void TTextViewer::scrollTo(int line) {
    if (line > lastTop()) line = lastTop();
    if (line < 0) line = 0;
    if (line == top) return;
    top = line;
    // Called by the program, also once the window is closed: then the next draw shows it.
    if (Surface::showing(*this)) paint();
}

void TTextViewer::key(keystroke& stroke) {
    if (another_frame_has_the_keys(this)) return;
    int page = rows() > 0 ? rows() : 0;
    if (stroke == kbUp) {
        scrollTo(top - 1);
    } else if (stroke == kbDown) {
        scrollTo(top + 1);
    } else if (stroke == kbPgUp) {
        scrollTo(top - page);
    } else if (stroke == kbPgDn) {
        scrollTo(top + page);
    } else if (stroke == kbHome) {
        scrollTo(0);
    } else if (stroke == kbEnd) {
        scrollTo(lastTop());
    } else {
        return;
    }
    stroke = 0;
}

truth TTextViewer::mouse(const TMouse& event) {
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.bottom)) return 0;
    if (event.kind == TMouse::kWheelUp) {
        scrollTo(top - kViewerWheelRows);
    } else if (event.kind == TMouse::kWheelDown) {
        scrollTo(top + kViewerWheelRows);
    } else {
        focus_frame_of(this);
    }
    return 1;
}
