// The mouse event a parsed sequence reports, in the SGR (1006) or the X10 form.
#pragma once

#include "kit_export.h"
#include "mouse.h"
#include "sequence_parser.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::keys {

// True when `sequence` is a mouse report the kit reads, with `event` set from it.
bool read_mouse_report(const ParsedSequence& sequence, MouseEvent& event);

}  // namespace tarnel::keys

TARNEL_EXPORTED_END
