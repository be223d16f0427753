// A window holding every control, driven by arbitrary keystrokes on the in-memory screen.
//
// The bytes are the keyboard, one byte per read through the kit's own decoder, as a terminal
// would send them; with the mouse on, 0xFE and the three bytes after it are a mouse report. The
// window runs again and again until they are used up: each run ends by
// Escape or a push button. Before every wait for a key, and before any read once the screen has
// changed, each control's state must hold together and agree with the screen; after every run
// the screen, the cursor and v_color must be exactly as before it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "every_control.h"
#include "keyboard.h"
#include "kit_handlers.h"
#include "script_keys.h"
#include "stand_ins.h"
#include "twindow.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"

namespace {

// The cells of a line's first `bytes` bytes as the field shows them: a byte a cell in code page
// 437, in UTF-8 (the input's mode bit) a mask or the cells of each character.
int cells_of(const char* text, std::size_t bytes, bool masked) {
    if (!masked) return tarnel::ui_text::cells(text, bytes);
    int characters = 0;
    for (std::size_t at = 0; at < bytes; ++characters)
        at += tarnel::ui_text::next(text + at, bytes - at);
    return characters;
}

// A broken promise: say which, and crash so that the fuzzer keeps the input.
#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

constexpr short kLeft = 2;
constexpr uchar kTop = 1;

struct Controls {
    TCheckBox* checks[2];
    TRadioButtons* radios;
    TListBox* list;
    int listCount;
    TInputLine* lines[2];
    TTextViewer* viewer;
    TMaskedInput* masked;   // null in the window at the screen's edges
    TProgressGauge* gauge;  // the same
    int timerRuns;
    // The input, for what the timer does at each of its runs.
    const std::uint8_t* data;
    std::size_t size;
    // A line that was given a text longer than its field shows the text cut, and its cursor
    // may stand past the field's right edge.
    bool longText[2];
    // The cells a view may paint while the window runs; every other cell keeps what the
    // window's first drawing put there.
    bool mayChange[video::kRows][video::kCols];
    // The same as a mask over the cells seen as 64-bit words: all ones where no view may
    // paint, zero where one may, so that the check after every key is one pass over the
    // screen without a branch.
    std::uint64_t keptMask[video::kRows * video::kCols];
    video::Grid drawn;
    bool haveDrawn;
    // The screen's changes() when the cells outside the views last matched `drawn`: until it
    // moves on, they still do.
    std::uint64_t keptCellsChecked;
    // False for a window placed anywhere (off the screen, inverted): then only the controls'
    // states are checked, and that nothing is written outside the grid or any buffer.
    bool onScreen;
};

// Marks columns `from` to `to` of `row` (window-relative) as a view's own.
void allow(Controls& c, TPoint corner, int row, int from, int to) {
    int r = corner.y + row;
    for (int col = corner.x + from; col <= corner.x + to; ++col)
        if (r >= 0 && r < video::kRows && col >= 0 && col < video::kCols)
            c.mayChange[r][col] = true;
}

// Each view's own cells: its rectangle, a button's shadow, a caption's length, and a list
// box's rows up to the screen's edge and on at the next row (a wide item runs on).
void footprints(TWindow& win, Controls& c) {
    std::memset(c.mayChange, 0, sizeof c.mayChange);
    TPoint corner = win.position();
    for (int i = 0; i < win.items.getCount(); ++i) {
        TView* v = static_cast<TView*>(win.items.at(static_cast<ccIndex>(i)));
        if (auto* b = dynamic_cast<TButton*>(v)) {
            for (int row = b->rect.top; row <= b->rect.bottom + 1; ++row)
                allow(c, corner, row, b->rect.left, b->rect.right + 1);
        } else if (auto* t = dynamic_cast<TStatic*>(v)) {
            allow(c, corner, t->pos.y, t->pos.x, t->pos.x + markLen(t->buf));
        } else if (auto* k = dynamic_cast<TCheckBox*>(v)) {
            allow(c, corner, k->pos.y, k->pos.x, k->pos.x + markLen(k->buf));
        } else if (auto* r = dynamic_cast<TRadioButtons*>(v)) {
            for (int e = 0; e < r->items.getCount(); ++e) {
                auto* it = static_cast<TRadioItem*>(r->items.at(static_cast<ccIndex>(e)));
                allow(c, corner, r->rect.top + e, r->rect.left, r->rect.left + markLen(it->buf));
            }
        } else if (auto* f = dynamic_cast<TFrame*>(v)) {
            for (int row = f->rect.top; row <= f->rect.bottom; ++row)
                allow(c, corner, row, f->rect.left, f->rect.right);
        } else if (auto* l = dynamic_cast<TListBox*>(v)) {
            // Items are text: a wide one goes on at column 0 of the next row, and so does one
            // with a line feed.
            int spill = 0;
            for (int n = 0; n < l->items.getCount(); ++n) {
                const char* item = static_cast<const char*>(l->items.at(static_cast<ccIndex>(n)));
                int end = corner.x + l->rect.left + static_cast<int>(std::strlen(item));
                spill = std::max(spill, end - video::kCols);
                if (std::strchr(item, '\n') != nullptr) spill = std::max(spill, 1);
            }
            for (int row = l->rect.top; row <= l->rect.bottom; ++row) {
                allow(c, corner, row, l->rect.left, video::kCols);
                allow(c, corner, row + 1, -corner.x, spill - 1 - corner.x);
            }
        } else if (auto* in = dynamic_cast<TInputLine*>(v)) {
            allow(c, corner, in->rect.top, in->rect.left, in->rect.right);
        } else if (auto* pg = dynamic_cast<TProgressGauge*>(v)) {
            allow(c, corner, pg->rect.top, pg->rect.left, pg->rect.right - 1);
        } else if (auto* tv = dynamic_cast<TTextViewer*>(v)) {
            for (int row = tv->rect.top; row <= tv->rect.bottom; ++row)
                allow(c, corner, row, tv->rect.left, tv->rect.right - 1);
        }
    }
    for (int r = 0; r < video::kRows; ++r)
        for (int col = 0; col < video::kCols; ++col)
            c.keptMask[r * video::kCols + col] = c.mayChange[r][col] ? 0 : ~std::uint64_t{0};
}

// While a notice opened from the dialog runs, the dialog's own checks wait: the notice covers it.
int g_notices_open = 0;

// The third button of the dialog opens the notice, with a text that fits it or one that runs past
// its frame, by turns from the first click of each input.
int g_notices_shown = 0;
void open_notice() {
    ++g_notices_open;
    if (++g_notices_shown % 2)
        message("Notice %d", g_notices_shown);
    else
        message("Notice %d, a text that runs on past the frame of the notice", g_notices_shown);
    --g_notices_open;
}

char* copy(const char* text) {
    std::size_t n = std::strlen(text) + 1;
    char* s = new char[n];
    std::memcpy(s, text, n);
    return s;
}

// The dialog with every control (tests/support/every_control.h), its third button opening the
// notice.
void build(TWindow& win, Controls& c) {
    g_notices_shown = 0;
    every_control::Options options;
    options.notice = open_notice;
    const every_control::Views views = every_control::build(win, options);
    c.checks[0] = views.checks[0];
    c.checks[1] = views.checks[1];
    c.radios = views.radios;
    c.list = views.list;
    c.listCount = views.listCount;
    c.lines[0] = views.line;
    c.lines[1] = views.number;
    c.masked = views.masked;
    c.gauge = views.gauge;
    c.viewer = views.viewer;
}

// The same controls in a window that touches the screen's right and bottom edges: an input line
// on its bottom row reaches the screen's last cell, the frames and list box end at its edge.
void buildAtTheEdge(TWindow& win, Controls& c, bool wrapping) {
    win.insert(new TPushButton(TRect(2, 1, 10, 1), "~O~K", getkey('O', 0), 1, 1));
    c.checks[0] = new TCheckBox(TPoint(2, 3), "~A~lpha", getkey('A', 0));
    c.checks[1] = new TCheckBox(TPoint(2, 4), "~b~eta", getkey('b', 0));
    win.insert(c.checks[0]);
    win.insert(c.checks[1]);
    c.radios = new TRadioButtons(TRect(4, 7, 14, 8));
    c.radios->insert(new TRadioItem("~R~ed", getkey('R', 0), c.radios));
    c.radios->insert(new TRadioItem("~G~reen", getkey('G', 0), c.radios));
    win.insert(c.radios);
    win.insert(new TFrame(c.radios, "~C~olour", getkey('C', 0)));
    c.list = new TListBox(TRect(21, 3, 37, 6));
    static const char* const kItems[] = {
        "one", "two", "three", "four", "five", "an item wider than its box", "last"};
    for (const char* item : kItems) c.list->insert(copy(item));
    c.listCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);
    win.insert(c.list);
    win.insert(new TFrame(c.list, "~L~ist", getkey('L', 0)));
    // A narrow viewer, wrapping or not: tabs wider than it, and a word longer than a row.
    c.viewer =
        new TTextViewer(TRect(13, 1, 19, 4), "\tone\ttwo a_word_too_long\r\n\t\tend\t", wrapping);
    win.insert(c.viewer);
    // A button two rows tall, with a shadow down its side.
    win.insert(new TPushButton(TRect(17, 8, 26, 10), "~D~one", getkey('D', 0), 1, 2));
    c.lines[0] = new TNumberInput(TRect(28, 10, 39, 10), 77, 6);
    win.insert(c.lines[0]);
    c.lines[1] = new TInputLine(TRect(2, 11, 40, 11), "at the bottom", 0);
    win.insert(c.lines[1]);
}

