// tbox beside whiptail and dialog, on the same command lines in the same 80x25 pseudo-terminal
// read by libvterm: the first paint of each box (bytes sent until the output is quiet, and the
// milliseconds until its text shows), the bytes of a menu move, of a typed character and of a
// gauge step, the milliseconds from Escape to the end of the program, and the peak resident
// memory. Each figure is the median of several runs. A program that is not installed is left out.
// Keys are sent as the terminal's keypad sends them (Down as ESC O B), which all three read.
// Not a test: it prints figures side by side.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pty_terminal.h"

namespace {

using bench::Clock;
using bench::ms_since;

constexpr int kRuns = 5;

struct Program {
    const char* name;
    std::string path;
};

struct Figures {
    double paintBytes = -1, paintMs = -1, stepBytes = -1, escapeMs = -1, peakMb = -1;
};

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One box: its command line (the program's path first), the text that shows once it is drawn,
// and what one step is (a key, or a line for the gauge's input, with the text it shows).
struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::string ready;
    std::string stepKey;     // sent for one step; empty: none
    std::string gaugeStep;   // written to the gauge's input for one step
    bool escapeEnds = true;  // Escape ends it (not the gauge)
};

struct Run {
    Figures f;
    bool ok = false;
};

Run run_once(const Program& p, const Scenario& s, const std::string& fifo) {
    Run r;
    PtyTerminal t;
    std::vector<std::string> argv;
    int writer = -1;
    if (!s.gaugeStep.empty()) {
        unlink(fifo.c_str());
        if (mkfifo(fifo.c_str(), 0600) != 0) return r;
        argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" <\"$STEPS\"", p.path};
    } else {
        argv = {p.path};
    }
    argv.insert(argv.end(), s.args.begin(), s.args.end());
    PtyTerminal::Options o(argv);
    o.env = {"STEPS=" + fifo};
    auto start = Clock::now();
    if (!t.start(o)) return r;
    if (!s.gaugeStep.empty()) writer = open(fifo.c_str(), O_WRONLY);
    if (!t.wait_text(s.ready, 10000)) {
        if (writer >= 0) close(writer);
        return r;
    }
    r.f.paintMs = ms_since(start);
    t.settle(100);
    r.f.paintBytes = static_cast<double>(t.output().size());

    // Three steps; the last is measured (the first may still repaint a cursor or a colour).
    for (int i = 0; i < 3; ++i) {
        std::size_t before = t.output().size();
        if (!s.stepKey.empty()) {
            t.send(s.stepKey);
            t.wait_for([&] { return t.output().size() > before; }, 2000);
        } else if (!s.gaugeStep.empty()) {
            std::string line = std::to_string(40 + i * 7) + "\n";
            if (write(writer, line.data(), line.size()) < 0) break;
            std::string shown = std::to_string(40 + i * 7) + "%";
            t.wait_for([&] { return t.shows(shown); }, 2000);
        } else {
            break;
        }
        t.settle(60);
        r.f.stepBytes = static_cast<double>(t.output().size() - before);
    }
    r.f.peakMb = bench::status_mb(t.pid(), "VmHWM:");
    if (s.escapeEnds) {
        auto escape = Clock::now();
        t.send("\x1b");
        if (t.wait_exit(5000)) r.f.escapeMs = ms_since(escape, t.exit_time());
    } else {
        close(writer);
        writer = -1;
        t.wait_exit(5000);
    }
    if (writer >= 0) close(writer);
    if (!t.exited()) {
        t.signal(SIGKILL);
        t.wait_exit(2000);
    }
    r.ok = true;
    return r;
}

Figures measure(const Program& p, const Scenario& s, const std::string& fifo) {
    std::vector<double> paintBytes, paintMs, stepBytes, escapeMs, peakMb;
    for (int i = 0; i < kRuns; ++i) {
        Run r = run_once(p, s, fifo);
        if (!r.ok) continue;
        paintBytes.push_back(r.f.paintBytes);
        paintMs.push_back(r.f.paintMs);
        if (r.f.stepBytes >= 0) stepBytes.push_back(r.f.stepBytes);
        if (r.f.escapeMs >= 0) escapeMs.push_back(r.f.escapeMs);
        peakMb.push_back(r.f.peakMb);
    }
    return {median(paintBytes), median(paintMs), median(stepBytes), median(escapeMs),
            median(peakMb)};
}

void cell(double value, const char* format) {
    if (value < 0)
        std::printf(" %12s", "-");
    else
        std::printf(format, value);
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    std::vector<Program> programs = {{"tbox", build + "/tbox/tbox"},
                                     {"whiptail", "/usr/bin/whiptail"},
                                     {"dialog", "/usr/bin/dialog"}};
    std::erase_if(programs, [](const Program& p) { return access(p.path.c_str(), X_OK) != 0; });

    char folder[] = "/tmp/bench_tbox.XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    std::string text = std::string(folder) + "/text";
    std::string fifo = std::string(folder) + "/steps";
    {
        std::ofstream out(text);
        char line[64];
        for (int i = 1; i <= 10000; ++i) {
            std::snprintf(line, sizeof line, "line %05d of the text to scroll through\n", i);
            out << line;
        }
    }
    std::vector<std::string> menu = {"--menu", "Pick a row", "0", "0", "0"};
    for (int i = 1; i <= 20; ++i) {
        menu.push_back("tag" + std::to_string(i));
        menu.push_back("Row number " + std::to_string(i));
    }
    const std::vector<Scenario> scenarios = {
        {"msgbox", {"--msgbox", "A short message", "0", "0"}, "message", "", ""},
        {"yesno", {"--yesno", "Go on with the install?", "0", "0"}, "Go on with", "\t", ""},
        {"menu of 20 rows (step: Down)", menu, "Row number 1", "\x1bOB", ""},
        {"inputbox (step: a typed character)",
         {"--inputbox", "Your name?", "0", "0"},
         "Your name?",
         "x",
         ""},
        {"gauge (step: a new percentage)",
         {"--gauge", "Installing", "0", "0", "10"},
         "Installing",
         "",
         "1",
         false},
        {"textbox of 10,000 lines (step: PgDn)",
         {"--textbox", text, "0", "0"},
         "line 00001",
         "\x1b[6~",
         ""},
    };

    std::printf("tbox beside whiptail and dialog, 80x25, TERM=xterm-256color, median of %d runs\n",
                kRuns);
    std::printf("%-40s %-9s %12s %12s %12s %12s %12s\n", "box", "program", "paint bytes",
                "paint ms", "step bytes", "Escape ms", "peak MB");
    for (const Scenario& s : scenarios) {
        for (const Program& p : programs) {
            Figures f = measure(p, s, fifo);
            std::printf("%-40s %-9s", s.name, p.name);
            cell(f.paintBytes, " %12.0f");
            cell(f.paintMs, " %12.1f");
            cell(f.stepBytes, " %12.0f");
            cell(f.escapeMs, " %12.1f");
            cell(f.peakMb, " %12.2f");
            std::printf("\n");
        }
    }
    unlink(text.c_str());
    unlink(fifo.c_str());
    rmdir(folder);
    return 0;
}
