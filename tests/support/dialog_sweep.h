// The allocation-failure sweep of a dialog: run it once to count its allocations, then once for
// every k with the k-th allocation failing, each time on the in-memory screen with the same keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"
#include "wintest.h"

namespace dialog_sweep {

// How one run went.
struct Outcome {
    int keyWaits = 0;         // how often a window waited for a key
    video::Grid firstWait{};  // the screen at the first wait (the screen before, if none)
    video::Grid after{};      // the screen once the dialog returned
    bool leaked = false;      // LeakSanitizer found memory that nothing points to any more
};

// Runs `dialog` with `keys` as the keyboard, pauses and tones recorded away, from a reset screen
// on which `background` (if given) has drawn. With `fail` > 0 that allocation fails, and with
// `then` > 0 also the `then`-th one after it. The leak check, which scans the whole heap, can be
// left to one leaked() call after many runs.
Outcome run(const std::function<void()>& dialog, const wintest::Keys& keys, int fail,
            const std::function<void()>& background = {}, int then = 0, bool checkLeaks = true);

// Whether LeakSanitizer finds memory that nothing points to any more (false without it).
bool leaked();

// Whether the run found the allocations chosen to fail (it must, as the run with no failure made
// at least as many).
bool failureHappened();

// The number of allocations of one run without failure.
int countAllocations(const std::function<void()>& dialog, const wintest::Keys& keys,
                     const std::function<void()>& background = {});

// Whether a window's double-line frame has its top-left corner at (`row`, `col`) of `grid`.
bool frameAt(const video::Grid& grid, int row, int col);

// The cells where two screens differ, as "row,col" strings.
std::vector<std::string> differences(const video::Grid& a, const video::Grid& b);

}  // namespace dialog_sweep
