// What the additions to the controls cost on a terminal: the bytes of one progress gauge step,
// of a page down in a text viewer over 10,000 lines (and how soon it shows at line 9,000 against
// line 0), of one masked character, and the processor time of a window that waits 10 s with a
// 100 ms timer. Measured on features_demo in an 80x25 pseudo-terminal read by libvterm. Not a
// test: it prints figures next to their targets.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "pty_terminal.h"

namespace {

void report(const char* what, double value, const char* unit, double target, const char* note) {
    std::printf("%-56s %10.3f %-6s (target <= %g; %s)%s\n", what, value, unit, target, note,
                value <= target ? "" : "  OVER");
}

bool start(PtyTerminal& t, const std::string& build, const char* which, const char* title) {
    if (!t.start({{build + "/tests/programs/features_demo", which}}) || !t.wait_text(title)) {
        std::printf("features_demo %s did not start\n", which);
        return false;
    }
    t.settle();
    return true;
}

void gauge(const std::string& build) {
    PtyTerminal t;
    if (!start(t, build, "gauge", "Gauge Demo")) return;
    // The gauge's row: screen row 8 from column 14. Steps 1 to 3; the third is measured.
    std::string sent, first;
    for (int step = 1; step <= 3; ++step) {
        sent = bench::press(t, "+", [&] { return t.glyph(8, 14 + step - 1) == U'\u25a0'; }).sent;
        if (step == 1) first = sent;
    }
    t.send("\x1b");
    t.wait_exit();
    // The changed cell is one glyph of 3 UTF-8 bytes; a cursor move to it is at most 8 bytes.
    report("progress gauge: bytes for one step (one cell changed)",
           static_cast<double>(sent.size()), "bytes", 3 + 8, "one cell plus one cursor move");
    bench::show_sent(sent);
    report("progress gauge: bytes for the first step after the window's paint",
           static_cast<double>(first.size()), "bytes", 3 + 8, "one cell plus one cursor move");
    bench::show_sent(first);
}

// The first row the viewer shows (screen row 4 from column 6) names its line.
bool shows_line(PtyTerminal& t, int line) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "line %05d", line);
    return t.row(4).find(expected) != std::string::npos;
}

void viewer(const std::string& build) {
    PtyTerminal t;
    if (!start(t, build, "viewer", "Viewer Demo")) return;
    const int page = 17;
    std::vector<double> at0, at9000;
    std::string sent0, sent9000;
    for (int round = 0; round < 40; ++round) {
        bench::KeyCost c0 = bench::press(
            t, "\x1b[6~", [&] { return shows_line(t, 1 + page); }, 5);
        at0.push_back(c0.ms);
        sent0 = c0.sent;
        bench::press(
            t, "\x1b[H", [&] { return shows_line(t, 1); }, 5);
        bench::press(
            t, "j", [&] { return shows_line(t, 9001); }, 5);
        bench::KeyCost c9 = bench::press(
            t, "\x1b[6~", [&] { return shows_line(t, 9001 + page); }, 5);
        at9000.push_back(c9.ms);
        sent9000 = c9.sent;
        bench::press(
            t, "\x1b[H", [&] { return shows_line(t, 1); }, 5);
    }
    t.send("\x1b");
    t.wait_exit();
    std::sort(at0.begin(), at0.end());
    std::sort(at9000.begin(), at9000.end());
    double m0 = at0[at0.size() / 2], m9 = at9000[at9000.size() / 2];
    std::printf("%-56s %10zu %-6s (17 rows of 66 columns: the cells that differ)\n",
                "text viewer: bytes for PgDn at line 1", sent0.size(), "bytes");
    std::printf("%-56s %10zu %-6s\n", "text viewer: bytes for PgDn at line 9,001", sent9000.size(),
                "bytes");
    std::printf("%-56s %10.3f %-6s\n", "text viewer: PgDn key to paint at line 1, median of 40", m0,
                "ms");
    std::printf("%-56s %10.3f %-6s\n", "text viewer: PgDn key to paint at line 9,001, median of 40",
                m9, "ms");
    report("text viewer: latency at line 9,001 over line 1", m9 / m0, "x", 1.5,
           "the page's place in the text must not matter");
}

void masked(const std::string& build) {
    PtyTerminal t;
    if (!start(t, build, "masked", "Masked Demo")) return;
    // The field: screen row 8 from column 14.
    bench::press(t, "a", [&] { return t.glyph(8, 14) == U'*'; });
    std::string sent = bench::press(t, "b", [&] { return t.glyph(8, 15) == U'*'; }).sent;
    t.send("\x1b");
    t.wait_exit();
    report("masked input: bytes for one character typed at the end",
           static_cast<double>(sent.size()), "bytes", 2, "as the plain input line");
    bench::show_sent(sent);
}

// The time `pid` has run on a processor, in seconds: the first field of /proc/<pid>/schedstat
// (nanoseconds), finer than the clock ticks of /proc/<pid>/stat.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!(in >> ns)) return -1;
    return static_cast<double>(ns) / 1e9;
}

void timer(const std::string& build) {
    PtyTerminal t;
    if (!start(t, build, "timer", "Timer Demo")) return;
    double before = cpu_seconds(t.pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    double used = cpu_seconds(t.pid()) - before;
    t.send("\x1b");
    t.wait_exit();
    report("timer: processor time of a window waiting 10 s, 100 ms timer", used * 1000.0, "ms", 100,
           "1% of the time at most");
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    gauge(build);
    viewer(build);
    masked(build);
    timer(build);
    return 0;
}
