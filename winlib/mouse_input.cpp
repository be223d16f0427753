// The mouse: turning it on, the window's reading of a report, and what each control does with a
// click or a wheel step on its cells.
#include "mouse.h"
#include "mouse_mode.h"
#include "twindow.h"
#include "video_inspect.h"

namespace {

constexpr int kViewerWheelRows = 3;

bool within(const TMouse& m, int left, int top, int right, int bottom) {
    return m.x >= left && m.x <= right && m.y >= top && m.y <= bottom;
}

// The frame that takes the focus for `view`, if the window holds one.
TFrame* frameOf(TView* view) {
    if (view->parent == nullptr) return nullptr;
    TClassList& items = view->parent->items;
    for (int i = 0; i < items.getCount(); ++i) {
        auto* frame = dynamic_cast<TFrame*>(static_cast<TView*>(items.at(static_cast<ccIndex>(i))));
        if (frame != nullptr && frame->link == view) return frame;
    }
    return nullptr;
}

void focusFrameOf(TView* view) {
    if (TFrame* frame = frameOf(view)) view->parent->setFocus(frame);
}

}  // namespace

void setMouse(truth on) {
    mouse_mode::set(on != 0);
}

truth mouseOn() {
    return mouse_mode::on();
}

void TWindow::mouseReport() {
    MouseEvent report = last_mouse_event();
    TMouse event;
    if (report.kind == MouseEvent::kPress && report.button == MouseEvent::kLeft) {
        event.kind = TMouse::kClick;
    } else if (report.kind == MouseEvent::kWheelUp) {
        event.kind = TMouse::kWheelUp;
    } else if (report.kind == MouseEvent::kWheelDown) {
        event.kind = TMouse::kWheelDown;
    } else {
        return;  // releases, moves and the other buttons do nothing
    }
    int originRow, originCol;
    video::terminal_origin(originRow, originCol);
    int row = report.row - originRow, col = report.column - originCol;
    if (inverted() || row < rect.top || row > rect.bottom || col < rect.left || col > rect.right)
        return;
    event.x = static_cast<short>(col - rect.left);
    event.y = static_cast<short>(row - rect.top);
    for (int i = items.getCount() - 1; i >= 0; --i)
        if (view(i)->mouse(event)) return;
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

truth TCheckBox::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick || buf == nullptr) return 0;
    if (!within(event, pos.x, pos.y, pos.x + markLen(buf) - 1, pos.y)) return 0;
    if (parent != nullptr) parent->setFocus(this);
    setState(!getState());
    return 1;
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

truth TListBox::mouse(const TMouse& event) {
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.bottom)) return 0;
    if (event.kind == TMouse::kWheelUp || event.kind == TMouse::kWheelDown) {
        keystroke stroke = event.kind == TMouse::kWheelUp ? kbUp : kbDown;
        key(stroke);
        return 1;
    }
    int row = delta + event.y - rect.top;
    focusFrameOf(this);
    if (row < items.getCount()) {
        hideCursor();
        cursor = static_cast<ushort>(row);
        showCursor();
    }
    return 1;
}

truth TFrame::mouse(const TMouse& event) {
    if (inert || event.kind != TMouse::kClick) return 0;
    bool onLine = ((event.y == rect.top || event.y == rect.bottom) && event.x >= rect.left &&
                   event.x <= rect.right) ||
                  ((event.x == rect.left || event.x == rect.right) && event.y >= rect.top &&
                   event.y <= rect.bottom);
    if (!onLine) return 0;
    if (parent != nullptr) parent->setFocus(this);
    return 1;
}

truth TInputLine::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick || work == nullptr) return 0;
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.top)) return 0;
    if (parent != nullptr && parent->theFocus() != this) parent->setFocus(this);
    int at = event.x - rect.left;
    cursor = static_cast<ushort>(at < used - 1 ? at : used - 1);
    drawCursor();
    return 1;
}

truth TTextViewer::mouse(const TMouse& event) {
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.bottom)) return 0;
    if (event.kind == TMouse::kWheelUp) {
        scrollTo(top - kViewerWheelRows);
    } else if (event.kind == TMouse::kWheelDown) {
        scrollTo(top + kViewerWheelRows);
    } else {
        focusFrameOf(this);
    }
    return 1;
}
