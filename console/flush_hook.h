// The display is brought up to date at flush points: before a blocking key read and before a
// pause or a tone. The screen layer installs its flush (hooks::set_flush, at its first write,
// see lifecycle.h), so that this layer never depends on it; this runs it.
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::flush_hook {

// Runs the flush installed, if any.
void run();

}  // namespace tarnel::flush_hook

// The kit's own namespace; the short name is for the kit's sources.
namespace flush_hook = tarnel::flush_hook;

TARNEL_EXPORTED_END
