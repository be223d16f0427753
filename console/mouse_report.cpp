#include "mouse_report.h"

namespace tarnel::keys {
namespace {

// The button byte of both forms: the button in bits 0-1 (3: none, or released in X10), Shift 4,
// Meta 8, Ctrl 16, motion 32, wheel 64, buttons past the third 128.
bool read_button_byte(unsigned b, MouseEvent& event) {
    if (b & 128) return false;
    event.mods = static_cast<std::uint8_t>(((b & 4) ? kMouseShift : 0) | ((b & 8) ? kMouseAlt : 0) |
                                           ((b & 16) ? kMouseCtrl : 0));
    unsigned low = b & 3;
    if (b & 64) {
        if (low > 1) return false;  // sideways
        event.kind = low == 0 ? MouseEvent::kWheelUp : MouseEvent::kWheelDown;
        event.button = MouseEvent::kNoButton;
        return true;
    }
    event.button = static_cast<MouseEvent::Button>(low);
    event.kind = (b & 32) ? MouseEvent::kMove : MouseEvent::kPress;
    return true;
}

bool at_cell(unsigned column, unsigned row, MouseEvent& event) {
    if (column < 1 || row < 1) return false;
    event.column = static_cast<int>(column) - 1;
    event.row = static_cast<int>(row) - 1;
    return true;
}

}  // namespace

bool read_mouse_report(const ParsedSequence& s, MouseEvent& event) {
    MouseEvent e;
    if (s.introducer == ParsedSequence::kX10Mouse) {
        // Each byte is its value plus 32; a release does not say which button.
        unsigned b = s.parameters[0];
        if (b < 32 || s.parameters[1] < 32 || s.parameters[2] < 32) return false;
        if (!read_button_byte(b - 32, e)) return false;
        if (e.kind == MouseEvent::kPress && e.button == MouseEvent::kNoButton)
            e.kind = MouseEvent::kRelease;
        if (!at_cell(s.parameters[1] - 32u, s.parameters[2] - 32u, e)) return false;
        event = e;
        return true;
    }
    // ESC [ < b ; x ; y M for a press or a move, m for a release.
    if (s.introducer != ParsedSequence::kCsi || s.leader != '<' || s.intermediates ||
        s.sub_parameters || s.stray_marker || s.count != 3 ||
        (s.final_byte != 'M' && s.final_byte != 'm'))
        return false;
    for (int i = 0; i < 3; ++i)
        if (s.parameters[i] == ParsedSequence::kMissing) return false;
    if (!read_button_byte(s.parameters[0], e)) return false;
    if (s.final_byte == 'm') {
        if (e.kind != MouseEvent::kPress) return false;
        e.kind = MouseEvent::kRelease;
    } else if (e.kind == MouseEvent::kPress && e.button == MouseEvent::kNoButton) {
        return false;
    }
    if (!at_cell(s.parameters[1], s.parameters[2], e)) return false;
    event = e;
    return true;
}

}  // namespace tarnel::keys
