// Buttons: face, half-block shadow, centred marked caption, and the keys that click them.
#include <cstring>

#include "text_copy.h"
#include "twindow.h"
#include "video.h"

namespace {
// Flag 2: the caption between a right-pointing and a left-pointing guillemet.
constexpr char kMarksBefore[] = "\xAF ";
constexpr char kMarksAfter[] = " \xAE";
}  // namespace

TButton::TButton(const TRect& box, const char* text, ushort stroke, uchar flags)
    : buf(nullptr),
      fl(static_cast<char>(flags)),
      rect(box),
      centerx(0),
      centery(0),
      buttonKey(stroke) {
    if (text == nullptr) return;
    buf = flags & 2 ? copy_text(text, kMarksBefore, kMarksAfter) : copy_text(text);
    if (buf != nullptr) valid = 1;
}

TButton::~TButton() {
    delete[] buf;
    buf = nullptr;
}

truth TButton::focusOn() {
    if (buf) d_mark(centery, centerx, buf, clButtonFocusedText, clButtonFocusedHotkey);
    return 1;
}

void TButton::focusOff() {
    if (buf) d_mark(centery, centerx, buf, clButtonText, clButtonHotkey);
}

void TButton::draw(const TPoint& offset) {
    word width = static_cast<word>(rect.right - rect.left);
    word height = static_cast<word>(rect.bottom - rect.top);
    int x = offset.x, y = offset.y;
    int shadow_row = y + (height == 0 ? rect.bottom + 1 : rect.bottom);
    d_nchat(shadow_row, x + rect.left + 1, 0xDF, clButtonShadow, width + 1, 1);

    v_color = clButtonFace;
    if (height == 0) {
        d_nchat(y + rect.top, x + rect.left, ' ', v_color, width + 1, 1);
    } else {
        for (int row = rect.top; row < rect.bottom; ++row)
            d_nchat(y + row, x + rect.left, ' ', v_color, width + 1, 1);
    }

    int length = buf ? static_cast<int>(std::strlen(buf)) : 0;
    centerx = static_cast<uchar>(x + rect.left + 1 + width / 2 - length / 2);
    centery = static_cast<uchar>(y + rect.top + height / 2);
    if (buf) d_mark(centery, centerx, buf, clButtonText, clButtonHotkey);

    v_color = clButtonShadow;
    // A run of one, not a text write, which would scroll the screen in its bottom-right cell.
    d_nchat(y + rect.top, x + rect.right + 1, 0xDC, v_color, 1, 1);
    if (height > 1)
        d_nchat(y + rect.top + 1, x + rect.right + 1, ' ', clButtonShadowSide, height - 1, 0);
}

void TButton::key(keystroke& stroke) {
    if (stroke == buttonKey) {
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
