// The pause and the speaker tone of the console platform.
#pragma once

#include "kit_export.h"
#include "pause.h"

TARNEL_EXPORTED_BEGIN

// delay(), sound() and nosound() are public (pause.h). Stand-ins for the pause and the tone:
// hooks::set_pause, hooks::set_tone (hooks.h).

namespace tarnel::pause_tone {

// What delay(), sound() and nosound() do, under names of the kit's own: the kit's other
// libraries call these, so a program's own function named delay or sound (which the dynamic
// linker would bind their calls to) replaces nothing inside the kit.
void pause(unsigned ms);
void tone(unsigned hz);
void stop_tone();

}  // namespace tarnel::pause_tone

// The kit's own namespace; the short name is for the kit's sources.
namespace pause_tone = tarnel::pause_tone;

TARNEL_EXPORTED_END
