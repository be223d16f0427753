#include "key_decoder.h"

#include <cstring>

#include "cp437.h"

namespace keys {
namespace {

constexpr std::uint8_t kEsc = 0x1B;

Decoded need_more() {
    return Decoded{};
}

Decoded swallowed(std::size_t length) {
    Decoded d;
    d.status = Decoded::kSwallowed;
    d.length = static_cast<std::uint8_t>(length);
    return d;
}

// 0 is only ever the first half of an extended key: a sequence that would give it as a character
// is dropped whole, so the next key is never taken for an extended code.
Decoded character(std::uint8_t ch, std::size_t length) {
    if (ch == 0) return swallowed(length);
    Decoded d;
    d.status = Decoded::kKey;
    d.length = static_cast<std::uint8_t>(length);
    d.count = 1;
    d.codes[0] = ch;
    return d;
}

Decoded extended(std::uint8_t code, std::size_t length) {
    if (code == 0) return swallowed(length);
    Decoded d;
    d.status = Decoded::kKey;
    d.length = static_cast<std::uint8_t>(length);
    d.count = 2;
    d.codes[0] = 0;
    d.codes[1] = code;
    return d;
}

// Codes of the cursor and editing keys: plain, with Ctrl, with Alt (0: none).
struct CursorCodes {
    Key key;
    std::uint8_t plain, ctrl, alt;
};
constexpr CursorCodes kCursorCodes[] = {
    {Key::Home, 0x47, 0x77, 0x97},     {Key::Up, 0x48, 0x8D, 0x98},
    {Key::PageUp, 0x49, 0x84, 0x99},   {Key::Left, 0x4B, 0x73, 0x9B},
    {Key::Keypad5, 0x4C, 0x8F, 0},     {Key::Right, 0x4D, 0x74, 0x9D},
    {Key::End, 0x4F, 0x75, 0x9F},      {Key::Down, 0x50, 0x91, 0xA0},
    {Key::PageDown, 0x51, 0x76, 0xA1}, {Key::Insert, 0x52, 0x92, 0xA2},
    {Key::Delete, 0x53, 0x93, 0xA3},
};

// Alt+letter gives the letter key's scan code.
constexpr std::uint8_t kAltLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The extent of a CSI or SS3 sequence that starts at bytes[0] == ESC.
struct Extent {
    enum Kind { kComplete, kIncomplete, kMalformed } kind;
    std::size_t length;
};

bool is_digit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

Extent scan(const std::uint8_t* b, std::size_t n) {
    // Linux console F1-F5: ESC [ [ letter.
    if (b[1] == '[' && n > 2 && b[2] == '[') {
        if (n < 4) return {Extent::kIncomplete, n};
        if (b[3] >= 0x40 && b[3] <= 0x7E) return {Extent::kComplete, 4};
        return {Extent::kMalformed, 3};
    }
    bool intermediate = false;
    bool only_digits = true;
    for (std::size_t i = 2; i < n; ++i) {
        if (i >= kMaxSequence) return {Extent::kMalformed, i};
        std::uint8_t c = b[i];
        if (c >= 0x40 && c <= 0x7E) return {Extent::kComplete, i + 1};
        if (c >= 0x30 && c <= 0x3F) {
            if (intermediate) return {Extent::kMalformed, i};
            only_digits = only_digits && is_digit(c);
            continue;
        }
        if (c >= 0x20 && c <= 0x2F) {
            // rxvt ends Shift+editing keys with "$" (ESC [ 2 $), which is otherwise an
            // intermediate byte.
            if (c == '$' && b[1] == '[' && i > 2 && only_digits) return {Extent::kComplete, i + 1};
            intermediate = true;
            continue;
        }
        return {Extent::kMalformed, i};
    }
    return {Extent::kIncomplete, n};
}

std::uint8_t mods_from_parameter(int m) {
    if (m < 2) return 0;
    int bits = m - 1;
    std::uint8_t mods = 0;
    if (bits & 1) mods |= kShift;
    if (bits & (2 | 8)) mods |= kAlt;  // Meta counts as Alt
    if (bits & 4) mods |= kCtrl;
    return mods;
}

// xterm's modifyOtherKeys form, ESC [ 27 ; m ; ch ~: a character key with modifiers.
Decoded other_key(int ch, std::uint8_t mods, std::size_t length) {
    if (ch == '\t' && (mods & kShift)) return extended(0x0F, length);
    if (ch == '\t' && (mods & kCtrl)) return extended(0x94, length);
    if (ch < 0 || ch > 0x7F) return swallowed(length);
    std::uint8_t c = static_cast<std::uint8_t>(ch);
    if (mods & kAlt) return extended(alt_code(c), length);
    if (mods & kCtrl) {
        if (c == '\r') return character('\n', length);
        if (c == '@' || c == '2') return extended(0x03, length);  // the PC's Ctrl+2 is 0, 3
        if (c >= 0x40 && c < 0x80) return character(c & 0x1F, length);
    }
    return character(c == 0x7F ? 8 : c, length);
}

}  // namespace

std::uint8_t pc_code(Key key, std::uint8_t mods) {
    if (key >= Key::F1 && key <= Key::F10) {
        int i = static_cast<int>(key) - static_cast<int>(Key::F1);
        int base = (mods & kAlt) ? 0x68 : (mods & kCtrl) ? 0x5E : (mods & kShift) ? 0x54 : 0x3B;
        return static_cast<std::uint8_t>(base + i);
    }
    if (key == Key::F11 || key == Key::F12) {
        int j = key == Key::F12 ? 1 : 0;
        int base = (mods & kAlt) ? 0x8B : (mods & kCtrl) ? 0x89 : (mods & kShift) ? 0x87 : 0x85;
        return static_cast<std::uint8_t>(base + j);
    }
    if (key == Key::BackTab) return 0x0F;
    for (const CursorCodes& c : kCursorCodes) {
        if (c.key != key) continue;
        if ((mods & kAlt) && c.alt) return c.alt;
        if (mods & kCtrl) return c.ctrl;
        return c.plain;  // Shift has no code of its own on a cursor key
    }
    return 0;
}

std::uint8_t alt_code(std::uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return kAltLetters[ch - 'a'];
    if (ch >= 'A' && ch <= 'Z') return kAltLetters[ch - 'A'];
    if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(0x78 + (ch - '1'));
    switch (ch) {
        case '0': return 0x81;
        case '-': return 0x82;
        case '=': return 0x83;
        case '[': return 0x1A;
        case ']': return 0x1B;
        case ';': return 0x27;
        case '\'': return 0x28;
        case '`': return 0x29;
        case '\\': return 0x2B;
        case ',': return 0x33;
        case '.': return 0x34;
        case '/': return 0x35;
        case 0x7F:
        case 0x08: return 0x0E;  // Alt+Backspace
        case '\r': return 0x1C;  // Alt+Enter
        case kEsc: return 0x01;
        default: return 0;
    }
}

bool KeyDecoder::prefer(const char* bytes, Key key) {
    std::size_t n = std::strlen(bytes);
    if (preferred_count_ == kMaxPreferred || n < 2 || n >= sizeof(Preferred::bytes)) return false;
    Preferred& p = preferred_[preferred_count_++];
    std::memcpy(p.bytes, bytes, n + 1);
    p.key = key;
    return true;
}

Decoded KeyDecoder::decode(const std::uint8_t* b, std::size_t n, bool idle) const {
    if (n == 0) return need_more();
    std::uint8_t c = b[0];
    if (c == kEsc) return escape(b, n, idle);
    if (c == 0x7F) return character(8, 1);    // terminals send DEL for Backspace
    if (c == 0x00) return extended(0x03, 1);  // Ctrl+@ (Ctrl+Space): the PC's 0, 3
    if (c < 0x80) return character(c, 1);

    // UTF-8: the CP437 byte of the character, or nothing.
    std::size_t need = c >= 0xF0 && c < 0xF8   ? 4
                       : c >= 0xE0 && c < 0xF0 ? 3
                       : c >= 0xC2 && c < 0xE0 ? 2
                                               : 0;
    if (need == 0) return swallowed(1);
    for (std::size_t i = 1; i < need && i < n; ++i)
        if ((b[i] & 0xC0) != 0x80) return swallowed(i);
    if (n < need) return idle ? swallowed(n) : need_more();
    char32_t cp = c & (0x7F >> need);
    for (std::size_t i = 1; i < need; ++i) cp = (cp << 6) | (b[i] & 0x3F);
    int byte = cp437::from_unicode(cp);
    // Symbols that share a byte with a control key (☺ is 1, Ctrl+A) are not typed text.
    if (byte < 0x20 || byte == 0x7F) return swallowed(need);
    return character(static_cast<std::uint8_t>(byte), need);
}

Decoded KeyDecoder::escape(const std::uint8_t* b, std::size_t n, bool idle) const {
    if (n == 1) return idle ? character(kEsc, 1) : need_more();
    std::uint8_t c1 = b[1];
    // A mouse report in the X10 and normal form, ESC [ M and three raw bytes (button, column,
    // row, each from 0x20 up): its payload must never be read as keys. The SGR (ESC [ < ... M)
    // and decimal (ESC [ b ; x ; y M) forms end in a final byte and are swallowed below.
    if (c1 == '[' && n > 2 && b[2] == 'M') {
        constexpr std::size_t kMouseReport = 6;
        if (n >= kMouseReport) return swallowed(kMouseReport);
        return idle ? swallowed(n) : need_more();
    }
    if (c1 == '[' || c1 == 'O') {
        Extent e = scan(b, n);
        if (e.kind == Extent::kIncomplete) {
            if (!idle) return need_more();
            // ESC [ or ESC O alone is Alt+[ or Alt+O.
            return n == 2 ? extended(alt_code(c1), 2) : swallowed(n);
        }
        if (e.kind == Extent::kMalformed) return swallowed(e.length);
        return sequence(b, e.length, 0);
    }
    if (c1 == kEsc) {
        if (n == 2) return idle ? extended(0x01, 2) : need_more();
        // Some terminals send Alt+key as ESC before the key's own sequence.
        if (b[2] == '[' || b[2] == 'O') {
            Extent e = scan(b + 1, n - 1);
            if (e.kind == Extent::kIncomplete) return idle ? swallowed(n) : need_more();
            if (e.kind == Extent::kMalformed) return swallowed(e.length + 1);
            Decoded d = sequence(b + 1, e.length, kAlt);
            d.length = static_cast<std::uint8_t>(d.length + 1);
            return d;
        }
        return extended(0x01, 2);  // Alt+Esc
    }
    // ESC then a key: that key with Alt.
    return extended(alt_code(c1), 2);
}

Decoded KeyDecoder::sequence(const std::uint8_t* b, std::size_t n, std::uint8_t mods) const {
    for (int i = 0; i < preferred_count_; ++i) {
        const Preferred& p = preferred_[i];
        if (std::strlen(p.bytes) == n && std::memcmp(p.bytes, b, n) == 0)
            return extended(pc_code(p.key, mods), n);
    }

    // Canonical form: ESC, introducer, the first parameter of a "~" key, the final byte.
    char canonical[kMaxSequence + 1];
    std::size_t length = 0;
    std::uint8_t final_byte = b[n - 1];
    if (b[1] == '[' && b[2] == '[') {
        std::memcpy(canonical, b, n);
        length = n;
    } else {
        int params[4] = {0, 0, 0, 0};
        int count = 0;
        for (std::size_t i = 2; i < n - 1; ++i) {
            std::uint8_t c = b[i];
            if (is_digit(c)) {
                if (count == 0) count = 1;
                params[count - 1] = params[count - 1] * 10 + (c - '0');
                if (params[count - 1] > 9999) return swallowed(n);
            } else if (c == ';' && count > 0 && count < 4) {
                ++count;
            } else {
                return swallowed(n);  // private parameters, reports, intermediates
            }
        }
        // rxvt: ESC [ 2 $ is Shift+Insert, ^ Ctrl, @ Ctrl+Shift.
        if (b[1] == '[' && count == 1 &&
            (final_byte == '$' || final_byte == '^' || final_byte == '@')) {
            mods |= final_byte == '$' ? kShift : final_byte == '^' ? kCtrl : (kCtrl | kShift);
            final_byte = '~';
        }
        canonical[length++] = static_cast<char>(kEsc);
        canonical[length++] = static_cast<char>(b[1]);
        if (final_byte == '~') {
            if (count == 0) return swallowed(n);
            if (b[1] == '[' && count == 3 && params[0] == 27)
                return other_key(params[2], mods | mods_from_parameter(params[1]), n);
            if (count > 2) return swallowed(n);
            if (count == 2) mods |= mods_from_parameter(params[1]);
            int p = params[0];
            if (p >= 10) canonical[length++] = static_cast<char>('0' + p / 10 % 10);
            if (p >= 100) return swallowed(n);
            canonical[length++] = static_cast<char>('0' + p % 10);
        } else {
            // ESC [ 1 ; m X, or the older ESC [ m X and ESC O m X.
            if (count > 2) return swallowed(n);
            if (count == 2) {
                if (params[0] != 1) return swallowed(n);
                mods |= mods_from_parameter(params[1]);
            } else if (count == 1) {
                mods |= mods_from_parameter(params[0]);
            }
        }
        canonical[length++] = static_cast<char>(final_byte);
    }

    for (std::size_t i = 0; i < kSequenceCount; ++i) {
        const Sequence& s = kSequences[i];
        if (std::strlen(s.bytes) != length || std::memcmp(s.bytes, canonical, length) != 0)
            continue;
        if (s.character) return character(s.character, n);
        return extended(pc_code(s.key, mods | s.mods), n);
    }
    return swallowed(n);
}

}  // namespace keys
