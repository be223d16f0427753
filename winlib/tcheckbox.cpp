// The check box: "[ ] " and its marked caption, the mark repainted at each change of state, and
// the keys and clicks that toggle it.
#include "tcheckbox.h"

#include "marked_text.h"
#include "palette.h"
#include "surface.h"
#include "text_copy.h"
#include "ui_text.h"
#include "video.h"
#include "view_mouse.h"
#include "window.h"

namespace {
constexpr char kBoxFrame[] = "[ ] ";
constexpr int kMarkIndex = 1;
constexpr unsigned char kCheckMark = 0xFB;
}  // namespace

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

void TCheckBox::paint(short lolite, short hilite) {
    if (buf == nullptr) return;
    Surface::of(*this).mark(pos.y, pos.x, buf, lolite, hilite);
    // In UTF-8 the caption keeps a space for the mark, a code page glyph written on its own.
    if (tarnel::ui_text::utf8() && state)
        Surface::of(*this).run(pos.y, pos.x + kMarkIndex, kCheckMark, lolite, 1);
}

truth TCheckBox::focusOn() {
    paint(palette().checkBoxFocused, palette().checkBoxFocusedHotkey);
    return 1;
}

void TCheckBox::focusOff() {
    paint(palette().checkBoxNormal, palette().checkBoxNormalHotkey);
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
    bool utf8 = tarnel::ui_text::utf8();
    if (buf) buf[kMarkIndex] = utf8 ? ' ' : static_cast<char>(mark);
    if (!isVisible) return;
    bool focused = parent != nullptr && parent->theFocus() == this;
    v_color = focused ? palette().checkBoxFocused : palette().checkBoxNormal;
    if (utf8) {
        Surface::of(*this).run(pos.y, pos.x + kMarkIndex, mark, v_color, 1);
        return;
    }
    const char cell[] = {static_cast<char>(mark), '\0'};
    Surface::of(*this).text(pos.y, pos.x + kMarkIndex, cell);
}

void TCheckBox::key(keystroke& stroke) {
    if (hotkey_matches(theKey, stroke)) {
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

truth TCheckBox::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick || buf == nullptr) return 0;
    if (!within(event, pos.x, pos.y, pos.x + markLen(buf) - 1, pos.y)) return 0;
    if (parent != nullptr) parent->setFocus(this);
    setState(!getState());
    return 1;
}
