// The pause and the speaker tone of the console platform.
#pragma once

#include "pause.h"

// Used by the kit's other libraries, so exported from the shared library as well (this
// header is not installed).
#pragma GCC visibility push(default)

// delay(), sound() and nosound() are public (pause.h). Stand-ins for the pause and the tone:
// hooks::set_pause, hooks::set_tone (hooks.h).

#pragma GCC visibility pop
