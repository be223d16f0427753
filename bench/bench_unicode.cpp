// Unicode cells and screens of any size: the first paint of one dialog with code page 437
// captions and with UTF-8 ones (the painter alone, and a window of the library in each text
// mode), a key's cost at 80x25, 200x60 and 500x200 in a pseudo-terminal,
// memory at 500x500, and a storm of resizes against the sanitizer build when there is one.
// Not a test: it prints figures next to their targets.
//     bench_unicode BUILD [ASAN_BUILD]
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "installer_dialog.h"
#include "painter.h"
#include "terminal_caps.h"
#include "unicode_text.h"
#include "video.h"
#include "video_inspect.h"

namespace {

using bench::Clock;
using bench::ms_since;

// The value passes when it is at or below `target`, so 1.00 against 1 prints nothing extra and
// 1.01 adds OVER. The mark is only text: nothing is returned, and the exit status stays the same.
void report(const char* what, double value, const char* unit, double target) {
    std::printf("%-62s %10.2f %-5s (target <= %g)%s\n", what, value, unit, target,
                value <= target ? "" : "  OVER");
}

using video::DiscardSink;

struct Paint {
    std::size_t bytes;
    double ms;  // best of the runs
};

// Times drawing and painting together. `draw` fills the shared grid that paint() then reads, and
// each run builds a new painter, so its counters cover that one paint and not the runs before it.
template <class Draw>
Paint first_paint(const video::TerminalCaps& caps, Draw draw) {
    // The time starts far above any real run, so the first run replaces it.
    Paint best = {0, 1e9};
    for (int run = 0; run < 50; ++run) {
        DiscardSink sink;
        video::Painter painter(caps, sink);
        auto start = Clock::now();
        draw();
        painter.clear(video::kRows, video::kCols);
        painter.paint(video::grid());
        best.ms = std::min(best.ms, ms_since(start));
        // Overwritten in each run, not minimised: every run paints the same dialog, so the last
        // count stands for them all.
        best.bytes = painter.counters().bytes;
    }
    return best;
}

void dialog_paints() {
    // Set before the capabilities are loaded, so the figures don't depend on the terminal the
    // benchmark is started from.
    setenv("TERM", "xterm-256color", 1);
    video::TerminalCaps caps;
    if (!video::load_terminal_caps(caps)) {
        std::printf("unicode: no terminfo entry for xterm-256color\n");
        return;
    }
    // Forced on, whatever loading the capabilities left here, because the UTF-8 captions are to be
    // measured as such.
    caps.utf8 = true;
    // In code page 437 the bytes C4, AF and AE are the ─, » and « that the next array spells in
    // UTF-8. Both sets therefore show the same text, which the byte ratio below relies on.
    const char* const cp437[5] = {"\xC4 Select Compiler \xC4", "Borland C++ 3.1",
                                  "Borland C++ 4.0/4.5x", "Borland C++ 5.0+", "\xAF Cancel \xAE"};
    const char* const utf8_ascii[5] = {"─ Select Compiler ─", "Borland C++ 3.1",
                                       "Borland C++ 4.0/4.5x", "Borland C++ 5.0+", "» Cancel «"};
    // These captions need multi-byte characters, and the CJK and emoji ones take two columns each.
    // Their figures are printed but held to no target, since the text differs from the other two
    // sets.
    const char* const utf8_world[5] = {"─ Επιλογή μεταγλωττιστή ─", "Компилятор 3.1",
                                       "编译器 4.0/4.5x", "コンパイラ 5.0+", "» Άκυρο 😀 «"};
    // d_strat takes no attribute argument: the colour passes through the global v_color, which has
    // to be set before each call. write_text below gets it as an argument.
    auto by_bytes = [](int row, int col, const char* text, int attr) {
        v_color = static_cast<std::uint8_t>(attr);
        d_strat(row, col, text);
    };
    auto by_utf8 = [](int row, int col, const char* text, int attr) {
        video::write_text(row, col, text, attr);
    };
    Paint a = first_paint(caps, [&] { bench::draw_installer_dialog(by_bytes, cp437); });
    Paint b = first_paint(caps, [&] { bench::draw_installer_dialog(by_utf8, utf8_ascii); });
    Paint c = first_paint(caps, [&] { bench::draw_installer_dialog(by_utf8, utf8_world); });
    std::printf(
        "first paint of the installer's dialog on xterm-256color (drawing included, best "
        "of 50):\n");
    std::printf("  code page 437 captions            %5zu bytes  %.3f ms\n", a.bytes, a.ms);
    std::printf("  the same captions as UTF-8 text   %5zu bytes  %.3f ms\n", b.bytes, b.ms);
    std::printf("  Greek, Cyrillic, CJK, emoji       %5zu bytes  %.3f ms\n", c.bytes, c.ms);
    // A ratio, not a count: 1100 bytes against 1000 would give 1.10 and be marked OVER.
    report("unicode: UTF-8 captions' bytes over code page 437's (same text)",
           static_cast<double>(b.bytes) / static_cast<double>(a.bytes), "x", 1.0);
    report("unicode: UTF-8 captions' paint time over code page 437's", b.ms / a.ms, "x", 2.0);
}

// The same dialog of the window library run in a pseudo-terminal in each text mode: the bytes
// of its first paint and the time from the start until it showed, best of 10.
void window_paints(const std::string& build) {
    struct Mode {
        const char* name;
        const char* title;
        const char* what;
    };
    // The order matters: entry 0 is the baseline that both ratios at the end divide by, and entry
    // 1 is compared with it. `title` has to be the text the demo shows in that mode, because the
    // wait below looks for it.
    const Mode modes[] = {{"cp437", "Options", "code page 437 captions"},
                          {"utf8", "Options", "the same captions as UTF-8 text"},
                          {"world", "Επιλογές", "Greek, Cyrillic, CJK, emoji"}};
    double bytes[3] = {}, best[3] = {};
    for (int m = 0; m < 3; ++m) {
        best[m] = 1e9;
        for (int run = 0; run < 10; ++run) {
            PtyTerminal t;
            auto start = Clock::now();
            // A failed start, or a title that doesn't show within 5 seconds, leaves the whole
            // function, so no ratio is formed from a mode without figures.
            if (!t.start({{build + "/tests/programs/text_mode_demo", modes[m].name}})) return;
            if (!t.wait_text(std::string("─ ") + modes[m].title + " ─", 5000)) return;
            // The time is taken before settling, so the quiet wait isn't counted in it. The bytes
            // are read after settling, so output that follows the title is.
            best[m] = std::min(best[m], ms_since(start));
            t.settle(30);
            bytes[m] = static_cast<double>(t.output().size());
            t.send("\x1b");
            t.wait_exit();
        }
        std::printf("  %-34s %5.0f bytes  %.2f ms\n", modes[m].what, bytes[m], best[m]);
    }
    report("unicode: a window's UTF-8 first paint bytes over code page 437's", bytes[1] / bytes[0],
           "x", 1.0);
    report("unicode: a window's UTF-8 paint time over code page 437's", best[1] / best[0], "x",
           1.5);
}

// Appended directly to a build folder, hence the leading slash. The ordinary and the sanitizer
// build both use it.
const char* g_demo_name = "/tests/programs/size_demo";

// A key typed into the size demo at `rows` x `cols`: the bytes it sent and the time until the
// terminal showed the character.
void key_costs(const std::string& build) {
    struct Size {
        int rows, cols;
    };
    // Sizes are given as rows, then columns, but the demo's label has columns first: Size{25, 80}
    // is awaited as "size 80x25".
    for (Size size : {Size{25, 80}, Size{60, 200}, Size{200, 500}}) {
        PtyTerminal t;
        PtyTerminal::Options options({build + g_demo_name});
        options.rows = size.rows;
        options.cols = size.cols;
        if (!t.start(options)) return;
        std::string label = "size " + std::to_string(size.cols) + "x" + std::to_string(size.rows);
        // The screen row where the demo shows typed characters: 25 rows give 12 + 4 = 16, and 200
        // rows give 104.
        int row = size.rows / 2 + 4;
        t.wait_text(label, 20000);
        t.settle(100);
        std::vector<double> times;
        std::size_t bytes = 0;
        // Must not exceed the 20 letters in the string below, which is indexed by `i`.
        const int keys = 20;
        for (int i = 0; i < keys; ++i) {
            char32_t ch = static_cast<char32_t>("abcdefghijklmnoprstu"[i]);  // q ends it
            // Each key is awaited one column further right, from column 8 for the first to column
            // 27 for the twentieth.
            bench::KeyCost cost = bench::press(
                t, std::string(1, static_cast<char>(ch)), [&] { return t.glyph(row, 8 + i) == ch; },
                20, 10000);
            times.push_back(cost.ms);
            bytes += cost.sent.size();
        }
        // Sorted for the median, times[10] of the 20. The bytes are averaged instead.
        std::sort(times.begin(), times.end());
        std::printf(
            "size demo %3dx%-3d one typed character: %5.1f bytes, key to paint median "
            "%.2f ms (the program redraws its whole screen for each key)\n",
            size.cols, size.rows, static_cast<double>(bytes) / keys, times[keys / 2]);
        t.send("q");
        t.wait_exit(10000);
    }
}

// Returns megabytes, or -1 when the demo doesn't start or the field can't be read.
double peak_at(const std::string& build, int rows, int cols) {
    PtyTerminal t;
    PtyTerminal::Options options({build + g_demo_name});
    options.rows = rows;
    options.cols = cols;
    if (!t.start(options)) return -1;
    std::string label = "size " + std::to_string(cols) + "x" + std::to_string(rows);
    t.wait_text(label, 20000);
    t.settle(100);
    // Read while the demo is still running, before `q` ends it, as the figure comes from the live
    // process's /proc entry.
    double peak = bench::status_mb(t.pid(), "VmHWM:");
    t.send("q");
    t.wait_exit(10000);
    return peak;
}

void memory(const std::string& build) {
    double small = peak_at(build, 25, 80);
    double large = peak_at(build, 500, 500);
    std::printf("size demo peak resident memory: %.2f MB at 80x25, %.2f MB at 500x500\n", small,
                large);
    report("unicode: peak resident memory at 500x500", large, "MB", 16);
}

// Resizes as fast as a user dragging a corner, from 1x1 to 500x500, against the sanitizer build.
void resize_storm(const std::string& asan_build) {
    std::string demo = asan_build + g_demo_name;
    if (access(demo.c_str(), X_OK) != 0) {
        std::printf("resize storm under ASan: skipped (no %s; make test-asan builds it)\n",
                    demo.c_str());
        return;
    }
    PtyTerminal t;
    PtyTerminal::Options options({demo});
    options.emulate = false;  // only the program is under test, and the sizes race its paints
    // With emulation off there is no screen to inspect, so this searches the raw output collected
    // since the start.
    auto shows = [&t](const char* text) {
        return t.wait_for([&] { return t.output().find(text) != std::string::npos; }, 30000);
    };
    if (!t.start(options) || !shows("size 80x25")) {
        std::printf("resize storm under ASan: the demo did not start\n");
        return;
    }
    // A fixed seed gives the same sequence of sizes in every run, so a failure can be repeated.
    unsigned state = 12345;
    // A linear congruential generator returning 0 to n - 1. The unsigned arithmetic wraps by
    // definition, and the shift drops the low bits, which vary least in such a generator.
    auto below = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    };
    const int resizes = 400;
    auto start = Clock::now();
    for (int i = 0; i < resizes; ++i) {
        // Every fiftieth step, starting with the first, forces 1x1, which random sizes would
        // hardly ever hit. The others lie between 1 and 500 each way.
        int rows = i % 50 == 0 ? 1 : 1 + below(500);
        int cols = i % 50 == 0 ? 1 : 1 + below(500);
        t.resize(rows, cols);
        t.settle(1);
    }
    // Ends on a known size, so its label shows whether the demo caught up after the storm. The
    // time printed includes that wait.
    t.resize(30, 100);
    bool settled = shows("size 100x30");
    double ms = ms_since(start);
    t.send("q");
    bool ended = t.wait_exit(30000);
    // The exit status is examined only once the program has ended. The output is searched as well
    // because the undefined-behaviour sanitizer can report a runtime error and let the program go
    // on to exit with 0.
    bool clean = ended && WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0 &&
                 t.output().find("AddressSanitizer") == std::string::npos &&
                 t.output().find("runtime error") == std::string::npos;
    std::printf("resize storm under ASan: %d resizes from 1x1 to 500x500 in %.0f ms, %s, %s\n",
                resizes, ms, settled ? "the last size painted" : "the last size NOT painted",
                clean ? "clean exit, no sanitizer report" : "FAILED: see the output");
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    // build_dir reads argv[1], so shifting both arguments by one makes it take the second folder.
    // Without one, "build" becomes the absolute path of "build-asan" beside it.
    std::string asan = argc > 2 ? bench::build_dir(argc - 1, argv + 1) : build + "-asan";
    dialog_paints();
    std::printf(
        "first paint of one window with its controls (text_mode_demo) in a pseudo-terminal, "
        "start to paint best of 10:\n");
    window_paints(build);
    key_costs(build);
    memory(build);
    resize_storm(asan);
    return 0;
}
