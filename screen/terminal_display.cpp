// ncursesw draws the grid on the terminal: it knows the terminal's strings, keeps what the
// terminal shows and sends only what changed. Glyphs are the code page 437 ones (ncurses'
// line-drawing set or ASCII where the locale is not UTF-8), colours the 16 DOS colours.
#include "terminal_display.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "cp437.h"
#include "terminal_exit.h"

namespace video {
namespace {

constexpr std::uint16_t kTerminalOwnShape = 0x0E0F;  // the start shape: left as the terminal has it

volatile std::sig_atomic_t g_resized = 0;
void on_resize(int) { g_resized = 1; }

// DOS orders the colour bits blue, green, red; ANSI red, green, blue.
short ansi_color(int dos) {
    return static_cast<short>(((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8));
}

bool shape_hidden(std::uint16_t shape) { return (shape >> 8) & 0x60; }

// A block when it starts on the top scan line or covers half the cell, an underline otherwise.
bool shape_block(std::uint16_t shape) {
    int first = (shape >> 8) & 0x1F;
    int last = shape & 0x1F;
    return first == 0 || last - first + 1 >= 8;
}

// Where the locale cannot show the glyph: ncurses' line-drawing set or an ASCII look-alike.
chtype fallback_glyph(std::uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return ch;
    switch (ch) {
        case 0xB3: case 0xBA: return ACS_VLINE;
        case 0xC4: case 0xCD: return ACS_HLINE;
        case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ACS_ULCORNER;
        case 0xBF: case 0xBB: case 0xB8: case 0xB7: return ACS_URCORNER;
        case 0xC0: case 0xC8: case 0xD4: case 0xD3: return ACS_LLCORNER;
        case 0xD9: case 0xBC: case 0xBE: case 0xBD: return ACS_LRCORNER;
        case 0xC3: case 0xCC: case 0xC6: case 0xC7: return ACS_LTEE;
        case 0xB4: case 0xB9: case 0xB5: case 0xB6: return ACS_RTEE;
        case 0xC2: case 0xCB: case 0xD1: case 0xD2: return ACS_TTEE;
        case 0xC1: case 0xCA: case 0xCF: case 0xD0: return ACS_BTEE;
        case 0xC5: case 0xCE: case 0xD7: case 0xD8: return ACS_PLUS;
        case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
        case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return ACS_BLOCK;
        case 0xFE: return ACS_BLOCK;
        case 0x07: case 0xF9: case 0xFA: return ACS_BULLET;
        case 0x18: case 0x1E: return ACS_UARROW;
        case 0x19: case 0x1F: return ACS_DARROW;
        case 0x1A: case 0x10: return ACS_RARROW;
        case 0x1B: case 0x11: return ACS_LARROW;
        case 0xF8: return ACS_DEGREE;
        case 0xF1: return ACS_PLMINUS;
        case 0xF3: return ACS_LEQUAL;
        case 0xF2: return ACS_GEQUAL;
        case 0xE3: return ACS_PI;
        case 0x9C: return ACS_STERLING;
        case 0x00: case 0xFF: return ' ';
        default: return '?';
    }
}

const char* capability(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void write_all(const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

class TerminalDisplay final : public Display {
public:
    bool start();
    void show(const Grid& grid) override;
    void stop(bool from_signal);

private:
    void put_cell(int row, int col, Cell cell);
    void colour(std::uint8_t attr, attr_t& attrs, short& pair);
    void show_cursor(const Grid& grid);
    void append_reset(const char* text);
    void leave_alternate_screen();
    static void keep_input_modes(const struct termios& input_modes);

    SCREEN* screen_ = nullptr;
    bool active_ = false;
    bool utf8_ = false;
    bool colour_ = false;
    bool sixteen_ = false;
    short pairs_[256] = {};
    int next_pair_ = 1;
    Grid shown_ = {};
    bool shown_valid_ = false;
    std::uint16_t shape_sent_ = kTerminalOwnShape;
    bool hidden_ = false;
    const char* set_shape_ = nullptr;
    const char* reset_shape_ = nullptr;
    // Written from a signal handler, where nothing may be computed.
    char reset_[192] = {};
    std::size_t reset_length_ = 0;
};

TerminalDisplay g_display;
bool g_started = false;

bool TerminalDisplay::start() {
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    terminal_exit::remember_modes();

    // Installed first, so that ncurses keeps its own handler out: we repaint at flush points.
    struct sigaction action = {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);

    struct termios input_modes = {};
    bool have_modes = tcgetattr(STDOUT_FILENO, &input_modes) == 0;
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) return false;
    set_term(screen_);
    if (have_modes) keep_input_modes(input_modes);
    leave_alternate_screen();
    typeahead(-1);  // the key reader owns standard input; never cut a paint short for it
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    colour_ = has_colors();
    if (colour_) {
        start_color();
        sixteen_ = COLORS >= 16;
    }
    attr_t attrs = 0;
    short pair = 0;
    colour(0x07, attrs, pair);
    wbkgdset(stdscr, ' ' | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    werase(stdscr);

    set_shape_ = capability("Ss");
    reset_shape_ = capability("Se");
    append_reset(capability("sgr0"));
    append_reset(reset_shape_);
    append_reset(capability("cnorm"));
    const char* cup = capability("cup");
    if (cup) append_reset(tiparm(cup, std::min(LINES, kRows) - 1, 0));
    append_reset("\r\n");
    active_ = true;
    return true;
}

// newterm sets modes of its own; the key reader's (raw, Ctrl+C a key) must stay. Only the
// output modes are ncurses' business: it turns off ONLCR to move the cursor down with LF.
void TerminalDisplay::keep_input_modes(const struct termios& input_modes) {
    struct termios modes = {};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) return;
    modes.c_iflag = input_modes.c_iflag;
    modes.c_lflag = input_modes.c_lflag;
    std::memcpy(modes.c_cc, input_modes.c_cc, sizeof modes.c_cc);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// Stay on the normal screen, so that the last screen remains after the program ends. newterm
// has already queued the switch to the alternate screen: let it out with the start-up strings,
// switch back at once, and empty both strings so that nothing switches again, endwin included.
void TerminalDisplay::leave_alternate_screen() {
    const char* leave = capability("rmcup");
    if (leave == nullptr || capability("smcup") == nullptr) return;
    char saved[64];
    std::size_t n = std::min(std::strlen(leave), sizeof saved);
    std::memcpy(saved, leave, n);
    // tigetstr and the enter_ca_mode macro may read two copies of the entry.
    for (char* text : {tigetstr("smcup"), tigetstr("rmcup"), enter_ca_mode, exit_ca_mode})
        if (text != nullptr && text != reinterpret_cast<char*>(-1)) text[0] = '\0';
    doupdate();
    write_all(saved, n);
    clearok(curscr, TRUE);
}

void TerminalDisplay::append_reset(const char* text) {
    if (text == nullptr) return;
    std::size_t n = std::strlen(text);
    if (reset_length_ + n > sizeof reset_) return;
    std::memcpy(reset_ + reset_length_, text, n);
    reset_length_ += n;
}

void TerminalDisplay::colour(std::uint8_t attr, attr_t& attrs, short& pair) {
    int fg = attr & 15;
    int bg = attr >> 4;
    attrs = A_NORMAL;
    pair = 0;
    if (!colour_) {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
        return;
    }
    short cf, cb;
    if (sixteen_) {
        cf = ansi_color(fg);
        cb = ansi_color(bg);
    } else {
        // Eight colours: a bright foreground becomes bold, a bright background its dark twin.
        cf = ansi_color(fg & 7);
        cb = ansi_color(bg & 7);
        if (fg & 8) attrs |= A_BOLD;
    }
    short& slot = pairs_[cf * 16 + cb];
    if (slot == 0 && next_pair_ < COLOR_PAIRS) {
        init_pair(static_cast<short>(next_pair_), cf, cb);
        slot = static_cast<short>(next_pair_++);
    }
    pair = slot;
}

void TerminalDisplay::put_cell(int row, int col, Cell cell) {
    attr_t attrs;
    short pair;
    colour(cell.attr, attrs, pair);
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437::to_unicode(cell.ch)), 0};
        cchar_t cc;
        setcchar(&cc, text, attrs, pair, nullptr);
        mvwadd_wch(stdscr, row, col, &cc);
    } else {
        mvwaddch(stdscr, row, col, fallback_glyph(cell.ch) | attrs | COLOR_PAIR(pair));
    }
}

void TerminalDisplay::show_cursor(const Grid& grid) {
    std::uint16_t shape = grid.cursor_shape;
    if (shape_hidden(shape)) {
        if (!hidden_) curs_set(0);
        hidden_ = true;
        return;
    }
    if (hidden_) curs_set(1);
    hidden_ = false;
    if (shape == shape_sent_ || shape_block(shape) == shape_block(shape_sent_)) return;
    shape_sent_ = shape;
    if (set_shape_) {
        const char* text = tiparm(set_shape_, shape_block(shape) ? 1 : 3);  // blinking, as the PC's
        if (text) write_all(text, std::strlen(text));
    } else {
        curs_set(shape_block(shape) ? 2 : 1);
    }
}

void TerminalDisplay::show(const Grid& grid) {
    if (!active_) return;
    bool resized = g_resized;
    if (resized) {
        g_resized = 0;
        struct winsize size = {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resize_term(size.ws_row, size.ws_col);
        clearok(curscr, TRUE);
        shown_valid_ = false;
    }
    if (shown_valid_ && std::memcmp(&grid, &shown_, sizeof grid) == 0) return;
    int rows = std::min(LINES, kRows);
    int cols = std::min(COLS, kCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!shown_valid_ || !(grid.cells[r][c] == shown_.cells[r][c]))
                put_cell(r, c, grid.cells[r][c]);
    show_cursor(grid);
    wmove(stdscr, std::min(grid.cursor_row, rows - 1), std::min(grid.cursor_col, cols - 1));
    wrefresh(stdscr);
    shown_ = grid;
    shown_valid_ = true;
}

void TerminalDisplay::stop(bool from_signal) {
    if (!active_) return;
    active_ = false;
    if (from_signal) {
        write_all(reset_, reset_length_);
        return;
    }
    curs_set(1);
    if (shape_sent_ != kTerminalOwnShape && reset_shape_) write_all(reset_shape_, std::strlen(reset_shape_));
    endwin();
    // endwin leaves the cursor on the bottom line: put it back below the last screen's text,
    // where the program left it, and clear what lies after it.
    int row = std::min(shown_.cursor_row, std::min(LINES, kRows) - 1);
    int col = std::min(shown_.cursor_col, std::min(COLS, kCols) - 1);
    fflush(stdout);
    const char* cup = capability("cup");
    const char* clear_below = capability("ed");
    if (cup) {
        const char* move = tiparm(cup, row, col);
        write_all(move, std::strlen(move));
    }
    if (clear_below) write_all(clear_below, std::strlen(clear_below));
}

}  // namespace

Display* start_terminal_display() {
    g_started = true;
    return g_display.start() ? &g_display : nullptr;
}

Display* terminal_display() { return g_started ? &g_display : nullptr; }

void stop_terminal_display(bool from_signal) {
    if (g_started) g_display.stop(from_signal);
}

}  // namespace video
