// What editing in an input line costs on a terminal: the bytes one key sends and how soon the
// terminal shows it, measured on the input demo in an 80x25 pseudo-terminal read by libvterm.
// Not a test: it prints figures next to their targets.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pty_terminal.h"

namespace {

// The demo's text field: screen row 7 from column 14, 40 columns.
constexpr int kRow = 7;
constexpr int kCol = 14;

void report(const char* what, double value, const char* unit, double target, const char* peers) {
    std::printf("%-52s %10.3f %-6s (target <= %g; %s)%s\n", what, value, unit, target, peers,
                value <= target ? "" : "  OVER");
}

bool cursor_at(PtyTerminal& t, int col) {
    return t.cursor_row() == kRow && t.cursor_col() == kCol + col;
}

// Sends `key` and waits until the cursor stands at `col` of the field with `glyph` at `cell`;
// returns the bytes the program sent for it.
std::string after_key(PtyTerminal& t, const std::string& key, int col, int cell, char32_t glyph) {
    return bench::press(
               t, key, [&] { return cursor_at(t, col) && t.glyph(kRow, kCol + cell) == glyph; }, 20)
        .sent;
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    PtyTerminal t;
    if (!t.start({{build + "/tests/programs/input_demo"}}) || !t.wait_text("Input Demo")) {
        std::printf("input_demo did not start\n");
        return 1;
    }
    t.settle();

    // Typing at the end, once the field has its colour on the terminal.
    std::string first = after_key(t, "a", 1, 0, U'a');
    std::string typed = after_key(t, "b", 2, 1, U'b');
    std::string back = after_key(t, "\x7f", 1, 1, U' ');

    // A 30-character text, the cursor in its middle, one character typed in insert mode.
    std::string thirty = "bcdefghijklmnopqrstuvwxyz01234";
    for (std::size_t i = 1; i < thirty.size(); ++i)
        after_key(t, std::string(1, thirty[i]), static_cast<int>(i + 1), static_cast<int>(i),
                  static_cast<char32_t>(thirty[i]));
    for (int col = 29; col >= 15; --col)
        after_key(t, "\x1b[D", col, col, static_cast<char32_t>(thirty[col]));
    std::string middle = after_key(t, "#", 16, 15, U'#');

    // Key to paint: from sending a character to the terminal showing it, over many keys.
    std::vector<double> latencies;
    after_key(t, "\x1b[F", 31, 30, U'4');
    for (int i = 0; i < 200; ++i) {
        bool add = i % 2 == 0;
        latencies.push_back(bench::press(
                                t, add ? "x" : "\x7f",
                                [&] { return t.glyph(kRow, kCol + 31) == (add ? U'x' : U' '); }, 2)
                                .ms);
    }
    std::sort(latencies.begin(), latencies.end());
    t.send("\x1b");
    t.wait_exit();

    report("input line: bytes for one character typed at the end",
           static_cast<double>(typed.size()), "bytes", 2, "peer dialog tools 1 and 25");
    bench::show_sent(typed);
    std::printf(
        "    the first character after the window's paint also sets the colour: %zu bytes\n",
        first.size());
    report("input line: bytes for one Backspace at the end", static_cast<double>(back.size()),
           "bytes", 6, "peer dialog tools 3 and 27");
    bench::show_sent(back);
    report("input line: bytes for one insert inside 30 characters",
           static_cast<double>(middle.size()), "bytes", 45, "no peer figure");
    bench::show_sent(middle);
    report("input line: key to paint, median of 200", latencies[latencies.size() / 2], "ms", 0.3,
           "no peer figure");
    std::printf("    best %.3f ms, 90th percentile %.3f ms\n", latencies.front(),
                latencies[latencies.size() * 9 / 10]);
    return 0;
}
