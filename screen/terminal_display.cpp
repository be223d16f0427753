// The shell around the painter: it owns standard output, the terminal's size and the signals
// that ask for a repaint, and gives the terminal back at exit. The kit draws on the normal
// screen, never the alternate one, so the last screen stays in the terminal after the program.
#include "terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <new>

#include "painter.h"
#include "terminal_caps.h"
#include "terminal_exit.h"
#include "wakeup.h"
#include "write_all.h"

namespace video {
namespace {

// Set from signal handlers: the next flush clears the terminal and paints everything; after a
// stop the cursor's look is sent again too.
volatile std::sig_atomic_t g_repaint = 0;
volatile std::sig_atomic_t g_forget_cursor = 0;
void on_resize(int) {
    g_repaint = 1;
    wakeup::wake();  // a key wait that is already under way repaints now, not at the next key
}

class StdoutSink final : public ByteSink {
  public:
    void write(const char* bytes, std::size_t length) override {
        write_all(STDOUT_FILENO, bytes, length);
    }
};

class TerminalDisplay final : public Display {
  public:
    bool start();
    void show(const Grid& grid) override;
    void stop(bool from_signal);

    // A stop gives the terminal back as a signal exit does; continuing repaints it all.
    void suspend(bool stopping);

  private:
    volatile std::sig_atomic_t active_ = 0;
    TerminalCaps caps_;
    StdoutSink sink_;
    Painter painter_{caps_, sink_};
    int rows_ = kRows;  // the terminal's size
    int cols_ = kCols;
    // Written from a signal handler, where nothing may be computed. Most entries' way back fits
    // the short buffer; padding can make it longer, and then it is kept on the heap for the
    // rest of the program (a handler may still need it while the program ends).
    char short_reset_[256] = {};
    const char* reset_ = short_reset_;
    std::size_t reset_length_ = 0;
};

TerminalDisplay g_display;
bool g_started = false;

bool TerminalDisplay::start() {
    if (!load_terminal_caps(caps_)) return false;
    terminal_exit::remember_modes();

    struct sigaction action = {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
    g_repaint = 1;

    reset_length_ = signal_reset_sequence(caps_, kRows, short_reset_, sizeof short_reset_);
    if (reset_length_ > sizeof short_reset_) {
        if (char* whole = new (std::nothrow) char[reset_length_]) {
            signal_reset_sequence(caps_, kRows, whole, reset_length_);
            reset_ = whole;
        } else {
            reset_length_ = sizeof short_reset_;  // the most there is room for
        }
    }
    active_ = 1;
    terminal_exit::on_suspend([](bool stopping) { g_display.suspend(stopping); });
    return true;
}

void TerminalDisplay::suspend(bool stopping) {
    if (!active_) return;
    if (stopping) {
        write_all(STDOUT_FILENO, reset_, reset_length_);
    } else {
        repaint_at_next_flush();
    }
}

void TerminalDisplay::show(const Grid& grid) {
    if (!active_) return;
    if (g_forget_cursor) {
        g_forget_cursor = 0;
        painter_.forget_cursor();
    }
    if (g_repaint) {
        g_repaint = 0;
        struct winsize size = {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            rows_ = size.ws_row;
            cols_ = size.ws_col;
        }
        painter_.clear(rows_, cols_);
    }
    painter_.paint(grid);
}

void TerminalDisplay::stop(bool from_signal) {
    if (!active_) return;
    active_ = 0;
    if (from_signal) {
        write_all(STDOUT_FILENO, reset_, reset_length_);
        return;
    }
    painter_.finish();
}

}  // namespace

Display* start_terminal_display() {
    g_started = true;
    return g_display.start() ? &g_display : nullptr;
}

Display* terminal_display() {
    return g_started ? &g_display : nullptr;
}

void stop_terminal_display(bool from_signal) {
    if (g_started) g_display.stop(from_signal);
}

void repaint_at_next_flush() {
    g_forget_cursor = 1;
    g_repaint = 1;
}

}  // namespace video
