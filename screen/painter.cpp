#include "painter.h"

#include <term.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp437.h"

namespace video {
namespace {

// DOS orders the colour bits blue, green, red; ANSI red, green, blue.
int ansi_color(int dos) {
    return ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8);
}

bool shape_hidden(std::uint16_t shape) {
    return (shape >> 8) & 0x60;
}

// A block when it starts on the top scan line or covers half the cell, an underline otherwise.
bool shape_block(std::uint16_t shape) {
    int first = (shape >> 8) & 0x1F;
    int last = shape & 0x1F;
    return first == 0 || last - first + 1 >= 8;
}

// Where the locale cannot show the glyph: a character of the line-drawing set (by its VT100
// name, translated through the terminal's acsc) or an ASCII look-alike.
struct Fallback {
    char acs;  // 0: none
    char ascii;
};

// The code page bytes each look-alike stands for.
struct FallbackGroup {
    const char* bytes;
    Fallback look;
};
const FallbackGroup kFallbacks[] = {
    {"\xB3\xBA", {'x', '|'}},                  // vertical lines
    {"\xC4\xCD", {'q', '-'}},                  // horizontal lines
    {"\xDA\xC9\xD5\xD6", {'l', '+'}},          // upper left corners
    {"\xBF\xBB\xB8\xB7", {'k', '+'}},          // upper right corners
    {"\xC0\xC8\xD4\xD3", {'m', '+'}},          // lower left corners
    {"\xD9\xBC\xBE\xBD", {'j', '+'}},          // lower right corners
    {"\xC3\xCC\xC6\xC7", {'t', '+'}},          // tees pointing right
    {"\xB4\xB9\xB5\xB6", {'u', '+'}},          // tees pointing left
    {"\xC2\xCB\xD1\xD2", {'w', '+'}},          // tees pointing down
    {"\xC1\xCA\xCF\xD0", {'v', '+'}},          // tees pointing up
    {"\xC5\xCE\xD7\xD8", {'n', '+'}},          // crossings
    {"\xB0\xB1\xB2", {'a', '#'}},              // shades
    {"\xDB\xDC\xDD\xDE\xDF\xFE", {'0', '#'}},  // blocks
    {"\x07\xF9\xFA", {'~', 'o'}},              // bullets
    {"\x18\x1E", {'-', '^'}},                  // up arrows
    {"\x19\x1F", {'.', 'v'}},                  // down arrows
    {"\x1A\x10", {'+', '>'}},                  // right arrows
    {"\x1B\x11", {',', '<'}},                  // left arrows
    {"\xF8", {'f', 'o'}},                      // degree
    {"\xF1", {'g', '+'}},                      // plus-minus
    {"\xF3", {'y', '<'}},                      // less or equal
    {"\xF2", {'z', '>'}},                      // greater or equal
    {"\xE3", {'{', 'p'}},                      // pi
    {"\x9C", {'}', 'L'}},                      // pound sign
};

Fallback fallback_glyph(std::uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return {0, static_cast<char>(ch)};
    if (ch == 0x00 || ch == 0xFF) return {0, ' '};
    for (const FallbackGroup& group : kFallbacks)
        if (std::strchr(group.bytes, static_cast<char>(ch)) != nullptr) return group.look;
    return {0, '?'};
}

}  // namespace

void Painter::emit(const char* text) {
    if (text)
        for (; *text; ++text) put(*text);
}

void Painter::emit_parm(const char* cap, int a) {
    if (cap) emit(tiparm(cap, a));
}

void Painter::emit_parm(const char* cap, int a, int b) {
    if (cap) emit(tiparm(cap, a, b));
}

// terminfo's rep(ch, n) prints the character, then repeats it n - 1 times; our glyph may be
// several bytes, so it goes first and only the repeat is taken. Null when there is none.
const char* Painter::repeat_string(int times) {
    const char* text = caps_.rep ? tiparm(caps_.rep, 'x', times) : nullptr;
    return text && text[0] == 'x' && text[1] ? text + 1 : nullptr;
}

