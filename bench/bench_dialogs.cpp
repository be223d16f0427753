// What the ready-made dialogs cost in the process (the terminal's share is the painter's, the
// same for every screen): from the call to the first wait for a key (layout, the text cut into
// rows, the first draw) for a text of 100 and of 10,000 lines and a menu of 20 and of 10,000
// items, and the time of one key near the top against near the end. Not a test: it prints
// figures next to their targets.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs.h"
#include "script_keys.h"
#include "stand_ins.h"
#include "video_inspect.h"
#include "wintest.h"

namespace {

using Clock = std::chrono::steady_clock;

void report(const char* what, double value, const char* unit, double target) {
    std::printf("%-60s %10.3f %-3s (target <= %g)%s\n", what, value, unit, target,
                value <= target ? "" : "  OVER");
}

// Runs `dialog` with `keys`, one chunk per read: the milliseconds from the call to the first
// wait for a key, and from each wait to the next (what each key cost).
std::vector<double> waits(const std::function<void()>& dialog,
                          const std::vector<std::string>& keys) {
    wintest::reset();
    std::vector<double> out;
    Clock::time_point last = Clock::now();
    wintest::PauseToneStandIns stand_ins(wintest::PauseToneStandIns::kNothing);
    wintest::ScriptKeys source(keys, wintest::ScriptKeys::Reads::kChunk);
    source.on_wait = [&] {
        Clock::time_point now = Clock::now();
        out.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    hooks::ScopedKeySource keyboard(&source);
    dialog();
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text +=
            "Line " + std::to_string(i) + " of a text the user scrolls through, page by page.\n";
    return text;
}

// A long dialog run 9 times with three steps `away` from its first row, End, and three PgUp
// back: the call's time to its first paint, and a key's near the top and near the end, each the
// median of the runs.
void scrolling(const char* what, const std::function<void()>& dialog, const std::string& away,
               const char* awayName, double firstTarget) {
    const std::string end = "\x1b[F", pgUp = "\x1b[5~";
    std::vector<double> first, near, far;
    for (int run = 0; run < 9; ++run) {
        std::vector<double> w = waits(dialog, {away, away, away, end, pgUp, pgUp, pgUp});
        if (w.size() < 8) continue;
        first.push_back(w[0]);
        near.push_back((w[1] + w[2] + w[3]) / 3);
        far.push_back((w[5] + w[6] + w[7]) / 3);
    }
    std::printf("%s:\n", what);
    report("  call to first paint", median(first), "ms", firstTarget);
    report((std::string("  ") + awayName + " near the top").c_str(), median(near), "ms", 1);
    report("  PgUp near the end", median(far), "ms", 1);
}

}  // namespace

int main() {
    for (int n : {100, 10000}) {
        std::string text = lines(n);
        std::string what = "text dialog of " + std::to_string(n) + " lines";
        scrolling(
            what.c_str(), [&] { text_dialog(text.c_str()); }, "\x1b[6~", "PgDn", n > 1000 ? 20 : 2);
    }
    for (int n : {20, 10000}) {
        std::vector<std::string> tags;
        for (int i = 0; i < n; ++i) tags.push_back("item" + std::to_string(i));
        std::vector<TDialogItem> items;
        for (const std::string& t : tags)
            items.push_back({t.c_str(), "an item of the menu", false});
        int chosen = 0;
        std::string what = "menu of " + std::to_string(n) + " items";
        scrolling(
            what.c_str(), [&] { menu_dialog("Pick one", items.data(), n, chosen); }, "\x1b[B",
            "Down", n > 1000 ? 10 : 2);
    }
    return 0;
}
