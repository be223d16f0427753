#include "painter.h"

#include <term.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cp437.h"
#include "unicode_text.h"

namespace tarnel::video {
namespace {

// The attribute orders the colour bits blue, green, red; ANSI red, green, blue.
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
    {"\xAE", {0, '<'}},                        // left guillemet
    {"\xAF", {0, '>'}},                        // right guillemet
    {"\xFB", {0, 'x'}},                        // check mark: a checked box reads [x]
};

Fallback fallback_glyph(std::uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return {0, static_cast<char>(ch)};
    if (ch == 0x00 || ch == 0xFF) return {0, ' '};
    for (const FallbackGroup& group : kFallbacks)
        if (std::strchr(group.bytes, static_cast<char>(ch)) != nullptr) return group.look;
    return {0, '?'};
}

// A cell whose look is not known: it equals no cell of a grid.
constexpr CellForm kUnknownForm = static_cast<CellForm>(0xFF);

// A blank as the shell would see it: a space on the black background.
bool blank_cell(const Cell& cell) {
    return cell.form == CellForm::kCp437 &&
           (cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF) && (cell.attr >> 4) == 0;
}

// The cells of a row of `cols` up to the last one that shows something.
int text_length(const Cell* row, int cols) {
    int n = cols;
    while (n > 0 && blank_cell(row[n - 1])) --n;
    return n;
}

// A plain code page 437 cell, written in one byte or a run without care for its neighbours.
bool plain_cell(const Cell& cell) {
    return cell.form == CellForm::kCp437;
}

// Where terminals count a character's width as we do, the cursor is where we think after it:
// the wide characters of East Asian scripts. Emoji, and characters with marks, are counted
// differently by different terminals, so the cursor is placed again after them.
bool width_agreed(const Cell& cell) {
    return cell.cluster == 0 && cell.ch < 0x1F000;
}

// A monochrome adapter's look for an attribute: reverse for a non-black background, bold for
// the intensity bit, underline for a blue foreground.
struct MonoLook {
    bool reverse, bold, underline;
    bool operator==(const MonoLook&) const = default;
};
MonoLook mono_look(int attr) {
    return {(attr >> 4) != 0, (attr & 8) != 0, (attr & 7) == 1};
}

// tputs hands each byte to a plain function; where it goes is set around each call.
void (*g_tputs_put)(void*, char) = nullptr;
void* g_tputs_context = nullptr;
int tputs_put(int c) {
    g_tputs_put(g_tputs_context, static_cast<char>(c));
    return c;
}

// A capability string as the terminal wants it: tputs turns its padding ($<5>) into what the
// terminal needs (nothing, pad bytes or a wait) instead of the text.
void send_capability(const char* text, int affected, void (*put)(void*, char), void* context) {
    g_tputs_put = put;
    g_tputs_context = context;
    tputs(text, affected, tputs_put);
}

// `format` expanded into `text` with its parameters: the bytes go out as they are, and only the
// entry's own padding through tputs. A parameter byte that is "$" (coco3's cup puts the row as a
// byte, and row 4 is "$") would make tputs take the padding after it for text.
void send_expanded(const char* format, const char* text, int affected, void (*put)(void*, char),
                   void* context) {
    for (const char* pad = std::strstr(format, "$<"); pad != nullptr;
         pad = std::strstr(pad, "$<")) {
        const char* close = std::strchr(pad, '>');
        if (close == nullptr) break;
        std::size_t length = static_cast<std::size_t>(close + 1 - pad);
        char padding[32];
        if (length >= sizeof padding) break;
        std::memcpy(padding, pad, length);
        padding[length] = '\0';
        const char* at = std::strstr(text, padding);
        if (at == nullptr) break;
        for (; text < at; ++text) put(context, *text);
        send_capability(padding, affected, put, context);
        text += length;
        pad = close + 1;
    }
    for (; *text; ++text) put(context, *text);
}

}  // namespace

void Painter::emit(const char* text, int affected) {
    if (text == nullptr) return;
    send_capability(
        text, affected, [](void* painter, char c) { static_cast<Painter*>(painter)->put(c); },
        this);
}

// Many terminals' sgr0 also leaves the line-drawing set (vt100: SI, xterm: ESC ( B).
void Painter::emit_sgr0() {
    emit(caps_.sgr0);
    if (acs_on_ && caps_.sgr0 && caps_.rmacs && std::strstr(caps_.sgr0, caps_.rmacs))
        acs_on_ = false;
}

