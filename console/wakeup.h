// Ends the wait for a key from a signal handler, without a race: a self-pipe that the key reader
// polls beside its input. A wake that comes between the reader's last flush and its wait still
// ends the wait at once (a flag checked before the wait would be missed until the next key).
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::wakeup {

// Makes the pipe now, if there is none. The key reader calls it before its flush, so that every
// wake from then on is seen.
void prepare();

// Makes the current or next wait end: the reader then flushes (and repaints) again before it
// waits on. Async-signal-safe; does nothing before prepare().
void wake();

// The end of the pipe to poll for reading, or -1.
int fd();

// Empties the pipe, before the flush that the wake asked for.
void drain();

}  // namespace tarnel::wakeup

// The kit's own namespace; the short name is for the kit's sources.
namespace wakeup = tarnel::wakeup;

TARNEL_EXPORTED_END
