// What the key reader tells the mouse calls: the event behind the kMouseCode it returns.
#pragma once

#include "mouse.h"

namespace tarnel::mouse_state {

void keep(const MouseEvent& event);

}  // namespace tarnel::mouse_state

// The kit's own namespace; the short name is for the kit's sources.
namespace mouse_state = tarnel::mouse_state;
