// Decoding what a terminal sends into the PC key codes of the kit: a character, or 0 followed by
// an extended code. The decoder is a pure function of the bytes it is shown and of whether more
// bytes are still expected, so it is tested without a terminal and without a clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit_export.h"
#include "mouse.h"
#include "sequence_parser.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::keys {

// The keys a terminal reports as escape sequences.
enum class Key : std::uint8_t {
    None,
    Up,
    Down,
    Right,
    Left,
    Home,
    End,
    Insert,
    Delete,
    PageUp,
    PageDown,
    Keypad5,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    BackTab,
};

enum Modifier : std::uint8_t { kShift = 1, kAlt = 2, kCtrl = 4 };

// The PC extended code of `key` with `mods`, or 0 when the PC has none. With several modifiers
// Alt wins over Ctrl and Ctrl over Shift where the combination has no code of its own.
std::uint8_t pc_code(Key key, std::uint8_t mods);

// The PC extended code of Alt with the key that types `ch`, or 0 when there is none.
std::uint8_t alt_code(std::uint8_t ch);

// One row of the key table: a sequence in its canonical form (the modifier parameter taken out;
// rxvt's $ ^ @ suffixes read as "~" with Shift, Ctrl, Ctrl+Shift), matched on its introducer,
// final byte and, for a "~" key, its number. `character` non-zero means the sequence types that
// character (the keypad in application mode). `capability` names the terminfo string of the
// key, on one row per key: the running terminal's value of it is preferred to the table.
// Forms whose parameters carry a character rather than a key (xterm's modifyOtherKeys) are
// listed beside the table, in the decoder.
struct Sequence {
    const char* bytes;
    Key key;
    std::uint8_t mods;
    std::uint8_t character;
    const char* capability = nullptr;
};

// The built-in table, one group per terminal family.
extern const Sequence kSequences[];
extern const std::size_t kSequenceCount;

struct Decoded {
    enum Status : std::uint8_t {
        kKey,        // `length` bytes gave `count` codes
        kSwallowed,  // `length` bytes mean nothing to the kit and are dropped whole
        kNeedMore,   // the bytes may be the start of a sequence: wait for more
        kMouse,      // `length` bytes were the mouse report `mouse` (only when asked for)
    };
    Status status = kNeedMore;
    // kNeedMore: a sequence has begun past its introducer (or an 8-bit one), so the rest may
    // come after a longer pause than the one that ends a lone Escape.
    bool in_sequence = false;
    std::uint16_t length = 0;
    std::uint8_t count = 0;
    std::uint8_t codes[2] = {0, 0};
    MouseEvent mouse;
    // kSwallowed: the sequence goes on past these bytes, too long to keep; the next bytes are
    // decoded with this tail until it ends.
    SequenceTail tail;
};

class KeyDecoder {
  public:
    // Makes the sequence `bytes` mean `key`, ahead of the built-in table, with the modifier
    // parameter read as for the table. Returns false when full, or when `bytes` is not one
    // whole key sequence without a modifier parameter.
    bool prefer(const char* bytes, Key key);

    // Prefers the terminal's own string of each key the table names a capability for; `lookup`
    // gives the string of a capability, or null when the terminal has none. A string that is no
    // sequence the parser reads as a key (interix's ESC F 1, cons25's ESC [ M for F1) is matched
    // byte for byte, ahead of Alt+key; ESC [ M is still a mouse report where the bytes after it
    // make one and reports were asked for.
    void prefer_terminal_keys(const char* (*lookup)(const char* capability));

    // Reads mouse reports as kMouse (true) rather than swallowing them (false, the default).
    void decode_mouse(bool on) { mouse_ = on; }

    // Decodes the first key of `bytes`. `idle` says that no more bytes came within the wait for
    // them (or that the input ended): a lone Escape is then the Escape key, and an unfinished
    // sequence is swallowed. `tail` is the last answer's: the bytes that still belong to a
    // sequence too long to keep are swallowed first.
    Decoded decode(const std::uint8_t* bytes, std::size_t length, bool idle,
                   SequenceTail tail = {}) const;

  private:
    struct Literal {
        char bytes[8];
        std::uint8_t length;
        Key key;
    };

    Decoded escape(const std::uint8_t* bytes, std::size_t length, bool idle) const;
    Decoded escape_escape(const std::uint8_t* bytes, std::size_t length, bool idle) const;
    Decoded sequence(const std::uint8_t* bytes, std::size_t length, bool idle) const;
    Decoded meaning(const ParsedSequence& sequence, std::size_t length, std::uint8_t mods) const;
    const Literal* literal_at(const std::uint8_t* bytes, std::size_t length, bool& longer) const;
    Decoded literal_key(const Literal& literal, const std::uint8_t* bytes, std::size_t length,
                        bool idle) const;

    struct Preferred {
        std::uint32_t match;
        Key key;
    };
    static constexpr int kMaxPreferred = 32;
    Preferred preferred_[kMaxPreferred] = {};
    int preferred_count_ = 0;
    static constexpr int kMaxLiterals = 24;
    Literal literals_[kMaxLiterals] = {};
    int literal_count_ = 0;
    bool mouse_ = false;
};

}  // namespace tarnel::keys

// The kit's own namespace; the short name is for the kit's sources.
namespace keys = tarnel::keys;

TARNEL_EXPORTED_END
