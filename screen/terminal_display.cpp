// The grid shown on the terminal. The terminal's strings come from terminfo; the drawing is a
// diff against what the terminal already shows: only changed cells are sent, the cursor is moved
// only where the next changed cell is not already under it, and a colour is sent only when it
// changes. Runs of blanks become one erase, runs of one glyph one repeat where the terminal has
// them. Glyphs are the code page 437 ones (the line-drawing set or ASCII where the locale is not
// UTF-8), colours the 16 DOS colours. The kit draws on the normal screen, never the alternate
// one, so the last screen stays in the terminal after the program.
#include "terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cp437.h"
#include "terminal_exit.h"
#include "write_all.h"

namespace video {
namespace {

constexpr int kUnknown = -1;

volatile std::sig_atomic_t g_resized = 0;
void on_resize(int) {
    g_resized = 1;
}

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

const char* capability(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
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

class TerminalDisplay final : public Display {
  public:
    bool start();
    void show(const Grid& grid) override;
    void stop(bool from_signal);

  private:
    void emit(const char* text) {
        if (text)
            for (; *text; ++text) put(*text);
    }
    // Output is gathered and written at the end of a paint (or when the buffer is full).
    void put(char c) {
        if (out_length_ == sizeof out_) flush_out();
        out_[out_length_++] = c;
    }
    void emit_parm(const char* cap, int a) {
        if (cap) emit(tiparm(cap, a));
    }
    void emit_parm(const char* cap, int a, int b) {
        if (cap) emit(tiparm(cap, a, b));
    }
    // terminfo's rep(ch, n) prints the character, then repeats it n - 1 times; our glyph may be
    // several bytes, so it goes first and only the repeat is taken. Null when there is none.
    const char* repeat_string(int times) {
        const char* text = rep_ ? tiparm(rep_, 'x', times) : nullptr;
        return text && text[0] == 'x' && text[1] ? text + 1 : nullptr;
    }
    bool shows(int row, int col, const Cell& cell) const {
        return shown_[row][col].ch == cell.ch && shown_[row][col].attr == cell.attr;
    }
    // The part of the grid the terminal has room for.
    int rows() const { return std::min(rows_, kRows); }
    int cols() const { return std::min(cols_, kCols); }
    void move_to(int row, int col, const Grid& grid);
    void set_attr(int attr);
    void put_glyph(std::uint8_t ch);
    void paint_row(const Grid& grid, int row);
    void show_cursor(const Grid& grid);
    void flush_out();
    void clear_all();

    bool active_ = false;
    bool utf8_ = false;
    int colors_ = 0;
    bool back_color_erase_ = false;
    bool ansi_sgr_ = false;  // setaf and setab are the plain ECMA-48 forms, which combine
    bool eat_newline_glitch_ = false;
    int rows_ = kRows;  // the terminal's size
    int cols_ = kCols;

    const char* cup_ = nullptr;
    const char* cuf_ = nullptr;
    const char* sgr0_ = nullptr;
    const char* setaf_ = nullptr;
    const char* setab_ = nullptr;
    const char* bold_ = nullptr;
    const char* rev_ = nullptr;
    const char* clear_ = nullptr;
    const char* ech_ = nullptr;
    const char* rep_ = nullptr;
    const char* civis_ = nullptr;
    const char* cnorm_ = nullptr;
    const char* cvvis_ = nullptr;
    const char* set_shape_ = nullptr;
    const char* reset_shape_ = nullptr;
    const char* ed_ = nullptr;
    const char* smacs_ = nullptr;
    const char* rmacs_ = nullptr;
    char acs_map_[128] = {};

    // What the terminal shows: its cells (attr kUnknown: not known), cursor and rendition.
    struct Shown {
        std::uint8_t ch;
        int attr;
    };
    Shown shown_[kRows][kCols] = {};
    int row_ = kUnknown;
    int col_ = kUnknown;
    int attr_ = kUnknown;
    bool acs_on_ = false;
    bool hidden_ = false;
    bool shape_known_ = false;  // the terminal's own shape until the first visible cursor
    bool block_sent_ = false;
    Grid last_ = {};
    bool last_valid_ = false;

    char out_[8192];
    std::size_t out_length_ = 0;
    // Written from a signal handler, where nothing may be computed.
    char reset_[160] = {};
    std::size_t reset_length_ = 0;
};

TerminalDisplay g_display;
bool g_started = false;

bool TerminalDisplay::start() {
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    int error = 0;
    // The key reader may have read the terminal's entry already.
    if (cur_term == nullptr && setupterm(nullptr, STDOUT_FILENO, &error) != 0) return false;
    cup_ = capability("cup");
    if (cup_ == nullptr)
        return false;  // a terminal that cannot place the cursor cannot show a screen
    terminal_exit::remember_modes();
    cuf_ = capability("cuf");
    sgr0_ = capability("sgr0");
    setaf_ = capability("setaf");
    setab_ = capability("setab");
    bold_ = capability("bold");
    rev_ = capability("rev");
    clear_ = capability("clear");
    ech_ = capability("ech");
    rep_ = capability("rep");
    civis_ = capability("civis");
    cnorm_ = capability("cnorm");
    cvvis_ = capability("cvvis");
    set_shape_ = capability("Ss");
    reset_shape_ = capability("Se");
    ed_ = capability("ed");
    smacs_ = capability("smacs");
    rmacs_ = capability("rmacs");
    if (const char* acsc = capability("acsc"))
        for (; acsc[0] && acsc[1]; acsc += 2)
            if (static_cast<unsigned char>(acsc[0]) < 128)
                acs_map_[static_cast<int>(acsc[0])] = acsc[1];
    colors_ = setaf_ && setab_ ? tigetnum("colors") : 0;
    back_color_erase_ = tigetflag("bce") > 0;
    auto gives = [](const char* cap, int colour, const char* expected) {
        const char* text = tiparm(cap, colour);
        return text != nullptr && std::strcmp(text, expected) == 0;
    };
    ansi_sgr_ = colors_ >= 16 && gives(setaf_, 1, "\x1b[31m") && gives(setaf_, 9, "\x1b[91m") &&
                gives(setab_, 1, "\x1b[41m") && gives(setab_, 9, "\x1b[101m");
    eat_newline_glitch_ = tigetflag("xenl") > 0;

    // Repainted at the next flush point after a resize.
    struct sigaction action = {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
    g_resized = 1;

    auto append_reset = [this](const char* text) {
        if (text == nullptr) return;
        std::size_t n = std::strlen(text);
        if (reset_length_ + n > sizeof reset_) return;
        std::memcpy(reset_ + reset_length_, text, n);
        reset_length_ += n;
    };
    append_reset(sgr0_);
    append_reset(reset_shape_);
    append_reset(cnorm_);
    append_reset(tiparm(cup_, rows() - 1, 0));
    append_reset("\r\n");
    active_ = true;
    return true;
}

// The terminal's size, then a clear screen in the start colours: what it shows is known again.
void TerminalDisplay::clear_all() {
    struct winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    }
    attr_ = kUnknown;
    set_attr(0x07);
    emit(clear_);
    // Without back-colour erase the cleared cells have the terminal's own colours: not known.
    int blank = clear_ && back_color_erase_ ? 0x07 : kUnknown;
    for (auto& row : shown_)
        for (Shown& cell : row) cell = {' ', blank};
    row_ = clear_ ? 0 : kUnknown;
    col_ = clear_ ? 0 : kUnknown;
}

void TerminalDisplay::set_attr(int attr) {
    if (attr == attr_) return;
    int fg = attr & 15;
    int bg = attr >> 4;
    if (colors_ >= 16) {
        if (attr_ == kUnknown) {
            emit(sgr0_);
            emit_parm(setaf_, ansi_color(fg));
            emit_parm(setab_, ansi_color(bg));
        } else if ((attr_ & 15) != fg && (attr_ >> 4) != bg && ansi_sgr_) {
            // Both at once, as one ECMA-48 rendition: ESC [ 93 ; 41 m.
            char both[24];
            int f = ansi_color(fg), b = ansi_color(bg);
            std::snprintf(both, sizeof both, "\x1b[%d;%dm", f < 8 ? 30 + f : 82 + f,
                          b < 8 ? 40 + b : 92 + b);
            emit(both);
        } else {
            if ((attr_ & 15) != fg) emit_parm(setaf_, ansi_color(fg));
            if ((attr_ >> 4) != bg) emit_parm(setab_, ansi_color(bg));
        }
    } else if (colors_ >= 8) {
        // Eight colours: a bright foreground becomes bold, a bright background its dark twin.
        bool bold_changes = attr_ == kUnknown || ((attr_ ^ attr) & 8);
        if (bold_changes) {
            emit(sgr0_);
            if (fg & 8) emit(bold_);
        }
        if (bold_changes || (attr_ & 7) != (fg & 7)) emit_parm(setaf_, ansi_color(fg & 7));
        if (bold_changes || ((attr_ >> 4) & 7) != (bg & 7)) emit_parm(setab_, ansi_color(bg & 7));
    } else {
        emit(sgr0_);
        if (bg != 0) emit(rev_);
        if (fg & 8) emit(bold_);
    }
    attr_ = attr;
}

void TerminalDisplay::put_glyph(std::uint8_t ch) {
    if (utf8_) {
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
    char acs = f.acs && smacs_ && rmacs_ ? acs_map_[static_cast<int>(f.acs)] : 0;
    if (acs != 0) {
        if (!acs_on_) emit(smacs_);
        acs_on_ = true;
        put(acs);
        return;
    }
    if (acs_on_) emit(rmacs_);
    acs_on_ = false;
    put(f.ascii);
}

// The cheapest way there: a few cells rewritten, a move to the right, or an absolute move.
void TerminalDisplay::move_to(int row, int col, const Grid& grid) {
    if (row_ == row && col_ == col) return;
    if (row_ == row && col_ != kUnknown && col > col_) {
        int gap = col - col_;
        bool same = gap <= 4;
        for (int c = col_; same && c < col; ++c) {
            same = shows(row, c, grid.cells[row][c]) && grid.cells[row][c].attr == attr_;
        }
        if (same) {
            for (int c = col_; c < col; ++c) put_glyph(grid.cells[row][c].ch);
        } else if (cuf_) {
            emit_parm(cuf_, gap);
        } else {
            emit_parm(cup_, row, col);
        }
    } else {
        emit_parm(cup_, row, col);
    }
    row_ = row;
    col_ = col;
}

void TerminalDisplay::paint_row(const Grid& grid, int row) {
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
        if (last_cell && !eat_newline_glitch_ && --run == 0) break;  // writing it would scroll
        move_to(row, col, grid);
        set_attr(want.attr);
        if (want.ch == ' ' && run >= 6 && ech_ && back_color_erase_) {
            emit_parm(ech_, run);
            col_ = col;  // erasing does not move the cursor
        } else if (const char* repeat = run >= 6 ? repeat_string(run) : nullptr) {
            put_glyph(want.ch);
            emit(repeat);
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

void TerminalDisplay::show_cursor(const Grid& grid) {
    std::uint16_t shape = grid.cursor_shape;
    if (shape_hidden(shape)) {
        if (!hidden_) emit(civis_);
        hidden_ = true;
        return;
    }
    if (hidden_) emit(cnorm_);
    hidden_ = false;
    if (!shape_known_ || shape_block(shape) != block_sent_) {
        shape_known_ = true;
        block_sent_ = shape_block(shape);
        if (set_shape_) {
            emit_parm(set_shape_, shape_block(shape) ? 1 : 3);  // blinking, as the PC's
        } else {
            emit(shape_block(shape) ? cvvis_ : cnorm_);
        }
    }
    move_to(std::min(grid.cursor_row, rows() - 1), std::min(grid.cursor_col, cols() - 1), grid);
}

void TerminalDisplay::flush_out() {
    write_all(STDOUT_FILENO, out_, out_length_);
    out_length_ = 0;
}

void TerminalDisplay::show(const Grid& grid) {
    if (!active_) return;
    if (g_resized) {
        g_resized = 0;
        clear_all();
        last_valid_ = false;
    }
    if (last_valid_ && grid == last_) return;
    for (int row = 0; row < rows(); ++row) paint_row(grid, row);
    if (acs_on_) emit(rmacs_);
    acs_on_ = false;
    show_cursor(grid);
    flush_out();
    last_ = grid;
    last_valid_ = true;
}

void TerminalDisplay::stop(bool from_signal) {
    if (!active_) return;
    active_ = false;
    if (from_signal) {
        write_all(STDOUT_FILENO, reset_, reset_length_);
        return;
    }
    // The cursor where the program left it, below the last screen's text; the rest cleared in
    // the terminal's own colours for the shell.
    emit(sgr0_);
    if (shape_known_) emit(reset_shape_);
    emit(cnorm_);
    emit_parm(cup_, std::min(last_.cursor_row, rows() - 1), std::min(last_.cursor_col, cols() - 1));
    emit(ed_);
    flush_out();
}

}  // namespace

Display* start_terminal_display() {
    g_started = true;
    return g_display.start() ? &g_display : nullptr;
}

Display* terminal_display() {
    return g_started ? &g_display : nullptr;
}

void stop_terminal_display(bool from_signal) {
    if (g_started) g_display.stop(from_signal);
}

}  // namespace video
