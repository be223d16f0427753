// Frames: the labelled box, and the focus it takes for the radio group, list box or text viewer
// inside it.

#include "tframe.h"

#include "framed_box.h"
#include "marked_text.h"
#include "palette.h"
#include "surface.h"
#include "text_copy.h"
#include "tlistbox.h"
#include "tradio.h"
#include "ttextviewer.h"
#include "video.h"
#include "view_mouse.h"
#include "window.h"

namespace {
// Cells from the inner view's rectangle out to the frame line, on each side.
constexpr int kBorder = 2;
// The opening piece fills columns 4 and 5, so the title must start at 6; change the two together.
constexpr int kBracketColumn = 4;
constexpr int kTitleColumn = 6;
}  // namespace

// A plain box has no linked view, and so passes no keys on.
TFrame::TFrame(const TRect& border, const char* name)
    : rect(border), buf(nullptr), link(nullptr), frameKey(0), isFocus(0), isRadio(0), inert(0) {
    copyName(name);
}

TFrame::TFrame(TListBox* listbox, const char* name, ushort stroke)
    : rect(), buf(nullptr), link(listbox), frameKey(stroke), isFocus(0), isRadio(0), inert(0) {
    surround(listbox ? &listbox->rect : nullptr);
    copyName(name);
}

// The two point at each other, and isRadio marks `link` as a TRadioButtons, which key() relies on
// for its cast.
TFrame::TFrame(TRadioButtons* radios, const char* name, ushort stroke)
    : rect(), buf(nullptr), link(radios), frameKey(stroke), isFocus(0), isRadio(0), inert(0) {
    surround(radios ? &radios->rect : nullptr);
    if (radios != nullptr) {
        isRadio = 1;
        radios->frame = this;
    }
    copyName(name);
}

TFrame::TFrame(TTextViewer* viewer, const char* name, ushort stroke)
    : rect(), buf(nullptr), link(viewer), frameKey(stroke), isFocus(0), isRadio(0), inert(0) {
    surround(viewer ? &viewer->rect : nullptr);
    copyName(name);
}

// Only the name is owned; the linked view is left alone.
TFrame::~TFrame() {
    delete[] buf;
    buf = nullptr;
}

// An inner rectangle of 10, 5, 30, 12 gives a frame of 8, 3, 32, 14. It is worked out once, so the
// frame doesn't follow a view that changes later. Without a view the frame turns inert: it draws
// nothing, refuses the focus and ignores keys and clicks.
void TFrame::surround(const TRect* inner) {
    if (inner == nullptr) {
        rect = TRect(0, 0, 0, 0);
        inert = 1;
        return;
    }
    rect = TRect(
        static_cast<short>(inner->left - kBorder), static_cast<uchar>(inner->top - kBorder),
        static_cast<short>(inner->right + kBorder), static_cast<uchar>(inner->bottom + kBorder));
}

// A null name becomes an empty title. If the copy fails, buf stays null and draw() stops after the
// lines.
void TFrame::copyName(const char* name) {
    buf = copy_text(name != nullptr ? name : "");
    if (buf != nullptr) valid = 1;
}

void TFrame::draw(const TPoint& offset) {
    if (inert) return;
    v_color = isFocus ? palette().frameFocused : palette().frameDim;
    Surface on(*this, offset);
    draw_double_lines(on, rect.left, rect.top, rect.right, rect.bottom);
    if (buf == nullptr) return;
    on.glyphs(rect.top, rect.left + kBracketColumn, "\xC4 ");
    on.mark(rect.top, rect.left + kTitleColumn, buf, palette().frameTitle,
            palette().frameTitleHotkey);
    // Placed by markLen() and not by the string's length, since the marks in the name take no
    // cells: a title measuring 5 puts this at left + 11.
    on.glyphs(rect.top, rect.left + kTitleColumn + markLen(buf), " \xC4");
}

void TFrame::repaint() {
    if (parent == nullptr) return;
    draw(parent->position());
    // Radio buttons are drawn again after their frame, as they change with its focus; a list box
    // or a viewer is not touched.
    if (isRadio && link != nullptr) link->draw(parent->position());
}

truth TFrame::focusOn() {
    if (inert) return 0;
    // Set before repaint(), because draw() picks the line colour from it.
    isFocus = 1;
    repaint();
    return 1;
}

void TFrame::focusOff() {
    if (inert) return;
    isFocus = 0;
    repaint();
}

// A stroke of 0 has already been used up. The hotkey works without the focus and is cleared so
// that no later view acts on it.
void TFrame::key(keystroke& stroke) {
    if (inert || stroke == 0) return;
    if (hotkey_matches(frameKey, stroke)) {
        if (parent != nullptr) parent->setFocus(this);
        stroke = 0;
        return;
    }
    if (link == nullptr) return;
    if (isRadio) {
        // Radio buttons are offered the other keys even while the frame lacks the focus; a list
        // box gets them only with the focus and its menu keys on, and a text viewer gets none from
        // here.
        static_cast<TRadioButtons*>(link)->_key(stroke);
    } else if (!isFocus) {
        return;
    } else if (auto* list = dynamic_cast<TListBox*>(link); list && list->menuKeysOn()) {
        // A menu's Enter and letters reach it before the buttons after the frame.
        list->key(stroke);
    }
}

truth TFrame::mouse(const TMouse& event) {
    if (inert || event.kind != TMouse::kClick) return 0;
    bool onLine = ((event.y == rect.top || event.y == rect.bottom) && event.x >= rect.left &&
                   event.x <= rect.right) ||
                  ((event.x == rect.left || event.x == rect.right) && event.y >= rect.top &&
                   event.y <= rect.bottom);
    // A click inside the box returns 0, which lets the window offer it to the views that lie
    // there.
    if (!onLine) return 0;
    if (parent != nullptr) parent->setFocus(this);
    return 1;
}

namespace tarnel {

// True only while the focused view is a frame linked to some other view. Radio frames don't count,
// nor do plain boxes, and a view without a window gets false.
bool another_frame_has_the_keys(const TView* view) {
    if (view->parent == nullptr) return false;
    auto* frame = dynamic_cast<TFrame*>(view->parent->theFocus());
    if (frame == nullptr || !frame->isFocus || frame->isRadio || frame->link == nullptr)
        return false;
    return frame->link != view;
}

// Looks through the window's views for the first frame linked to this one; when there is none, the
// focus stays where it is.
void focus_frame_of(TView* view) {
    if (view->parent == nullptr) return;
    TClassList& items = view->parent->items;
    for (int i = 0; i < items.getCount(); ++i) {
        auto* frame = dynamic_cast<TFrame*>(static_cast<TView*>(items.at(static_cast<ccIndex>(i))));
        if (frame != nullptr && frame->link == view) {
            view->parent->setFocus(frame);
            return;
        }
    }
}

}  // namespace tarnel
