// The mouse: turning it on, and the window's reading of a report, offered to its views (each
// control's mouse() is in the control's own source).
#include "mouse.h"
#include "mouse_mode.h"
#include "twindow.h"
#include "video_inspect.h"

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
