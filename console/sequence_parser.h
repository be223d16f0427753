// The syntax of what a terminal sends after ESC (or after an 8-bit introducer), parsed once: the
// introducer, a private leader, the numeric parameters, the intermediate bytes and the final byte
// of a control sequence (the grammar of ECMA-48, with the Linux console's, rxvt's and the X10
// mouse's forms that break it), or the extent of a string sequence. What the sequence means is
// the key decoder's business.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::keys {

// Sequences are kept up to this length. A longer one (a clipboard reply) is read on to its end
// through a SequenceTail and dropped.
constexpr std::size_t kMaxSequence = 4096;

struct ParsedSequence {
    enum Introducer : std::uint8_t {
        kCsi,              // ESC [
        kSs3,              // ESC O
        kConsoleFunction,  // ESC [ [ and a letter: the Linux console's F1-F5
        kX10Mouse,         // ESC [ M and three raw bytes: button, column, row (each from 0x20)
        kString,           // OSC, DCS, SOS, PM or APC (ESC ] P X ^ _) up to BEL or ST
    };
    static constexpr int kMaxParameters = 16;
    static constexpr std::uint16_t kMissing = 0xFFFF;  // a parameter left empty ("1;;5")
    static constexpr std::uint16_t kLargest = 0xFFFE;  // larger numbers are cut to this

    Introducer introducer = kCsi;
    std::uint8_t leader = 0;         // a private marker (< = > ?) before the parameters, or 0
    std::uint8_t intermediates = 0;  // how many bytes 0x20-0x2F came before the final byte
    std::uint8_t final_byte = 0;     // rxvt's "$" too (ESC [ 2 $)
    bool sub_parameters = false;     // a ':' among the parameters
    bool stray_marker = false;       // a private marker after the first parameter byte
    // Parameters past kMaxParameters are counted but not kept. For the X10 mouse, its three raw
    // bytes.
    std::uint8_t count = 0;
    std::uint16_t parameters[kMaxParameters] = {};

    // Parameter i, or `fallback` when it is missing or not there.
    std::uint16_t parameter(int i, std::uint16_t fallback) const {
        if (i >= count || i >= kMaxParameters || parameters[i] == kMissing) return fallback;
        return parameters[i];
    }
};

// Where a sequence longer than kMaxSequence goes on: what ends it, read byte by byte without
// keeping them.
struct SequenceTail {
    enum Kind : std::uint8_t { kNone, kControl, kString };
    Kind kind = kNone;
    bool only_digits = false;    // a control sequence: rxvt's "$" may still end it
    std::uint8_t utf8_left = 0;  // a string: continuation bytes of a UTF-8 character still due
};

struct Parse {
    enum Status : std::uint8_t {
        kComplete,    // `length` bytes are the whole sequence
        kIncomplete,  // every byte shown belongs to the sequence, which is not finished
        kMalformed,   // `length` bytes began a sequence that the next byte breaks
        kTooLong,     // `length` bytes (the bound) belong to a sequence that goes on as `tail`
    };
    Status status = kIncomplete;
    std::size_t length = 0;
    ParsedSequence sequence;
    SequenceTail tail;
};

// True when ESC and `byte` begin a sequence that parse_sequence() reads.
bool introduces_sequence(std::uint8_t byte);

// True when `byte` alone introduces one, outside UTF-8: the 8-bit CSI (0x9B) and string
// introducers (OSC 0x9D, DCS 0x90, SOS 0x98, PM 0x9E, APC 0x9F).
bool introduces_8bit_sequence(std::uint8_t byte);

// Parses the sequence at `bytes`, which holds ESC and an introducer (`length` >= 2) or an 8-bit
// introducer (`length` >= 1). The answer for a prefix that is not kIncomplete stays the same
// when more bytes follow.
Parse parse_sequence(const std::uint8_t* bytes, std::size_t length);

// How many of `bytes` still belong to the sequence that `tail` goes on; when its end is among
// them, `tail.kind` becomes kNone. An ESC that may begin an ST is left for the next bytes.
std::size_t read_tail(SequenceTail& tail, const std::uint8_t* bytes, std::size_t length);

}  // namespace tarnel::keys

// The kit's own namespace; the short name is for the kit's sources.
namespace keys = tarnel::keys;

TARNEL_EXPORTED_END
