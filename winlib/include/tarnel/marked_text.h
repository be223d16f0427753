// Marked text ("~O~k": a hotkey between tildes) and fixed-width fields, written on the screen.
#pragma once

#include "keystrokes.h"

#pragma GCC visibility push(default)

// Marked text: a "~" switches between the normal and the highlight attribute and is not shown.
void d_mark(short y, short x, const char* s, short lolite, short hilite);
ushort markLen(const char* s);
// `str` in a field of `maxlen` columns: cut to the field, padded with spaces.
void d_nstrat(short y, short x, const char* str, short maxlen, short color);

#pragma GCC visibility pop
