// The window library: modal windows that hold views, driven by one keyboard loop.
//
// A TWindow is a framed, titled, shadowed rectangle that owns its views. execute() draws it over
// the saved screen, gives the focus to the first view that takes it, and reads keys until a view
// calls close() with a non-zero command or Escape is pressed. Tab moves the focus forward,
// passing over the views that refuse it and wrapping around; every other key is offered to the
// focused view, then to the views after it, then to all views from the first, until one of them
// sets it to 0. In a program that called use_terminal_keys(), Shift+Tab moves the focus backward
// by the same rules and a Ctrl+C that no view consumed ends the window as Escape does. When
// execute() returns, the screen under the window, the cursor and v_color are as they were.
//
// Rectangles are inclusive; a window's is in screen cells, a view's relative to its window's
// top-left frame corner. Drawing that runs off the screen is clipped.
//
// This is the one header a program includes: it brings the others, one per family of the kit
// (the window, the views' base, the keys, the palette) and one per control (controls.h lists
// them).
#pragma once

#pragma GCC visibility push(default)

#include "controls.h"
#include "keystrokes.h"
#include "marked_text.h"
#include "message.h"
#include "palette.h"
#include "tclass.h"
#include "text_mode.h"
#include "tlist.h"
#include "tview.h"
#include "tworkingwindow.h"
#include "window.h"
#include "wstring.h"

#pragma GCC visibility pop
