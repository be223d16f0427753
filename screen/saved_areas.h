// The Unicode cells of the areas fpu_scrnd saved. A saved area's buffer has room for a code page
// byte and an attribute per cell, which is all a screen of code page 437 cells needs; an area
// with Unicode cells in it keeps its whole cells here as well, found again by the buffer's
// address and the tag written into its header. Saving into the same buffer again replaces what
// was kept for it; forget() lets go of it when the buffer is freed. At most kMaxKept areas are
// kept, the oldest let go first; one let go (or without memory) comes back from its buffer's
// bytes, a Unicode character shown as its code page byte or '?'.
#pragma once

#include <cstdint>

#include "grid.h"
#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::video::saved_areas {

constexpr int kMaxKept = 256;

// Keeps `rows` x `cols` cells from `cells` (row by row) for `buffer`; returns the tag to write
// into its header, 0 when they could not be kept.
std::uint16_t keep(const void* buffer, const Cell* cells, int rows, int cols);

// The cells kept for `buffer` under `tag`, or null.
const Cell* find(const void* buffer, std::uint16_t tag, int rows, int cols);

// Lets go of what was kept for `buffer`, if anything.
void forget(const void* buffer);

}  // namespace tarnel::video::saved_areas

TARNEL_EXPORTED_END
