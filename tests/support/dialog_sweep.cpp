/*
 * Runs a dialog against scripted keys and an in-memory screen while a chosen allocation fails, and
 * records what came of it. A sweep first calls countAllocations(), then run() with each number up
 * to that count, asking failureHappened() after each run. The countdown is global state in
 * alloc_failure, so runs cannot overlap.
 */
#include "dialog_sweep.h"

#include "alloc_failure.h"
#include "hooks.h"
#include "script_keys.h"
#include "stand_ins.h"
#include "video.h"
#include "video_inspect.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIT_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_LEAK_CHECK 1
#endif
#endif
#ifdef KIT_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace dialog_sweep {

Outcome run(const std::function<void()>& dialog, const wintest::Keys& keys, int fail,
            const std::function<void()>& background, int then, bool checkLeaks) {
    wintest::reset();
    if (background) background();
    Outcome outcome;
    // Kept if the dialog returns without ever waiting for a key.
    outcome.firstWait = video::grid();
    {
        wintest::PauseToneStandIns stand_ins(wintest::PauseToneStandIns::kNothing);
        // Each wait for a key is counted, the first one with the screen; a window's timer sees
        // the time go by at the pauses.
        wintest::ScriptKeys source(keys.script(), wintest::ScriptKeys::Reads::kByte);
        source.on_wait = [&outcome] {
            if (outcome.keyWaits++ == 0) outcome.firstWait = video::grid();
        };
        wintest::ClockStandIn clock;
        source.on_silence = [&clock](int ms) { clock.advance(static_cast<unsigned>(ms)); };
        hooks::ScopedKeySource keyboard(&source);
        alloc_failure::fail_at(fail, then);
        dialog();
    }
    outcome.after = video::grid();
    if (checkLeaks) outcome.leaked = leaked();
    return outcome;
}

bool leaked() {
#ifdef KIT_LEAK_CHECK
    // The recoverable check reports leaks and returns, where the ordinary one would end the
    // process.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

bool failureHappened() {
    // Read before off(), which clears the flag.
    bool happened = alloc_failure::failed();
    alloc_failure::off();
    return happened;
}

int countAllocations(const std::function<void()>& dialog, const wintest::Keys& keys,
                     const std::function<void()>& background) {
    int count = 0;
    run(
        [&] {
            // Counting starts inside the dialog's own call, matching the point where run() arms
            // the failure.
            alloc_failure::start_counting();
            dialog();
            count = alloc_failure::counted();
        },
        keys, 0, background);
    return count;
}

bool frameAt(const video::Grid& grid, int row, int col) {
    return row >= 0 && row < video::kRows && col >= 0 && col < video::kCols &&
           grid.cells[row][col].ch == 0xC9;
}

std::vector<std::string> differences(const video::Grid& a, const video::Grid& b) {
    std::vector<std::string> out;
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c)
            if (!(a.cells[r][c] == b.cells[r][c]))
                out.push_back(std::to_string(r) + "," + std::to_string(c));
    return out;
}

}  // namespace dialog_sweep
