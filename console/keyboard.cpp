#include "keyboard.h"

#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "hooks.h"
#include "interrupt_key.h"
#include "key_decoder.h"
#include "key_events.h"
#include "lifecycle.h"
#include "mouse_state.h"
#include "wakeup.h"

namespace keyboard {
namespace {

// Standard input: poll for the timeout, then read what is there. A wake (a resize, the program
// continued after a stop) ends the poll through the self-pipe.
class StdinSource final : public KeySource {
  public:
    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override {
        struct pollfd pfd[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeup::fd(), POLLIN, 0}};
        int ready = poll(pfd, pfd[1].fd >= 0 ? 2 : 1, timeout_ms);
        if (ready < 0) return errno == EINTR ? kInterrupted : kEnded;
        if (ready == 0) return 0;
        if (pfd[1].revents & POLLIN) {
            wakeup::drain();
            return kInterrupted;
        }
        ssize_t got = ::read(STDIN_FILENO, buffer, static_cast<std::size_t>(capacity));
        if (got < 0) return errno == EINTR || errno == EAGAIN ? kInterrupted : kEnded;
        if (got == 0) return kEnded;
        return static_cast<int>(got);
    }
};

StdinSource g_stdin;
KeySource* g_source = &g_stdin;

keys::KeyDecoder g_decoder;
bool g_decoder_ready = false;

// Room for the longest sequence the decoder waits for and what follows it. Each read takes at
// most kReadSize bytes, so that dropping a decoded key moves few bytes.
std::uint8_t g_bytes[keys::kMaxSequence * 2];
constexpr std::size_t kReadSize = 64;
std::size_t g_length = 0;
keys::SequenceTail g_tail;  // a sequence too long to keep, still being read to its end
int g_pending = -1;         // the extended code still to be returned
bool g_ended = false;
bool g_gave_end = false;  // the last kread() returned the Escape that stands for the end

struct termios g_saved_modes;
struct termios g_raw_modes;
volatile std::sig_atomic_t g_raw = 0;
bool g_raw_tried = false;

// Raw mode with the user's interrupt key on, outside key waits (interrupt_key.h).
bool g_interrupt_outside_waits = false;
volatile std::sig_atomic_t g_busy = 0;

void restore_on_exit(bool) {
    restore_modes();
}

// The reader's modes made from the user's. The terminal's suspend key (Ctrl+Z) still stops the
// program, as in every other program of a job-control shell; the interrupt and quit keys
// (Ctrl+C, Ctrl+\) are keys like the rest, but for the interrupt key while the program is busy
// and asked for it to interrupt then.
struct termios raw_from(const struct termios& user) {
    struct termios raw = user;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= ISIG;
    if (!g_busy) raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// A stop gives the user's modes back for the shell; continuing takes raw mode again. While the
// program was stopped the user may have changed them (stty): those are the ones to give back
// from then on, and raw mode is made from them.
volatile std::sig_atomic_t g_given_back = 0;
void suspend(bool stopping) {
    if (!g_raw) return;
    if (stopping) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
        g_given_back = 1;
        return;
    }
    if (g_given_back) {
        g_given_back = 0;
        struct termios now;
        if (tcgetattr(STDIN_FILENO, &now) == 0) {
            g_saved_modes = now;
            g_raw_modes = raw_from(now);
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_modes);
}

void enter_raw_mode() {
    g_raw_tried = true;
    if (g_source != &g_stdin || !lifecycle::keys_opened(restore_on_exit, suspend)) return;
    if (tcgetattr(STDIN_FILENO, &g_saved_modes) != 0) return;
    g_busy = 0;
    g_raw_modes = raw_from(g_saved_modes);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_modes) == 0) g_raw = 1;
}

// Between key waits (`busy`) and during them; only a program that asked tells them apart.
void set_busy(bool busy) {
    bool interrupting = busy && g_interrupt_outside_waits;
    if (!g_raw || g_busy == interrupting) return;
    g_busy = interrupting;
    g_raw_modes = raw_from(g_saved_modes);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_modes);
}

// A read of a key ends: the program is busy again until the next.
struct BusyAfterRead {
    ~BusyAfterRead() { set_busy(true); }
};

