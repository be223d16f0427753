// A view that takes the focus and does nothing else: put first in a window, it holds the focus
// that a button or a check box would otherwise be given, so their unfocused keys can be tested.
#pragma once

#include "twindow.h"

struct Plain : TView {
    Plain() { valid = 1; }
    truth focusOn() override { return 1; }
    void draw(const TPoint&) override {}
};
