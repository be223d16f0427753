// The key decoder and the key reader on arbitrary bytes.
//
// The decoder alone: every step that is not "need more" consumes at least one byte and no more
// than it was shown; with the input idle it never asks for more; a 0 code is only ever the first
// half of an extended key; and what it decides for a prefix of the bytes it keeps deciding when
// more bytes follow (so how the bytes are split into reads cannot change the keys).
//
// The reader over a source that hands the same bytes in reads of varying size, with silences
// and interrupted waits between them: kread() never returns a 0 that is not followed by an
// extended code, never spins on a silent input, and reaches the end of input after a bounded
// number of calls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hooks.h"
#include "key_decoder.h"
#include "keyboard.h"

namespace {

// A broken promise: say which, and crash so that the fuzzer keeps the input.
#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

bool same(const keys::Decoded& a, const keys::Decoded& b) {
    return a.status == b.status && a.length == b.length && a.count == b.count &&
           (a.status != keys::Decoded::kKey || std::memcmp(a.codes, b.codes, sizeof a.codes) == 0);
}

void check_step(const keys::Decoded& d, std::size_t n, bool idle) {
    if (d.status == keys::Decoded::kNeedMore) {
        check(!idle);
        return;
    }
    check(d.length >= 1 && d.length <= n);
    if (d.status == keys::Decoded::kMouse) check(d.mouse.column >= 0 && d.mouse.row >= 0);
    if (d.status != keys::Decoded::kKey) return;
    if (d.count == 1) {
        check(d.codes[0] != 0);
    } else {
        check(d.count == 2);
        check(d.codes[0] == 0 && d.codes[1] != 0);
    }
}

// Walks the bytes as a reader that sees them all at once would.
void decode_all(const keys::KeyDecoder& decoder, const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t* rest = bytes + at;
        std::size_t n = size - at;
        if (n > 2 * keys::kMaxSequence) n = 2 * keys::kMaxSequence;  // the reader's buffer
        keys::Decoded waiting = decoder.decode(rest, n, false);
        keys::Decoded idle = decoder.decode(rest, n, true);
        check_step(waiting, n, false);
        check_step(idle, n, true);

        // The shortest prefix that decides gives the same answer as all the bytes.
        for (std::size_t k = 1; k <= n; ++k) {
            keys::Decoded shorter = decoder.decode(rest, k, false);
            if (shorter.status == keys::Decoded::kNeedMore) continue;
            check(same(shorter, waiting));
            break;
        }
        // Waiting is only ever for bytes that could still finish a sequence.
        if (waiting.status == keys::Decoded::kNeedMore) check(n < keys::kMaxSequence + 2);
        at += idle.length;
    }
}

// Hands the bytes out in reads whose sizes, silences and interruptions come from a generator
// seeded with the input, so each input is replayed the same way.
class FuzzSource final : public keyboard::KeySource {
  public:
    FuzzSource(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {
        for (std::size_t i = 0; i < size; ++i) state_ = state_ * 31 + bytes[i];
    }

    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override {
        check(capacity > 0);
        unsigned r = next();
        if (!interrupted_ && r % 16 == 0) {
            interrupted_ = true;
            return kInterrupted;
        }
        interrupted_ = false;
        if (at_ == size_ || (timeout_ms >= 0 && r % 16 == 1)) {
            if (timeout_ms < 0) return kEnded;
            // Each silence lets the reader settle one key at least from what it holds, so
            // without new bytes the silences in a row are bounded by its buffer.
            check(++silences_ <= 2 * static_cast<int>(keys::kMaxSequence) + 1);
            return 0;
        }
        silences_ = 0;
        std::size_t n = 1 + (r >> 4) % 8;
        if (n > size_ - at_) n = size_ - at_;
        if (n > static_cast<std::size_t>(capacity)) n = static_cast<std::size_t>(capacity);
        std::memcpy(buffer, bytes_ + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }

  private:
    unsigned next() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }

    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    unsigned state_ = 1;
    int silences_ = 0;
    bool interrupted_ = false;
};

void read_all(const std::uint8_t* bytes, std::size_t size) {
    FuzzSource source(bytes, size);
    hooks::ScopedKeySource keyboard(&source);
    // Each key takes a byte at least (Ctrl+@ gives two codes for one), then the end of input.
    const std::size_t limit = 2 * size + 1;
    std::size_t calls = 0;
    while (true) {
        int c = kread();
        check(++calls <= limit);
        check(c >= 0 && c <= 255);
        if (kread_ended()) {
            check(c == 27);
            check(kread() == 27 && kread_ended());  // and it stays ended
            break;
        }
        if (c == 0) {
            int code = kread();
            check(++calls <= limit);
            check(code > 0 && code <= 255 && !kread_ended());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const keys::KeyDecoder plain;
    // A decoder as the reader sets it up on a terminal whose terminfo entry disagrees with the
    // table (the Linux console's F-keys, an F11 that is Shift+F1 elsewhere).
    static const keys::KeyDecoder preferring = [] {
        keys::KeyDecoder d;
        d.prefer("\x1b[[A", keys::Key::F1);
        d.prefer("\x1b[23~", keys::Key::F11);
        d.prefer("\x1bOw", keys::Key::Home);
        d.prefer("\x1b[1~", keys::Key::Home);
        return d;
    }();
    // A decoder as the reader sets it up from a terminfo entry: the Linux console's strings,
    // with a capability that is not an escape sequence (which is left out) and some missing.
    static const keys::KeyDecoder terminfo = [] {
        keys::KeyDecoder d;
        d.prefer_terminal_keys([](const char* capability) -> const char* {
            static const char* const kEntry[][2] = {
                {"kf1", "\x1b[[A"},   {"kf2", "\x1b[[B"},   {"kf3", "\x1b[[C"},  {"kf4", "\x1b[[D"},
                {"kf5", "\x1b[[E"},   {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"}, {"kb2", "\x1b[G"},
                {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"}, {"kpp", "\x1b[5~"},  {"knp", "\x1b[6~"},
                {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"kcbt", "\t"},
            };
            for (const auto& row : kEntry)
                if (std::strcmp(row[0], capability) == 0) return row[1];
            return nullptr;
        });
        return d;
    }();
    // A decoder from entries whose key strings are no control sequence (interix's ESC F 1) or
    // begin a mouse report (cons25's F1, ESC [ M), reading mouse reports too.
    static const keys::KeyDecoder own_forms = [] {
        keys::KeyDecoder d;
        d.prefer_terminal_keys([](const char* capability) -> const char* {
            static const char* const kEntry[][2] = {
                {"kf1", "\x1b[M"},
                {"kf2",
                 "\x1b"
                 "F2"},
                {"kf10",
                 "\x1b"
                 "FA"},
                {"kf12", "\x1bp\r"},
            };
            for (const auto& row : kEntry)
                if (std::strcmp(row[0], capability) == 0) return row[1];
            return nullptr;
        });
        d.decode_mouse(true);
        return d;
    }();
    // A decoder that reads mouse reports, for a program that turned them on.
    static const keys::KeyDecoder reporting = [] {
        keys::KeyDecoder d;
        d.decode_mouse(true);
        return d;
    }();
    decode_all(plain, data, size);
    decode_all(preferring, data, size);
    decode_all(terminfo, data, size);
    decode_all(reporting, data, size);
    decode_all(own_forms, data, size);
    read_all(data, size);
    return 0;
}
