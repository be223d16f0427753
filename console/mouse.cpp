// Whether the key reader reads mouse reports, and the last one it read.
#include "mouse.h"

#include "mouse_state.h"

namespace {

bool g_on = false;
MouseEvent g_last;

}  // namespace

void set_mouse_reports(bool on) {
    g_on = on;
}

bool mouse_reports() {
    return g_on;
}

MouseEvent last_mouse_event() {
    return g_last;
}

namespace tarnel::mouse_state {

void keep(const MouseEvent& event) {
    g_last = event;
}

}  // namespace tarnel::mouse_state
