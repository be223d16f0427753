// Copying one file of the distribution, with the "Working" pop-up and its 20-mark gauge.
#pragma once

#include "twindow.h"

constexpr int kBlockSize = 32000;

// Every block of every copy passes through this buffer.
extern unsigned char buffer[kBlockSize];
// The screen area saved by the last drawWindow, or null.
extern unsigned char* winbuf;

// Copies `ffrom` to `fto` in blocks of 32000 bytes. With `show`, first opens the "Working"
// pop-up and fills its gauge (row 11, columns 30 to 49) one mark per twentieth of the source,
// pausing 50 ms per mark. Returns 1 when the whole source was copied, 0 when the source cannot
// be opened or read, the target cannot be written, or the copy fails.
//
// The target is replaced only by a complete copy: the bytes go to a temporary file in the
// target's directory, which takes the target's name at the end. A failed, interrupted or killed
// copy leaves the old target (or none) as it was. An existing target without write permission
// (read-only) is left alone and the copy fails. A new target gets the usual permissions of a
// created file; a replaced one keeps its own.
truth copy(const char* ffrom, const char* fto, truth show);

// A double-line framed pop-up with a centred title and a light-shade shadow, drawn in 0x1F over
// the saved screen area.
void drawWindow(const char* name, word left, word top, word right, word bottom);