void Painter::clear(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    ++counters_.clears;
    attr_ = kUnknown;
    set_attr(0x07);
    emit(caps_.clear);
    // Without back-colour erase the cleared cells have the terminal's own colours: not known.
    int blank = caps_.clear && caps_.bce ? 0x07 : kUnknown;
    for (auto& row : shown_)
        for (Shown& cell : row) cell = {' ', blank};
    row_ = caps_.clear ? 0 : kUnknown;
    col_ = caps_.clear ? 0 : kUnknown;
    last_valid_ = false;
}

void Painter::set_attr(int attr) {
    if (attr == attr_) return;
    ++counters_.colour_changes;
    int fg = attr & 15;
    int bg = attr >> 4;
    if (caps_.colors >= 16) {
        if (attr_ == kUnknown) {
            emit(caps_.sgr0);
            emit_parm(caps_.setaf, ansi_color(fg));
            emit_parm(caps_.setab, ansi_color(bg));
        } else if ((attr_ & 15) != fg && (attr_ >> 4) != bg && caps_.ansi_sgr) {
            // Both at once, as one ECMA-48 rendition: ESC [ 93 ; 41 m.
            char both[24];
            int f = ansi_color(fg), b = ansi_color(bg);
            std::snprintf(both, sizeof both, "\x1b[%d;%dm", f < 8 ? 30 + f : 82 + f,
                          b < 8 ? 40 + b : 92 + b);
            emit(both);
        } else {
            if ((attr_ & 15) != fg) emit_parm(caps_.setaf, ansi_color(fg));
            if ((attr_ >> 4) != bg) emit_parm(caps_.setab, ansi_color(bg));
        }
    } else if (caps_.colors >= 8) {
        // Eight colours: a bright foreground becomes bold, a bright background its dark twin.
        bool bold_changes = attr_ == kUnknown || ((attr_ ^ attr) & 8);
        if (bold_changes) {
            emit(caps_.sgr0);
            if (fg & 8) emit(caps_.bold);
        }
        if (bold_changes || (attr_ & 7) != (fg & 7)) emit_parm(caps_.setaf, ansi_color(fg & 7));
        if (bold_changes || ((attr_ >> 4) & 7) != (bg & 7))
            emit_parm(caps_.setab, ansi_color(bg & 7));
    } else {
        emit(caps_.sgr0);
        if (bg != 0) emit(caps_.rev);
        if (fg & 8) emit(caps_.bold);
    }
    attr_ = attr;
}

void Painter::put_glyph(std::uint8_t ch) {
    ++counters_.cells;
    if (caps_.utf8) {
        char32_t c = cp437::to_unicode(ch);
        if (c < 0x80) {
            put(static_cast<char>(c));
        } else if (c < 0x800) {
            put(static_cast<char>(0xC0 | (c >> 6)));
            put(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            put(static_cast<char>(0xE0 | (c >> 12)));
            put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (c & 0x3F)));
        }
        return;
    }
    Fallback f = fallback_glyph(ch);
    char acs = f.acs && caps_.smacs && caps_.rmacs ? caps_.acs_map[static_cast<int>(f.acs)] : 0;
    if (acs != 0) {
        if (!acs_on_) emit(caps_.smacs);
        acs_on_ = true;
        put(acs);
        return;
    }
    if (acs_on_) emit(caps_.rmacs);
    acs_on_ = false;
    put(f.ascii);
}

// The cheapest way there: a few cells rewritten, a move to the right, or an absolute move.
void Painter::move_to(int row, int col, const Grid& grid) {
    if (row_ == row && col_ == col) return;
    ++counters_.moves;
    if (row_ == row && col_ != kUnknown && col > col_) {
        int gap = col - col_;
        bool same = gap <= 4;
        for (int c = col_; same && c < col; ++c) {
            same = shows(row, c, grid.cells[row][c]) && grid.cells[row][c].attr == attr_;
        }
        if (same) {
            for (int c = col_; c < col; ++c) put_glyph(grid.cells[row][c].ch);
        } else if (caps_.cuf) {
            emit_parm(caps_.cuf, gap);
        } else {
            emit_parm(caps_.cup, row, col);
        }
    } else {
        emit_parm(caps_.cup, row, col);
    }
    row_ = row;
    col_ = col;
}

