// Static text: a line written as it is.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// A line of text at a position in its window, drawn as it is (tildes shown) in whatever v_color
// holds when it is drawn. It never takes the focus and ignores keys.
class TStatic : public TView {
  public:
    char* buf;
    TPoint pos;

    TStatic(const TPoint& at, const char* text);
    ~TStatic() override;
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
};

#pragma GCC visibility pop
