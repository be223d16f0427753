// The time that window timers count in: milliseconds that only go forward, whatever the wall
// clock does. Tests put a clock of their own in its place, which moves only when they say.
#pragma once

#include <cstdint>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::monotonic_clock {

std::uint64_t now_ms();

// Replaces the clock (tests); null puts the real one back.
void set_stand_in(std::uint64_t (*now)());

}  // namespace tarnel::monotonic_clock

// The kit's own namespace; the short name is for the kit's sources.
namespace monotonic_clock = tarnel::monotonic_clock;

TARNEL_EXPORTED_END