static_assert(std::has_unique_object_representations_v<video::Cell> &&
                  sizeof(video::Cell) == sizeof(std::uint64_t),
              "cells are compared as 64-bit words");

// The first cell (row * kCols + column) that differs from `drawn` where `mask` keeps it, or -1.
// Both grids are 80x25 and the mask the harness's own: with the sanitizers' checks on each of
// the 6,000 loads, this pass after every key took a third of the fuzzer's time; without them it
// is a tight loop of a few instructions a cell.
__attribute__((no_sanitize("address", "undefined"))) int first_kept_cell_changed(
    const video::Cell* now, const video::Cell* drawn, const std::uint64_t* mask) {
    // (No std::bit_cast and no lambda: a sanitized function is not inlined here.) The first
    // pass folds the differences together, which vectorizes; only a fault needs the second.
    std::uint64_t differ = 0;
    for (int i = 0; i < video::kRows * video::kCols; ++i) {
        std::uint64_t a, b;
        std::memcpy(&a, &now[i], sizeof a);
        std::memcpy(&b, &drawn[i], sizeof b);
        differ |= (a ^ b) & mask[i];
    }
    for (int i = 0; differ != 0 && i < video::kRows * video::kCols; ++i)
        if (std::memcmp(&now[i], &drawn[i], sizeof now[i]) != 0 && mask[i] != 0) return i;
    return -1;
}

