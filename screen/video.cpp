// The in-memory screen and its writers. Nothing here knows of terminals: the grid is shown
// through a Display at flush points.
#include "video.h"

#include <cstring>

#include "lifecycle.h"
#include "video_inspect.h"

std::uint8_t v_color = 0x07;
std::uint8_t v_cntrlm = 1;

namespace tarnel::video {
namespace {

constexpr std::uint16_t kStartShape = 0x0E0F;

Grid start_grid() {
    Grid g{};
    for (auto& row : g.cells)
        for (Cell& cell : row) cell = {' ', 0x07};
    g.cursor_shape = kStartShape;
    g.own_shape = true;
    return g;
}

Grid g_grid = start_grid();
bool g_headless = false;
bool g_display_chosen = false;
Display* g_display = nullptr;
bool g_exit_registered = false;

void at_exit(bool from_signal) {
    if (!from_signal) flush();
    if (g_display != nullptr) g_display->stop(from_signal);
}

void fill_blank(std::uint8_t attr) {
    for (auto& row : g_grid.cells)
        for (Cell& cell : row) cell = {' ', attr};
}

// The first write or flush arranges for the screen to be shown once more at exit.
void touch() {
    if (g_exit_registered) return;
    g_exit_registered = true;
    static const hooks::Flush kFlush = {flush};
    lifecycle::screen_written(&kFlush, at_exit);
}

bool on_screen(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}

void scroll_up() {
    std::memmove(&g_grid.cells[0], &g_grid.cells[1], sizeof(g_grid.cells[0]) * (kRows - 1));
    for (Cell& cell : g_grid.cells[kRows - 1]) cell = {' ', v_color};
}

void new_line() {
    if (++g_grid.cursor_row == kRows) {
        scroll_up();
        g_grid.cursor_row = kRows - 1;
    }
}

// One byte at the cursor, as a teletype would.
void put(std::uint8_t ch) {
    int& row = g_grid.cursor_row;
    int& col = g_grid.cursor_col;
    if (v_cntrlm) {
        switch (ch) {
            case '\n':
                col = 0;
                new_line();
                return;
            case '\r': col = 0; return;
            case '\b':
                if (col > 0) {
                    --col;
                } else if (row > 0) {
                    --row;
                    col = kCols - 1;
                }
                g_grid.cells[row][col].ch = ' ';
                return;
            case '\a': return;
            default: break;
        }
    }
    g_grid.cells[row][col] = {ch, v_color};
    if (++col == kCols) {
        col = 0;
        new_line();
    }
}

// Places the cursor for a text write at (row, col); returns how many leading characters fall
// left of the screen, or -1 when the write lies off the screen.
int start_text(int row, int col) {
    if (row < 0 || row >= kRows || col >= kCols) return -1;
    g_grid.cursor_row = row;
    g_grid.cursor_col = col < 0 ? 0 : col;
    return col < 0 ? -col : 0;
}

// The layout of a saved area: this header, then the cells row by row. The cursor row's top bit
// keeps whether the cursor had the terminal's own shape (rows are below 128).
constexpr std::uint8_t kOwnShapeBit = 0x80;
struct SavedHeader {
    std::int16_t row, col, rows, cols;
    std::uint8_t cursor_row, cursor_col;
    std::uint16_t shape;
    char magic[4];
};
static_assert(sizeof(SavedHeader) == 16);
constexpr char kMagic[4] = {'S', 'A', 'V', 'E'};

}  // namespace

const Grid& grid() {
    return g_grid;
}

void reset() {
    v_color = 0x07;
    v_cntrlm = 1;
    g_grid = start_grid();
}

void set_display(Display* display) {
    g_display_chosen = true;
    g_display = display;
}

void use_headless() {
    g_headless = true;
    set_display(nullptr);
}

Display* display_in_use() {
    return g_display;
}

// The display is chosen once, at the first flush or when the program asks.
Display* chosen_display() {
    touch();
    if (!g_display_chosen) {
        g_display_chosen = true;
        if (!g_headless) g_display = default_display();
    }
    return g_display;
}

void flush() {
    if (Display* display = chosen_display()) display->show(g_grid);
}

}  // namespace tarnel::video

