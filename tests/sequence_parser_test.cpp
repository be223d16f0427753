/*
 * Feeds byte strings to keys::parse_sequence() and checks how each is cut into introducer, leader,
 * parameters, intermediates and final byte, and how many bytes it takes. A table of short inputs,
 * finished, unfinished and broken, drives one parameterised test. Separate tests take the flags,
 * sequences past the length bound, whose tail goes from parse_sequence() to read_tail(), and a
 * sequence with very many parameters. No state passes from one test to the next.
 */
#include "sequence_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace {

using P = keys::ParsedSequence;
// Marks a parameter left empty: "\x1b[;5;H" has one on each side of its 5.
constexpr int kMissing = P::kMissing;

// What one input must give. `length` is the number of bytes taken, which in a malformed row stops
// short of the byte that broke the sequence. A `leader` or `final_byte` of 0 means none, and
// `intermediates` is a count. For strings `final_byte` holds the letter of the 7-bit introducer,
// so 0x9D is expected as ']' and 0x90 as 'P'.
struct ParseCase {
    const char* name;
    std::string bytes;
    keys::Parse::Status status;
    std::size_t length;
    P::Introducer introducer;
    char leader;
    std::vector<int> parameters;
    int intermediates;
    char final_byte;
};

// The bytes come from C strings, so no row can hold a NUL. A hex escape swallows every hex digit
// after it, hence the literal split behind "\x9d", where the "0" would join it. In
// "\x1b[<0;-5;-5M" the two '-' are the 2 intermediates, and the digits and ';' after the first '-'
// add no parameters.
const ParseCase kParseCases[] = {
    {"CSI without parameters", "\x1b[A", keys::Parse::kComplete, 3, P::kCsi, 0, {}, 0, 'A'},
    {"CSI with modifier", "\x1b[1;5A", keys::Parse::kComplete, 6, P::kCsi, 0, {1, 5}, 0, 'A'},
    {"SS3 with modifier", "\x1bO5P", keys::Parse::kComplete, 4, P::kSs3, 0, {5}, 0, 'P'},
    {"tilde key", "\x1b[15;2~", keys::Parse::kComplete, 7, P::kCsi, 0, {15, 2}, 0, '~'},
    {"empty parameters",
     "\x1b[;5;H",
     keys::Parse::kComplete,
     6,
     P::kCsi,
     0,
     {kMissing, 5, kMissing},
     0,
     'H'},
    {"private leader", "\x1b[?1;2c", keys::Parse::kComplete, 7, P::kCsi, '?', {1, 2}, 0, 'c'},
    {"SGR mouse", "\x1b[<0;10;5m", keys::Parse::kComplete, 10, P::kCsi, '<', {0, 10, 5}, 0, 'm'},
    {"intermediate", "\x1b[2 q", keys::Parse::kComplete, 5, P::kCsi, 0, {2}, 1, 'q'},
    {"rxvt $ ends the sequence", "\x1b[2$", keys::Parse::kComplete, 4, P::kCsi, 0, {2}, 0, '$'},
    {"$ after a private leader is an intermediate",
     "\x1b[?1$y",
     keys::Parse::kComplete,
     6,
     P::kCsi,
     '?',
     {1},
     1,
     'y'},
    {"number cut to the largest",
     "\x1b[123456789A",
     keys::Parse::kComplete,
     12,
     P::kCsi,
     0,
     {P::kLargest},
     0,
     'A'},
    {"Linux console function key",
     "\x1b[[B",
     keys::Parse::kComplete,
     4,
     P::kConsoleFunction,
     0,
     {},
     0,
     'B'},
    {"X10 mouse",
     "\x1b[M !#",
     keys::Parse::kComplete,
     6,
     P::kX10Mouse,
     0,
     {0x20, 0x21, 0x23},
     0,
     'M'},
    {"OSC to BEL", "\x1b]0;t\x07", keys::Parse::kComplete, 6, P::kString, 0, {}, 0, ']'},
    {"DCS to ST", "\x1bP1$r0m\x1b\\", keys::Parse::kComplete, 9, P::kString, 0, {}, 0, 'P'},
    {"unfinished CSI", "\x1b[1;", keys::Parse::kIncomplete, 4, P::kCsi, 0, {1, kMissing}, 0, 0},
    {"unfinished string", "\x1b]11;rgb:", keys::Parse::kIncomplete, 9, P::kString, 0, {}, 0, ']'},
    {"string before an ESC that is no ST",
     "\x1b]11\x1b[A",
     keys::Parse::kMalformed,
     4,
     P::kString,
     0,
     {},
     0,
     ']'},
    {"control byte breaks a CSI", "\x1b[1\x01", keys::Parse::kMalformed, 3, P::kCsi, 0, {1}, 0, 0},
    {"parameter after an intermediate runs on to the final byte",
     "\x1b[<0;-5;-5M",
     keys::Parse::kComplete,
     11,
     P::kCsi,
     '<',
     {0, kMissing},
     2,
     'M'},
    {"8-bit CSI", "\x9b?1;2c", keys::Parse::kComplete, 6, P::kCsi, '?', {1, 2}, 0, 'c'},
    {"8-bit OSC to 8-bit ST",
     "\x9d"
     "0;t\x9c",
     keys::Parse::kComplete,
     5,
     P::kString,
     0,
     {},
     0,
     ']'},
    {"8-bit DCS to ST", "\x90p\x1b\\", keys::Parse::kComplete, 4, P::kString, 0, {}, 0, 'P'},
    {"0x9C inside a UTF-8 character is text",
     "\x1b]\xc5\x9c",
     keys::Parse::kIncomplete,
     4,
     P::kString,
     0,
     {},
     0,
     ']'},
    {"console form with a stray byte",
     "\x1b[[1",
     keys::Parse::kMalformed,
     3,
     P::kConsoleFunction,
     0,
     {},
     0,
     0},
};