// The states of the controls, and what the screen shows of them while the window is up.
void check_controls(TWindow& win, Controls& c) {
    const video::Grid& g = video::grid();
    // The cells read straight from the grid's storage, row by row (the screen stays 80x25).
    check(g.rows() == video::kRows && g.cols() == video::kCols);
    const video::Cell* const cells = g.cells.data();
    auto cell_at = [cells](int row, int col) -> const video::Cell& {
        return cells[row * video::kCols + col];
    };
    const TPalette& colours = palette();
    TPoint corner = win.position();
    check(win.focus < win.items.getCount());

    // No view paints outside its own cells: the frame, the title, the window's empty space and
    // the screen around it stay as they were first drawn.
    if (!c.haveDrawn) {
        c.drawn = g;
        c.haveDrawn = true;
        c.keptCellsChecked = video::changes();
    }
    if (c.onScreen && video::changes() != c.keptCellsChecked) {
        int painted = first_kept_cell_changed(cells, c.drawn.cells.data(), c.keptMask);
        if (painted >= 0)
            std::fprintf(stderr, "row %d, column %d was painted\n", painted / video::kCols,
                         painted % video::kCols);
        check(painted < 0);
        c.keptCellsChecked = video::changes();
    }

    for (TCheckBox* box : c.checks) {
        if (!box->isVisible || !c.onScreen) continue;
        char32_t mark = cell_at(corner.y + box->pos.y, corner.x + box->pos.x + 1).ch;
        check(mark == (box->getState() ? 0xFB : ' '));
    }

    // Exactly one radio entry is marked, the selected one, in its string and on the screen.
    TRadioButtons* r = c.radios;
    if (r->isVisible) {
        int marked = 0;
        for (int i = 0; i < r->items.getCount(); ++i) {
            TRadioItem* it = static_cast<TRadioItem*>(r->items.at(static_cast<ccIndex>(i)));
            bool on = it->buf[1] == 0x07;
            marked += on;
            check(on == (i == r->selected));
            if (!c.onScreen) continue;
            char32_t shown = cell_at(corner.y + r->rect.top + i, corner.x + r->rect.left + 1).ch;
            check(shown == (on ? 0x07 : ' '));
        }
        check(marked == 1);
    }

    // The list box's highlight is on a real item, within the rows it shows.
    TListBox* l = c.list;
    int rows = l->rect.bottom - l->rect.top + 1;
    check(l->items.getCount() == c.listCount);
    check(l->cursor < c.listCount);
    check(l->delta <= l->cursor && l->cursor < l->delta + rows);
    for (int col = l->rect.left; col < l->rect.right && c.onScreen; ++col) {
        uchar attr = cell_at(corner.y + l->rect.top + l->cursor - l->delta, corner.x + col).attr;
        check(attr == colours.listBoxCursor);
    }

    // The input lines: `used` counts the text and its terminator, the cursor stands on the
    // text or just behind it, the field shows the text, and the hardware cursor is shown, at the
    // cursor, exactly while a line has the focus.
    TView* focused = win.theFocus();
    bool lineFocused = false;
    for (TInputLine* in : c.lines) {
        const char* text = reinterpret_cast<const char*>(in->work);
        int length = static_cast<int>(std::strlen(text));
        int width = in->rect.right - in->rect.left;
        check(in->used == length + 1);
        check(in->cursor <= in->used - 1);
        check(in->used <= in->max);
        check(in->maxlen == 0 || in->max == in->maxlen);
        const bool cut = c.longText[in == c.lines[1]];
        const bool utf8 = tarnel::ui_text::utf8();
        check(cells_of(text, std::size_t(length), false) <= width - 1 || cut);
        check(in->isFocus == (focused == in));
        int row = corner.y + in->rect.top, col = corner.x + in->rect.left;
        if (in->isVisible && c.onScreen) {
            for (int i = 0; i < width; ++i) {
                const video::Cell& cell = cell_at(row, col + i);
                // (In UTF-8 a cell is a character or half of one: the attributes tell.)
                if (!utf8) check(cell.ch == (i < length ? static_cast<uchar>(text[i]) : ' '));
                check(cell.attr ==
                      (in->isFocus ? colours.inputLineFocused : colours.inputLineNormal));
            }
        }
        if (focused != in) continue;
        lineFocused = true;
        // (A window placed anywhere may be inverted: it shows nothing, the cursor neither.)
        if (!c.onScreen) continue;
        int at = cells_of(text, in->cursor, false);
        if (col + at < video::kCols)
            check(g.cursor_row == row && g.cursor_col == col + at);
        else
            check(cut);
        check(g.cursor_shape == (in->insert ? 0x0E0F : 0x000F));
    }
    bool maskedFocused = c.masked != nullptr && focused == c.masked;
    if (!lineFocused && !maskedFocused && c.onScreen) check(g.cursor_shape == 0xFF00);

    // The masked line shows a mask for each character of its text, and the cursor on it.
    if (TMaskedInput* m = c.masked) {
        const char* text = reinterpret_cast<const char*>(m->work);
        int length = static_cast<int>(std::strlen(text));
        int width = m->rect.right - m->rect.left;
        int shown = cells_of(text, std::size_t(length), true);
        check(m->used == length + 1 && m->cursor <= length && shown <= width - 1);
        int row = corner.y + m->rect.top, col = corner.x + m->rect.left;
        for (int i = 0; i < width && m->isVisible && c.onScreen; ++i)
            check(cell_at(row, col + i).ch == (i < shown ? m->getMask() : ' '));
        if (focused == m && c.onScreen)
            check(g.cursor_row == row && g.cursor_col == col + cells_of(text, m->cursor, true));
    }

    // The gauge shows as many marks as its value fills, from the left.
    if (TProgressGauge* pg = c.gauge) {
        int width = pg->rect.right - pg->rect.left, filled = pg->filled();
        check(filled >= 0 && filled <= width);
        for (int i = 0; i < width && c.onScreen; ++i)
            check(cell_at(corner.y + pg->rect.top, corner.x + pg->rect.left + i).ch ==
                  (i < filled ? kGaugeMark : ' '));
    }

    // The text viewer shows a whole page wherever the text allows one, in its colour.
    if (TTextViewer* tv = c.viewer) {
        int page = tv->rect.bottom - tv->rect.top + 1;
        check(tv->topLine() >= 0);
        check(tv->topLine() <= (tv->lineCount() > page ? tv->lineCount() - page : 0));
        for (int row = 0; row < page && c.onScreen; ++row)
            for (int col = tv->rect.left; col < tv->rect.right; ++col)
                check(cell_at(corner.y + tv->rect.top + row, corner.x + col).attr ==
                      colours.textViewerNormal);
    }
}

