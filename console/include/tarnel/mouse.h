// Mouse reports, read by the key reader once a program asks for them.
//
// Off by default: the reports a terminal sends (mouse reporting left on by another program) are
// swallowed whole and kread() never returns them. After set_mouse_reports(true), each report in
// the SGR form (ESC [ < b ; x ; y M or m, mode 1006) or the X10 form (ESC [ M and three bytes,
// modes 9 and 1000) makes kread() return 0 and then kMouseCode, and last_mouse_event() tells
// what happened. Reports of buttons past the third and of sideways wheels stay swallowed.
//
// Turning the terminal's own reporting on and off (ESC [ ? 1000 h, ESC [ ? 1006 h, and back at
// exit, on a signal and for a stop) is the caller's: these calls send nothing.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

struct MouseEvent {
    enum Kind : std::uint8_t {
        kPress,
        kRelease,
        kMove,  // with a button held (`button`), or none (kNoButton), where the terminal tells
        kWheelUp,
        kWheelDown,
    };
    enum Button : std::uint8_t { kLeft, kMiddle, kRight, kNoButton };
    Kind kind = kPress;
    // The button pressed, released or held. The X10 form does not say which one was released:
    // kNoButton then.
    Button button = kNoButton;
    std::uint8_t mods = 0;  // kMouseShift, kMouseAlt, kMouseCtrl
    int column = 0;         // the terminal cell, from 0 at the left edge
    int row = 0;            // from 0 at the top edge
};

constexpr std::uint8_t kMouseShift = 1;
constexpr std::uint8_t kMouseAlt = 2;  // Alt or Meta
constexpr std::uint8_t kMouseCtrl = 4;

// The extended code kread() returns, after 0, for a mouse report. No key has it.
constexpr int kMouseCode = 0xFF;

// Reads mouse reports as events (true) or swallows them (false, the default).
void set_mouse_reports(bool on);
bool mouse_reports();

// The report behind the last kMouseCode that kread() returned.
MouseEvent last_mouse_event();

#pragma GCC visibility pop
