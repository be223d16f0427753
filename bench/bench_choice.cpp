// What the radio group and the list box cost, on an 80x25 pseudo-terminal read by libvterm and
// in the process: start to first paint with 32,000 items against 10, bytes for one Down, one
// PgDn that scrolls and one radio move, the cost of the same keys at item 31,000 against item 0,
// and peak memory. Not a test: it prints figures next to their targets.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pty_terminal.h"
#include "twindow.h"
#include "video_inspect.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kDown = "\x1b[B", kUp = "\x1b[A", kPgDn = "\x1b[6~", kPgUp = "\x1b[5~";
// The demo's list box: rows 6 to 10 of the screen from column 33; its radio entries from row 6,
// the bullet in column 10.
constexpr int kListRow = 6, kListCol = 33, kEntryRow = 6, kBulletCol = 10;
constexpr int kItems = 32000, kFar = 31000;
constexpr double kItemBytes = kItems * 21.0;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void report(const char* what, double value, const char* unit, double target, const char* peers) {
    std::printf("%-56s %10.2f %-5s (target <= %g%s%s)%s\n", what, value, unit, target,
                peers[0] ? "; peers " : "", peers, value <= target ? "" : "  OVER");
}

std::string item_name(int i) {
    char name[21];
    std::snprintf(name, sizeof name, "package-%05u.tar.gz", static_cast<unsigned>(i) % 100000u);
    return name;
}

bool shows(const PtyTerminal& t, int row, const std::string& text) {
    return t.row(row).find(text) != std::string::npos;
}
bool lit(const PtyTerminal& t, int row) {
    return dos_color(t.bg(row, kListCol)) == 3;
}

// The demo with `items` items and the highlight on `first`, waited for until its first paint
// is complete.
struct Demo {
    Demo(const std::string& build, int items, int first = 0) {
        started = Clock::now();
        t.start({{build + "/tests/programs/choice_demo", std::to_string(items),
                  std::to_string(first)}});
        t.wait_for([&] { return shows(t, kListRow, item_name(first)) && shows(t, 15, "Ok"); },
                   20000);
        painted = Clock::now();
        t.settle();
    }
    ~Demo() {
        t.send("\x1b");
        t.wait_exit();
    }
    // Sends `key`, waits until `done` holds; the bytes that came once the output settled, and
    // the time until `done` held.
    template <class Done>
    std::size_t send(const std::string& key, Done done, double* latency = nullptr) {
        bench::KeyCost cost = bench::press(t, key, done, 15);
        if (latency) *latency = cost.ms;
        return cost.sent.size();
    }

    PtyTerminal t;
    Clock::time_point started, painted;
};

void first_paint(const std::string& build) {
    std::vector<double> few, many;
    double peak_few = 0, peak_many = 0, own_few = 0, own_many = 0;
    for (int run = 0; run < 7; ++run) {
        {
            Demo d(build, 10);
            few.push_back(ms(d.painted - d.started));
            peak_few = std::max(peak_few, bench::status_mb(d.t.pid(), "VmHWM:"));
            own_few = std::max(own_few, bench::status_mb(d.t.pid(), "RssAnon:"));
        }
        {
            Demo d(build, kItems);
            many.push_back(ms(d.painted - d.started));
            peak_many = std::max(peak_many, bench::status_mb(d.t.pid(), "VmHWM:"));
            own_many = std::max(own_many, bench::status_mb(d.t.pid(), "RssAnon:"));
        }
    }
    double a = median(few), b = median(many);
    std::printf("start to first paint, median of 7: 10 items %.2f ms, 32,000 items %.2f ms\n", a,
                b);
    report("list box: first paint with 32,000 items / with 10", b / a, "x", 3,
           "460 ms for 20,000 menu items");
    double budget = kItemBytes / 1048576.0 + 3;
    std::printf(
        "memory: items' bytes %.2f MB; peak resident %.2f MB with 10 items, %.2f MB with "
        "32,000; own (heap, stack) %.2f and %.2f MB\n",
        kItemBytes / 1048576.0, peak_few, peak_many, own_few, own_many);
    report("list box: peak resident memory with 32,000 items", peak_many, "MB", budget, "");
    report("list box: own resident memory with 32,000 items", own_many, "MB", budget, "");
}

// Down within the page (Down/Up pairs) and PgDn that scrolls (PgDn/PgUp pairs) in a demo whose
// highlight starts on `first`: the bytes of the first of each, the latency of every one.
struct KeyCost {
    KeyCost(const std::string& build, int first) : d(build, kItems, first), first(first) {
        d.send("\t", [&] { return dos_color(d.t.fg(4, 31)) == 7; });  // the list's frame
    }
    void down_round() {
        double latency = 0;
        std::size_t bytes = d.send(
            kDown, [&] { return lit(d.t, kListRow + 1); }, &latency);
        if (downs.empty()) down = bytes;
        downs.push_back(latency);
        d.send(kUp, [&] { return lit(d.t, kListRow); });
    }
    void page_round() {
        if (pages.empty()) d.send(kDown, [&] { return lit(d.t, kListRow + 1); });
        double latency = 0;
        std::size_t bytes = d.send(
            kPgDn, [&] { return shows(d.t, kListRow, item_name(first + 5)); }, &latency);
        if (pages.empty()) pgdn = bytes;
        pages.push_back(latency);
        d.send(kPgUp, [&] { return shows(d.t, kListRow, item_name(first)); });
    }

