// What the painter sends for a dialog on each terminal type, read from its counters: no terminal,
// no timing, the terminfo entries of the machine. Not a test: it prints figures.
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "installer_dialog.h"
#include "painter.h"
#include "terminal_caps.h"
#include "video.h"
#include "video_inspect.h"

namespace {

// The painter counts the bytes; they go nowhere.
using video::DiscardSink;

// The installer's dialog in code page 437, button `focused` focused.
void draw_dialog(int focused) {
    static const char* const kCaptions[5] = {"\xC4 Select Compiler \xC4", "Borland C++ 3.1",
                                             "Borland C++ 4.0/4.5x", "Borland C++ 5.0+",
                                             "\xAF Cancel \xAE"};
    bench::draw_installer_dialog(
        [](int row, int col, const char* text, std::uint8_t attr) {
            v_color = attr;
            d_strat(row, col, text);
        },
        kCaptions, focused);
}

void measure(const char* term) {
    setenv("TERM", term, 1);
    if (cur_term != nullptr) del_curterm(cur_term);
    video::TerminalCaps caps;
    if (!video::load_terminal_caps(caps)) {
        std::printf("painter on %-14s no terminfo entry\n", term);
        return;
    }
    DiscardSink sink;
    video::Painter painter(caps, sink);
    painter.clear(video::kRows, video::kCols);
    draw_dialog(0);
    painter.paint(video::grid());
    video::PaintCounters first = painter.counters();
    draw_dialog(1);
    painter.paint(video::grid());
    const video::PaintCounters& after = painter.counters();
    std::printf(
        "painter on %-14s dialog %5zu bytes (%3ld moves, %3ld renditions, %4ld cells); "
        "focus change %4zu bytes (%2ld moves, %2ld renditions)\n",
        term, first.bytes, first.moves, first.colour_changes, first.cells,
        after.bytes - first.bytes, after.moves - first.moves,
        after.colour_changes - first.colour_changes);
}

// The same first paint in the top-left corner of 80x25 and in the middle of 120x40: the margin
// should cost next to nothing (only the longer cursor moves).
void measure_centred(const char* term) {
    setenv("TERM", term, 1);
    if (cur_term != nullptr) del_curterm(cur_term);
    video::TerminalCaps caps;
    if (!video::load_terminal_caps(caps)) return;
    std::size_t bytes[2];
    long moves[2];
    for (int centred = 0; centred < 2; ++centred) {
        DiscardSink sink;
        video::Painter painter(caps, sink);
        painter.set_centered(centred == 1);
        if (centred) {
            painter.clear(40, 120);
        } else {
            painter.clear(video::kRows, video::kCols);
        }
        draw_dialog(0);
        painter.paint(video::grid());
        bytes[centred] = painter.counters().bytes;
        moves[centred] = painter.counters().moves;
    }
    std::printf(
        "painter on %-14s first paint top-left on 80x25 %5zu bytes (%3ld moves); centred on "
        "120x40 %5zu bytes (%3ld moves), %+.1f%%\n",
        term, bytes[0], moves[0], bytes[1], moves[1],
        100.0 * (static_cast<double>(bytes[1]) - static_cast<double>(bytes[0])) /
            static_cast<double>(bytes[0]));
}

}  // namespace

int main() {
    setenv("LC_ALL", "C.UTF-8", 1);
    video::use_headless();
    // vt100 last: its flow control sets the line speed for the padding of all that follow.
    for (const char* term :
         {"xterm-256color", "tmux-256color", "xterm", "linux", "xterm-mono", "vt100"})
        measure(term);
    for (const char* term : {"xterm-256color", "tmux-256color"}) measure_centred(term);
    return 0;
}
