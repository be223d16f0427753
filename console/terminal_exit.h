// The one way out: every component that changes the terminal (raw keyboard mode, the screen
// display) or leaves something behind (the installer's temporary file) registers a restore
// function here. They run, newest first, at normal exit, at exit() from anywhere, on SIGTERM,
// SIGHUP, SIGINT, SIGQUIT and on the crash signals (which are then re-raised, so the exit status
// still tells what happened).
#pragma once

namespace terminal_exit {

// `from_signal` is true when called from a signal handler: the function may then use only
// async-signal-safe calls (write, tcsetattr, unlink). Each function must be safe to call more
// than once and when there is nothing to restore.
using RestoreFn = void (*)(bool from_signal);

// Registers `fn` (at most once per function) and installs the exit and signal handlers on the
// first call.
void on_restore(RestoreFn fn);

// Remembers the terminal's modes as they are now, the first time it is called; they are put
// back after every registered function has run. Whatever changes the modes calls it first.
void remember_modes();

// Runs every registered function now, as at normal exit. Programs call it before they print to a
// terminal that the kit had taken over.
void restore_now();

}  // namespace terminal_exit
