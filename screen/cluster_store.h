// The clusters of the screen's cells that are more than one character (a base with its
// combining marks, an emoji sequence), each kept once and named by a number a cell can hold.
// Only a cluster with marks is stored: a plain character needs no number. A store that is full
// (65,535 clusters, about 2 MB) or finds no memory answers 0, and the cell keeps its base alone.
#pragma once

#include <cstdint>

#include "kit_export.h"
#include "text_cells.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::video::clusters {

// The number of the cluster of `length` bytes of UTF-8 (at most text::kMaxClusterBytes), the
// same each time it is asked for; 0 when it cannot be kept.
std::uint16_t intern(const char* bytes, int length);

// The bytes of cluster `number`, `length` set to their count; null for 0 or a number never given.
const char* bytes(std::uint16_t number, int& length);

}  // namespace tarnel::video::clusters

TARNEL_EXPORTED_END
