/*
 * Manages where a grid's cells live: in the array inside the object or in a heap block that it
 * owns. A size change goes through take(), which picks the storage but leaves its contents to the
 * caller; assign() and resize() then fill it. The cell pointer may aim into the object itself, so
 * a copy sets up its own storage and never takes over the pointer.
 */
#include "grid.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace tarnel::video {

Grid::Grid() : inline_{} {
    cells.data_ = inline_;
    cells.cols_ = kCols;
}

Grid::~Grid() {
    release();
}

Grid::Grid(const Grid& other) : Grid() {
    // Zero cells fit the inline array, so this fallback cannot fail.
    if (!assign(other)) take(0, 0);
}

Grid& Grid::operator=(const Grid& other) {
    if (this != &other && !assign(other)) take(0, 0);
    return *this;
}

bool Grid::operator==(const Grid& other) const {
    return cursor_row == other.cursor_row && cursor_col == other.cursor_col &&
           cursor_shape == other.cursor_shape && own_shape == other.own_shape && same_cells(other);
}

// Cells have no padding and compare member by member, so their bytes compare the same.
static_assert(std::has_unique_object_representations_v<Cell>);

bool Grid::same_cells(const Grid& other) const {
    return rows_ == other.rows_ && cols_ == other.cols_ &&
           std::memcmp(cells.data(), other.cells.data(), sizeof(Cell) * rows_ * cols_) == 0;
}

void Grid::release() {
    delete[] heap_;
    heap_ = nullptr;
}

bool Grid::take(int rows, int cols) {
    // The cell count decides, not the shape: 50x40 is 2,000 cells and stays inline.
    if (rows * cols <= kRows * kCols) {
        release();
        cells.data_ = inline_;
    } else if (rows * cols != rows_ * cols_ || heap_ == nullptr) {
        // Allocated before the old block is freed, so a failure leaves the grid intact. A heap
        // grid going from 100x30 to 30x100 skips this and keeps its block.
        Cell* heap = new (std::nothrow) Cell[static_cast<std::size_t>(rows) * cols];
        if (heap == nullptr) return false;
        release();
        heap_ = heap;
        cells.data_ = heap_;
    }
    rows_ = rows;
    cols_ = cols;
    cells.cols_ = cols;
    return true;
}

bool Grid::assign(const Grid& other) {
    if (this == &other) return true;
    if ((rows_ != other.rows_ || cols_ != other.cols_) && !take(other.rows_, other.cols_))
        return false;
    std::copy(other.cells.data(), other.cells.data() + rows_ * cols_, cells.data());
    cursor_row = other.cursor_row;
    cursor_col = other.cursor_col;
    cursor_shape = other.cursor_shape;
    own_shape = other.own_shape;
    return true;
}

bool Grid::resize(int rows, int cols, Cell fill) {
    if (rows < 1 || cols < 1 || rows > kMaxRows || cols > kMaxCols) return false;
    if (rows == rows_ && cols == cols_) return true;
    Grid old;
    // The copy comes first because take() may free or reuse the memory that the kept cells are
    // read from.
    if (!old.assign(*this) || !take(rows, cols)) return false;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells[r][c] = r < old.rows_ && c < old.cols_ ? old.cells[r][c] : fill;
    cursor_row = std::min(old.cursor_row, rows - 1);
    cursor_col = std::min(old.cursor_col, cols - 1);
    return true;
}

}  // namespace tarnel::video
