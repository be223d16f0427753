// Copying one file of the distribution, with the "Working" pop-up and its 20-mark gauge.
#pragma once

#include "copy_file.h"
#include "twindow.h"

// The screen area saved by the last drawWindow, or null.
extern unsigned char* winbuf;

// Copies `ffrom` to `fto` with copy_file (see there for what is refused and how the target is
// replaced). With `show`, first opens the "Working" pop-up and fills its gauge (row 11, columns
// 30 to 49) one mark per twentieth of the source, pausing 50 ms per mark. Returns 1 when the
// whole source was copied, 0 otherwise.
truth copy(const char* ffrom, const char* fto, truth show);

// A double-line framed pop-up with a centred title and a light-shade shadow, drawn in 0x1F over
// the saved screen area.
void drawWindow(const char* name, word left, word top, word right, word bottom);
