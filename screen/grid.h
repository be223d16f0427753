// The in-memory screen: a grid of cells, each a character with its attribute, and the cursor.
//
// A cell holds either a code page 437 byte (what the described text writers put there, shown as
// that byte's glyph) or a Unicode character: a narrow one, or the lead cell of a wide one, whose
// right half is the continuation cell after it. A character's combining marks stay in its cell:
// the cluster number names the whole cluster, base and marks, in the cluster store. The cells do
// not keep each other right: a write into one half of a wide character leaves the other half
// as it was, so that the screen a window saved comes back whole. What the terminal shows is
// worked out at paint time, where a half without its partner shows as a space.
//
// A grid of the default 80x25 size keeps its cells inside itself; a larger one on the heap, so
// a program that never changes the size never allocates for the screen.
#pragma once

#include <cstdint>

#include "kit_export.h"
#include "video.h"
#include "video_namespace.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::video {

enum class CellForm : std::uint8_t {
    kCp437,         // `ch` is a code page 437 byte
    kNarrow,        // `ch` is a Unicode character one cell wide
    kWide,          // `ch` is a Unicode character two cells wide; the continuation follows
    kContinuation,  // the right half of the wide character before it; `ch` is 0
};

struct Cell {
    char32_t ch;
    std::uint8_t attr;
    CellForm form = CellForm::kCp437;
    // 0: `ch` alone; otherwise its cluster in the cluster store (base and marks, as UTF-8).
    std::uint16_t cluster = 0;
    bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 8);

// The cells row by row, read and written as cells[row][col]. The row lookup is always inlined:
// with the sanitizers' checks it is just past what the compiler inlines by itself, and a call
// for every cell was a tenth of the fuzz targets' time.
class CellRows {
  public:
    [[gnu::always_inline]] Cell* operator[](int row) { return data_ + row * cols_; }
    [[gnu::always_inline]] const Cell* operator[](int row) const { return data_ + row * cols_; }
    Cell* data() { return data_; }
    const Cell* data() const { return data_; }

  private:
    friend struct Grid;
    Cell* data_ = nullptr;
    int cols_ = kCols;
};

struct Grid {
    // The most rows and columns a grid has (a terminal larger than that shows the top-left
    // part of nothing more).
    static constexpr int kMaxRows = 1000;
    static constexpr int kMaxCols = 1000;

    // 80x25, every cell {0, 0}.
    Grid();
    ~Grid();
    // A copy of a grid larger than 80x25 that finds no memory is 0x0.
    Grid(const Grid& other);
    Grid& operator=(const Grid& other);
    bool operator==(const Grid& other) const;
    // The same size and cells, whatever the cursor.
    bool same_cells(const Grid& other) const;

    // The same as the assignment, with an answer: false, and this grid left as it was, when
    // there is no memory for the other's size.
    bool assign(const Grid& other);
    // Takes the size `rows` x `cols` (1 to kMaxRows, kMaxCols), the cells that are in both the
    // old and the new size kept, the others `fill`; the cursor is kept on the grid. False, and
    // the grid left as it was, without memory or for a size out of range.
    bool resize(int rows, int cols, Cell fill);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }

    CellRows cells;
    int cursor_row = 0;
    int cursor_col = 0;
    std::uint16_t cursor_shape = 0;
    // The start state's cursor, shown in the terminal's own shape: no view has set one yet.
    bool own_shape = false;

  private:
    bool take(int rows, int cols);  // storage for that size, contents undefined
    void release();
    int rows_ = kRows;
    int cols_ = kCols;
    Cell* heap_ = nullptr;
    Cell inline_[kRows * kCols];
};

}  // namespace tarnel::video

TARNEL_EXPORTED_END