// A text from the input, starting at `from`: field texts hold printable characters only (the
// screen acts on control characters), so those are made dots.
std::string text_from(const Controls& c, std::size_t from, std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length && c.size != 0; ++i) {
        char ch = static_cast<char>(c.data[(from + i) % c.size]);
        s.push_back(static_cast<unsigned char>(ch) < 0x20 ? '.' : ch);
    }
    return s;
}

// What setData should have made of `given` in `line`: a fixed size cuts it (in UTF-8 where a
// character ends).
std::string kept_of(const TInputLine& line, const std::string& given) {
    if (line.maxlen == 0) return given;
    return given.substr(0, tarnel::ui_text::cut(given.c_str(), given.size(), line.maxlen - 1u));
}

// A text or a number put into a line by the program, read back as it was kept.
void set_line(Controls& c, TInputLine* line, std::uint8_t pick, std::size_t at) {
    std::string given;
    if (auto* number = dynamic_cast<TNumberInput*>(line)) {
        ushort value = static_cast<ushort>(c.data[at % c.size] << 8 | c.data[(at + 1) % c.size]);
        number->setData(value);
        given = std::to_string(static_cast<short>(value));
        std::string kept = kept_of(*line, given);
        check(number->getData() == std::atoi(kept.c_str()));
    } else {
        given = text_from(c, at, pick & 31u);
        line->setData(reinterpret_cast<const uchar*>(given.c_str()));
    }
    std::string kept = kept_of(*line, given);
    check(reinterpret_cast<const char*>(line->work) == kept);
    // The whole text with its terminator, and a first part padded with zero bytes.
    std::vector<uchar> whole(line->used + 1u, 0xAA), part(6, 0xAA);
    line->getData(whole.data(), 0);
    check(std::memcmp(whole.data(), kept.c_str(), kept.size() + 1) == 0 && whole.back() == 0xAA);
    line->getData(part.data(), 5);
    std::size_t first = kept.size() > 5 ? tarnel::ui_text::cut(kept.c_str(), kept.size(), 5) : 5;
    for (std::size_t i = 0; i < 5; ++i)
        check(part[i] == (i < kept.size() && i < first ? static_cast<uchar>(kept[i]) : 0));
    check(part[5] == 0xAA);
    if (line == c.lines[0] || line == c.lines[1])
        if (tarnel::ui_text::cells(kept.c_str()) > line->rect.right - line->rect.left - 1)
            c.longText[line == c.lines[1]] = true;
}