using namespace video;

void d_strat(int row, int col, const char* text) {
    touch();
    int skip = start_text(row, col);
    if (skip < 0 || text == nullptr) return;
    for (; *text; ++text) {
        if (skip > 0) {
            --skip;
            continue;
        }
        put(static_cast<std::uint8_t>(*text));
    }
}

void d_chat(int row, int col, int ch) {
    touch();
    if (start_text(row, col) != 0) return;
    put(static_cast<std::uint8_t>(ch));
}

void d_str(const char* text) {
    touch();
    if (text == nullptr) return;
    for (; *text; ++text) put(static_cast<std::uint8_t>(*text));
}

void d_ch(int ch) {
    touch();
    put(static_cast<std::uint8_t>(ch));
}

void d_nchat(int row, int col, int ch, int attr, int count, int direction) {
    touch();
    Cell cell = {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
    for (int i = 0; i < count; ++i) {
        int r = direction == 1 ? row : row + i;
        int c = direction == 1 ? col + i : col;
        if (r >= kRows || c >= kCols) break;
        if (on_screen(r, c)) g_grid.cells[r][c] = cell;
    }
}

void d_atrbat(int row, int col, int attr, int count) {
    touch();
    for (int i = 0; i < count && col + i < kCols; ++i)
        if (on_screen(row, col + i))
            g_grid.cells[row][col + i].attr = static_cast<std::uint8_t>(attr);
}

void loc(int row, int col) {
    touch();
    if (!on_screen(row, col)) return;
    g_grid.cursor_row = row;
    g_grid.cursor_col = col;
}

void cls() {
    touch();
    fill_blank(v_color);
    g_grid.cursor_row = 0;
    g_grid.cursor_col = 0;
}

std::uint16_t getcursiz() {
    return g_grid.cursor_shape;
}

void setcursiz(std::uint16_t shape) {
    touch();
    g_grid.cursor_shape = shape;
    g_grid.own_shape = false;
}

void fpu_scrnd(int row, int col, int rows, int cols, void* buffer) {
    touch();
    if (buffer == nullptr) return;
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    SavedHeader header = {};
    header.row = static_cast<std::int16_t>(row);
    header.col = static_cast<std::int16_t>(col);
    header.rows = static_cast<std::int16_t>(rows);
    header.cols = static_cast<std::int16_t>(cols);
    header.cursor_row =
        static_cast<std::uint8_t>(g_grid.cursor_row | (g_grid.own_shape ? kOwnShapeBit : 0));
    header.cursor_col = static_cast<std::uint8_t>(g_grid.cursor_col);
    header.shape = g_grid.cursor_shape;
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    auto* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) {
            Cell cell = on_screen(r, c) ? g_grid.cells[r][c] : Cell{0, 0};
            *out++ = cell.ch;
            *out++ = cell.attr;
        }
    }
}

void fpo_scrnd(const void* buffer) {
    touch();
    if (buffer == nullptr) return;
    SavedHeader header;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::memcpy(&header, in, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return;
    in += sizeof header;
    for (int r = header.row; r < header.row + header.rows; ++r) {
        for (int c = header.col; c < header.col + header.cols; ++c) {
            if (on_screen(r, c)) g_grid.cells[r][c] = {in[0], in[1]};
            in += 2;
        }
    }
    g_grid.cursor_row = header.cursor_row & ~kOwnShapeBit;
    g_grid.cursor_col = header.cursor_col;
    g_grid.cursor_shape = header.shape;
    g_grid.own_shape = (header.cursor_row & kOwnShapeBit) != 0;
}
