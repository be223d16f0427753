// What the check box and the notice cost on a terminal, measured in an 80x25 pseudo-terminal read
// by libvterm: bytes for one toggle by Space, bytes for the notice's first paint. Not a test.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "pty_terminal.h"

namespace {

void report(const char* what, std::size_t bytes, std::size_t target, const char* peers) {
    std::printf("%-52s %10zu bytes  (target <= %zu; peers %s)%s\n", what, bytes, target, peers,
                bytes <= target ? "" : "  OVER");
}

void toggle(const std::string& build) {
    PtyTerminal t;
    t.start({{build + "/tests/programs/checkbox_demo"}});
    t.wait_text("[ ] Sound");
    t.settle();
    // The hotkey gives the box the focus (and checks it); Space then toggles the visible box.
    t.send("s");
    t.wait_for([&] { return t.glyph(8, 14) == U'√'; });
    t.settle();
    std::string sent = bench::press(t, " ", [&] { return t.glyph(8, 14) == U' '; }).sent;
    t.send("\x1b\x1bq");
    t.wait_exit();
    report("check box: bytes for one toggle by Space", sent.size(), 30, "27 and 50");
    std::printf("  sent: ");
    bench::print_bytes(sent);
}

void notice(const std::string& build) {
    PtyTerminal t;
    t.start({{build + "/tests/programs/checkbox_demo", "notice"}});
    t.wait_for([&] {
        return t.row(10).find("Setup complete.") != std::string::npos && t.glyph(17, 61) == U'░';
    });
    t.settle();
    std::size_t first = t.output().size();
    t.send("\x1bq");
    t.wait_exit();
    report("notice: bytes of the first paint over an empty screen", first, 600, "1105 and 1378");
}

}  // namespace

int main(int argc, char** argv) {
    std::string build = bench::build_dir(argc, argv);
    toggle(build);
    notice(build);
    return 0;
}
