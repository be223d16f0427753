// The console keyboard of the kit: one key reader used by every program, in the PC convention.
// kread() returns a character code, or 0 and then, on the next call, the extended code of a
// function, cursor or Alt key.
//
// On a terminal the reader puts it in raw mode on first use (no echo, no line buffering, Ctrl+C
// read as 3, no flow control; the terminal's suspend key still stops the program, and raw mode
// comes back when it continues) and puts the old modes back at exit. When standard input is not a
// terminal the same decoder reads the byte stream. At the end of input kread() returns Escape
// (27) on every call, so that every modal loop ends; kread_ended() tells that it happened.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)

// How long to wait, after an ESC byte, for the rest of a sequence before taking it as Escape.
constexpr int kEscapeTimeoutMs = 40;

int kread();

// What kread_within() returns when the time ran out before a key came.
constexpr int kNoKey = -1;

// kread() with a limit: waits at most about `timeout_ms` for a key (a negative timeout waits
// without one) and returns kNoKey when none came. A key is returned as soon as it arrives, and an
// extended code still due from the last call at once. The wait may also end early, without a
// key, when a signal (a resize, a continue after a stop) woke it: callers that keep time look
// at the clock rather than count the returns.
int kread_within(int timeout_ms);

// True when the last kread() returned the Escape that stands for the end of input (end of file,
// hang-up or read error), not an Escape key.
bool kread_ended();

// Typed text in any script. With kread_unicode(true) (the window library's use_utf8_text()
// turns it on), every character typed outside ASCII comes back from kread() as 0 and then
// kCharCode, and kread_char() is that character until the next one; plain ASCII, the control
// keys and every other key keep their codes. Off (the default), such a character comes back as
// its code page 437 byte, or is dropped where the code page has none.
constexpr int kCharCode = 0xFE;
void kread_unicode(bool on);
char32_t kread_char();

namespace keyboard {

// Where key bytes come from. read() waits at most `timeout_ms` (-1: without limit) and returns
// the number of bytes stored, 0 on timeout, kInterrupted when a signal woke it (the reader then
// runs the flush hook again, which repaints after a resize), or kEnded at the end of input.
class KeySource {
  public:
    static constexpr int kInterrupted = -2;
    static constexpr int kEnded = -1;
    virtual ~KeySource() = default;
    virtual int read(std::uint8_t* buffer, int capacity, int timeout_ms) = 0;
    // Called after the flush, before each read that waits for a new key (with a limit or
    // without), not before the reads for the rest of a sequence.
    virtual void waiting() {}
};

// Replaces the standard-input source (tests); null puts it back. Also forgets buffered bytes,
// a pending extended code and the end of input. (The kit's own code and tests install it
// as every seam, through hooks::set_key_source or, for a scope, hooks::ScopedKeySource.)
void set_source(KeySource* source);

// Puts the terminal in raw mode now rather than at the first read, so that a key typed while
// the program is still printing is neither echoed nor lost.
void open();

// Puts the terminal's modes back now, if the reader changed them. The next read, or open(),
// puts the terminal in raw mode again.
void restore_modes();

// The reader has the terminal in raw mode now.
bool in_raw_mode();

}  // namespace keyboard

#pragma GCC visibility pop
