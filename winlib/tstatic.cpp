// Static text: a line written as it is, in the colour v_color holds.
#include "tstatic.h"

#include "surface.h"
#include "text_copy.h"

TStatic::TStatic(const TPoint& at, const char* text) : buf(nullptr), pos(at) {
    if (text == nullptr) return;
    buf = copy_text(text);
    if (buf != nullptr) valid = 1;
}

TStatic::~TStatic() {
    delete[] buf;
    buf = nullptr;
}

void TStatic::draw(const TPoint& offset) {
    if (buf) Surface(*this, offset).text(pos.y, pos.x, buf);
}
