// The in-memory screen and its writers. Nothing here knows of terminals: the grid is shown
// through a Display at flush points.
#include "video.h"

#include <algorithm>
#include <cstring>

#include "lifecycle.h"
#include "saved_areas.h"
#include "unicode_text.h"
#include "video_inspect.h"

std::uint8_t v_color = 0x07;
std::uint8_t v_cntrlm = 1;

namespace tarnel::video {
namespace {

constexpr std::uint16_t kStartShape = 0x0E0F;

void start_grid(Grid& g) {
    g.resize(kRows, kCols, Cell{' ', 0x07});
    std::fill(g.cells.data(), g.cells.data() + g.rows() * g.cols(), Cell{' ', 0x07});
    g.cursor_row = g.cursor_col = 0;
    g.cursor_shape = kStartShape;
    g.own_shape = true;
}

Grid g_grid;
const bool g_grid_started = (start_grid(g_grid), true);
bool g_headless = false;
bool g_display_chosen = false;
Display* g_display = nullptr;
bool g_exit_registered = false;

void at_exit(bool from_signal) {
    if (!from_signal) flush();
    if (g_display != nullptr) g_display->stop(from_signal);
}

void fill_blank(std::uint8_t attr) {
    std::fill(g_grid.cells.data(), g_grid.cells.data() + g_grid.rows() * g_grid.cols(),
              Cell{' ', attr});
}

// The first write or flush arranges for the screen to be shown once more at exit.
void note_use() {
    if (g_exit_registered) return;
    g_exit_registered = true;
    static const hooks::Flush kFlush = {flush};
    lifecycle::screen_written(&kFlush, at_exit);
}

// Moves on at every call that may change the grid (see changes()).
std::uint64_t g_changes = 0;

// Each writer's first step.
void touch() {
    ++g_changes;
    note_use();
}

bool on_screen(int row, int col) {
    return g_grid.contains(row, col);
}

void scroll_up() {
    int rows = g_grid.rows(), cols = g_grid.cols();
    Cell* cells = g_grid.cells.data();
    std::copy(cells + cols, cells + rows * cols, cells);
    std::fill(cells + (rows - 1) * cols, cells + rows * cols, Cell{' ', v_color});
}

void new_line() {
    if (++g_grid.cursor_row == g_grid.rows()) {
        scroll_up();
        g_grid.cursor_row = g_grid.rows() - 1;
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
                    col = g_grid.cols() - 1;
                }
                // The cell becomes a blank of its attribute, whatever it held.
                g_grid.cells[row][col] = {' ', g_grid.cells[row][col].attr};
                return;
            case '\a': return;
            default: break;
        }
    }
    g_grid.cells[row][col] = {ch, v_color};
    if (++col == g_grid.cols()) {
        col = 0;
        new_line();
    }
}

// Places the cursor for a text write at (row, col); returns how many leading characters fall
// left of the screen, or -1 when the write lies off the screen.
int start_text(int row, int col) {
    if (row < 0 || row >= g_grid.rows() || col >= g_grid.cols()) return -1;
    g_grid.cursor_row = row;
    g_grid.cursor_col = col < 0 ? 0 : col;
    return col < 0 ? -col : 0;
}

// The layout of a saved area: this header, then the cells row by row, a byte and an attribute
// each. The tag says whether the area's whole cells are kept as well (saved_areas.h): it has the
// high bit set then, and is kPlainTag when every cell is the code page byte it shows.
// The cursor row's top bit keeps whether the cursor had the terminal's own shape (rows are
// below 0x8000).
constexpr std::uint16_t kOwnShapeBit = 0x8000;
struct SavedHeader {
    std::int16_t row, col, rows, cols;
    std::uint16_t cursor_row, cursor_col;
    std::uint16_t shape;
    std::uint16_t tag;
};
static_assert(sizeof(SavedHeader) == 16);
constexpr std::uint16_t kPlainTag = 0x5341;

}  // namespace

const Grid& grid() {
    return g_grid;
}

Grid& grid_for_writing() {
    touch();
    return g_grid;
}

std::uint64_t changes() {
    return g_changes;
}

void reset() {
    ++g_changes;
    v_color = 0x07;
    v_cntrlm = 1;
    start_grid(g_grid);
}

bool resize_screen(int rows, int cols) {
    ++g_changes;
    return g_grid.resize(rows, cols, Cell{' ', 0x07});
}

