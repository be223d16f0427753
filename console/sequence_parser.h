// The syntax of what a terminal sends after ESC, parsed once: the introducer, a private leader,
// the numeric parameters, the intermediate bytes and the final byte of a control sequence (the
// grammar of ECMA-48, with the Linux console's, rxvt's and the X10 mouse's forms that break it),
// or the extent of a string sequence. What the sequence means is the key decoder's business.
#pragma once

#include <cstddef>
#include <cstdint>

// Read by the key decoder's tests too, so exported from the shared library (not installed).
#pragma GCC visibility push(default)

namespace tarnel::keys {

// Sequences are never longer than this; anything longer is swallowed this far, so that a stray
// string introducer cannot eat what the user types for ever.
constexpr std::size_t kMaxSequence = 4096;

struct ParsedSequence {
    enum Introducer : std::uint8_t {
        kCsi,              // ESC [
        kSs3,              // ESC O
        kConsoleFunction,  // ESC [ [ and a letter: the Linux console's F1-F5
        kX10Mouse,         // ESC [ M and three raw bytes: button, column, row (each from 0x20)
        kString,           // OSC, DCS, SOS, PM or APC (ESC ] P X ^ _) up to BEL or ESC '\'
    };
    static constexpr int kMaxParameters = 16;
    static constexpr std::uint16_t kMissing = 0xFFFF;  // a parameter left empty ("1;;5")
    static constexpr std::uint16_t kLargest = 0xFFFE;  // larger numbers are cut to this

    Introducer introducer = kCsi;
    std::uint8_t leader = 0;         // a private marker (< = > ?) before the parameters, or 0
    std::uint8_t intermediates = 0;  // how many bytes 0x20-0x2F came between parameters and final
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

struct Parse {
    enum Status : std::uint8_t {
        kComplete,    // `length` bytes are the whole sequence
        kIncomplete,  // every byte shown belongs to the sequence, which is not finished
        kMalformed,   // `length` bytes began a sequence that the next byte breaks (or the bound)
    };
    Status status = kIncomplete;
    std::size_t length = 0;
    ParsedSequence sequence;
};

// True when ESC and `byte` begin a sequence that parse_sequence() reads.
bool introduces_sequence(std::uint8_t byte);

// Parses the sequence at `bytes`, which holds ESC and an introducer (`length` >= 2). The answer
// for a prefix that is not kIncomplete stays the same when more bytes follow.
Parse parse_sequence(const std::uint8_t* bytes, std::size_t length);

}  // namespace tarnel::keys

// The kit's own namespace; the short name is for the kit's sources.
namespace keys = tarnel::keys;

#pragma GCC visibility pop
