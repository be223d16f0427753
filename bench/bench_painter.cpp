// What the painter sends for a dialog on each terminal type, read from its counters: no terminal,
// no timing, the terminfo entries of the machine. Not a test: it prints figures.
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "painter.h"
#include "terminal_caps.h"
#include "video.h"
#include "video_inspect.h"

namespace {

// The painter counts the bytes; they go nowhere.
using video::DiscardSink;

// A dialog as the installer draws one: a framed window with a title, four buttons with their
// half-block shadows, and the window's shadow.
void draw_dialog(int focused) {
    video::reset();
    v_color = 0x07;
    cls();
    d_nchat(5, 20, 0xCD, 0x1F, 41, 1);
    d_nchat(18, 20, 0xCD, 0x1F, 41, 1);
    d_nchat(5, 20, 0xBA, 0x1F, 14, 0);
    d_nchat(5, 60, 0xBA, 0x1F, 14, 0);
    d_chat(5, 20, 0xC9);
    d_chat(5, 60, 0xBB);
    d_chat(18, 20, 0xC8);
    d_chat(18, 60, 0xBC);
    for (int row = 6; row < 18; ++row) d_nchat(row, 21, ' ', 0x1F, 39, 1);
    v_color = 0x1F;
    d_strat(5, 31, "\xC4 Select Compiler \xC4");
    const char* captions[] = {"Borland C++ 3.1", "Borland C++ 4.0/4.5x", "Borland C++ 5.0+",
                              "\xAF Cancel \xAE"};
    for (int b = 0; b < 4; ++b) {
        int row = 7 + 3 * b;
        d_nchat(row, 26, ' ', 0x2F, 29, 1);
        v_color = b == focused ? 0x21 : 0x20;
        d_strat(row, 33, captions[b]);
        d_chat(row, 55, 0xDC);
        d_atrbat(row, 55, 0x10, 1);
        d_nchat(row + 1, 27, 0xDF, 0x10, 29, 1);
    }
    d_nchat(19, 21, 0xB0, 0x01, 41, 1);
    d_nchat(6, 61, 0xB0, 0x01, 14, 0);
    setcursiz(0xFF00);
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
