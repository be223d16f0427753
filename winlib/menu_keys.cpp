#include "menu_keys.h"

#include "monotonic_clock.h"

namespace tarnel {

namespace {
// As long as desktops wait for a second click by default.
constexpr unsigned long long kDoubleClickMs = 500;
}  // namespace

bool double_click(unsigned long long& lastAt, int& lastRow, int row) {
    unsigned long long now = monotonic_clock::now_ms();
    bool second = row == lastRow && now - lastAt <= kDoubleClickMs;
    lastAt = now;
    // A third click starts a new pair.
    lastRow = second ? -1 : row;
    return second;
}

}  // namespace tarnel
