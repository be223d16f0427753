// The capability table read from the machine's terminfo entries, and what the painter sends
// from it on each of them.
#include "terminal_caps.h"

#include <gtest/gtest.h>
#include <term.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "painter.h"

namespace {

using video::Grid;
using video::Painter;
using video::TerminalCaps;

using video::StringSink;

// Reads each entry of the machine's terminfo database that can show a screen, as TERM.
template <typename Visit>
int for_each_entry(Visit visit) {
    int entries = 0;
    std::set<std::string> seen;
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        std::error_code error;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder, error)) {
            std::string name = file.path().filename().string();
            if (!file.is_regular_file() || !seen.insert(name).second) continue;
            ::setenv("TERM", name.c_str(), 1);
            TerminalCaps caps;
            if (video::load_terminal_caps(caps, nullptr, -1)) {
                ++entries;
                visit(name, caps);
            }
            if (cur_term) del_curterm(cur_term);
        }
    }
    ::unsetenv("TERM");
    return entries;
}

TEST(TerminalCaps, ReadsTheEntrysStrings) {
    ::setenv("TERM", "xterm-256color", 1);
    TerminalCaps caps;
    ASSERT_TRUE(video::load_terminal_caps(caps, nullptr, -1));
    EXPECT_STREQ(caps.cup, "\x1b[%i%p1%d;%p2%dH");
    EXPECT_STREQ(caps.set_shape, "\x1b[%p1%d q");
    EXPECT_STREQ(caps.smcup, "\x1b[?1049h\x1b[22;0;0t");
    EXPECT_STREQ(caps.civis, "\x1b[?25l");
    EXPECT_EQ(caps.colors, 256);
    EXPECT_TRUE(caps.bce);
    EXPECT_TRUE(caps.ansi_sgr);
    EXPECT_TRUE(caps.xenl);
    EXPECT_EQ(caps.acs_map[static_cast<int>('q')], 'q');
    if (cur_term) del_curterm(cur_term);

    ::setenv("TERM", "dumb", 1);
    video::CapsProblem problem = video::CapsProblem::kNone;
    EXPECT_FALSE(video::load_terminal_caps(caps, &problem, -1));
    EXPECT_EQ(problem, video::CapsProblem::kNoCursorAddressing);
    if (cur_term) del_curterm(cur_term);
    ::unsetenv("TERM");
}

// What the painter sends for a screen with text on every row, at column bytes of every kind,
// holds no padding text on any entry (coco3's cup puts the row as a byte, and row 4 is "$").
TEST(TerminalCaps, NoEntrySendsPaddingAsText) {
    Grid g{};
    for (int row = 0; row < g.rows(); ++row)
        for (int col = 0; col < g.cols(); ++col)
            g.cells[row][col] = {static_cast<std::uint8_t>(col % 9 == row % 5 ? 0xC4 : ' '),
                                 static_cast<std::uint8_t>(col % 9 == row % 5 ? 0x1E : 0x07)};
    g.cursor_shape = 0x0E0F;
    g.cursor_row = 4;
    g.cursor_col = 4;
    int entries = for_each_entry([&](const std::string& name, const TerminalCaps& caps) {
        StringSink sink;
        Painter painter(caps, sink);
        painter.clear(video::kRows, video::kCols);
        painter.paint(g);
        painter.finish();
        char reset[512];
        std::size_t n = video::signal_reset_sequence(caps, 5, reset, sizeof reset);
        sink.text.append(reset, n < sizeof reset ? n : sizeof reset);
        EXPECT_EQ(sink.text.find("$<"), std::string::npos) << name;
    });
    EXPECT_GT(entries, 0);
}

}  // namespace
