// What the programs cost on a terminal, measured in an 80x25 pseudo-terminal read by libvterm:
// bytes sent for a first paint and for small changes, start-up and exit times, peak memory.
// Not a test: it prints figures next to their targets.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "pty_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void report(const char* what, double value, const char* unit, double target) {
    std::printf("%-52s %10.2f %-6s (target <= %g)%s\n", what, value, unit, target,
                value <= target ? "" : "  OVER");
}

long peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Sends `key`, waits until `shown` holds and the output settles; returns the bytes that came.
template <class Done>
std::size_t bytes_for(PtyTerminal& t, const char* key, Done shown) {
    std::size_t before = t.output().size();
    t.send(key);
    t.wait_for(shown);
    t.settle();
    return t.output().size() - before;
}

void screen_demo(const std::string& build) {
    PtyTerminal t;
    t.start({{build + "/tools/screen_demo"}});
    t.wait_text("Press a key");
    t.settle();
    std::size_t first = t.output().size();
    std::size_t one_cell = bytes_for(t, "x", [&] { return t.glyph(12, 40) == U'*'; });
    bytes_for(t, "y", [&] { return !t.cursor_visible(); });
    std::size_t before_hidden = t.output().size();
    std::size_t hidden_cell = bytes_for(t, "z", [&] { return t.glyph(14, 20) == U'+'; });
    t.send("wv");
    t.wait_exit();
    auto show = [](const std::string& bytes) {
        for (char c : bytes) std::printf(c == 0x1b ? "\\e" : "%c", c);
        std::printf("\n");
    };
    std::printf("screen_demo: first paint of a busy screen %zu bytes\n", first);
    std::printf("screen_demo: one changed cell, cursor shown %zu bytes: ", one_cell);
    show(t.output().substr(first, one_cell));
    std::printf("screen_demo: one changed cell, cursor hidden %zu bytes: ", hidden_cell);
    show(t.output().substr(before_hidden, hidden_cell));
}

void setup(const std::string& build) {
    char pattern[] = "/tmp/benchsetup.XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string cmd = "cp " + build + "/sample-dist/Pack*.Dat " + dir;
    if (std::system(cmd.c_str()) != 0) return;

    double best_paint = 1e9, best_exit = 1e9;
    std::size_t first = 0, tab = 0;
    long rss = 0;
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
        rss = std::max(rss, peak_rss_kb(t.pid()));
        tab = bytes_for(t, "\t", [&] { return dos_color(t.fg(10, 30)) == 1; });
        auto escape = Clock::now();
        t.send("\x1b");
        t.wait_exit();
        best_exit = std::min(
            best_exit, std::chrono::duration<double, std::milli>(t.exit_time() - escape).count());
    }
    cmd = "rm -rf " + dir;
    if (std::system(cmd.c_str()) != 0) return;
    report("setup: bytes of the first paint", static_cast<double>(first), "bytes", 1200);
    report("setup: bytes for one Tab", static_cast<double>(tab), "bytes", 100);
    report("setup: start to first complete paint (best of 10)", best_paint, "ms", 4);
    report("setup: Escape to exit (best of 10)", best_exit, "ms", 50);
    report("setup: peak resident memory", static_cast<double>(rss) / 1024.0, "MB", 3);
}

// How a cell looks, colours or not.
std::tuple<int, int, bool, bool, bool> look(const PtyTerminal& t, int r, int c) {
    return {t.fg(r, c), t.bg(r, c), t.bold(r, c), t.underline(r, c), t.reverse(r, c)};
}

// setup's first paint and one Tab on other terminal types: their own strings, padding (vt100),
// eight colours, none, the Linux console.
void setup_terminal_types(const std::string& build) {
    char pattern[] = "/tmp/benchsetup.XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string cmd = "cp " + build + "/sample-dist/Pack*.Dat " + dir;
    if (std::system(cmd.c_str()) != 0) return;
    for (const char* term : {"vt100", "xterm", "xterm-mono", "linux"}) {
        PtyTerminal t;
        PtyTerminal::Options options{{build + "/installer/setup"}, dir};
        options.term = term;
        t.start(options);
        t.wait_for([&] { return t.row(16).find("Cancel") != std::string::npos; });
        t.settle();
        std::size_t first = t.output().size();
        auto before = look(t, 10, 30);
        std::size_t tab = bytes_for(t, "\t", [&] { return look(t, 10, 30) != before; });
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
    cmd = "rm -rf " + dir;
    if (std::system(cmd.c_str()) != 0) return;
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = argc > 1 ? argv[1] : "build";
    if (build[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) build = std::string(cwd) + "/" + build;
    }
    screen_demo(build);
    setup(build);
    setup_terminal_types(build);
    return 0;
}