// GoogleTest finds this by argument lookup and prints a failing row by its name instead of dumping
// the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParserTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserTable, GivesTheParts) {
    const ParseCase& c = GetParam();
    keys::Parse p =
        keys::parse_sequence(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.length, c.length);
    EXPECT_EQ(p.sequence.introducer, c.introducer);
    EXPECT_EQ(p.sequence.leader, static_cast<std::uint8_t>(c.leader));
    // Copies `count` entries straight out of the parser's array, so a row here must not have more
    // than kMaxParameters of them.
    std::vector<int> parameters(p.sequence.parameters, p.sequence.parameters + p.sequence.count);
    EXPECT_EQ(parameters, c.parameters);
    EXPECT_EQ(p.sequence.intermediates, c.intermediates);
    // An unfinished or malformed CSI has no final byte to compare. A string is checked in any
    // state, as its letter is known from the introducer on.
    if (p.status == keys::Parse::kComplete || p.sequence.introducer == P::kString) {
        EXPECT_EQ(p.sequence.final_byte, static_cast<std::uint8_t>(c.final_byte));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ParserTable, ::testing::ValuesIn(kParseCases),
                         case_name<ParseCase>);

TEST(Parser, SubParametersAndStrayMarkersAreFlagged) {
    auto parse = [](const std::string& bytes) {
        return keys::parse_sequence(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    bytes.size());
    };
    // The ':' separates numbers as ';' does, so 97, 65 and 5 make a count of 3, and the flag alone
    // tells that a sub-parameter was among them.
    keys::Parse colon = parse("\x1b[97:65;5u");
    EXPECT_EQ(colon.status, keys::Parse::kComplete);
    EXPECT_TRUE(colon.sequence.sub_parameters);
    EXPECT_EQ(colon.sequence.count, 3);
    // A '?' directly after the introducer is a leader; here it follows the digit 1, which makes it
    // stray.
    EXPECT_TRUE(parse("\x1b[1?5A").sequence.stray_marker);
    EXPECT_FALSE(parse("\x1b[1;5A").sequence.stray_marker);
}

// Past the bound the parser says how the sequence goes on, and read_tail() finds its end.
TEST(Parser, ALongSequenceGoesOnAsItsTail) {
    // `rest_length` counts from the start of `rest`: in "11;2 ~x" the tail ends with the '~', the
    // sixth byte, and the 'x' is left unread. An ESC that starts something new is not taken
    // either, so "11\x1b[A" gives 2.
    const struct {
        std::string bytes;
        std::string rest;  // after the bound
        std::size_t rest_length;
        bool ends;
    } cases[] = {
        {"\x1b[" + std::string(5000, '1'), "11;2 ~x", 6, true},
        {"\x1b[" + std::string(5000, '1'), "11$x", 3, true},
        {"\x1b[?" + std::string(5000, '1'), "1$ 2", 4, false},  // "$" an intermediate
        {"\x1b[" + std::string(5000, '1'), "11\x1b[A", 2, true},
        {"\x1b]" + std::string(5000, 'a'), "aa\x07x", 3, true},
        {"\x1b]" + std::string(5000, 'a'), "aa\x1b\\x", 4, true},
        {"\x1b]" + std::string(5000, 'a'), "aa\x1b[A", 2, true},
        {"\x1b]" + std::string(5000, 'a'), "aa\x1b", 2, false},  // the ESC may begin ST
        {"\x1b]" + std::string(5000, 'a'), "a\xc5\x9c\x9cx", 4, true},
    };
    for (const auto& c : cases) {
        keys::Parse p = keys::parse_sequence(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                             c.bytes.size());
        // The 5000 filler bytes must exceed kMaxSequence, or the status would not be kTooLong and
        // there would be no tail to follow.
        ASSERT_EQ(p.status, keys::Parse::kTooLong) << c.rest;
        EXPECT_EQ(p.length, keys::kMaxSequence) << c.rest;
        keys::SequenceTail tail = p.tail;
        // The parser took only the first kMaxSequence bytes, so what is left of the filler comes
        // before `rest`; the expected count below adds that leftover to `rest_length`.
        std::string rest = c.bytes.substr(p.length) + c.rest;
        std::size_t n =
            keys::read_tail(tail, reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
        EXPECT_EQ(n, rest.size() - c.rest.size() + c.rest_length) << c.rest;
        // read_tail() updates `tail` in place: kNone once the end was found, any other kind while
        // more bytes are needed.
        EXPECT_EQ(tail.kind == keys::SequenceTail::kNone, c.ends) << c.rest;
    }
}

TEST(Parser, KeepsTheFirstParametersOfMany) {
    std::string bytes = "\x1b[";
    for (int i = 1; i <= 40; ++i) bytes += std::to_string(i) + ";";
    bytes += "A";
    keys::Parse p =
        keys::parse_sequence(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(p.status, keys::Parse::kComplete);
    EXPECT_EQ(p.length, bytes.size());
    // Forty numbers, and the empty parameter between the last ';' and the 'A'. The count covers
    // them all, while only the first kMaxParameters values are compared below.
    EXPECT_EQ(p.sequence.count, 41);
    for (int i = 0; i < P::kMaxParameters; ++i) EXPECT_EQ(p.sequence.parameters[i], i + 1);
}

}  // namespace
