// The program's terminal as the screen's display: which terminal the screen goes to, the one
// line that says it cannot be drawn on, and handing it over to the program and taking it again.
// The drawing itself is the terminal display's (terminal_display.h); the grid knows neither.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "display.h"
#include "keyboard.h"
#include "terminal_display.h"
#include "terminal_screen.h"
#include "video_inspect.h"
#include "write_all.h"

namespace tarnel::video {
namespace {

class TerminalSession final : public Display {
  public:
    // The display for the screen, or null when there is no terminal or none the kit can draw
    // on. A terminal that cannot be drawn on is named on stderr unless the program asked first:
    // it was told, and says so in its own words.
    Display* open();
    // What the program asks first (video::open_terminal(), terminal_problem()).
    void asked() { asked_ = true; }
    bool tried() const { return tried_; }

    void show(const Grid& grid) override;
    void stop(bool from_signal) override { display_.stop(from_signal); }

    void release();

    TerminalDisplay& display() { return display_; }

  private:
    TerminalDisplay display_;
    bool asked_ = false;
    bool tried_ = false;
    Grid released_grid_ = {};  // as it was when the terminal was handed over
};

TerminalSession g_session;

Display* TerminalSession::open() {
    tried_ = true;
    // With standard output redirected (choice=$(program)), the screen goes to the terminal the
    // keys come from; with keys piped in too, nowhere.
    int fd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
    if (fd < 0 && isatty(STDIN_FILENO)) fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool started = fd >= 0 && display_.start(fd);
    const char* problem = display_.problem();
    if (problem != nullptr && !asked_) {
        char line[300];
        int n = std::snprintf(line, sizeof line, "%s: cannot draw on this terminal: %s\n",
                              program_invocation_short_name, problem);
        if (n > 0) write_all(STDERR_FILENO, line, std::strlen(line));
    }
    return started ? this : nullptr;
}

void TerminalSession::show(const Grid& grid) {
    if (!display_.active()) return;
    if (display_.released()) {
        // Handed over: taken again by a key read (the reader is back in raw mode by now) or by
        // something new to show; not by the flush at exit after the program printed.
        if (!keyboard::in_raw_mode() && grid == released_grid_) return;
        display_.take_again();
        keyboard::open();
    }
    display_.show(grid);
}

void TerminalSession::release() {
    if (!display_.active() || display_.released()) return;
    flush();  // what the user last saw is what stays
    released_grid_ = grid();
    display_.release();
    keyboard::restore_modes();
}

bool on_terminal() {
    return chosen_display() == &g_session;
}

}  // namespace

Display* default_display() {
    return g_session.open();
}

bool screen_refused() {
    chosen_display();
    return g_session.display().problem() != nullptr;
}

void terminal_origin(int& row, int& col) {
    row = g_session.display().top();
    col = g_session.display().left();
}

}  // namespace tarnel::video

using video::g_session;

// Public, in <tarnel/video.h>.
bool video::open_terminal() {
    g_session.asked();
    return tarnel::video::on_terminal();
}

// Public, in <tarnel/terminal_screen.h>.
void release_terminal() {
    if (video::display_in_use() == &g_session) g_session.release();
}

const char* terminal_problem() {
    video::open_terminal();
    return g_session.display().problem();
}

bool use_alternate_screen() {
    if (g_session.tried()) return false;
    g_session.display().want_alternate();
    return true;
}

void center_screen(bool on) {
    g_session.display().set_centered(on);
}

bool terminal_size(int* rows, int* cols) {
    int shown_on = g_session.tried() ? g_session.display().fd() : STDOUT_FILENO;
    for (int fd : {shown_on, STDOUT_FILENO, STDIN_FILENO}) {
        struct winsize size = {};
        if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            if (rows) *rows = size.ws_row;
            if (cols) *cols = size.ws_col;
            return true;
        }
    }
    return false;
}
