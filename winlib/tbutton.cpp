// Buttons: face, half-block shadow, centred marked caption, and the keys that click them.
#include "tbutton.h"

#include <cstring>

#include "palette.h"
#include "surface.h"
#include "text_copy.h"
#include "ui_text.h"
#include "video.h"
#include "view_mouse.h"
#include "window.h"

namespace {
// Flag 2: the caption between a right-pointing and a left-pointing guillemet.
constexpr char kMarksBefore[] = "\xAF ";
constexpr char kMarksAfter[] = " \xAE";
// The same glyphs in UTF-8.
constexpr char kUtf8MarksBefore[] = "\xC2\xBB ";
constexpr char kUtf8MarksAfter[] = " \xC2\xAB";
}  // namespace

TButton::TButton(const TRect& box, const char* text, ushort stroke, uchar flags)
    : buf(nullptr),
      fl(static_cast<char>(flags)),
      rect(box),
      centerx(0),
      centery(0),
      buttonKey(stroke) {
    if (text == nullptr) return;
    bool utf8 = tarnel::ui_text::utf8();
    buf = !(flags & 2) ? copy_text(text)
          : utf8       ? copy_text(text, kUtf8MarksBefore, kUtf8MarksAfter)
                       : copy_text(text, kMarksBefore, kMarksAfter);
    if (buf != nullptr) valid = 1;
}

TButton::~TButton() {
    delete[] buf;
    buf = nullptr;
}

// The caption alone, at the screen cell the last draw found for it.
void TButton::paintCaption(short lolite, short hilite) {
    if (buf) Surface::inScreenCells(*this).mark(centery, centerx, buf, lolite, hilite);
}

truth TButton::focusOn() {
    paintCaption(palette().buttonFocusedText, palette().buttonFocusedHotkey);
    return 1;
}

void TButton::focusOff() {
    paintCaption(palette().buttonText, palette().buttonHotkey);
}

void TButton::draw(const TPoint& offset) {
    word width = static_cast<word>(rect.right - rect.left);
    word height = static_cast<word>(rect.bottom - rect.top);
    Surface on(*this, offset);
    int shadow_row = height == 0 ? rect.bottom + 1 : rect.bottom;
    on.run(shadow_row, rect.left + 1, 0xDF, palette().buttonShadow, width + 1);

    v_color = palette().buttonFace;
    if (height == 0) {
        on.run(rect.top, rect.left, ' ', v_color, width + 1);
    } else {
        for (int row = rect.top; row < rect.bottom; ++row)
            on.run(row, rect.left, ' ', v_color, width + 1);
    }

    // The tildes count: the caption's centre is that of all its characters.
    int length = buf ? tarnel::ui_text::cells(buf) : 0;
    centerx = static_cast<uchar>(on.column(rect.left + 1 + width / 2 - length / 2));
    centery = static_cast<uchar>(on.row(rect.top + height / 2));
    paintCaption(palette().buttonText, palette().buttonHotkey);

    v_color = palette().buttonShadow;
    on.run(rect.top, rect.right + 1, 0xDC, v_color, 1);
    if (height > 1)
        on.runDown(rect.top + 1, rect.right + 1, ' ', palette().buttonShadowSide, height - 1);
}

void TButton::key(keystroke& stroke) {
    if (hotkey_matches(buttonKey, stroke)) {
        Click();
        stroke = 0;
        return;
    }
    TView* focused = parent ? parent->theFocus() : nullptr;
    if (focused != nullptr && focused != this && focused->isButton()) return;
    if (stroke == kbEnter || stroke == kbLineFeed || stroke == kbSpace) {
        Click();
        stroke = 0;
    }
}

void TPushButton::Click() {
    if (parent) parent->close(cmd);
}

// The face: its one row, or the rows above a taller button's bottom row, which is its shadow.
truth TButton::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick) return 0;
    int bottom = rect.bottom > rect.top ? rect.bottom - 1 : rect.top;
    if (!within(event, rect.left, rect.top, rect.right, bottom)) return 0;
    if (parent != nullptr) parent->setFocus(this);
    Click();
    return 1;
}
