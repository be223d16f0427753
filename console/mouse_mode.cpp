#include "mouse_mode.h"

#include <csignal>
#include <cstring>

#include "mouse.h"
#include "terminal_exit.h"
#include "write_all.h"

namespace tarnel::mouse_mode {

const char kOn[] = "\x1b[?1000h\x1b[?1006h";
const char kOff[] = "\x1b[?1006l\x1b[?1000l";

namespace {

volatile std::sig_atomic_t g_asked = 0;    // the terminal was asked for reports
volatile std::sig_atomic_t g_display = 0;  // the screen is shown on the terminal
volatile std::sig_atomic_t g_away = 0;     // the terminal is handed over for a while
int g_fd = -1;                             // the terminal the screen is shown on

// Async-signal-safe (called from the exit and stop handlers too), and waits for room on a
// terminal another program left non-blocking, so the request is never lost.
void send(const char* text) {
    if (g_fd >= 0) write_all(g_fd, text, std::strlen(text));
}

// Takes the reporting back from the terminal, where it was asked for.
void stop_asking() {
    if (g_asked) send(kOff);
    g_asked = 0;
}

void restore(bool) {
    stop_asking();
}

// A stop takes the reporting back for the shell; continuing asks for it again.
void suspend(bool stopping) {
    if (!mouse_reports()) return;
    if (stopping) {
        stop_asking();
    } else if (!g_asked && !g_away && g_fd >= 0) {
        send(kOn);
        g_asked = 1;
    }
}

// Asks the terminal, once the screen is shown on it: a program that cannot draw on its terminal
// sends it nothing at all.
void ask() {
    if (g_asked || !g_display || g_away || g_fd < 0) return;
    terminal_exit::on_restore(restore);
    terminal_exit::on_suspend(suspend);
    send(kOn);
    g_asked = 1;
}

}  // namespace

void shown_on(int fd) {
    g_fd = fd;
}

void display_started() {
    g_display = 1;
    if (mouse_reports()) ask();
}

void hand_over(bool away) {
    if (away) {
        suspend(true);
        g_away = 1;
    } else {
        g_away = 0;
        suspend(false);
    }
}

void set(bool wanted) {
    set_mouse_reports(wanted);
    if (wanted) {
        ask();
    } else {
        stop_asking();
    }
}

bool on() {
    return mouse_reports();
}

}  // namespace tarnel::mouse_mode
