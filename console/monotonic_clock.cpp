#include "monotonic_clock.h"

#include <ctime>

namespace tarnel::monotonic_clock {
namespace {
std::uint64_t (*g_stand_in)() = nullptr;
}

std::uint64_t now_ms() {
    if (g_stand_in) return g_stand_in();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Rounds down: 2 s and 999999 ns give 2000.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

void set_stand_in(std::uint64_t (*now)()) {
    g_stand_in = now;
}

}  // namespace tarnel::monotonic_clock
