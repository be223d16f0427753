// The shell around the painter: the terminal's descriptor as the session chose it, the
// terminal's size and the signals that ask for a repaint, and the terminal given back at exit.
// The kit draws on the normal screen, so the last screen stays in the terminal after the
// program, unless the program asked for the alternate one.
#include "terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "key_events.h"
#include "lifecycle.h"
#include "mouse_mode.h"
#include "screen_size.h"
#include "write_all.h"

namespace tarnel::video {
namespace {

// Set from signal handlers: the next flush clears the terminal and paints everything; after a
// stop the cursor's look is sent again too.
volatile std::sig_atomic_t g_repaint = 0;
volatile std::sig_atomic_t g_forget_cursor = 0;
void on_resize() {
    g_repaint = 1;
}

// The one display started, for the stop and resize handlers.
TerminalDisplay* g_started = nullptr;

}  // namespace

void TerminalDisplay::FdSink::write(const char* bytes, std::size_t length) {
    write_all(fd, bytes, length);
}

void TerminalDisplay::write_reset() {
    write_all(sink_.fd, look_, look_length_);
    if (shape_sent_) write_all(sink_.fd, shape_.bytes, shape_.length);
    if (in_alternate_) {
        // Off the alternate screen, the move is not needed: the terminal puts the shell's
        // screen and cursor back.
        leave_alternate();
        return;
    }
    const Prepared& m = moves_[current_move_];
    write_all(sink_.fd, m.bytes, m.length);
}

void TerminalDisplay::enter_alternate() {
    if (!alternate_ || in_alternate_) return;
    write_all(sink_.fd, enter_.bytes, enter_.length);
    in_alternate_ = 1;
}

void TerminalDisplay::leave_alternate() {
    if (!in_alternate_) return;
    in_alternate_ = 0;
    write_all(sink_.fd, leave_.bytes, leave_.length);
}

void TerminalDisplay::set_centered(bool on) {
    painter_.set_centered(on);
    repaint_at_next_flush();
}

void TerminalDisplay::describe(CapsProblem problem) {
    const char* term = std::getenv("TERM");
    const char* missing = "";
    switch (problem) {
        case CapsProblem::kNone: return;
        case CapsProblem::kNoTerm:
            std::snprintf(problem_, sizeof problem_, "TERM is not set");
            return;
        case CapsProblem::kNoEntry: missing = "no terminfo entry for it"; break;
        case CapsProblem::kNoDatabase: missing = "no terminfo database found"; break;
        case CapsProblem::kNoCursorAddressing:
            missing = "it cannot move the cursor (no cup capability)";
            break;
    }
    std::snprintf(problem_, sizeof problem_, "TERM=%.80s: %s", term ? term : "", missing);
}

bool TerminalDisplay::start(int fd) {
    sink_.fd = fd;
    mouse_mode::shown_on(fd);
    CapsProblem problem;
    if (!load_terminal_caps(caps_, &problem, fd)) {
        describe(problem);
        return false;
    }
    g_repaint = 1;
    make_look();
    shape_.length = signal_reset_shape(caps_, shape_.bytes, sizeof shape_.bytes);
    if (shape_.length > sizeof shape_.bytes) shape_.length = 0;  // none rather than a cut one
    make_move();
    make_alternate();
    active_ = 1;
    g_started = this;
    lifecycle::display_started([](bool stopping) { g_started->suspend(stopping); }, on_resize);
    return true;
}

void TerminalDisplay::make_look() {
    look_length_ = signal_reset_look(caps_, short_look_, sizeof short_look_);
    if (look_length_ <= sizeof short_look_) return;
    if (char* whole = new (std::nothrow) char[look_length_]) {
        signal_reset_look(caps_, whole, look_length_);
        look_ = whole;
    } else {
        look_length_ = sizeof short_look_;  // the most there is room for
    }
}

void TerminalDisplay::make_alternate() {
    if (!alternate_wanted_ || !caps_.smcup || !caps_.rmcup) return;
    enter_.length = padded_capability(caps_.smcup, enter_.bytes, sizeof enter_.bytes);
    leave_.length = padded_capability(caps_.rmcup, leave_.bytes, sizeof leave_.bytes);
    // Cut strings would leave the terminal between the two screens.
    alternate_ = enter_.length <= sizeof enter_.bytes && leave_.length <= sizeof leave_.bytes;
}

void TerminalDisplay::make_move() {
    int next = 1 - current_move_;
    Prepared& m = moves_[next];
    m.length =
        signal_reset_move(caps_, painter_.top() + painter_.grid_rows(), m.bytes, sizeof m.bytes);
    if (m.length > sizeof m.bytes) m.length = sizeof m.bytes;
    current_move_ = next;
}

void TerminalDisplay::suspend(bool stopping) {
    if (!active_ || released_) return;
    if (stopping) {
        write_reset();
    } else {
        repaint_at_next_flush();
    }
}

void TerminalDisplay::show(const Grid& grid) {
    if (!active_ || released_) return;
    if (g_forget_cursor) {
        g_forget_cursor = 0;
        painter_.forget_cursor();
    }
    if (g_repaint) {
        g_repaint = 0;
        enter_alternate();  // first, and again after a stop or a hand-over
        struct winsize size = {};
        if (ioctl(sink_.fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            rows_ = size.ws_row;
            cols_ = size.ws_col;
        }
        screen_size::terminal_is(rows_, cols_);
        painter_.set_grid_size(grid.rows(), grid.cols());
        too_small_ = rows_ < grid.rows() || cols_ < grid.cols();
        key_events::close_gate(too_small_);
        if (too_small_) {
            char text[160];
            screen_size::too_small_text(rows_, cols_, text, sizeof text);
            painter_.notice(grid, text, rows_, cols_);
            return;
        }
        painter_.clear(rows_, cols_);
        make_move();
    }
    if (too_small_) {
        painter_.notice(grid, nullptr, rows_, cols_);
        return;
    }
    painter_.paint(grid);
    shape_sent_ = painter_.shape_sent();
}

void TerminalDisplay::stop(bool from_signal) {
    if (!active_) return;
    active_ = 0;
    if (!from_signal) key_events::close_gate(false);
    if (released_) return;  // given back already
    if (from_signal) {
        write_reset();
        return;
    }
    if (in_alternate_) {
        // The shell's screen comes back whole: only the look needs giving back.
        painter_.hand_back();
        leave_alternate();
        return;
    }
    painter_.finish();
}

void TerminalDisplay::release() {
    if (!active_ || released_) return;
    key_events::close_gate(false);
    painter_.hand_back();
    leave_alternate();
    mouse_mode::hand_over(true);
    released_ = 1;
}

void TerminalDisplay::take_again() {
    if (!active_ || !released_) return;
    released_ = 0;
    mouse_mode::hand_over(false);
    repaint_at_next_flush();
}

void TerminalDisplay::repaint_at_next_flush() {
    g_forget_cursor = 1;
    g_repaint = 1;
}

}  // namespace tarnel::video
