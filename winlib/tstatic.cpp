// Static text and the check box.

#include "text_copy.h"
#include "twindow.h"
#include "video.h"

namespace {
constexpr char kBoxFrame[] = "[ ] ";
constexpr int kMarkIndex = 1;
constexpr unsigned char kCheckMark = 0xFB;
}  // namespace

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
    if (buf) d_strat(offset.y + pos.y, offset.x + pos.x, buf);
}

TCheckBox::TCheckBox(const TPoint& at, const char* text, ushort stroke)
    : buf(nullptr), pos(at), theKey(stroke), state(0), isVisible(0) {
    if (text == nullptr) return;
    buf = copy_text(text, kBoxFrame);
    if (buf != nullptr) valid = 1;
}

TCheckBox::~TCheckBox() {
    delete[] buf;
    buf = nullptr;
}

TPoint TCheckBox::screenPos() {
    TPoint at = parent ? parent->position() : TPoint(0, 0);
    at.x = static_cast<short>(at.x + pos.x);
    at.y = static_cast<short>(at.y + pos.y);
    return at;
}

void TCheckBox::paint(short lolite, short hilite) {
    if (buf == nullptr) return;
    TPoint at = screenPos();
    d_mark(at.y, at.x, buf, lolite, hilite);
}

truth TCheckBox::focusOn() {
    paint(clCheckBoxFocused, clCheckBoxFocusedHotkey);
    return 1;
}

void TCheckBox::focusOff() {
    paint(clCheckBoxNormal, clCheckBoxNormalHotkey);
}

// The corner comes from the window, which is where `offset` comes from too.
void TCheckBox::draw(const TPoint& offset) {
    (void)offset;
    isVisible = 1;
    focusOff();
}

void TCheckBox::setState(uchar newState) {
    state = newState & 1;
    unsigned char mark = state ? kCheckMark : ' ';
    if (buf) buf[kMarkIndex] = static_cast<char>(mark);
    if (!isVisible) return;
    bool focused = parent != nullptr && parent->theFocus() == this;
    v_color = focused ? clCheckBoxFocused : clCheckBoxNormal;
    TPoint at = screenPos();
    d_chat(at.y, at.x + kMarkIndex, mark);
}

void TCheckBox::key(keystroke& stroke) {
    if (stroke == theKey) {
        if (parent) parent->setFocus(this);
        setState(!getState());
        stroke = 0;
    }
    bool focused = parent != nullptr && parent->theFocus() == this;
    if (focused && (stroke == kbLineFeed || stroke == kbEnter || stroke == kbSpace)) {
        setState(!getState());
        stroke = 0;
    }
}
