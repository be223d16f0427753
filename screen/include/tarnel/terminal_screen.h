// How the 80x25 screen meets the terminal it is shown on. Every call is optional: a program that
// makes none draws in the terminal's top-left corner, as setup does.
//
// A terminal smaller than the screen shows a notice in place of a cut screen, naming both
// sizes, in three lines ("The terminal is 60x20;", "this program needs 80x25.", "Make the
// terminal larger to go on."); until it is large enough kread() takes only Escape and Ctrl+C
// (every other key is read and dropped), and then the screen is painted whole again.
#pragma once

#pragma GCC visibility push(default)

// Places the screen in the middle of a terminal larger than 80x25 (in each direction in which it
// is larger), the margin around it blank; false puts it back in the top-left corner. It may be
// called at any time; the terminal is repainted at the next flush point, and after every resize
// the screen is placed in the middle again. The cursor follows the screen, and so does what stays
// in the terminal at exit (a cursor left at column 0 goes to the terminal's column 0, where the
// shell starts its line).
void center_screen(bool on);

// The screen of the terminal's own size: from this call on the screen is as large as the
// terminal (from 1x1 up to 1000x1000; a larger terminal shows that much in its top-left part),
// and takes the terminal's size again after each resize, keeping the cells that are in both
// sizes and blank (spaces in 0x07) elsewhere. Best called before the first draw, so that the
// program lays out its windows on the size it will have; false when there is no terminal (the
// screen stays 80x25 until one is shown on). video::screen_rows() and video::screen_cols() give
// the size. A window's TRect has 8-bit rows: windows reach rows 0 to 255 of a taller screen,
// while the screen itself, its writers and the painter take every row.
//
// After each resize the program hears of it twice: the handler given to on_screen_resize() runs
// (at the flush point that meets the new size, before the screen is painted; it may draw, but
// must not read keys), and the next kread() returns 0 and then kResizeCode, which the window
// loop offers to its views as a keystroke like any other. Programs that do not ask keep the
// 80x25 screen and never see the code.
bool use_terminal_size();
void on_screen_resize(void (*handler)(int rows, int cols));
constexpr int kResizeCode = 0xFD;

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
