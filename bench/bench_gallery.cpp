// What each control of the gallery costs on a terminal, measured in an 80x25 pseudo-terminal read
// by libvterm: bytes for the first paint of its window, for one focus move and for one change,
// and the time from a key to the settled screen. Not a test: it prints figures beside targets.
// The targets: a key that changes one control sends at most kKeyBytes (the changed cells, not
// the window); a window over the desk at most half of the first paint of the whole screen.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pty_terminal.h"

namespace {

constexpr std::size_t kKeyBytes = 100;

void report(const char* control, const char* what, std::size_t bytes, std::size_t target) {
    std::printf("%-14s %-36s %8zu bytes  (target <= %zu)%s\n", control, what, bytes, target,
                bytes <= target ? "" : "  OVER");
}

// Sends keys to the gallery and reports what came back.
class Drive {
  public:
    explicit Drive(PtyTerminal& t) : t(t) {}

    // Sends `key`, waits until `done` holds and the output settles; reports the bytes that came
    // and, when `timed`, keeps the milliseconds until `done` first held.
    void key(const char* control, const char* what, const std::string& key,
             const std::function<bool()>& done, std::size_t target, bool timed = true) {
        bench::KeyCost cost = bench::press(t, key, done, 50, 10000);
        if (timed) latencies.push_back(cost.ms);
        report(control, what, cost.sent.size(), target);
    }
    // The same for a key that brings up a window showing `text`.
    void opens(const char* control, const char* what, const std::string& key,
               const std::string& text, std::size_t target, bool timed = true) {
        auto shown = [&] { return t.shows(text); };
        this->key(control, what, key, shown, target, timed);
    }

    PtyTerminal& t;
    std::vector<double> latencies;
};

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    PtyTerminal t;
    if (!t.start({{build + "/examples/gallery/gallery"}})) return 1;
    t.wait_text("Which colour do you like best?");
    t.settle(50);
    Drive d(t);

    // The whole first screen, desk and window: a window alone should cost at most half of it.
    std::size_t first = t.output().size();
    std::size_t window = first / 2;
    report("push buttons", "first paint of the desk and window", first, 6000);
    {
        // The same first screen in the middle of a 120x40 terminal: the blank margin should
        // cost next to nothing.
        PtyTerminal::Options options({build + "/examples/gallery/gallery"});
        options.rows = 40;
        options.cols = 120;
        PtyTerminal big;
        if (big.start(options)) {
            big.wait_text("Which colour do you like best?");
            big.settle(50);
            report("push buttons", "the same, centred on 120x40", big.output().size(),
                   first + first / 50);
        }
    }
    d.key(
        "push buttons", "focus to the next button (Tab)", "\t",
        [&] { return dos_color(t.fg(11, 39)) == 1; }, kKeyBytes);  // Green's caption, blue

    d.opens("check boxes", "window over the desk", "\r", "What should the game have?", window);
    d.key(
        "check boxes", "toggle by hotkey", "s", [&] { return t.shows("[\u221a] Sound"); },
        kKeyBytes);
    d.key(
        "check boxes", "toggle by Space", " ", [&] { return t.shows("[ ] Sound"); }, kKeyBytes);

    d.opens("radio buttons", "window over the desk", "o", "Board", window);
    d.key(
        "radio buttons", "choice moves one entry (Down)", "\x1b[B",
        [&] { return t.shows("(\u2022) Large"); }, kKeyBytes);

    d.opens("list box", "window with 300 entries", "o", "Entries", window);
    d.key(
        "list box", "bar moves one row (Down)", "\x1b[B",
        [&] { return dos_color(t.bg(10, 24)) == 3; }, kKeyBytes);  // the second row, cyan
    d.key(
        "list box", "next page (PgDn)", "\x1b[6~", [&] { return t.shows("Entry 012"); },
        4 * kKeyBytes);

    d.opens("input line", "window over the desk", "\r", "Your name:", window);
    d.key(
        "input line", "one character typed at the end", "A",
        [&] { return t.shows("Your name:  A "); }, kKeyBytes);
    d.key(
        "input line", "Backspace at the end", "\x7f", [&] { return !t.shows("Your name:  A "); },
        kKeyBytes);

    d.opens("masked input", "window over the desk", "\r", "Serial number:", window);
    d.key(
        "masked input", "one character typed at the end", "A", [&] { return t.shows("*"); },
        kKeyBytes);

    d.opens("working gauge", "20 marks, pop-up away, next window", "\r",
            "The window's timer moves the gauge:", first, false);  // a second of pauses
    // The pages of the progress gauge, the text viewer, the timer and the palettes, whose own
    // figures are in bench_features, passed through to the notices' window.
    t.wait_text("Terms", 10000);
    t.send("\r");
    t.wait_text("Cyan palette", 10000);
    t.send("o");
    t.wait_text("Monochrome palette", 10000);
    t.send("o");
    t.wait_text("message() shows a line in a notice.", 10000);
    t.settle(50);
    d.opens("notice", "opened from a button", "n", "Notice number 1.", window);
    d.key(
        "notice", "closed by Escape", "\x1b", [&] { return !t.shows("Notice number 1."); }, window);
    t.send("d");
    t.wait_exit();

    std::vector<double>& latencies = d.latencies;
    std::sort(latencies.begin(), latencies.end());
    std::printf("%-14s %-36s %8.2f ms     (target <= 50; of %zu keys, the slowest %.2f ms)\n",
                "all", "key to settled screen, median", latencies[latencies.size() / 2],
                latencies.size(), latencies.back());
    return 0;
}