// A working window over the dialog, moved through its steps and taken away again: the screen
// is as before.
void working_window(std::uint8_t pick) {
    static video::Grid before;  // (see LLVMFuzzerTestOneInput)
    before = video::grid();
    const std::uint8_t color = v_color;
    long total = static_cast<long>(pick & 7u) - 1;
    TWorkingWindow working(TRect(10, 8 + (pick & 3), 50, 11 + (pick & 3)), "Working", total);
    working.show();
    for (long v = -1; v <= total + 1; ++v) {
        working.setValue(v);
        if (TProgressGauge* bar = working.gauge())
            check(bar->filled() >= 0 && bar->filled() <= bar->rect.right - bar->rect.left);
    }
    working.hide();
    check(video::grid() == before);
    check(v_color == color);
}

// The window moved a step, when it stays on the screen; its views' cells move with it.
void move_window(TWindow& win, Controls& c, std::uint8_t pick) {
    if (!c.onScreen) return;
    signed char dx = static_cast<signed char>(pick % 3 - 1);
    signed char dy = static_cast<signed char>(pick / 3 % 3 - 1);
    const TRect& r = win.rect;
    if (r.left + dx < 0 || r.right + dx >= video::kCols || r.top + dy < 0 ||
        r.bottom + dy >= video::kRows)
        return;
    win.moveDialog(dx, dy);
    // A move draws the views afresh, not the focus: the program gives that back (the cursor of
    // a focused line, a focused button's caption).
    win.setFocus(win.theFocus());
    footprints(win, c);
    c.haveDrawn = false;
}

