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

// Why the screen cannot be drawn on its terminal (standard output, or the controlling terminal
// when only standard input is one): null when it can, and when there is no terminal, where
// nothing is drawn by design; otherwise TERM and what
// is missing, as "TERM=dumb: it cannot move the cursor (no cup capability)". TERM unset, a type
// terminfo does not know, no terminfo database, or a terminal that cannot place the cursor.
//
// Such a terminal is shown nothing, and no window waits for a key: TWindow::execute() returns
// 0 at once, as after Escape (keys piped in with no terminal are read as ever). A program that
// does not ask gets
// one line on stderr at the first flush point, "<program>: cannot draw on this terminal: ...";
// one that asks before it (as setup does, through video::open_terminal()) is trusted to say so
// itself, and gets no line. Asking takes over the terminal as the first flush point would.
const char* terminal_problem();

// Runs the program on the terminal's alternate screen (smcup/rmcup, where terminfo has them), so
// that the shell's screen comes back as it was at exit, after a signal and during a stop. Only
// before the screen is first shown (the first flush point); false when that has happened.
bool use_alternate_screen();

// Hands the terminal back for a while, so that the program can print or run a shell: the
// terminal's own modes, cursor and cursor shape and colours, the alternate screen left; what the
// screen showed stays (on the normal screen), with the cursor where the program left it. The
// next key read, or the next flush point with something new on the screen, takes the terminal
// again and repaints it whole. The end of the program while it is handed over leaves it as it
// is. Does nothing while the screen is not shown on a terminal.
void release_terminal();

#pragma GCC visibility pop
