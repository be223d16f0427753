// What the programs cost on a terminal, measured in an 80x25 pseudo-terminal read by libvterm:
// bytes sent for a first paint and for small changes, start-up and exit times, peak memory.
// Not a test: it prints figures next to their targets.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

using bench::Clock;
using bench::ms_since;

void report(const char* what, double value, const char* unit, double target) {
    std::printf("%-52s %10.2f %-6s (target <= %g)%s\n", what, value, unit, target,
                value <= target ? "" : "  OVER");
}

// The sample distribution's packs, copied into `dir` for setup to install from.
bool copy_distribution(const std::string& build, const std::string& dir) {
    std::string cmd = "cp " + build + "/sample-dist/Pack*.Dat " + dir;
    return std::system(cmd.c_str()) == 0;
}

void screen_demo(const std::string& build) {
    PtyTerminal t;
    t.start({{build + "/tests/programs/screen_demo"}});
    t.wait_text("Press a key");
    t.settle();
    std::size_t first = t.output().size();
    std::string one_cell = bench::press(t, "x", [&] { return t.glyph(12, 40) == U'*'; }).sent;
    bench::press(t, "y", [&] { return !t.cursor_visible(); });
    std::string hidden_cell = bench::press(t, "z", [&] { return t.glyph(14, 20) == U'+'; }).sent;
    t.send("wv");
    t.wait_exit();
    std::printf("screen_demo: first paint of a busy screen %zu bytes\n", first);
    std::printf("screen_demo: one changed cell, cursor shown %zu bytes: ", one_cell.size());
    bench::print_bytes(one_cell);
    std::printf("screen_demo: one changed cell, cursor hidden %zu bytes: ", hidden_cell.size());
    bench::print_bytes(hidden_cell);
}

void setup(const std::string& build) {
    ScratchFolder scratch;
    const std::string& dir = scratch.dir();
    if (!copy_distribution(build, dir)) return;

    double best_paint = 1e9, best_exit = 1e9;
    std::size_t first = 0, tab = 0;
    double rss = 0;
    for (int run = 0; run < 10; ++run) {
        PtyTerminal t;
        auto start = Clock::now();
        t.start({{build + "/installer/setup"}, dir});
        t.wait_for([&] {
            return t.glyph(19, 61) == U'░' && t.row(16).find("Cancel") != std::string::npos;
        });
        best_paint = std::min(best_paint, ms_since(start));
        t.settle();
        first = t.output().size();
        rss = std::max(rss, bench::status_mb(t.pid(), "VmHWM:"));
        tab = bench::press(t, "\t", [&] { return dos_color(t.fg(10, 30)) == 1; }).sent.size();
        auto escape = Clock::now();
        t.send("\x1b");
        t.wait_exit();
        best_exit = std::min(
            best_exit, std::chrono::duration<double, std::milli>(t.exit_time() - escape).count());
    }
    report("setup: bytes of the first paint", static_cast<double>(first), "bytes", 1200);
    report("setup: bytes for one Tab", static_cast<double>(tab), "bytes", 100);
    report("setup: start to first complete paint (best of 10)", best_paint, "ms", 4);
    report("setup: Escape to exit (best of 10)", best_exit, "ms", 50);
    report("setup: peak resident memory", rss, "MB", 3);
}

// setup's first paint and one Tab on other terminal types: their own strings, padding (vt100),
// eight colours, none, the Linux console.
void setup_terminal_types(const std::string& build) {
    ScratchFolder scratch;
    const std::string& dir = scratch.dir();
    if (!copy_distribution(build, dir)) return;
    for (const char* term : {"vt100", "xterm", "xterm-mono", "linux"}) {
        PtyTerminal t;
        PtyTerminal::Options options{{build + "/installer/setup"}, dir};
        options.term = term;
        t.start(options);
        t.wait_for([&] { return t.row(16).find("Cancel") != std::string::npos; });
        t.settle();
        std::size_t first = t.output().size();
        auto before = t.look(10, 30);
        std::size_t tab =
            bench::press(t, "\t", [&] { return t.look(10, 30) != before; }).sent.size();
        std::size_t padding = 0;
        for (std::size_t at = t.output().find("$<"); at != std::string::npos;
             at = t.output().find("$<", at + 2))
            ++padding;
        t.send("\x1b");
        t.wait_exit();
        // Beside the xterm-256color figures above; the targets are theirs.
        std::printf(
            "setup on %-10s first paint %5zu bytes, one Tab %4zu bytes, padding texts %zu\n", term,
            first, tab, padding);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    screen_demo(build);
    setup(build);
    setup_terminal_types(build);
    return 0;
}
