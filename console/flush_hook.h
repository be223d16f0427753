// The display is brought up to date at flush points: before a blocking key read and before a
// pause. The screen layer registers its flush here, so that this layer never depends on it.
#pragma once

// Used by the kit's other libraries, so exported from the shared library as well (this
// header is not installed).
#pragma GCC visibility push(default)

namespace tarnel::flush_hook {

void set(void (*flush)());
void run();

}  // namespace tarnel::flush_hook

// The kit's own namespace; the short name is for the kit's sources.
namespace flush_hook = tarnel::flush_hook;

#pragma GCC visibility pop
