// The shell around the painter: it owns the terminal's descriptor (standard output, or the
// controlling terminal when only standard input is one), the terminal's size and the signals
// that ask for a repaint, and gives the terminal back at exit. The kit draws on the normal
// screen, so the last screen stays in the terminal after the program, unless the program asked
// for the alternate one.
#include "terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "lifecycle.h"
#include "mouse_mode.h"
#include "painter.h"
#include "terminal_caps.h"
#include "terminal_screen.h"
#include "video_inspect.h"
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

class FdSink final : public ByteSink {
  public:
    void write(const char* bytes, std::size_t length) override { write_all(fd, bytes, length); }
    int fd = STDOUT_FILENO;
};

class TerminalDisplay final : public Display {
  public:
    bool start(int fd);
    void show(const Grid& grid) override;
    void stop(bool from_signal);
    void release();
    void take_again();
    bool released() const { return released_; }
    int fd() const { return sink_.fd; }
    // Before start() only.
    void want_alternate() { alternate_wanted_ = true; }
    void set_centered(bool on) { painter_.set_centered(on); }
    const char* problem() const { return problem_[0] ? problem_ : nullptr; }
    int top() const { return painter_.top(); }
    int left() const { return painter_.left(); }

    // A stop gives the terminal back as a signal exit does; continuing repaints it all.
    void suspend(bool stopping);

  private:
    volatile std::sig_atomic_t active_ = 0;
    TerminalCaps caps_;
    FdSink sink_;
    Painter painter_{caps_, sink_};
    int rows_ = kRows;  // the terminal's size
    int cols_ = kCols;
    char problem_[200] = {};
    void describe(CapsProblem problem);

    // A terminal string made ahead of time, for the handlers to write as it is.
    struct Prepared {
        char bytes[64];
        std::size_t length;
    };

    // Written from a signal handler, where nothing may be computed: the look, then the move
    // below the screen. Most entries' look fits the short buffer; padding can make it longer,
    // and then it is kept on the heap for the rest of the program (a handler may still need it
    // while the program ends). The move depends on where the screen sits, so it is made again
    // after each clear, in the copy the handler is not reading.
    void make_look();
    void make_move();
    // Off the alternate screen, the move is not needed: the terminal puts the shell's screen
    // and cursor back.
    void write_reset() {
        write_all(sink_.fd, look_, look_length_);
        if (in_alternate_) {
            leave_alternate();
            return;
        }
        const Prepared& m = moves_[current_move_];
        write_all(sink_.fd, m.bytes, m.length);
    }

    // The alternate screen: asked for before the start, used where terminfo has both strings.
    void make_alternate();
    void enter_alternate() {
        if (!alternate_ || in_alternate_) return;
        write_all(sink_.fd, enter_.bytes, enter_.length);
        in_alternate_ = 1;
    }
    void leave_alternate() {
        if (!in_alternate_) return;
        in_alternate_ = 0;
        write_all(sink_.fd, leave_.bytes, leave_.length);
    }
    bool alternate_wanted_ = false;
    bool alternate_ = false;
    volatile std::sig_atomic_t in_alternate_ = 0;
    Prepared enter_ = {}, leave_ = {};
    volatile std::sig_atomic_t released_ = 0;
    char short_look_[256] = {};
    const char* look_ = short_look_;
    std::size_t look_length_ = 0;
    Prepared moves_[2] = {};
    volatile std::sig_atomic_t current_move_ = 0;
};

TerminalDisplay g_display;
bool g_started = false;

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
    make_move();
    make_alternate();
    active_ = 1;
    lifecycle::display_started([](bool stopping) { g_display.suspend(stopping); }, on_resize);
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
        painter_.set_grid_size(grid.rows(), grid.cols());
        painter_.clear(rows_, cols_);
        make_move();
    }
    painter_.paint(grid);
}

void TerminalDisplay::stop(bool from_signal) {
    if (!active_) return;
    active_ = 0;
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
    painter_.hand_back();
    leave_alternate();
    mouse_mode::hand_over(true);
    released_ = 1;
}

void TerminalDisplay::take_again() {
    if (!released_) return;
    released_ = 0;
    mouse_mode::hand_over(false);
    repaint_at_next_flush();
}

}  // namespace

Display* start_terminal_display(int fd) {
    g_started = true;
    return g_display.start(fd) ? &g_display : nullptr;
}

void release_terminal_display() {
    if (g_started) g_display.release();
}

void take_terminal_display_again() {
    if (g_started) g_display.take_again();
}

void terminal_origin(int& row, int& col) {
    row = g_started ? g_display.top() : 0;
    col = g_started ? g_display.left() : 0;
}

bool terminal_display_released() {
    return g_started && g_display.released();
}

Display* terminal_display() {
    return g_started ? &g_display : nullptr;
}

const char* terminal_display_problem() {
    return g_display.problem();
}

void stop_terminal_display(bool from_signal) {
    if (g_started) g_display.stop(from_signal);
}

void repaint_at_next_flush() {
    g_forget_cursor = 1;
    g_repaint = 1;
}

}  // namespace tarnel::video

bool use_alternate_screen() {
    if (video::g_started) return false;
    video::g_display.want_alternate();
    return true;
}

void center_screen(bool on) {
    video::g_display.set_centered(on);
    video::repaint_at_next_flush();
}

bool terminal_size(int* rows, int* cols) {
    int shown_on = video::g_started ? video::g_display.fd() : STDOUT_FILENO;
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