void Painter::paint_row(const Grid& grid, int row) {
    int cols = this->cols();
    for (int col = 0; col < cols;) {
        const Cell& want = grid.cells[row][col];
        if (shows(row, col, want)) {
            ++col;
            continue;
        }
        // The run of this same cell that needs painting.
        int run = 1;
        while (col + run < cols && grid.cells[row][col + run] == want &&
               !shows(row, col + run, want))
            ++run;
        bool last_cell = row == rows_ - 1 && col + run >= cols_;
        if (last_cell && !caps_.xenl && --run == 0) break;  // writing it would scroll
        move_to(row, col, grid);
        set_attr(want.attr);
        if (want.ch == ' ' && run >= 6 && caps_.ech && caps_.bce) {
            emit_parm(caps_.ech, run);
            col_ = col;  // erasing does not move the cursor
        } else if (const char* repeat = run >= 6 ? repeat_string(run) : nullptr) {
            put_glyph(want.ch);
            emit(repeat);
            counters_.cells += run - 1;
            col_ = col + run;
        } else {
            for (int i = 0; i < run; ++i) put_glyph(want.ch);
            col_ = col + run;
        }
        for (int i = 0; i < run; ++i) shown_[row][col + i] = {want.ch, want.attr};
        // At the right margin the terminal's cursor position is its own business.
        if (col_ != kUnknown && col_ >= cols_) col_ = kUnknown;
        if (col_ == kUnknown) row_ = kUnknown;
        col += run;
    }
}

void Painter::show_cursor(const Grid& grid) {
    std::uint16_t shape = grid.cursor_shape;
    if (shape_hidden(shape)) {
        if (!hidden_) emit(caps_.civis);
        hidden_ = true;
        return;
    }
    if (hidden_) emit(caps_.cnorm);
    hidden_ = false;
    if (!shape_known_ || shape_block(shape) != block_sent_) {
        shape_known_ = true;
        block_sent_ = shape_block(shape);
        if (caps_.set_shape) {
            emit_parm(caps_.set_shape, shape_block(shape) ? 1 : 3);  // blinking, as the PC's
        } else {
            emit(shape_block(shape) ? caps_.cvvis : caps_.cnorm);
        }
    }
    move_to(std::min(grid.cursor_row, rows() - 1), std::min(grid.cursor_col, cols() - 1), grid);
}

void Painter::flush_out() {
    if (out_length_ == 0) return;
    sink_.write(out_, out_length_);
    counters_.bytes += out_length_;
    out_length_ = 0;
}

void Painter::paint(const Grid& grid) {
    if (last_valid_ && grid == last_) {
        flush_out();  // a clear still waiting
        return;
    }
    ++counters_.paints;
    for (int row = 0; row < rows(); ++row) paint_row(grid, row);
    if (acs_on_) emit(caps_.rmacs);
    acs_on_ = false;
    show_cursor(grid);
    flush_out();
    last_ = grid;
    last_valid_ = true;
}

void Painter::finish() {
    // The cursor where the program left it, below the last screen's text; the rest cleared in
    // the terminal's own colours for the shell.
    emit(caps_.sgr0);
    if (shape_known_) emit(caps_.reset_shape);
    emit(caps_.cnorm);
    emit_parm(caps_.cup, std::min(last_.cursor_row, rows() - 1),
              std::min(last_.cursor_col, cols() - 1));
    emit(caps_.ed);
    flush_out();
}

std::size_t signal_reset_sequence(const TerminalCaps& caps, int rows, char* out, std::size_t size) {
    std::size_t length = 0;
    auto append = [&](const char* text) {
        if (text == nullptr) return;
        std::size_t n = std::strlen(text);
        if (length + n > size) return;
        std::memcpy(out + length, text, n);
        length += n;
    };
    append(caps.sgr0);
    append(caps.reset_shape);
    append(caps.cnorm);
    append(tiparm(caps.cup, rows - 1, 0));
    append("\r\n");
    return length;
}

}  // namespace video
