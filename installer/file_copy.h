// Copying one file of the distribution, with the "Working" pop-up and its 20-mark gauge.
#pragma once

#include "copy_file.h"
#include "twindow.h"
#include "working_gauge.h"

// Copies `ffrom` to `fto` with copy_file (see there for what is refused and how the target is
// replaced). With `show`, first opens the "Working" pop-up (drawWindow) and fills its gauge
// (row 11, columns 30 to 49) one mark per twentieth of the source, pausing 50 ms per mark.
// Returns 1 when the whole source was copied, 0 otherwise.
truth copy(const char* ffrom, const char* fto, truth show);
