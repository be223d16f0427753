// The small dialog the terminal-sharing fixture programs run between what they print.
#pragma once

#include <new>

#include "twindow.h"

// A window titled `title` with a line of help and an Ok button (o or Enter, command 1); Escape
// gives 0.
inline word runDialog(const char* title) {
    TWindow win(TRect(10, 4, 50, 14), title, clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "o or Enter: Ok, Escape: cancel"));
    win.insert(new (std::nothrow) TPushButton(TRect(15, 6, 25, 6), "~O~k", getkey('o', 0), 1, 1));
    return win.execute();
}
