/*
 * Keeps heap copies of cell areas in a fixed table, looked up by buffer address. keep() first
 * drops the buffer's previous copy, then fills a free place or takes over one in use; find()
 * returns a copy only when address, tag and size all match. The table owns the copies, so a
 * pointer from find() lasts only until its place is cleared.
 */
#include "saved_areas.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace tarnel::video::saved_areas {
namespace {

struct Kept {
    const void* buffer = nullptr;
    std::uint16_t tag = 0;
    int rows = 0, cols = 0;
    Cell* cells = nullptr;
};

Kept g_kept[kMaxKept];
int g_oldest = 0;  // the next place to take when all are in use
std::uint16_t g_last_tag = 0;

void clear(Kept& k) {
    delete[] k.cells;
    k = Kept();
}

}  // namespace

std::uint16_t keep(const void* buffer, const Cell* cells, int rows, int cols) {
    forget(buffer);
    std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    Cell* copy = new (std::nothrow) Cell[count];
    // The buffer's earlier copy is already gone by now, so a failure leaves nothing kept for it.
    if (copy == nullptr) return 0;
    std::copy(cells, cells + count, copy);
    Kept* place = std::find_if(std::begin(g_kept), std::end(g_kept),
                               [](const Kept& k) { return k.buffer == nullptr; });
    if (place == std::end(g_kept)) {
        place = &g_kept[g_oldest];
        g_oldest = (g_oldest + 1) % kMaxKept;
        clear(*place);
    }
    // Tags go round in the 15 bits below the high one, which marks a header that has them.
    g_last_tag = static_cast<std::uint16_t>(g_last_tag % 0x7FFF + 1);
    *place = {buffer, static_cast<std::uint16_t>(0x8000 | g_last_tag), rows, cols, copy};
    return place->tag;
}

const Cell* find(const void* buffer, std::uint16_t tag, int rows, int cols) {
    for (const Kept& k : g_kept)
        if (k.buffer == buffer && k.tag == tag && k.rows == rows && k.cols == cols) return k.cells;
    return nullptr;
}

void forget(const void* buffer) {
    if (buffer == nullptr) return;
    for (Kept& k : g_kept)
        if (k.buffer == buffer) clear(k);
}

}  // namespace tarnel::video::saved_areas