const char* terminfo_string(const char* capability) {
    const char* value = tigetstr(capability);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The running terminal's own key strings settle the sequences that terminals disagree on.
void load_terminfo_keys() {
    g_decoder_ready = true;
    if (g_source != &g_stdin || !isatty(STDIN_FILENO)) return;
    const char* term = std::getenv("TERM");
    if (!term || !*term) return;
    int error = 0;
    // The entry is read without taking over the terminal (no output, no mode change); the
    // display uses the same one.
    if (!cur_term && setupterm(term, STDOUT_FILENO, &error) != 0) return;
    g_decoder.prefer_terminal_keys(terminfo_string);
}

// Once a sequence has begun, its rest may come after a pause far longer than the one that ends a
// lone Escape: a terminal's reply split by the line, a remote link or a busy host.
constexpr int kSequenceTimeoutMs = 500;

// Waits for bytes: up to `timeout_ms` (-1: without limit) when nothing is buffered (after a
// flush), else up to `timeout_ms` for the rest of a sequence. Returns false when the wait timed
// out or the input ended; a wait with a limit also ends when a signal woke it.
bool fill(bool blocking, int timeout_ms) {
    while (true) {
        if (blocking) {
            // Raw mode first: a key typed once the screen shows must not be echoed.
            if (!g_raw_tried) enter_raw_mode();
            set_busy(false);
            lifecycle::before_key_wait();
            if (key_events::posted()) return false;  // the flush had news (a resize)
        }
        std::size_t free = sizeof(g_bytes) - g_length;
        int room = static_cast<int>(free < kReadSize ? free : kReadSize);
        if (room == 0) return false;  // cannot happen: no sequence is that long
        if (blocking) g_source->waiting();
        int got = g_source->read(g_bytes + g_length, room, timeout_ms);
        if (got == KeySource::kInterrupted) {
            // The caller with a limit keeps its own time: it waits again and flushes then.
            if (blocking && timeout_ms >= 0) return false;
            continue;
        }
        if (got == KeySource::kEnded) {
            g_ended = true;
            return false;
        }
        if (got == 0) return false;
        g_length += static_cast<std::size_t>(got);
        return true;
    }
}

void drop(std::size_t count) {
    std::memmove(g_bytes, g_bytes + count, g_length - count);
    g_length -= count;
}

}  // namespace

void open() {
    if (!g_raw_tried) enter_raw_mode();
    set_busy(true);
}

void set_source(KeySource* source) {
    hooks::set_key_source(source);
}

}  // namespace keyboard

namespace tarnel::hooks {

KeySource* set_key_source(KeySource* source) {
    using namespace keyboard;
    KeySource* before = g_source == &g_stdin ? nullptr : g_source;
    g_source = source ? source : &g_stdin;
    g_length = 0;
    g_tail = keys::SequenceTail();
    g_pending = -1;
    g_ended = false;
    g_gave_end = false;
    g_raw_tried = false;
    g_decoder = keys::KeyDecoder();
    g_decoder_ready = false;
    return before;
}

}  // namespace tarnel::hooks

namespace keyboard {

bool in_raw_mode() {
    return g_raw;
}

void restore_modes() {
    if (!g_raw) return;
    g_raw = 0;
    g_raw_tried = false;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
}

}  // namespace keyboard

using namespace keyboard;

namespace {

int read_key(int timeout_ms) {
    BusyAfterRead busy_again;
    g_gave_end = false;
    if (g_pending >= 0) {
        int code = g_pending;
        g_pending = -1;
        return code;
    }
    if (!g_decoder_ready) load_terminfo_keys();
    g_decoder.decode_mouse(mouse_reports());
    bool idle = false;
    while (true) {
        if (key_events::posted()) {
            g_pending = key_events::take_posted();
            return 0;
        }
        if (g_length == 0) {
            if (g_ended || !fill(true, timeout_ms)) {
                if (key_events::posted()) continue;
                if (g_ended) g_gave_end = true;
                return g_ended || timeout_ms < 0 ? 27 : kNoKey;
            }
            idle = false;
        }
        keys::Decoded d = g_decoder.decode(g_bytes, g_length, idle || g_ended, g_tail);
        if (d.status == keys::Decoded::kNeedMore) {
            // The rest of a sequence comes at once; a lone Escape is followed by silence.
            idle = !fill(false, d.in_sequence ? kSequenceTimeoutMs : kEscapeTimeoutMs);
            continue;
        }
        bool typed = key_events::typed_character(g_bytes, d.length);
        drop(d.length);
        g_tail = d.tail;
        idle = false;
        if (!key_events::lets_through(typed || d.status == keys::Decoded::kMouse ? 2 : d.count,
                                      d.codes[0])) {
            if (timeout_ms >= 0 && g_length == 0) return kNoKey;
            continue;
        }
        if (typed) {
            g_pending = kCharCode;
            return 0;
        }
        if (d.status == keys::Decoded::kSwallowed) {
            // A wait with a limit starts over with what is left of it, counted by the caller.
            if (timeout_ms >= 0 && g_length == 0) return kNoKey;
            continue;
        }
        if (d.status == keys::Decoded::kMouse) {
            mouse_state::keep(d.mouse);
            g_pending = kMouseCode;
            return 0;
        }
        if (d.count == 2) g_pending = d.codes[1];
        return d.codes[0];
    }
}

}  // namespace

int kread() {
    return read_key(-1);
}

int kread_within(int timeout_ms) {
    return read_key(timeout_ms < 0 ? -1 : timeout_ms);
}

void tarnel::interrupt_key::interrupt_outside_key_waits(bool on) {
    g_interrupt_outside_waits = on;
    set_busy(true);  // a program between key waits now
}

bool kread_ended() {
    return g_gave_end;
}