// The timer scrolls the text viewer down a row, moves the gauge on (back to 0 after 11), and
// every seventh run closes the window. Each run also does what a byte of the input picks: the
// program puts a text or a number into a line, changes the gauge's total, scrolls the viewer
// anywhere, moves the window, or shows a working window over it.
void on_timer(TWindow& win, void* data) {
    auto* c = static_cast<Controls*>(data);
    if (c->viewer) c->viewer->scrollTo(c->viewer->topLine() + 1);
    ++c->timerRuns;
    if (c->gauge) c->gauge->setValue(c->timerRuns % 12);
    std::size_t at = static_cast<std::size_t>(c->timerRuns) * 5;
    std::uint8_t pick = c->size != 0 ? c->data[at % c->size] : 0;
    switch (pick >> 5) {
        case 1: set_line(*c, c->lines[pick & 1], pick, at + 1); break;
        case 2:
            if (c->masked) set_line(*c, c->masked, pick & 7, at + 1);
            break;
        case 3:
            if (c->gauge) c->gauge->setTotal(static_cast<long>(pick & 15) - 2);
            break;
        case 4:
            if (c->viewer) c->viewer->scrollTo(static_cast<int>(pick & 31) - 8);
            break;
        case 5: move_window(win, *c, pick); break;
        case 6: working_window(pick); break;
        default: break;
    }
    if (c->timerRuns % 7 == 0) win.close(1);
}

// The SGR report of a mouse event from three bytes: the button byte (buttons, Shift, Alt, Ctrl,
// motion, wheel), a press or a release by its top bit, and a column and row that reach a little
// past the screen's, 0 (not a cell) included.
std::string mouse_report(std::uint8_t b, std::uint8_t x, std::uint8_t y) {
    std::string out = "\x1b[<" + std::to_string(b & 0x7F) + ";" + std::to_string(x % 84) + ";" +
                      std::to_string(y % 28);
    out.push_back(b & 0x80 ? 'm' : 'M');
    return out;
}

// The bytes as a keyboard, one per read, with a silence wherever a timed wait (the Escape
// timeout, or the timer's) asks for more and the byte 0xFF stands: the script of the kit's
// player. The timer's clock moves by the whole wait. With `mouse`, 0xFE and three bytes are a
// mouse report.
std::vector<std::string> script_of(const std::uint8_t* data, std::size_t size, bool mouse) {
    std::vector<std::string> script(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (mouse && data[i] == 0xFE && i + 3 < size) {
            script.back() += mouse_report(data[i + 1], data[i + 2], data[i + 3]);
            i += 3;
        } else if (data[i] == 0xFF) {
            if (script.back().empty()) script.pop_back();
            script.emplace_back();  // the pause
            script.emplace_back();
        } else {
            script.back() += static_cast<char>(data[i]);
        }
    }
    if (script.back().empty()) script.pop_back();
    return script;
}

// A background that a run which forgot to restore anything could not leave as it was.
void paint_background(const std::uint8_t* data, std::size_t size) {
    video::reset();
    unsigned seed = static_cast<unsigned>(size);
    for (std::size_t i = 0; i < size && i < 16; ++i) seed = seed * 131 + data[i];
    // Straight into the grid: the same cells as a d_nchat for each, for a fraction of the time.
    video::Cell* cells = video::grid_for_writing().cells.data();
    for (int r = 0; r < video::kRows; ++r)
        for (int col = 0; col < video::kCols; ++col)
            cells[r * video::kCols + col] = {static_cast<char32_t>('a' + (r * 7 + col + seed) % 26),
                                             static_cast<std::uint8_t>((r + col + seed) % 256)};
    loc(static_cast<short>(seed % video::kRows), static_cast<short>(seed / 7 % video::kCols));
    setcursiz(static_cast<std::uint16_t>(seed % 2 ? 0x0E0F : 0x000F));
    v_color = static_cast<std::uint8_t>(seed >> 3);
}

}  // namespace

