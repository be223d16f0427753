// What the controls' mouse() share: whether an event falls on a rectangle of cells, and the
// focus a click on a framed view gives to its frame.
#pragma once

#include "tview.h"

namespace tarnel {

// `event` on the cells from (left, top) to (right, bottom), inclusive, in its window.
inline bool within(const TMouse& event, int left, int top, int right, int bottom) {
    return event.x >= left && event.x <= right && event.y >= top && event.y <= bottom;
}

// The frame that takes the focus for `view` gets it, if the window holds one (tframe.cpp).
void focus_frame_of(TView* view);

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::focus_frame_of;
using tarnel::within;
