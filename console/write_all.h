// Writes all of a text to a file descriptor, going on after interruptions and short writes, and
// waiting for room where the descriptor is non-blocking. Async-signal-safe, so the exit path may
// use it from a signal handler.
#pragma once

#include <cstddef>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel {

void write_all(int fd, const char* text, std::size_t length);

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::write_all;

TARNEL_EXPORTED_END
