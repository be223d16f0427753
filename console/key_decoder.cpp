#include "key_decoder.h"

#include <cstring>

#include "cp437.h"
#include "mouse_report.h"

namespace tarnel::keys {
namespace {

constexpr std::uint8_t kEsc = 0x1B;

Decoded need_more(bool in_sequence) {
    Decoded d;
    d.in_sequence = in_sequence;
    return d;
}

Decoded decided(Decoded::Status status, std::size_t length, std::uint8_t count, std::uint8_t first,
                std::uint8_t second) {
    Decoded d;
    d.status = status;
    d.length = static_cast<std::uint16_t>(length);
    d.count = count;
    d.codes[0] = first;
    d.codes[1] = second;
    return d;
}

Decoded swallowed(std::size_t length) {
    return decided(Decoded::kSwallowed, length, 0, 0, 0);
}

// 0 is only ever the first half of an extended key: a sequence that would give it as a character
// is dropped whole, so the next key is never taken for an extended code.
Decoded character(std::uint8_t ch, std::size_t length) {
    if (ch == 0) return swallowed(length);
    return decided(Decoded::kKey, length, 1, ch, 0);
}

Decoded extended(std::uint8_t code, std::size_t length) {
    if (code == 0) return swallowed(length);
    return decided(Decoded::kKey, length, 2, 0, code);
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

std::uint8_t mods_from_parameter(int m) {
    if (m < 2) return 0;
    int bits = m - 1;
    std::uint8_t mods = 0;
    if (bits & 1) mods |= kShift;
    if (bits & (2 | 8)) mods |= kAlt;  // Meta counts as Alt
    if (bits & 4) mods |= kCtrl;
    return mods;
}

// A character key with modifiers (xterm's modifyOtherKeys and the forms like it).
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

// What a sequence is looked up by: its introducer, its final byte and, for a "~" key, its number.
constexpr std::uint32_t match_of(ParsedSequence::Introducer introducer, std::uint8_t final_byte,
                                 std::uint16_t number) {
    return static_cast<std::uint32_t>(introducer) << 24 |
           static_cast<std::uint32_t>(final_byte) << 16 | number;
}

std::uint8_t final_of(std::uint32_t match) {
    return static_cast<std::uint8_t>(match >> 16);
}

// The match of a parsed key sequence, with rxvt's $ ^ @ suffixes read as "~" and the modifiers
// they stand for added to `mods`. False when the sequence cannot be a key: private parameters
// (reports, the SGR mouse), intermediates, sub-parameters, a first parameter left empty, too
// many parameters or too large a number.
bool key_match(const ParsedSequence& s, std::uint32_t& match, std::uint8_t& mods) {
    if (s.introducer != ParsedSequence::kCsi && s.introducer != ParsedSequence::kSs3 &&
        s.introducer != ParsedSequence::kConsoleFunction)
        return false;
    if (s.leader || s.intermediates || s.sub_parameters || s.stray_marker || s.count > 3)
        return false;
    for (int i = 0; i < s.count; ++i)
        if (s.parameters[i] != ParsedSequence::kMissing && s.parameters[i] > 9999) return false;
    if (s.count > 0 && s.parameters[0] == ParsedSequence::kMissing) return false;
    std::uint8_t final_byte = s.final_byte;
    if (s.introducer == ParsedSequence::kCsi && s.count == 1 &&
        (final_byte == '$' || final_byte == '^' || final_byte == '@')) {
        mods |= final_byte == '$' ? kShift : final_byte == '^' ? kCtrl : (kCtrl | kShift);
        final_byte = '~';
    }
    std::uint16_t number = final_byte == '~' ? s.parameter(0, ParsedSequence::kMissing) : 0;
    match = match_of(s.introducer, final_byte, number);
    return true;
}

// Forms whose parameters carry a character with modifiers rather than a key, read ahead of the
// table. Another such form (kitty's CSI u: ESC [ ch ; m u) is one more entry.
struct CharacterForm {
    std::uint32_t match;
    int count;      // the parameters it has
    int modifier;   // which of them is the xterm modifier parameter
    int character;  // which is the character
};
constexpr CharacterForm kCharacterForms[] = {
    // xterm's modifyOtherKeys: ESC [ 27 ; m ; ch ~.
    {match_of(ParsedSequence::kCsi, '~', 27), 3, 1, 2},
};

// The built-in table, each row with its match, found the same way as for what the terminal sends.
struct TableRow {
    std::uint32_t match;
    const Sequence* sequence;
};
struct Table {
    static constexpr std::size_t kCapacity = 128;
    TableRow rows[kCapacity];
    std::size_t count = 0;
};

// Sorted by match, the first of equal rows first.
const Table& table() {
    static const Table built = [] {
        Table t;
        for (std::size_t i = 0; i < kSequenceCount && t.count < Table::kCapacity; ++i) {
            const char* bytes = kSequences[i].bytes;
            Parse p =
                parse_sequence(reinterpret_cast<const std::uint8_t*>(bytes), std::strlen(bytes));
            std::uint32_t match = 0;
            std::uint8_t mods = 0;
            if (p.status != Parse::kComplete || !key_match(p.sequence, match, mods)) continue;
            std::size_t at = t.count++;
            for (; at > 0 && t.rows[at - 1].match > match; --at) t.rows[at] = t.rows[at - 1];
            t.rows[at] = {match, &kSequences[i]};
        }
        return t;
    }();
    return built;
}

const Sequence* table_row(std::uint32_t match) {
    const Table& t = table();
    std::size_t low = 0;
    std::size_t high = t.count;
    while (low < high) {
        std::size_t middle = (low + high) / 2;
        if (t.rows[middle].match < match) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < t.count && t.rows[low].match == match ? t.rows[low].sequence : nullptr;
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
    if (preferred_count_ == kMaxPreferred || n < 2 || bytes[0] != kEsc) return false;
    Parse p = parse_sequence(reinterpret_cast<const std::uint8_t*>(bytes), n);
    if (p.status != Parse::kComplete || p.length != n) return false;
    std::uint32_t match = 0;
    std::uint8_t mods = 0;
    if (!key_match(p.sequence, match, mods) || mods != 0) return false;
    if (p.sequence.count != (p.sequence.final_byte == '~' ? 1 : 0)) return false;
    preferred_[preferred_count_++] = {match, key};
    return true;
}

void KeyDecoder::prefer_terminal_keys(const char* (*lookup)(const char* capability)) {
    for (std::size_t i = 0; i < kSequenceCount; ++i) {
        const Sequence& row = kSequences[i];
        if (row.capability == nullptr) continue;
        const char* value = lookup(row.capability);
        if (value == nullptr || value[0] != kEsc || prefer(value, row.key)) continue;
        std::size_t n = std::strlen(value);
        auto* bytes = reinterpret_cast<const std::uint8_t*>(value);
        // A whole sequence that is no key of its own (one with a modifier) changes nothing.
        bool sequence = n >= 2 && introduces_sequence(bytes[1]) &&
                        parse_sequence(bytes, n).status == Parse::kComplete &&
                        parse_sequence(bytes, n).length == n;
        if (sequence || n < 2 || n > sizeof(Literal::bytes) || literal_count_ == kMaxLiterals)
            continue;
        Literal& literal = literals_[literal_count_++];
        std::memcpy(literal.bytes, value, n);
        literal.length = static_cast<std::uint8_t>(n);
        literal.key = row.key;
    }
}

Decoded KeyDecoder::decode(const std::uint8_t* b, std::size_t n, bool idle,
                           SequenceTail tail) const {
    if (n == 0) return need_more(false);
    if (tail.kind != SequenceTail::kNone) {
        // A step swallows no more than the bound, which `length` holds.
        std::size_t shown = n < kMaxSequence ? n : kMaxSequence;
        std::size_t k = read_tail(tail, b, shown);
        if (tail.kind != SequenceTail::kNone && k == 0)
            return idle ? swallowed(shown) : need_more(true);
        if (k > 0) {
            Decoded d = swallowed(k);
            d.tail = tail;
            return d;
        }
    }
    std::uint8_t c = b[0];
    if (c == kEsc) return escape(b, n, idle);
    if (c == 0x7F) return character(8, 1);    // terminals send DEL for Backspace
    if (c == 0x00) return extended(0x03, 1);  // Ctrl+@ (Ctrl+Space): the PC's 0, 3
    if (c < 0x80) return character(c, 1);
    if (introduces_8bit_sequence(c)) return sequence(b, n, idle);

    // UTF-8: the CP437 byte of the character, or nothing.
    std::size_t need = c >= 0xF0 && c < 0xF8   ? 4
                       : c >= 0xE0 && c < 0xF0 ? 3
                       : c >= 0xC2 && c < 0xE0 ? 2
                                               : 0;
    if (need == 0) return swallowed(1);
    for (std::size_t i = 1; i < need && i < n; ++i)
        if ((b[i] & 0xC0) != 0x80) return swallowed(i);
    if (n < need) return idle ? swallowed(n) : need_more(false);
    char32_t cp = c & (0x7F >> need);
    for (std::size_t i = 1; i < need; ++i) cp = (cp << 6) | (b[i] & 0x3F);
    int byte = cp437::from_unicode(cp);
    // Symbols that share a byte with a control key (☺ is 1, Ctrl+A) are not typed text.
    if (byte < 0x20 || byte == 0x7F) return swallowed(need);
    return character(static_cast<std::uint8_t>(byte), need);
}

// The longest of the terminal's own key strings that `b` begins with, or null; `longer` is set
// when `b` is the start of a longer one.
const KeyDecoder::Literal* KeyDecoder::literal_at(const std::uint8_t* b, std::size_t n,
                                                  bool& longer) const {
    const Literal* found = nullptr;
    for (int i = 0; i < literal_count_; ++i) {
        const Literal& literal = literals_[i];
        std::size_t k = n < literal.length ? n : literal.length;
        if (std::memcmp(b, literal.bytes, k) != 0) continue;
        if (n < literal.length) {
            longer = true;
        } else if (found == nullptr || literal.length > found->length) {
            found = &literal;
        }
    }
    return found;
}

Decoded KeyDecoder::literal_key(const Literal& literal, const std::uint8_t* b, std::size_t n,
                                bool idle) const {
    // cons25's F1 is ESC [ M, which also begins a mouse report.
    if (mouse_ && introduces_sequence(b[1])) {
        Parse p = parse_sequence(b, n);
        if (p.sequence.introducer == ParsedSequence::kX10Mouse) {
            if (p.status == Parse::kIncomplete && !idle) return need_more(false);
            Decoded d = decided(Decoded::kMouse, p.length, 0, 0, 0);
            if (p.status == Parse::kComplete && read_mouse_report(p.sequence, d.mouse)) return d;
        }
    }
    return extended(pc_code(literal.key, 0), literal.length);
}

Decoded KeyDecoder::escape(const std::uint8_t* b, std::size_t n, bool idle) const {
    if (n == 1) return idle ? character(kEsc, 1) : need_more(false);
    if (literal_count_ > 0) {
        bool longer = false;
        const Literal* literal = literal_at(b, n, longer);
        if (longer && !idle) return need_more(false);
        if (literal) return literal_key(*literal, b, n, idle);
    }
    std::uint8_t c1 = b[1];
    if (introduces_sequence(c1)) return sequence(b, n, idle);
    if (c1 == kEsc) return escape_escape(b, n, idle);
    // ESC then a key: that key with Alt.
    return extended(alt_code(c1), 2);
}

// ESC and an introducer, or an 8-bit introducer, and what follows.
Decoded KeyDecoder::sequence(const std::uint8_t* b, std::size_t n, bool idle) const {
    bool eight_bit = b[0] != kEsc;
    Parse p = parse_sequence(b, n);
    switch (p.status) {
        case Parse::kIncomplete:
            if (!idle) return need_more(eight_bit || n > 2);
            // ESC [, ESC O, ESC P ... alone are Alt+[, Alt+O, Alt+P.
            return n == 2 && !eight_bit ? extended(alt_code(b[1]), 2) : swallowed(n);
        case Parse::kMalformed:
            // A string introducer that another sequence follows at once was Alt+key.
            if (p.sequence.introducer == ParsedSequence::kString && p.length == 2 && !eight_bit)
                return extended(alt_code(b[1]), 2);
            return swallowed(p.length);
        case Parse::kTooLong: {
            Decoded d = swallowed(p.length);
            d.tail = p.tail;
            return d;
        }
        case Parse::kComplete: break;
    }
    return meaning(p.sequence, p.length, 0);
}

// ESC ESC: Alt with the key whose sequence follows (some terminals send Alt+key so), Alt+Escape,
// or Escape pressed just before a reply, which is the Escape key and then the reply.
Decoded KeyDecoder::escape_escape(const std::uint8_t* b, std::size_t n, bool idle) const {
    if (n == 2) return idle ? extended(0x01, 2) : need_more(false);
    if (literal_count_ > 0) {
        bool longer = false;
        const Literal* literal = literal_at(b + 1, n - 1, longer);
        if (longer && !idle) return need_more(false);
        if (literal) return extended(pc_code(literal->key, kAlt), literal->length + 1u);
    }
    std::uint8_t c2 = b[2];
    if (c2 == '[' || c2 == 'O') {
        Parse p = parse_sequence(b + 1, n - 1);
        if (p.status == Parse::kIncomplete && !idle) return need_more(n > 3);
        if (p.status == Parse::kComplete) {
            Decoded d = meaning(p.sequence, p.length, kAlt);
            if (d.status == Decoded::kKey) {
                d.length = static_cast<std::uint16_t>(d.length + 1);
                return d;
            }
        }
        return character(kEsc, 1);
    }
    if (introduces_sequence(c2)) return character(kEsc, 1);
    return extended(0x01, 2);  // Alt+Esc
}

Decoded KeyDecoder::meaning(const ParsedSequence& s, std::size_t n, std::uint8_t mods) const {
    if (mouse_) {
        Decoded d = decided(Decoded::kMouse, n, 0, 0, 0);
        if (read_mouse_report(s, d.mouse)) return d;
    }
    std::uint32_t match = 0;
    if (!key_match(s, match, mods)) return swallowed(n);
    for (const CharacterForm& form : kCharacterForms) {
        if (form.match != match) continue;
        if (s.count != form.count) return swallowed(n);
        return other_key(s.parameter(form.character, 0),
                         mods | mods_from_parameter(s.parameter(form.modifier, 0)), n);
    }

    Key key = Key::None;
    std::uint8_t typed = 0;
    const Preferred* preferred = nullptr;
    for (int i = 0; i < preferred_count_ && !preferred; ++i)
        if (preferred_[i].match == match) preferred = &preferred_[i];
    if (preferred) {
        key = preferred->key;
    } else if (const Sequence* row = table_row(match)) {
        key = row->key;
        mods |= row->mods;
        typed = row->character;
    } else {
        return swallowed(n);
    }

    // The modifier parameter: ESC [ n ; m ~, ESC [ 1 ; m X, or the older ESC [ m X and ESC O m X.
    bool tilde = final_of(match) == '~';
    if (s.count > 2) return swallowed(n);
    if (s.count == 2) {
        if (!tilde && s.parameter(0, 0) != 1) return swallowed(n);
        mods |= mods_from_parameter(s.parameter(1, 0));
    } else if (s.count == 1 && !tilde) {
        mods |= mods_from_parameter(s.parameter(0, 0));
    }
    if (typed) return character(typed, n);
    return extended(pc_code(key, mods), n);
}

}  // namespace tarnel::keys
