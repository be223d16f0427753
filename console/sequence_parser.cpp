#include "sequence_parser.h"

namespace tarnel::keys {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;

bool is_final(std::uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

void end(Parse& p, Parse::Status status, std::size_t length) {
    p.status = status;
    p.length = length;
}

// OSC, DCS, SOS, PM and APC run to BEL or ST (ESC '\'). Any other ESC ends the string before it,
// so a key pressed after a cut-off reply is still read.
void string(const std::uint8_t* b, std::size_t n, Parse& p) {
    p.sequence.introducer = ParsedSequence::kString;
    p.sequence.final_byte = b[1];
    for (std::size_t i = 2; i < n; ++i) {
        if (i >= kMaxSequence) return end(p, Parse::kMalformed, i);
        if (b[i] == kBel) return end(p, Parse::kComplete, i + 1);
        if (b[i] != kEsc) continue;
        if (i + 1 == n) break;
        if (b[i + 1] == '\\') return end(p, Parse::kComplete, i + 2);
        return end(p, Parse::kMalformed, i);
    }
    end(p, Parse::kIncomplete, n);
}

// The Linux console's F1-F5: ESC [ [ and a final byte.
void console_function(const std::uint8_t* b, std::size_t n, Parse& p) {
    p.sequence.introducer = ParsedSequence::kConsoleFunction;
    if (n < 4) return end(p, Parse::kIncomplete, n);
    if (!is_final(b[3])) return end(p, Parse::kMalformed, 3);
    p.sequence.final_byte = b[3];
    end(p, Parse::kComplete, 4);
}

// A mouse report in the X10 and normal form: ESC [ M and three raw bytes, which must never be
// read as keys.
void x10_mouse(const std::uint8_t* b, std::size_t n, Parse& p) {
    constexpr std::size_t kLength = 6;
    ParsedSequence& s = p.sequence;
    s.introducer = ParsedSequence::kX10Mouse;
    s.final_byte = 'M';
    if (n < kLength) return end(p, Parse::kIncomplete, n);
    s.count = 3;
    for (int i = 0; i < 3; ++i) s.parameters[i] = b[3 + i];
    end(p, Parse::kComplete, kLength);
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

// ESC [ or ESC O, parameters (0x30-0x3F), intermediates (0x20-0x2F), a final byte (0x40-0x7E).
void control_sequence(const std::uint8_t* b, std::size_t n, Parse& p) {
    ParsedSequence& s = p.sequence;
    s.introducer = b[1] == '[' ? ParsedSequence::kCsi : ParsedSequence::kSs3;
    int index = -1;  // the parameter being read
    bool only_digits = true;
    for (std::size_t i = 2; i < n; ++i) {
        if (i >= kMaxSequence) return end(p, Parse::kMalformed, i);
        std::uint8_t c = b[i];
        if (is_final(c)) {
            s.final_byte = c;
            return end(p, Parse::kComplete, i + 1);
        }
        if (c >= 0x30 && c <= 0x3F) {
            if (s.intermediates) return end(p, Parse::kMalformed, i);
            if (c >= '<') {
                if (i == 2) {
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
        if (c >= 0x20 && c <= 0x2F) {
            // rxvt ends Shift+editing keys with "$" (ESC [ 2 $), which is otherwise an
            // intermediate byte.
            if (c == '$' && s.introducer == ParsedSequence::kCsi && i > 2 && only_digits) {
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

Parse parse_sequence(const std::uint8_t* b, std::size_t n) {
    Parse p;
    if (b[1] != '[' && b[1] != 'O') {
        string(b, n, p);
    } else if (b[1] == '[' && n > 2 && b[2] == '[') {
        console_function(b, n, p);
    } else if (b[1] == '[' && n > 2 && b[2] == 'M') {
        x10_mouse(b, n, p);
    } else {
        control_sequence(b, n, p);
    }
    return p;
}

}  // namespace tarnel::keys
