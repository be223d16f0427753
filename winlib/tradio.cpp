// Radio groups: the entries' strings and looks, the selection and the keys that move it.

#include "tradio.h"

#include "marked_text.h"
#include "palette.h"
#include "surface.h"
#include "text_copy.h"
#include "tframe.h"
#include "video.h"
#include "view_mouse.h"
#include "window.h"

namespace {
// Draws a group of entries of which one carries a bullet, and moves that bullet by hotkey, arrow
// key or click. An accepted choice goes through the group's pointer form of setSelected, which
// changes the bullet in both texts, repaints the two rows once the group has been drawn, and then
// moves the index. The linked frame decides the colours and whether arrow keys count, and a hotkey
// or click hands it the focus.
constexpr char kBullet = 0x07;
constexpr char kPrefix[] = "( ) ";
// Index of the blank between the parentheses: "Red" is held as "( ) Red", and selecting it
// overwrites only that blank.
constexpr int kMarkIndex = 1;
}  // namespace

TRadioItem::TRadioItem(const char* text, ushort stroke, TRadioButtons* rad)
    : buf(nullptr), theKey(stroke), owner(rad) {
    buf = copy_text(text != nullptr ? text : "", kPrefix);
}

TRadioItem::~TRadioItem() {
    delete[] buf;
    buf = nullptr;
}

// Changes the text only; the caller repaints the row.
void TRadioItem::setSelected(uchar isSel) {
    if (buf) buf[kMarkIndex] = isSel ? kBullet : ' ';
}

void TRadioItem::draw(const TPoint& at, uchar isSel, uchar isFocus) {
    if (buf == nullptr) return;
    // Without focus, a selected entry has the same colours as the others, so only its bullet tells
    // it apart.
    short lolite = palette().radioDim, hilite = palette().radioDimHotkey;
    if (isFocus && isSel) {
        lolite = palette().radioFocusedSelected;
        hilite = palette().radioFocusedSelectedHotkey;
    } else if (isFocus) {
        lolite = palette().radioFocused;
        hilite = palette().radioFocusedHotkey;
    }
    // The bullet is a control character: shown as its glyph only with control mode off.
    std::uint8_t saved = v_cntrlm;
    v_cntrlm = 0;
    Surface on = owner != nullptr ? Surface::inScreenCells(*owner) : Surface();
    on.mark(at.y, at.x, buf, lolite, hilite);
    v_cntrlm = saved;
}

// Zeroing the stroke ends the group's loop over its entries, so the first match wins.
void TRadioItem::key(keystroke& stroke) {
    if (buf == nullptr || stroke == 0 || !hotkey_matches(theKey, stroke) || owner == nullptr)
        return;
    owner->setSelected(this);
    stroke = 0;
    if (owner->frame != nullptr && owner->parent != nullptr) owner->parent->setFocus(owner->frame);
}

TRadioButtons::TRadioButtons(const TRect& box)
    : rect(box), selected(0), items(8, 8), isVisible(0), frame(nullptr) {
    valid = 1;
}

// The group takes the item over at once: one the list refuses is deleted here, so the caller must
// not use it afterwards.
void TRadioButtons::insert(TRadioItem* item) {
    if (item == nullptr) return;
    if (!items.add(item)) delete item;
}

uchar TRadioButtons::frameFocused() const {
    return frame != nullptr && frame->isFocus ? 1 : 0;
}

// The screen cell of entry `index`, counted in 8 bits from the window's corner.
TPoint TRadioButtons::entryAt(const TPoint& corner, int index) const {
    Surface on(*this, corner);
    return TPoint(static_cast<uchar>(on.column(rect.left)),
                  static_cast<uchar>(on.row(rect.top + index)));
}

void TRadioButtons::drawEntry(int index, uchar isSel, uchar isFocus) {
    TRadioItem* it = entry(index);
    if (it == nullptr || parent == nullptr) return;
    it->draw(entryAt(parent->position(), index), isSel, isFocus);
}

void TRadioButtons::draw(const TPoint& offset) {
    // The first draw that finds an entry sets the initial bullet. An empty group stays not
    // visible, so a later draw tries again.
    if (!isVisible) {
        if (entry(selected) == nullptr) selected = 0;
        TRadioItem* first = entry(selected);
        if (first == nullptr) return;
        first->setSelected(1);
        isVisible = 1;
    }
    uchar isFocus = frameFocused();
    for (int i = 0; TRadioItem* it = entry(i); ++i)
        it->draw(entryAt(offset, i), i == selected, isFocus);
}

void TRadioButtons::setSelected(TRadioItem* it) {
    uchar isFocus = frameFocused();
    for (int ii = 0; TRadioItem* candidate = entry(ii); ++ii) {
        if (candidate != it) continue;
        TRadioItem* previous = entry(selected);
        // Clearing comes before setting, so choosing the entry already selected leaves its bullet
        // in place.
        if (previous != nullptr) previous->setSelected(0);
        it->setSelected(1);
        if (isVisible) {
            if (previous != nullptr) drawEntry(selected, 0, isFocus);
            drawEntry(ii, 1, isFocus);
        }
        // Moved last, because the repaint above still needs the old index.
        selected = static_cast<ushort>(ii);
        return;
    }
}

// An index without an entry leaves the selection as it is; the Down key at the last entry relies
// on this.
void TRadioButtons::setSelected(ushort sel) {
    if (TRadioItem* it = entry(sel)) setSelected(it);
}

void TRadioButtons::key(keystroke& stroke) {
    for (int i = 0; stroke != 0 && entry(i) != nullptr; ++i) entry(i)->key(stroke);
}

void TRadioButtons::_key(keystroke& stroke) {
    if (frame == nullptr || parent == nullptr || parent->theFocus() != frame) return;
    if (stroke == kbUp || stroke == kbLeft) {
        stroke = 0;
        // The arrow is consumed even at the first entry, and the test keeps 0 - 1 from wrapping to
        // 65535.
        if (selected != 0) setSelected(static_cast<ushort>(selected - 1));
    } else if (stroke == kbDown || stroke == kbRight) {
        stroke = 0;
        setSelected(static_cast<ushort>(selected + 1));
    }
}

truth TRadioButtons::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick) return 0;
    int index = event.y - rect.top;
    TRadioItem* item = entry(index);
    if (item == nullptr || item->buf == nullptr) return 0;
    if (!within(event, rect.left, rect.top, rect.left + markLen(item->buf) - 1, rect.bottom))
        return 0;
    setSelected(item);
    if (frame != nullptr && parent != nullptr) parent->setFocus(frame);
    return 1;
}
