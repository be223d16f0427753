// What the controls' mouse() share: whether an event falls on a rectangle of cells, and the
// focus a click on a framed view gives to its frame; and whose the scrolling keys are.
#pragma once

#include "tview.h"

namespace tarnel {

// `event` on the cells from (left, top) to (right, bottom), inclusive, in its window.
inline bool within(const TMouse& event, int left, int top, int right, int bottom) {
    return event.x >= left && event.x <= right && event.y >= top && event.y <= bottom;
}

// The frame that takes the focus for `view` gets it, if the window holds one (tframe.cpp).
void focus_frame_of(TView* view);

// Whether the scrolling keys (Up, Down, PgUp, PgDn, Home, End) belong to another view than
// `view`: the focused view is the frame around another list box or text viewer (tframe.cpp).
bool another_frame_has_the_keys(const TView* view);

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::another_frame_has_the_keys;
using tarnel::focus_frame_of;
using tarnel::within;
