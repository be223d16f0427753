// How the 80x25 screen meets the terminal it is shown on. Every call is optional: a program that
// makes none draws in the terminal's top-left corner, as setup does.
#pragma once

// What this header declares is the kit's interface: exported from its shared libraries,
// which are built with hidden visibility for everything else.
#pragma GCC visibility push(default)

// Places the screen in the middle of a terminal larger than 80x25 (in each direction in which it
// is larger), the margin around it blank; false puts it back in the top-left corner. It may be
// called at any time; the terminal is repainted at the next flush point, and after every resize
// the screen is placed in the middle again. The cursor follows the screen, and so does what stays
// in the terminal at exit (a cursor left at column 0 goes to the terminal's column 0, where the
// shell starts its line).
void center_screen(bool on);

// The size of the terminal the screen is shown on (or would be: standard output, else standard
// input), in rows and columns. False, with both left alone, when there is no terminal.
bool terminal_size(int* rows, int* cols);

#pragma GCC visibility pop
