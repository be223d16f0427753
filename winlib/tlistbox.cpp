// List boxes: the visible rows of the items, the highlight bar and the page-wise scrolling.
#include "tlistbox.h"

#include "menu_keys.h"
#include "palette.h"
#include "surface.h"
#include "tframe.h"
#include "video.h"
#include "view_mouse.h"
#include "window.h"

namespace {
constexpr ccIndex kFirstLimit = 12;
constexpr ccIndex kGrowth = 8;
}  // namespace

TListBox::TListBox(const TRect& border)
    : items(kFirstLimit, kGrowth), rect(border), delta(0), cursor(0) {
    valid = 1;
}

void TListBox::insert(const char* item) {
    if (item == nullptr) return;
    // The box owns the string from now on, also when the list is full and refuses it.
    char* owned = const_cast<char*>(item);
    if (!items.add(owned)) delete[] owned;
}

void TListBox::draw(const TPoint& offset) {
    Surface on(*this, offset);
    for (int r = 0; r < rows(); ++r)
        on.run(rect.top + r, rect.left, ' ', palette().listBoxNormal, columns());
    v_color = palette().listBoxNormal;
    // Each item whole, as text: a wide one runs on past the box (and past the window, which puts
    // those cells back when it closes). The cursor stays with the input line that may show it.
    for (int r = 0; r < rows(); ++r) {
        const char* item = static_cast<const char*>(items.at(static_cast<ccIndex>(delta + r)));
        if (item == nullptr) break;
        on.textBesideCursor(rect.top + r, rect.left, item);
    }
    showCursor();
}

void TListBox::paintCursorRow(uchar attr) {
    if (parent == nullptr || !cursorVisible()) return;
    Surface::of(*this).recolor(rect.top + cursor - delta, rect.left, attr, columns());
}

void TListBox::hideCursor() {
    paintCursorRow(palette().listBoxNormal);
}

void TListBox::showCursor() {
    if (rows() < 1) return;  // an inverted box has no row to show
    if (cursorVisible()) {
        paintCursorRow(palette().listBoxCursor);
        return;
    }
    int h = rows();
    if (cursor > delta) {
        delta = cursor;
    } else {
        // Back by whole pages until the cursor is on one, never before item 0.
        int pages = (delta - cursor + h - 1) / h;
        int back = delta - pages * h;
        delta = static_cast<ushort>(back < 0 ? 0 : back);
    }
    if (parent != nullptr) draw(parent->position());
}

void TListBox::useMenuKeys(word command) {
    menuKeys = true;
    menuCommand = command;
}

void TListBox::moveCursor(int next) {
    hideCursor();
    cursor = static_cast<ushort>(next);
    showCursor();
}

bool TListBox::menuKey(keystroke& stroke) {
    if (!menuKeys || parent == nullptr) return false;
    auto* frame = dynamic_cast<TFrame*>(parent->theFocus());
    if (frame == nullptr || frame->link != this || !frame->isFocus) return false;
    int count = items.getCount();
    if (stroke == kbHome) {
        moveCursor(0);
    } else if (stroke == kbEnd) {
        moveCursor(count > 0 ? count - 1 : 0);
    } else if (stroke == kbEnter || stroke == kbLineFeed) {
        if (menuCommand != 0) parent->close(menuCommand);
    } else if (uchar letter = typed_letter(stroke); letter != 0) {
        int found = item_starting_with(letter, cursor, count, [this](int i) {
            return static_cast<const char*>(items.at(static_cast<ccIndex>(i)));
        });
        if (found < 0) return false;
        moveCursor(found);
    } else {
        return false;
    }
    stroke = 0;
    return true;
}

void TListBox::key(keystroke& stroke) {
    if (menuKey(stroke)) return;
    int count = items.getCount();
    int page = rows() > 1 ? rows() - 1 : 0;  // an inverted box: the page keys do not move
    int next = cursor;
    if (stroke != kbUp && stroke != kbDown && stroke != kbPgUp && stroke != kbPgDn) return;
    if (another_frame_has_the_keys(this)) return;
    if (stroke == kbUp) {
        if (cursor > 0) next = cursor - 1;
    } else if (stroke == kbDown) {
        if (cursor + 1 < count) next = cursor + 1;
    } else if (stroke == kbPgUp) {
        next = cursor > page ? cursor - page : 0;
    } else {
        next = cursor + page < count ? cursor + page : (count > 0 ? count - 1 : 0);
    }
    stroke = 0;
    moveCursor(next);
}

truth TListBox::mouse(const TMouse& event) {
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.bottom)) return 0;
    if (event.kind == TMouse::kWheelUp || event.kind == TMouse::kWheelDown) {
        keystroke stroke = event.kind == TMouse::kWheelUp ? kbUp : kbDown;
        key(stroke);
        return 1;
    }
    int row = delta + event.y - rect.top;
    focus_frame_of(this);
    if (row < items.getCount()) {
        moveCursor(row);
        if (menuKeys && double_click(lastClickAt, lastClickRow, row) && menuCommand != 0 &&
            parent != nullptr)
            parent->close(menuCommand);
    }
    return 1;
}