    Demo d;
    int first;
    std::size_t down = 0, pgdn = 0;
    std::vector<double> downs, pages;
};

void keys(const std::string& build) {
    // Both demos run at once and take turns, so that a slower moment of the machine falls on
    // both alike.
    KeyCost near(build, 0), far(build, kFar);
    for (int round = 0; round < 40; ++round) {
        near.down_round();
        far.down_round();
    }
    for (int round = 0; round < 40; ++round) {
        near.page_round();
        far.page_round();
    }
    report("list box: bytes for one Down within the page", static_cast<double>(near.down), "bytes",
           110, "76 and 157");
    report("list box: bytes for one PgDn that scrolls", static_cast<double>(near.pgdn), "bytes",
           450, "235 and 934");
    std::printf("at item 31,000: Down %zu bytes, PgDn %zu bytes (at item 0: %zu and %zu)\n",
                far.down, far.pgdn, near.down, near.pgdn);
    double down0 = median(near.downs), downFar = median(far.downs);
    double page0 = median(near.pages), pageFar = median(far.pages);
    std::printf(
        "latency to the screen, median of 40: Down %.3f ms at 0, %.3f ms at 31,000; PgDn "
        "%.3f ms at 0, %.3f ms at 31,000\n",
        down0, downFar, page0, pageFar);
    report("list box: Down latency at item 31,000 / at item 0", downFar / down0, "x", 1.5, "");
    report("list box: PgDn latency at item 31,000 / at item 0", pageFar / page0, "x", 1.5, "");

    Demo d(build, 10);
    PtyTerminal& t = d.t;
    std::size_t radio = d.send(kDown, [&] { return t.glyph(kEntryRow + 1, kBulletCol) == U'•'; });
    report("radio group: bytes for one move (\"Red\" to \"Green\")", static_cast<double>(radio),
           "bytes", 60, "41 and 182");
}

// The work of one key inside the process, on the in-memory screen: nanoseconds per Down/Up and
// per PgDn/PgUp at item 0 and at item 31,000 of 32,000, the best of 15 blocks taken in turns.
struct InProcess {
    explicit InProcess(int first) : win(TRect(5, 3, 74, 19), "Choices", 0x1F) {
        list = new TListBox(TRect(28, 3, 58, 7));
        for (int i = 0; i < kItems; ++i) {
            std::string name = item_name(i);
            char* item = new char[name.size() + 1];
            std::copy(name.c_str(), name.c_str() + name.size() + 1, item);
            list->insert(item);
        }
        // As in the demo after one Down: item `first` on the top row, the highlight below it.
        list->delta = static_cast<ushort>(first);
        list->cursor = static_cast<ushort>(first + 1);
        win.insert(list);
        win.draw();
    }
    double block(keystroke forward, keystroke back) {
        constexpr int kRounds = 2000;
        auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            keystroke k = forward;
            list->key(k);
            k = back;
            list->key(k);
        }
        return ms(Clock::now() - start) * 1e6 / (2.0 * kRounds);
    }

    TWindow win;
    TListBox* list;
};

// The element copies of 32,000 adds to a list box's list, against an array moved at every growth
// step of 8.
void growth_copies() {
    TList list(12, 8);
    long copies = 0, every_step = 0;
    for (int i = 0; i < kItems; ++i) {
        void** before = list.items;
        if (list.count == list.limit) every_step += list.count;
        list.add(new char[1]);
        if (list.items != before) copies += list.count - 1;
    }
    std::printf(
        "list: 32,000 adds copy %ld pointers (%ld if the array moved at every step of 8); "
        "limit %d\n",
        copies, every_step, list.limit);
}

void in_process() {
    video::use_headless();
    growth_copies();
    InProcess near(0), far(kFar);
    double down0 = 1e9, downFar = 1e9, page0 = 1e9, pageFar = 1e9;
    for (int i = 0; i < 15; ++i) {
        down0 = std::min(down0, near.block(kbDown, kbUp));
        downFar = std::min(downFar, far.block(kbDown, kbUp));
        page0 = std::min(page0, near.block(kbPgDn, kbPgUp));
        pageFar = std::min(pageFar, far.block(kbPgDn, kbPgUp));
    }
    std::printf(
        "in the process, per key: Down/Up %.0f ns at 0, %.0f ns at 31,000; PgDn/PgUp %.0f "
        "ns at 0, %.0f ns at 31,000\n",
        down0, downFar, page0, pageFar);
    report("list box: in-process Down at 31,000 / at 0", downFar / down0, "x", 1.5, "");
    report("list box: in-process PgDn at 31,000 / at 0", pageFar / page0, "x", 1.5, "");
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    first_paint(build);
    keys(build);
    in_process();
    return 0;
}