void Painter::emit_raw(const char* text) {
    for (; *text; ++text) put(*text);
}

bool Painter::ascii_glyph(std::uint8_t ch) const {
    if (caps_.utf8) return cp437::to_unicode(ch) < 0x80;
    Fallback f = fallback_glyph(ch);
    return !(f.acs && caps_.smacs && caps_.rmacs && caps_.acs_map[static_cast<int>(f.acs)]);
}

void Painter::emit_parm(const char* cap, int a) {
    if (cap) emit_expanded(cap, tiparm(cap, a));
}

void Painter::emit_parm(const char* cap, int a, int b) {
    if (cap) emit_expanded(cap, tiparm(cap, a, b));
}

void Painter::emit_expanded(const char* cap, const char* text) {
    if (text == nullptr) return;
    send_expanded(
        cap, text, 1, [](void* painter, char c) { static_cast<Painter*>(painter)->put(c); }, this);
}

// terminfo's rep(ch, n) prints the character, then repeats it n - 1 times. The glyph goes out
// through put_glyph like any other, so only the repeat is taken. Null when there is none.
const char* Painter::repeat_string(int times) {
    const char* text = caps_.rep ? tiparm(caps_.rep, 'x', times) : nullptr;
    return text && text[0] == 'x' && text[1] ? text + 1 : nullptr;
}

void Painter::set_grid_size(int rows, int cols) {
    if (rows == grid_rows_ && cols == grid_cols_) return;
    grid_rows_ = rows;
    grid_cols_ = cols;
    last_valid_ = false;
}

void Painter::clear(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    top_ = centered_ && rows > grid_rows_ ? (rows - grid_rows_) / 2 : 0;
    left_ = centered_ && cols > grid_cols_ ? (cols - grid_cols_) / 2 : 0;
    ++counters_.clears;
    attr_ = kUnknown;
    set_attr(0x07);
    emit(caps_.clear, rows);
    if (!caps_.utf8) emit(caps_.enacs);
    // Without back-colour erase the cleared cells have the terminal's own colours: not known.
    Cell blank = caps_.clear && caps_.bce ? Cell{' ', 0x07} : Cell{' ', 0x07, kUnknownForm};
    shown_ok_ = shown_.resize(grid_rows_, grid_cols_, blank);
    if (shown_ok_)
        std::fill(shown_.cells.data(), shown_.cells.data() + grid_rows_ * grid_cols_, blank);
    // The clear leaves the cursor in the terminal's top-left corner: the grid's only when it
    // sits there.
    bool home = caps_.clear && top_ == 0 && left_ == 0;
    row_ = home ? 0 : kUnknown;
    col_ = home ? 0 : kUnknown;
    last_valid_ = false;
    notice_up_ = false;
}

void Painter::forget_cursor() {
    cursor_shown_ = kUnknown;
    look_ = Look::kUnknown;
}

void Painter::set_attr(int attr) {
    if (attr == attr_) return;
    if (caps_.colors < 8 && attr_ != kUnknown && mono_look(attr) == mono_look(attr_)) {
        attr_ = attr;  // looks the same without colours
        return;
    }
    ++counters_.colour_changes;
    int fg = attr & 15;
    int bg = attr >> 4;
    if (caps_.colors >= 16) {
        if (attr_ == kUnknown) {
            emit_sgr0();
            emit_parm(caps_.setaf, ansi_color(fg));
            emit_parm(caps_.setab, ansi_color(bg));
        } else if ((attr_ & 15) != fg && (attr_ >> 4) != bg && caps_.ansi_sgr) {
            // Both at once, as one ECMA-48 rendition: ESC [ 93 ; 41 m.
            char both[32];  // room for any two ints, so the compiler sees no truncation
            int f = ansi_color(fg), b = ansi_color(bg);
            std::snprintf(both, sizeof both, "\x1b[%d;%dm", f < 8 ? 30 + f : 82 + f,
                          b < 8 ? 40 + b : 92 + b);
            emit_raw(both);
        } else {
            if ((attr_ & 15) != fg) emit_parm(caps_.setaf, ansi_color(fg));
            if ((attr_ >> 4) != bg) emit_parm(caps_.setab, ansi_color(bg));
        }
    } else if (caps_.colors >= 8) {
        // Eight colours: a bright foreground becomes bold, a bright background its dark twin.
        bool bold_changes = attr_ == kUnknown || ((attr_ ^ attr) & 8);
        if (bold_changes) {
            emit_sgr0();
            if (fg & 8) emit(caps_.bold);
        }
        if (bold_changes || (attr_ & 7) != (fg & 7)) emit_parm(caps_.setaf, ansi_color(fg & 7));
        if (bold_changes || ((attr_ >> 4) & 7) != (bg & 7))
            emit_parm(caps_.setab, ansi_color(bg & 7));
    } else {
        // No colours: the focused button (blue caption) must still differ from the others.
        MonoLook look = mono_look(attr);
        emit_sgr0();
        if (look.reverse) emit(caps_.rev);
        if (look.bold) emit(caps_.bold);
        if (look.underline) emit(caps_.smul);
    }
    attr_ = attr;
}

