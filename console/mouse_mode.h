// The terminal's mouse reporting: asked for with normal tracking (1000) and SGR coordinates
// (1006; a terminal without 1006 sends the X10 form, which the reader reads too), and taken back
// at exit, on a signal and for a stop, then asked for again when the program continues.
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::mouse_mode {

// Reads mouse reports (mouse.h) and asks the terminal for them once the screen is shown there
// (at once if it is already); off puts both back.
void set(bool on);
bool on();

// The descriptor of the terminal the screen is drawn on (standard output, or the controlling
// terminal when only standard input is one), told by the display before it starts: the requests
// go there.
void shown_on(int fd);

// The screen is shown on the terminal from now on (lifecycle.h, step 2).
void display_started();

// The terminal is handed back to the user for a while (`away`), or taken again: the reporting
// goes with it, as for a stop.
void hand_over(bool away);

// What is sent to turn the reporting on and off.
extern const char kOn[];
extern const char kOff[];

}  // namespace tarnel::mouse_mode

namespace mouse_mode = tarnel::mouse_mode;

TARNEL_EXPORTED_END
