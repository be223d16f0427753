// The life of the kit in a program, in the order things happen. Each step is started by the
// part named, at the moment named, and done in lifecycle.cpp, so that the order is in one place.
//
// Taking the terminal:
//  1. The first write to the screen (any video call), screen_written(): the standard
//     descriptors 0-2 are kept open (standard_streams.h); the screen's flush becomes the flush
//     points' (hooks::Flush); the screen's restore function is registered, which shows the last
//     screen at exit. Being the first registration, that installs every handler at once (H).
//  2. The first flush on a terminal, once its capabilities are read, display_started(): the
//     terminal's modes are remembered; the display's suspend and resize functions registered;
//     the terminal asked for mouse reports if the program turned the mouse on (mouse_mode.h),
//     whose restore and suspend functions turn them off again.
//  3. The first read of a key, or keyboard::open(), keys_opened(): the descriptors kept open;
//     on a terminal the modes remembered (if step 2 did not), the reader's restore and suspend
//     functions registered; then the reader enters raw mode.
//  4. Before each wait for a key, before_key_wait(): the wake-up pipe is made (a resize from
//     here on ends the wait), then the flush.
//  5. Before each pause and each tone, before_pause(): the flush.
//
//  H. The handlers, installed together by the first registration of any kind (on_restore,
//     on_suspend, on_resize, remember_modes of terminal_exit.h): the exit function; every
//     signal whose default action ends the process, but those the parent ignored (nohup) and
//     SIGINT when the program handles it itself already;
//     SIGPIPE and SIGXFSZ ignored (a write then fails and its caller's failure path runs);
//     SIGTSTP and SIGCONT; SIGWINCH.
//
// Giving it back:
//  - Exit (return from main, exit() anywhere) and terminal_exit::restore_now(): the restore
//    functions newest first (the screen shows its last state, the reader leaves raw mode), then
//    the remembered modes, then the keys typed but not read are discarded.
//  - A signal whose default action ends the process: the same from the handler, with
//    async-signal-safe calls only, then the signal is raised again with its default action.
//  - A stop (SIGTSTP): the suspend functions newest first (the display sends its way back, the
//    reader gives its modes back), the remembered modes, then the stop. Continued in the
//    foreground: the modes are read again (the user may have changed them with stty), the
//    suspend functions run oldest first (raw mode made from the new modes, the display repaints
//    at the next flush), and the key wait is woken. Continued in the background: it stops again
//    (SIGTTIN) until fg. A stop that is not ours (SIGSTOP) is followed by the same taking back.
//  - A resize (SIGWINCH): the resize functions (the display repaints at the next flush), then
//    the key wait is woken.
#pragma once

#include "hooks.h"
#include "kit_export.h"
#include "terminal_exit.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::lifecycle {

// Step 1. `flush` lives as long as the program.
void screen_written(const hooks::Flush* flush, terminal_exit::RestoreFn restore);

// Step 2.
void display_started(terminal_exit::SuspendFn suspend, terminal_exit::ResizeFn resize);

// Step 3. True when standard input is the terminal and the reader may enter raw mode.
bool keys_opened(terminal_exit::RestoreFn restore, terminal_exit::SuspendFn suspend);

// Step 4.
void before_key_wait();

// Step 5.
void before_pause();

}  // namespace tarnel::lifecycle

// The kit's own namespace; the short name is for the kit's sources.
namespace lifecycle = tarnel::lifecycle;

TARNEL_EXPORTED_END
