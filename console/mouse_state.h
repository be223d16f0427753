// What the key reader tells the mouse calls: the event behind the kMouseCode it returns.
#pragma once

#include "mouse.h"

namespace mouse_state {

void keep(const MouseEvent& event);

}  // namespace mouse_state
