// The one way out: every component that changes the terminal (raw keyboard mode, the screen
// display) or leaves something behind (the installer's temporary file) registers a restore
// function here. They run, newest first, at normal exit, at exit() from anywhere and on every
// signal whose default action ends the process (which is then re-raised, so the exit status
// still tells what happened). SIGPIPE and SIGXFSZ are ignored instead: a write into a closed pipe
// or past a file-size limit then fails, and the caller's own failure path runs. When the terminal
// is given back, the keys typed but not read are discarded, so they never reach the shell.
//
// A stop (SIGTSTP, the terminal's suspend key) gives the terminal back the same way and then
// stops; when the program continues in the foreground (SIGCONT), it takes the terminal again.
//
// When each part registers, and the whole order of exit, signal and stop, is in lifecycle.h.
// These calls go to the exit registry seam (hooks.h), the kit's own unless a stand-in is set.
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::terminal_exit {

// `from_signal` is true when called from a signal handler: the function may then use only
// async-signal-safe calls (write, tcsetattr, unlink). Each function must be safe to call more
// than once and when there is nothing to restore.
using RestoreFn = void (*)(bool from_signal);

// Registers `fn` (at most once per function) and installs the exit and signal handlers on the
// first call.
void on_restore(RestoreFn fn);

// How a component gives the terminal back for a stop (`stopping` true) and takes it again when
// the program continues (false). Always called from a signal handler: async-signal-safe calls
// only. Giving back runs newest first, taking again oldest first; the wait for a key is woken
// afterwards, so that the reader flushes (and the display repaints) at once. Registers `fn` at
// most once and installs the handlers on the first call.
using SuspendFn = void (*)(bool stopping);
void on_suspend(SuspendFn fn);

// How a component learns that the terminal was resized. Called from the signal handler:
// async-signal-safe calls only. The wait for a key is woken afterwards. Registers `fn` at most
// once and installs the handlers on the first call.
using ResizeFn = void (*)();
void on_resize(ResizeFn fn);

// Remembers the terminal's modes as they are now, the first time it is called; they are put
// back after every registered function has run. Whatever changes the modes calls it first.
void remember_modes();

// Runs every registered function now, as at normal exit. Programs call it before they print to a
// terminal that the kit had taken over.
void restore_now();

}  // namespace tarnel::terminal_exit

// The kit's own namespace; the short name is for the kit's sources.
namespace terminal_exit = tarnel::terminal_exit;

TARNEL_EXPORTED_END
