#include "sequence_parser.h"

#include <cstdint>

namespace tarnel::keys {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kSt8 = 0x9C;  // ST in its 8-bit form
constexpr std::size_t kNoBound = SIZE_MAX;

bool is_final(std::uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

bool is_parameter(std::uint8_t c) {
    return c >= 0x30 && c <= 0x3F;
}

bool is_intermediate(std::uint8_t c) {
    return c >= 0x20 && c <= 0x2F;
}

// The continuation bytes a UTF-8 lead byte announces.
std::uint8_t utf8_continuations(std::uint8_t c) {
    return c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
}

// The 7-bit introducer that an 8-bit one stands for, or 0.
std::uint8_t seven_bit_form(std::uint8_t c) {
    switch (c) {
        case 0x9B: return '[';
        case 0x9D: return ']';
        case 0x90: return 'P';
        case 0x98: return 'X';
        case 0x9E: return '^';
        case 0x9F: return '_';
        default: return 0;
    }
}

void end(Parse& p, Parse::Status status, std::size_t length) {
    p.status = status;
    p.length = length;
}

struct Scan {
    Parse::Status status;
    std::size_t length;
};

// The bytes of an OSC, DCS, SOS, PM or APC from `at`: BEL or ST (ESC '\', or 0x9C where it is
// no part of a UTF-8 character) end it; any other ESC ends it before that ESC, so that a key
// pressed after a cut-off reply is still read. An ESC last of all leaves the string kIncomplete
// with `length` before it. Past `bound` the string is kTooLong.
Scan string_bytes(const std::uint8_t* b, std::size_t at, std::size_t n, std::size_t bound,
                  std::uint8_t& utf8_left) {
    std::uint8_t left = utf8_left;
    Scan scan = {Parse::kIncomplete, n};
    std::size_t end = n < bound ? n : bound;
    std::size_t i = at;
    for (; i < end; ++i) {
        std::uint8_t c = b[i];
        if (c >= 0x20 && c < 0x7F && left == 0) continue;  // most of any reply
        if (c == kBel) {
            scan = {Parse::kComplete, i + 1};
            break;
        }
        if (c == kEsc) {
            if (i + 1 == n) {
                scan = {Parse::kIncomplete, i};
            } else {
                scan = {b[i + 1] == '\\' ? Parse::kComplete : Parse::kMalformed,
                        b[i + 1] == '\\' ? i + 2 : i};
            }
            break;
        }
        if (left > 0 && (c & 0xC0) == 0x80) {
            --left;
            continue;
        }
        if (c == kSt8) {
            scan = {Parse::kComplete, i + 1};
            break;
        }
        left = utf8_continuations(c);
    }
    if (i == end && end < n) scan = {Parse::kTooLong, end};
    utf8_left = left;
    return scan;
}

void string(const std::uint8_t* b, std::size_t at, std::size_t n, std::uint8_t introducer,
            Parse& p) {
    p.sequence.introducer = ParsedSequence::kString;
    p.sequence.final_byte = introducer;
    std::uint8_t utf8_left = 0;
    Scan scan = string_bytes(b, at, n, kMaxSequence, utf8_left);
    if (scan.status == Parse::kIncomplete) return end(p, Parse::kIncomplete, n);
    if (scan.status == Parse::kTooLong) {
        p.tail.kind = SequenceTail::kString;
        p.tail.utf8_left = utf8_left;
    }
    end(p, scan.status, scan.length);
}

// The Linux console's F1-F5: ESC [ [ and a final byte.
void console_function(const std::uint8_t* b, std::size_t at, std::size_t n, Parse& p) {
    p.sequence.introducer = ParsedSequence::kConsoleFunction;
    if (n <= at) return end(p, Parse::kIncomplete, n);
    if (!is_final(b[at])) return end(p, Parse::kMalformed, at);
    p.sequence.final_byte = b[at];
    end(p, Parse::kComplete, at + 1);
}

// A mouse report in the X10 and normal form: ESC [ M and three raw bytes, which must never be
// read as keys.
void x10_mouse(const std::uint8_t* b, std::size_t at, std::size_t n, Parse& p) {
    ParsedSequence& s = p.sequence;
    s.introducer = ParsedSequence::kX10Mouse;
    s.final_byte = 'M';
    if (n < at + 3) return end(p, Parse::kIncomplete, n);
    s.count = 3;
    for (int i = 0; i < 3; ++i) s.parameters[i] = b[at + static_cast<std::size_t>(i)];
    end(p, Parse::kComplete, at + 3);
}

// Starts the parameter after `index`, empty until a digit comes.
void begin_parameter(ParsedSequence& s, int& index) {
    ++index;
    if (index < ParsedSequence::kMaxParameters) s.parameters[index] = ParsedSequence::kMissing;
    s.count = static_cast<std::uint8_t>(index < 255 ? index + 1 : 255);
}

void add_digit(ParsedSequence& s, int index, std::uint8_t digit) {
    if (index >= ParsedSequence::kMaxParameters) return;
    std::uint16_t& p = s.parameters[index];
    unsigned value = (p == ParsedSequence::kMissing ? 0u : p * 10u) + (digit - '0');
    p = static_cast<std::uint16_t>(value < ParsedSequence::kLargest ? value
                                                                    : ParsedSequence::kLargest);
}

// CSI or SS3 from `at`: parameters (0x30-0x3F), intermediates (0x20-0x2F), a final byte
// (0x40-0x7E). A parameter byte after an intermediate breaks the grammar but not the sequence:
// it runs on to its final byte and is no key. Any other byte breaks it.
void control_sequence(const std::uint8_t* b, std::size_t at, std::size_t n,
                      ParsedSequence::Introducer introducer, Parse& p) {
    ParsedSequence& s = p.sequence;
    s.introducer = introducer;
    int index = -1;  // the parameter being read
    bool only_digits = true;
    for (std::size_t i = at; i < n; ++i) {
        if (i >= kMaxSequence) {
            p.tail.kind = SequenceTail::kControl;
            p.tail.only_digits = only_digits;
            return end(p, Parse::kTooLong, i);
        }
        std::uint8_t c = b[i];
        if (is_final(c)) {
            s.final_byte = c;
            return end(p, Parse::kComplete, i + 1);
        }
        if (is_parameter(c)) {
            if (s.intermediates) {
                only_digits = false;
                continue;
            }
            if (c >= '<') {
                if (i == at) {
                    s.leader = c;
                } else {
                    s.stray_marker = true;
                }
                only_digits = false;
                continue;
            }
            if (index < 0) begin_parameter(s, index);
            if (c == ';' || c == ':') {
                s.sub_parameters = s.sub_parameters || c == ':';
                only_digits = false;
                begin_parameter(s, index);
            } else {
                add_digit(s, index, c);
            }
            continue;
        }
        if (is_intermediate(c)) {
            // rxvt ends Shift+editing keys with "$" (ESC [ 2 $), which is otherwise an
            // intermediate byte.
            if (c == '$' && introducer == ParsedSequence::kCsi && i > at && only_digits) {
                s.final_byte = c;
                return end(p, Parse::kComplete, i + 1);
            }
            if (s.intermediates < 255) ++s.intermediates;
            continue;
        }
        return end(p, Parse::kMalformed, i);
    }
    end(p, Parse::kIncomplete, n);
}

}  // namespace

bool introduces_sequence(std::uint8_t byte) {
    switch (byte) {
        case '[':
        case 'O':
        case ']':
        case 'P':
        case 'X':
        case '^':
        case '_': return true;
        default: return false;
    }
}

bool introduces_8bit_sequence(std::uint8_t byte) {
    return seven_bit_form(byte) != 0;
}

Parse parse_sequence(const std::uint8_t* b, std::size_t n) {
    Parse p;
    std::size_t at = b[0] == kEsc ? 2 : 1;  // the first byte after the introducer
    std::uint8_t introducer = b[0] == kEsc ? b[1] : seven_bit_form(b[0]);
    if (introducer == 'O') {
        control_sequence(b, at, n, ParsedSequence::kSs3, p);
    } else if (introducer != '[') {
        string(b, at, n, introducer, p);
    } else if (n > at && b[at] == '[') {
        console_function(b, at + 1, n, p);
    } else if (n > at && b[at] == 'M') {
        x10_mouse(b, at + 1, n, p);
    } else {
        control_sequence(b, at, n, ParsedSequence::kCsi, p);
    }
    return p;
}

std::size_t read_tail(SequenceTail& tail, const std::uint8_t* b, std::size_t n) {
    if (tail.kind == SequenceTail::kString) {
        Scan scan = string_bytes(b, 0, n, kNoBound, tail.utf8_left);
        if (scan.status != Parse::kIncomplete) tail = SequenceTail{};
        return scan.length;
    }
    if (tail.kind == SequenceTail::kNone) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t c = b[i];
        if (is_final(c) || (c == '$' && tail.only_digits)) {
            tail = SequenceTail{};
            return i + 1;
        }
        if (is_parameter(c)) {
            tail.only_digits = tail.only_digits && c <= '9';
        } else if (!is_intermediate(c)) {
            tail = SequenceTail{};
            return i;
        }
    }
    return n;
}

}  // namespace tarnel::keys