void forget_saved_area(const void* buffer) {
    saved_areas::forget(buffer);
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
    note_use();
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

// Public, in <tarnel/video.h>.
int video::screen_rows() {
    return tarnel::video::g_grid.rows();
}

int video::screen_cols() {
    return tarnel::video::g_grid.cols();
}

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
    if (direction == 1) {
        // Along a row: the part of it on the screen, in one fill.
        if (row < 0 || row >= g_grid.rows() || count <= 0) return;
        int from = std::max(col, 0);
        int to = static_cast<int>(
            std::min<long long>(static_cast<long long>(col) + count, g_grid.cols()));
        if (from < to) std::fill(g_grid.cells[row] + from, g_grid.cells[row] + to, cell);
        return;
    }
    for (int i = 0; i < count; ++i) {
        int r = direction == 1 ? row : row + i;
        int c = direction == 1 ? col + i : col;
        if (r >= g_grid.rows() || c >= g_grid.cols()) break;
        if (on_screen(r, c)) g_grid.cells[r][c] = cell;
    }
}

void d_atrbat(int row, int col, int attr, int count) {
    touch();
    for (int i = 0; i < count && col + i < g_grid.cols(); ++i)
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
    note_use();
    if (buffer == nullptr) return;
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    SavedHeader header = {};
    header.row = static_cast<std::int16_t>(row);
    header.col = static_cast<std::int16_t>(col);
    header.rows = static_cast<std::int16_t>(rows);
    header.cols = static_cast<std::int16_t>(cols);
    header.cursor_row =
        static_cast<std::uint16_t>(g_grid.cursor_row | (g_grid.own_shape ? kOwnShapeBit : 0));
    header.cursor_col = static_cast<std::uint16_t>(g_grid.cursor_col);
    header.shape = g_grid.cursor_shape;
    header.tag = kPlainTag;
    auto* out = static_cast<unsigned char*>(buffer) + sizeof header;
    bool unicode = false;
    for (int r = row; r < row + rows; ++r, out += 2 * cols) {
        // A row off the screen saves blanks of {0, 0}, and so do the cells beside it.
        std::memset(out, 0, 2 * static_cast<std::size_t>(cols));
        if (r < 0 || r >= g_grid.rows()) continue;
        const Cell* line = g_grid.cells[r];
        // The area's cells [first, last) of the row are on the screen.
        const auto first =
            static_cast<int>(std::clamp<long long>(-static_cast<long long>(col), 0, cols));
        const auto last = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(g_grid.cols()) - col, first, cols));
        for (int i = first; i < last; ++i) {
            const Cell& cell = line[col + i];
            const bool plain = cell.form == CellForm::kCp437;
            unicode = unicode || !plain;
            out[2 * i] = plain ? static_cast<unsigned char>(cell.ch) : code_page_byte(cell);
            out[2 * i + 1] = cell.attr;
        }
    }
    if (unicode) {
        // The whole cells beside the bytes, as wide as the area is.
        Grid whole;
        if (whole.resize(rows, cols, Cell{0, 0})) {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    if (on_screen(row + r, col + c))
                        whole.cells[r][c] = g_grid.cells[row + r][col + c];
            if (std::uint16_t tag = saved_areas::keep(buffer, whole.cells.data(), rows, cols))
                header.tag = tag;
        }
    } else {
        saved_areas::forget(buffer);
    }
    std::memcpy(buffer, &header, sizeof header);
}

void fpo_scrnd(const void* buffer) {
    touch();
    if (buffer == nullptr) return;
    SavedHeader header;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::memcpy(&header, in, sizeof header);
    if (header.tag != kPlainTag && !(header.tag & 0x8000)) return;
    in += sizeof header;
    const Cell* whole = header.tag == kPlainTag
                            ? nullptr
                            : saved_areas::find(buffer, header.tag, header.rows, header.cols);
    // Row by row, the part of each row that is on the screen.
    const int from = std::max(0, -header.col);
    const int to = std::min<int>(header.cols, g_grid.cols() - header.col);
    for (int r = 0; r < header.rows; ++r) {
        int at_row = header.row + r;
        if (at_row < 0 || at_row >= g_grid.rows()) continue;
        Cell* line = g_grid.cells[at_row];
        if (whole != nullptr) {
            for (int c = from; c < to; ++c) line[header.col + c] = whole[r * header.cols + c];
            continue;
        }
        const unsigned char* bytes = in + 2 * r * header.cols;
        for (int c = from; c < to; ++c) {
            // One store of the whole cell rather than one for each member: under the
            // sanitizers, each store is checked.
            const Cell cell = {bytes[2 * c], bytes[2 * c + 1]};
            std::memcpy(&line[header.col + c], &cell, sizeof cell);
        }
    }
    int cursor_row = header.cursor_row & ~kOwnShapeBit;
    if (on_screen(cursor_row, header.cursor_col)) {
        g_grid.cursor_row = cursor_row;
        g_grid.cursor_col = header.cursor_col;
    }
    g_grid.cursor_shape = header.shape;
    g_grid.own_shape = (header.cursor_row & kOwnShapeBit) != 0;
}