// ASan holds freed memory back for 256 MB by default, to catch a use after free: every input's
// allocations then land on pages not touched for long, and the page faults cost a tenth of a
// run. 16 MB holds back what over a thousand inputs free (one allocates some 10 KB), so a use
// after free within an input or into the next is caught all the same. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_headless_keeping_handlers();
    static wintest::PauseToneStandIns stand_ins(wintest::PauseToneStandIns::kNothing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    paint_background(data, size);
    // The second byte's bit 6: the UTF-8 text mode, for the texts the program gives and the keys
    // typed (before the views are made: a button's marks and a check box's caption follow it).
    tarnel::ui_text::set_utf8(size > 1 && (data[1] & 0x40));
    // The first byte (a key as well) places the window: in the middle of the screen, at the
    // screen's right and bottom edges, or (then with the next four bytes) anywhere at all.
    const int place = size > 0 ? data[0] & 3 : 0;
    TRect where(kLeft, kTop, 76, 22);
    if (place == 3) where = TRect(40, 13, 79, 24);
    if (place == 2 && size >= 5) {
        short left = static_cast<signed char>(data[1]);
        where = TRect(left, data[2], static_cast<short>(left + static_cast<signed char>(data[3])),
                      static_cast<uchar>(data[2] + static_cast<signed char>(data[4])));
    }
    TWindow win(where, "Every control", 0x1F);
    // The harness's big objects are static and set afresh, in place: ASan marks a local's memory
    // as in use and as out of use again at every scope it lives in, and for these 16 to 35 KB
    // objects at every input and run that was a tenth of the fuzzer's time.
    static Controls controls;
    controls.~Controls();
    ::new (&controls) Controls{};
    controls.onScreen = place != 2;
    controls.data = data;
    controls.size = size;
    if (place == 3)
        buildAtTheEdge(win, controls, !(size > 1 && (data[1] & 0x20)));
    else
        build(win, controls);
    footprints(win, controls);
    check(win.isValid());
    // The second byte's low bit gives the window a timer; its next two choose the palette (and
    // bit 5 a viewer that does not wrap in the window at the edges).
    if (size > 1 && (data[1] & 1)) win.setTimer(100, on_timer, &controls);
    static const TPalette* const kPalettes[] = {&kBluePalette, &kBluePalette, &kCyanPalette,
                                                &kMonochromePalette};
    setPalette(*kPalettes[size > 1 ? (data[1] >> 1) & 3 : 0]);
    // Its next bit turns the mouse on: reports in the input are clicks and wheel steps then.
    const bool mouse = size > 1 && (data[1] & 8);
    setMouse(mouse);
    // And the next one the terminal's own keys: Shift+Tab back, Ctrl+C out.
    use_terminal_keys(size > 1 && (data[1] & 0x10));

    // The controls are checked before every read that waits for a new key, and before any other
    // read once the screen has changed since they last were. The reads passed over come within
    // one key's bytes, or after a key (from bytes already read) that painted nothing: a state
    // that changed without its cells is then caught at the next wait.
    bool running = false, newKey = false;
    std::uint64_t checkedAt = 0;
    const std::vector<std::string> script = script_of(data, size, mouse);
    wintest::ScriptKeys keys(script, wintest::ScriptKeys::Reads::kByte, [&](int) {
        const bool due = newKey || video::changes() != checkedAt;
        newKey = false;
        if (!due || !running || g_notices_open != 0) return;
        check_controls(win, controls);
        checkedAt = video::changes();
    });
    keys.on_wait = [&newKey] { newKey = true; };
    wintest::ClockStandIn clock;
    keys.on_silence = [&clock](int ms) { clock.advance(static_cast<unsigned>(ms)); };
    hooks::ScopedKeySource keyboard(&keys);
    // Each run takes a key at least, and the end of the input ends the last one.
    static video::Grid before;
    for (std::size_t runs = 0; runs <= size; ++runs) {
        before = video::grid();
        const std::uint8_t color = v_color;
        win.terminal = 0;
        controls.haveDrawn = false;
        running = true;
        word command = win.execute();
        running = false;
        check(command == 0 || command == 1 || command == 2);
        if (controls.onScreen) check(video::grid() == before);  // cells, cursor and its shape
        check(video::grid().cursor_shape == before.cursor_shape);
        check(v_color == color);
        if (keys.used_up() && kread_ended()) break;
    }
    return 0;
}
