// The display's diff replayed into a real terminal emulator: after every round of random writes
// the terminal must show exactly the screen the program holds, whatever was sent to get there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp437.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

const std::string kPaintCheck = KIT_BUILD_DIR "/tests/programs/paint_check";

// A round of -1 means no usable dump, and it can match no real round because those count from 0.
struct Expected {
    int round = -1;
    std::vector<std::string> rows;
};

Expected read_dump(const std::string& path) {
    Expected e;
    std::ifstream in(path);
    std::string word;
    // Returns a fresh value because a number that fails to parse stores 0 in e.round, which would
    // pass for round 0.
    if (!(in >> word >> e.round)) return Expected{};
    std::string line;
    while (in >> line) e.rows.push_back(line);
    return e;
}

// The first cell where the terminal differs from the expected screen, or "" when none does.
std::string first_difference(PtyTerminal& t, const Expected& e, bool sixteen_colours) {
    // Needs 25 rows of at least 640 characters, since substr and stoi throw on shorter ones; the
    // first mismatch in reading order ends the scan.
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            // Each cell is eight hex digits, six of code point and two of attribute: 0000411F is
            // U+0041 in attribute 0x1F, foreground 15 on background 1.
            auto glyph = static_cast<char32_t>(std::stoi(e.rows[r].substr(c * 8, 6), nullptr, 16));
            int attr = std::stoi(e.rows[r].substr(c * 8 + 6, 2), nullptr, 16);
            if (glyph == 0) continue;  // the right half of a wide character
            // With eight colours, brightness arrives as bold: attribute 0x4E matches a bold
            // foreground of DOS colour 6, as 6 | 8 is 14.
            int fg = sixteen_colours ? dos_color(t.fg(r, c))
                                     : dos_color(t.fg(r, c)) | (t.bold(r, c) ? 8 : 0);
            int bg = dos_color(t.bg(r, c));
            // Bright backgrounds lose their top bit there, so 0x9F expects background 1, not 9.
            int want_bg = sixteen_colours ? attr >> 4 : (attr >> 4) & 7;
            bool same_colours = fg == (attr & 15) && bg == want_bg;
            // A blank has no visible foreground, so only its background must match.
            if (t.glyph(r, c) != glyph || (!same_colours && !(glyph == U' ' && bg == want_bg))) {
                std::ostringstream s;
                s << "row " << r << " col " << c << ": want U+" << std::hex
                  << static_cast<int>(glyph) << std::dec << " attr " << attr
                  << ", terminal shows U+" << std::hex << static_cast<int>(t.glyph(r, c))
                  << std::dec << " fg " << fg << " bg " << bg;
                return s.str();
            }
        }
    }
    return "";
}

// A failed ASSERT returns from this helper only, so the caller's loop still goes on to its next
// seed.
void replay(const char* term, int seed, bool sixteen_colours, bool unicode = false) {
    SCOPED_TRACE(std::string(term) + " seed " + std::to_string(seed));
    ScratchFolder scratch;
    std::string dump = scratch.path("screen");
    const int rounds = 25;
    PtyTerminal t;
    PtyTerminal::Options options{{kPaintCheck, std::to_string(seed), dump, std::to_string(rounds)}};
    if (unicode) options.argv.push_back("unicode");
    options.term = term;
    ASSERT_TRUE(t.start(options));
    for (int round = 0; round < rounds; ++round) {
        Expected e;
        ASSERT_TRUE(t.wait_for(
            [&] {
                // Reread on every poll, as the dump and the terminal output arrive separately. The
                // round number rejects the previous round's dump, and the row count is tested
                // before first_difference indexes the rows.
                e = read_dump(dump);
                return e.round == round && e.rows.size() == 25 &&
                       first_difference(t, e, sixteen_colours).empty();
            },
            3000))
            << "round " << round << ": "
            << (e.round == round ? first_difference(t, e, sixteen_colours) : "no dump");
        // Sent only after the screen matched, so the program and the test advance in step.
        t.send("k");
    }
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
}

TEST(DisplayReplay, SixteenColourTerminal) {
    for (int seed : {1, 2, 3, 4}) replay("xterm-256color", seed, true);
}

TEST(DisplayReplay, LinuxConsoleEntry) {
    for (int seed : {5, 6}) replay("linux", seed, false);
}

TEST(DisplayReplay, Tmux) {
    for (int seed : {7, 8}) replay("tmux-256color", seed, true);
}

// Wide characters, marks and code page cells written over each other.
TEST(DisplayReplay, UnicodeCells) {
    for (int seed : {9, 10, 11}) replay("xterm-256color", seed, true, true);
    replay("tmux-256color", 12, true, true);
}

}  // namespace