void Painter::put_glyph(std::uint8_t ch) {
    ++counters_.cells;
    if (caps_.utf8) {
        char bytes[3];
        int length = cp437::to_utf8(ch, bytes);
        for (int i = 0; i < length; ++i) put(bytes[i]);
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

void Painter::put_cell(const Cell& cell, bool at_margin) {
    switch (cell.form) {
        case CellForm::kCp437: put_glyph(static_cast<std::uint8_t>(cell.ch)); return;
        case CellForm::kContinuation: return;
        case CellForm::kNarrow:
        case CellForm::kWide: break;
    }
    if (caps_.utf8) {
        ++counters_.cells;
        char bytes[text::kMaxClusterBytes];
        // In the terminal's last column the marks go without their base: some terminals
        // (libvterm) put a mark that comes while the cursor waits to wrap on the next line,
        // and on the last line that would scroll. There the base alone is shown.
        int length = at_margin && cell.cluster != 0 ? text::encode_char(cell.ch, bytes)
                                                    : cell_utf8(cell, bytes);
        for (int i = 0; i < length; ++i) put(bytes[i]);
        return;
    }
    // The code page's look-alike where it has the character, '?' otherwise: a wide one keeps
    // its two cells.
    int byte = cell.cluster == 0 ? cp437::from_unicode(cell.ch) : -1;
    put_glyph(byte < 0 ? '?' : static_cast<std::uint8_t>(byte));
    if (cell.form == CellForm::kWide) put_glyph(' ');
}

Cell Painter::wanted(const Grid& grid, int row, int col) const {
    const Cell& cell = grid.cells[row][col];
    if (cell.form == CellForm::kWide) {
        if (col + 1 < cols() && grid.cells[row][col + 1].form == CellForm::kContinuation)
            return cell;
    } else if (cell.form == CellForm::kContinuation) {
        if (col > 0 && grid.cells[row][col - 1].form == CellForm::kWide) return cell;
    } else {
        return cell;
    }
    return {' ', cell.attr};
}

void Painter::overwritten(int row, int col, int count) {
    Cell* shown = shown_.cells[row];
    if (col > 0 && shown[col].form == CellForm::kContinuation) shown[col - 1].form = kUnknownForm;
    int last = col + count - 1;
    if (last + 1 < grid_cols_ && shown[last].form == CellForm::kWide)
        shown[last + 1].form = kUnknownForm;
}

void Painter::move_absolute(int row, int col) {
    emit_parm(caps_.cup, top_ + row, left_ + col);
}

// Back along the row, the shortest way: single steps left (a backspace on most terminals), one
// parametrised move, or an absolute one. Editing a line steps back a cell or two all the time.
void Painter::move_left(int row, int col) {
    std::size_t gap = static_cast<std::size_t>(col_ - col);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t absolute = std::strlen(tiparm(caps_.cup, top_ + row, left_ + col));
    std::size_t steps = caps_.cub1 ? gap * std::strlen(caps_.cub1) : kNone;
    std::size_t relative =
        caps_.cub ? std::strlen(tiparm(caps_.cub, static_cast<int>(gap))) : kNone;
    if (steps <= relative && steps < absolute) {
        for (std::size_t i = 0; i < gap; ++i) emit(caps_.cub1);
    } else if (relative < absolute) {
        emit_parm(caps_.cub, static_cast<int>(gap));
    } else {
        move_absolute(row, col);
    }
}

// The cheapest way there: a few cells rewritten, a move to the right or left, or an absolute
// move.
void Painter::move_to(int row, int col, const Grid& grid) {
    if (row_ == row && col_ == col) return;
    ++counters_.moves;
    if (row_ == row && col_ != kUnknown && col > col_) {
        int gap = col - col_;
        bool same = gap <= 4;
        for (int c = col_; same && c < col; ++c) {
            same = plain_cell(grid.cells[row][c]) && shows(row, c, grid.cells[row][c]) &&
                   grid.cells[row][c].attr == attr_;
        }
        if (same) {
            for (int c = col_; c < col; ++c) put_cell(grid.cells[row][c]);
        } else if (caps_.cuf) {
            emit_parm(caps_.cuf, gap);
        } else {
            move_absolute(row, col);
        }
    } else if (row_ == row && col_ != kUnknown) {
        move_left(row, col);
    } else {
        move_absolute(row, col);
    }
    row_ = row;
    col_ = col;
}

// A wide character at `col` with its continuation, as one glyph over both cells.
void Painter::paint_wide(const Cell& cell, int row, int col, const Grid& grid) {
    bool last_cell = top_ + row == rows_ - 1 && left_ + col + 2 >= cols_;
    if (last_cell && !caps_.xenl) return;  // writing it would scroll
    move_to(row, col, grid);
    set_attr(cell.attr);
    put_cell(cell, left_ + col + 2 >= cols_);
    overwritten(row, col, 2);
    shown_.cells[row][col] = cell;
    shown_.cells[row][col + 1] = grid.cells[row][col + 1];
    col_ = width_agreed(cell) ? col + 2 : kUnknown;
    if (col_ != kUnknown && left_ + col_ >= cols_) col_ = kUnknown;
    if (col_ == kUnknown) row_ = kUnknown;
}

void Painter::paint_row(const Grid& grid, int row) {
    int cols = this->cols();
    for (int col = 0; col < cols;) {
        Cell want = wanted(grid, row, col);
        if (want.form == CellForm::kWide || want.form == CellForm::kContinuation) {
            // Both halves go out together, from the lead.
            int lead = want.form == CellForm::kWide ? col : col - 1;
            if (!shows(row, lead, grid.cells[row][lead]) ||
                !shows(row, lead + 1, grid.cells[row][lead + 1]))
                paint_wide(grid.cells[row][lead], row, lead, grid);
            col = lead + 2;
            continue;
        }
        if (shows(row, col, want)) {
            ++col;
            continue;
        }
        // The run of this same cell that needs painting.
        int run = 1;
        while (col + run < cols && wanted(grid, row, col + run) == want &&
               !shows(row, col + run, want))
            ++run;
        bool last_cell = top_ + row == rows_ - 1 && left_ + col + run >= cols_;
        if (last_cell && !caps_.xenl && --run == 0) break;  // writing it would scroll
        move_to(row, col, grid);
        set_attr(want.attr);
        overwritten(row, col, run);
        // Erasing fills with the background colour, which a monochrome terminal's reverse video
        // is not; tmux and others repeat only ASCII characters.
        bool plain = plain_cell(want);
        if (plain && want.ch == ' ' && run >= 6 && caps_.ech && caps_.bce && caps_.colors >= 8) {
            emit_parm(caps_.ech, run);
            col_ = col;  // erasing does not move the cursor
        } else if (const char* repeat =
                       plain && run >= 6 && ascii_glyph(static_cast<std::uint8_t>(want.ch))
                           ? repeat_string(run)
                           : nullptr) {
            put_glyph(static_cast<std::uint8_t>(want.ch));
            emit(repeat);
            counters_.cells += run - 1;
            col_ = col + run;
        } else {
            for (int i = 0; i < run; ++i) put_cell(want, left_ + col + i + 1 >= cols_);
            col_ = plain || width_agreed(want) ? col + run : kUnknown;
        }
        for (int i = 0; i < run; ++i) shown_.cells[row][col + i] = want;
        // At the right margin the terminal's cursor position is its own business.
        if (col_ != kUnknown && left_ + col_ >= cols_) col_ = kUnknown;
        if (col_ == kUnknown) row_ = kUnknown;
        col += run;
    }
}

void Painter::show_cursor(const Grid& grid) {
    std::uint16_t shape = grid.cursor_shape;
    if (shape_hidden(shape)) {
        if (cursor_shown_ != 0) emit(caps_.civis);
        cursor_shown_ = 0;
        return;
    }
    if (cursor_shown_ != 1) emit(caps_.cnorm);
    cursor_shown_ = 1;
    Look look = grid.own_shape ? Look::kOwn : shape_block(shape) ? Look::kBlock : Look::kUnderline;
    if (look != look_) {
        // The terminal's own shape needs sending only where one of ours may still show.
        bool own = look == Look::kOwn;
        if (!own || shape_sent_) {
            if (caps_.set_shape) {
                // 0: the terminal's default; blinking otherwise, as the PC's
                emit_parm(caps_.set_shape, own ? 0 : look == Look::kBlock ? 1 : 3);
            } else {
                emit(look == Look::kBlock ? caps_.cvvis : caps_.cnorm);
            }
            shape_sent_ = shape_sent_ || !own;
        }
        look_ = look;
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
    if (grid.rows() != grid_rows_ || grid.cols() != grid_cols_ || !shown_ok_) {
        set_grid_size(grid.rows(), grid.cols());
        clear(rows_, cols_);
        if (!shown_ok_) {
            flush_out();
            return;
        }
    }
    last_paint_sent_ = !(last_valid_ && grid == last_);
    if (!last_paint_sent_) {
        flush_out();  // a clear still waiting
        return;
    }
    ++counters_.paints;
    for (int row = 0; row < rows(); ++row) paint_row(grid, row);
    if (acs_on_) emit(caps_.rmacs);
    acs_on_ = false;
    show_cursor(grid);
    flush_out();
    last_valid_ = last_.assign(grid);
}

void Painter::notice(const Grid& grid, const char* text, int rows, int cols) {
    last_valid_ = last_.assign(grid);
    last_paint_sent_ = true;  // the terminal shows the notice, not the grid: the end writes it
    if (text == nullptr) return;
    rows_ = rows;
    cols_ = cols;
    top_ = left_ = 0;
    ++counters_.clears;
    attr_ = kUnknown;
    set_attr(0x07);
    emit(caps_.clear, rows_);
    // The lines, broken at spaces to the terminal's width.
    struct Line {
        const char* start;
        int length;
    } pieces[16];
    int count = 0;
    for (const char* at = text; *at && count < 16;) {
        while (*at == ' ' || *at == '\n') ++at;
        int length = static_cast<int>(std::strcspn(at, "\n"));
        if (length > cols_) {
            length = cols_;
            for (int i = cols_; i > 0; --i)
                if (at[i] == ' ') {
                    length = i;
                    break;
                }
        }
        if (length == 0) break;
        pieces[count++] = {at, length};
        at += length;
    }
    int shown = count < rows_ ? count : rows_;
    for (int i = 0; i < shown; ++i) {
        emit_parm(caps_.cup, (rows_ - shown) / 2 + i, (cols_ - pieces[i].length) / 2);
        for (int c = 0; c < pieces[i].length; ++c) put(pieces[i].start[c]);
    }
    emit(caps_.civis);
    cursor_shown_ = 0;
    row_ = col_ = kUnknown;
    notice_up_ = true;
    flush_out();
}

void Painter::give_back_look() {
    emit_sgr0();
    attr_ = kUnknown;
    if (shape_sent_ && caps_.set_shape) emit_parm(caps_.set_shape, 0);
    emit(caps_.cnorm);
}

// The cursor where the program left it. One left at the start of a line goes to the start of
// the terminal's, where the shell starts its.
void Painter::move_to_last_cursor() {
    int col = std::min(last_.cursor_col, cols() - 1);
    emit_parm(caps_.cup, top_ + std::min(last_.cursor_row, rows() - 1), col > 0 ? left_ + col : 0);
}

void Painter::hand_back() {
    give_back_look();
    move_to_last_cursor();
    flush_out();
    // Whatever happens to the terminal meanwhile, the next clear makes it known again.
    row_ = col_ = kUnknown;
    forget_cursor();
}

void Painter::finish() {
    give_back_look();
    if (last_valid_ && !last_paint_sent_) {
        // Nothing new since the last flush: what the program printed after it stays where it
        // is, and so does the cursor below it.
        flush_out();
        return;
    }
    int last_text = -1;
    bool cut = false;
    for (int row = 0; row < last_.rows(); ++row) {
        int length = text_length(last_.cells[row], last_.cols());
        if (length == 0) continue;
        last_text = row;
        cut = cut || length > cols() || row >= rows();
    }
    if (last_valid_ && (cut || notice_up_)) {
        finish_wrapped(last_text);
        return;
    }
    // The cursor where the program left it, below the last screen's text; the rest cleared in
    // the terminal's own colours for the shell.
    move_to_last_cursor();
    emit(caps_.ed, rows());
    flush_out();
}

// The terminal is too small for some of the text left on the screen: the rows are written again
// from the top as lines that the terminal wraps, so that none is cut off, and the cursor goes
// below them as many lines down as the program left it.
void Painter::finish_wrapped(int last_text) {
    emit_parm(caps_.cup, top_, 0);
    emit(caps_.ed, rows());
    for (int row = 0; row <= last_text; ++row) {
        int length = text_length(last_.cells[row], last_.cols());
        if (left_ > 0 && length > 0) emit_parm(caps_.cuf, left_);
        for (int col = 0; col < length; ++col) {
            const Cell& cell = last_.cells[row][col];
            set_attr(cell.attr);
            if (cell.form == CellForm::kWide &&
                (col + 1 == length || last_.cells[row][col + 1].form != CellForm::kContinuation))
                put_glyph(' ');  // half a wide character
            else if (cell.form == CellForm::kContinuation &&
                     (col == 0 || last_.cells[row][col - 1].form != CellForm::kWide))
                put_glyph(' ');
            else
                put_cell(cell);
        }
        if (acs_on_) emit(caps_.rmacs);
        acs_on_ = false;
        if (attr_ != kUnknown) emit_sgr0();
        attr_ = kUnknown;
        emit_raw("\r\n");
    }
    for (int row = last_text + 1; row < last_.cursor_row; ++row) emit_raw("\r\n");
    flush_out();
}

namespace {

// Bytes into `out` as far as `size` allows, all of them counted.
struct Buffer {
    char* out;
    std::size_t size;
    std::size_t length;
};
void put_into_buffer(void* context, char c) {
    Buffer& b = *static_cast<Buffer*>(context);
    if (b.length < b.size) b.out[b.length] = c;
    ++b.length;
}

// Capability strings, padded, into `out` as far as `size` allows; returns their whole length.
std::size_t send_all(std::initializer_list<const char*> texts, char* out, std::size_t size) {
    Buffer buffer = {out, size, 0};
    for (const char* text : texts)
        if (text) send_capability(text, 1, put_into_buffer, &buffer);
    return buffer.length;
}

}  // namespace

std::size_t signal_reset_look(const TerminalCaps& caps, char* out, std::size_t size) {
    // The signal may come in the middle of a run of line-drawing glyphs, and not every
    // terminal's sgr0 leaves that set.
    const char* rmacs = caps.smacs ? caps.rmacs : nullptr;
    return send_all({rmacs, caps.sgr0, caps.cnorm}, out, size);
}

std::size_t signal_reset_shape(const TerminalCaps& caps, char* out, std::size_t size) {
    const char* shape = caps.set_shape ? tiparm(caps.set_shape, 0) : nullptr;
    return send_all({shape}, out, size);
}

std::size_t signal_reset_move(const TerminalCaps& caps, int rows, char* out, std::size_t size) {
    Buffer buffer = {out, size, 0};
    const char* cup = caps.cup ? tiparm(caps.cup, rows - 1, 0) : nullptr;
    if (cup) send_expanded(caps.cup, cup, 1, put_into_buffer, &buffer);
    send_capability("\r\n", 1, put_into_buffer, &buffer);
    return buffer.length;
}

std::size_t padded_capability(const char* cap, char* out, std::size_t size) {
    return send_all({cap}, out, size);
}

std::size_t signal_reset_sequence(const TerminalCaps& caps, int rows, char* out, std::size_t size) {
    std::size_t look = signal_reset_look(caps, out, size);
    std::size_t done = look < size ? look : size;
    return look + signal_reset_move(caps, rows, out + done, size - done);
}

}  // namespace tarnel::video
