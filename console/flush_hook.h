// The display is brought up to date at flush points: before a blocking key read and before a
// pause. The screen layer registers its flush here, so that this layer never depends on it.
#pragma once

namespace flush_hook {

void set(void (*flush)());
void run();

}  // namespace flush_hook
