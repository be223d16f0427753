// The screen drawn on one terminal with its terminfo strings: the painter, the terminal's size,
// the repaints a resize or a stop asks for, the alternate screen, handing the terminal over and
// taking it again, giving it back. Which terminal, and when, is the session's to decide
// (terminal_session.cpp).
#pragma once

#include <csignal>
#include <cstddef>

#include "display.h"
#include "painter.h"
#include "terminal_caps.h"
#include "video_namespace.h"

namespace tarnel::video {

class TerminalDisplay final : public Display {
  public:
    // Takes over the terminal on `fd`: false, with problem() saying why, when it cannot be drawn
    // on. The normal screen unless want_alternate() came first. Once only.
    bool start(int fd);
    void show(const Grid& grid) override;
    // Gives the terminal back: colours reset, the terminal's own cursor shown, and the cursor
    // left where the program left it, below the last screen's text. From a signal handler only
    // async-signal-safe calls are made.
    void stop(bool from_signal) override;

    // Hands the terminal over until take_again(): the look given back, the cursor where the
    // program left it, the alternate screen left; what the terminal shows stays.
    void release();
    void take_again();
    bool released() const { return released_; }
    // Started and not stopped.
    bool active() const { return active_; }

    // The descriptor drawn on (standard output until started).
    int fd() const { return sink_.fd; }
    // Before start() only.
    void want_alternate() { alternate_wanted_ = true; }
    void set_centered(bool on);
    // Why start() failed, as "TERM=dumb: ..." (TERM and what is missing); null otherwise.
    const char* problem() const { return problem_[0] ? problem_ : nullptr; }
    int top() const { return painter_.top(); }
    int left() const { return painter_.left(); }

    // Forgets what the terminal shows, cursor included: the next show asks its size, clears it
    // and paints the whole screen, and sends the cursor's visibility and shape again (when the
    // program comes back from a stop). Async-signal-safe.
    static void repaint_at_next_flush();

  private:
    class FdSink final : public ByteSink {
      public:
        void write(const char* bytes, std::size_t length) override;
        int fd = 1;
    };

    // A stop gives the terminal back as a signal exit does; continuing repaints it all.
    void suspend(bool stopping);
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
    void write_reset();

    // The alternate screen: asked for before the start, used where terminfo has both strings.
    void make_alternate();
    void enter_alternate();
    void leave_alternate();

    volatile std::sig_atomic_t active_ = 0;
    TerminalCaps caps_;
    FdSink sink_;
    Painter painter_{caps_, sink_};
    int rows_ = kRows;  // the terminal's size
    int cols_ = kCols;
    bool too_small_ = false;  // for the screen: a notice stands in for it
    char problem_[200] = {};

    bool alternate_wanted_ = false;
    bool alternate_ = false;
    volatile std::sig_atomic_t in_alternate_ = 0;
    Prepared enter_ = {}, leave_ = {};
    volatile std::sig_atomic_t released_ = 0;
    char short_look_[256] = {};
    const char* look_ = short_look_;
    std::size_t look_length_ = 0;
    Prepared shape_ = {};  // the terminal's default cursor shape, once the painter sent one
    volatile std::sig_atomic_t shape_sent_ = 0;
    Prepared moves_[2] = {};
    volatile std::sig_atomic_t current_move_ = 0;
};

}  // namespace tarnel::video
