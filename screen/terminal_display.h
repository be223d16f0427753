// The screen shown on the program's terminal, drawn with the terminal's terminfo strings.
#pragma once

#include "display.h"
#include "video_namespace.h"

namespace tarnel::video {

// Takes over the terminal on `fd` (standard output, or the controlling terminal when only
// standard input is one) and returns the display, or null when that is not possible. The normal
// screen unless use_alternate_screen() came first.
Display* start_terminal_display(int fd);

// The display once started, or null.
Display* terminal_display();

// Why the display could not start on a terminal, as "TERM=dumb: ..." (TERM and what is
// missing); null when it started or was never tried.
const char* terminal_display_problem();

// Gives the terminal back: colours reset, the terminal's own cursor shown, and the cursor left
// where the program left it, below the last screen's text. From a signal handler only
// async-signal-safe calls are made.
void stop_terminal_display(bool from_signal);

// Hands the terminal over until take_terminal_again(): the look given back, the cursor where
// the program left it, the alternate screen left; what the terminal shows stays.
void release_terminal_display();
void take_terminal_display_again();
// Handed over and not yet taken again.
bool terminal_display_released();

// Forgets what the terminal shows, cursor included: the next flush asks its size, clears it and
// paints the whole screen, and sends the cursor's visibility and shape again (when the program
// comes back from a stop). Async-signal-safe.
void repaint_at_next_flush();

}  // namespace tarnel::video
