/*
 * Checks how a key decoder turns raw terminal bytes into PC key codes, where a plain key gives one
 * code and an extended key gives 0 followed by a second code. Most of the cases are rows of a
 * table, run as whole streams through a loop that calls the decoder, advances by the length it
 * returns and hands its tail to the next call. Further tests call the decoder directly to look at
 * status, length and the choice between waiting and deciding, which depends on the idle flag. The
 * last group walks the built-in sequence table and checks how strings supplied by a terminal take
 * precedence over it.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

// Decodes a whole stream as the reader does: the bytes arrive at once and silence follows.
std::vector<int> decode_with(const keys::KeyDecoder& decoder, const std::string& bytes) {
    // Codes from all steps go into one flat list, so an extended key shows up as two neighbouring
    // entries: ESC [ A followed by q gives 0, 0x48, 'q'.
    std::vector<int> codes;
    std::size_t at = 0;
    bool idle = false;
    // Carries the decoder's place in an over-long sequence from one call to the next. Without it,
    // the remainder of a 100 KB reply would be decoded as fresh input and typed as text.
    keys::SequenceTail tail;
    while (at < bytes.size()) {
        auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
        keys::Decoded d = decoder.decode(b, bytes.size() - at, idle, tail);
        // A wait consumes nothing: the position and the tail stay as they were, and the same bytes
        // are offered again with idle set. The loop ends only because the decoder must not ask for
        // more once it is told of silence.
        if (d.status == keys::Decoded::kNeedMore) {
            idle = true;  // nothing more will come
            continue;
        }
        // After progress the next sequence is again tried first as if more could arrive, so a row
        // passes through both the waiting and the idle answer whenever its bytes are incomplete.
        idle = false;
        at += d.length;
        tail = d.tail;
        // Swallowed bytes leave no trace here because their count is 0, yet their length has
        // already moved the position past them.
        for (int i = 0; i < d.count; ++i) codes.push_back(d.codes[i]);
    }
    return codes;
}

// Uses a fresh decoder with no preferred strings, so the result depends on the built-in table
// alone and no state passes between rows.
std::vector<int> decode_all(const std::string& bytes) {
    return decode_with(keys::KeyDecoder(), bytes);
}

// Builds long inputs from a pattern: repeat("1;", 20) is 40 bytes of parameters. A count of 0
// gives an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One row of a table: a byte stream and the exact codes it must produce. It serves the
// parameterized test and the smaller terminal-specific tables further down.
struct Case {
    // Used both to name the generated test and to identify the row in a failure message.
    const char* name;
    // A literal converts to a string only up to its first NUL, so a stream that holds a zero byte
    // needs an explicit length, as the Ctrl+Space row does with std::string(1, '\0').
    std::string bytes;
    std::vector<int> codes;
};

// Literals are split where a hex escape is followed by a hex digit, since "\x1b1" would be read as
// the single escape 1b1. The rows at the bound count whole sequences: ESC [ plus kMaxSequence - 3
// digits plus ~ is exactly kMaxSequence bytes, and one more digit goes past it. In the split ST
// row, ESC ] plus kMaxSequence - 3 letters makes kMaxSequence - 1 bytes, so the ESC is the last
// byte within the bound and the backslash the first beyond it. Many rows end in a plain letter to
// prove that decoding resumes at the right byte.
const Case kCases[] = {
    {"letter", "A", {'A'}},
    {"Enter", "\r", {13}},
    {"line feed", "\n", {10}},
    {"Backspace as DEL", "\x7f", {8}},
    {"Backspace as BS", "\x08", {8}},
    {"Tab", "\t", {9}},
    {"Ctrl+C", "\x03", {3}},
    {"Ctrl+Z", "\x1a", {26}},
    {"Ctrl+Space", std::string(1, '\0'), {0, 0x03}},
    {"lone Escape", "\x1b", {27}},
    {"Up", "\x1b[A", {0, 0x48}},
    {"Up, application mode", "\x1bOA", {0, 0x48}},
    {"Down", "\x1b[B", {0, 0x50}},
    {"Right", "\x1b[C", {0, 0x4D}},
    {"Left", "\x1bOD", {0, 0x4B}},
    {"Home", "\x1b[H", {0, 0x47}},
    {"Home, tmux", "\x1b[1~", {0, 0x47}},
    {"Home, rxvt", "\x1b[7~", {0, 0x47}},
    {"End", "\x1bOF", {0, 0x4F}},
    {"End, tmux", "\x1b[4~", {0, 0x4F}},
    {"PgUp", "\x1b[5~", {0, 0x49}},
    {"PgDn", "\x1b[6~", {0, 0x51}},
    {"Insert", "\x1b[2~", {0, 0x52}},
    {"Delete", "\x1b[3~", {0, 0x53}},
    {"keypad 5", "\x1b[E", {0, 0x4C}},
    {"F1", "\x1bOP", {0, 0x3B}},
    {"F4", "\x1bOS", {0, 0x3E}},
    {"F5", "\x1b[15~", {0, 0x3F}},
    {"F10", "\x1b[21~", {0, 0x44}},
    {"F11", "\x1b[23~", {0, 0x85}},
    {"F12", "\x1b[24~", {0, 0x86}},
    {"F1, Linux console", "\x1b[[A", {0, 0x3B}},
    {"F5, Linux console", "\x1b[[E", {0, 0x3F}},
    {"F1, rxvt", "\x1b[11~", {0, 0x3B}},
    {"Shift+F3, Linux console", "\x1b[25~", {0, 0x56}},
    {"Shift+Tab", "\x1b[Z", {0, 0x0F}},
    {"Shift+Up has no code of its own", "\x1b[1;2A", {0, 0x48}},
    {"Ctrl+Up", "\x1b[1;5A", {0, 0x8D}},
    {"Ctrl+Right", "\x1b[1;5C", {0, 0x74}},
    {"Alt+Up", "\x1b[1;3A", {0, 0x98}},
    {"Ctrl+Home", "\x1b[1;5H", {0, 0x77}},
    {"Ctrl+Delete", "\x1b[3;5~", {0, 0x93}},
    {"Alt+Delete", "\x1b[3;3~", {0, 0xA3}},
    {"Ctrl+PgUp", "\x1b[5;5~", {0, 0x84}},
    {"Shift+F1", "\x1b[1;2P", {0, 0x54}},
    {"Ctrl+F1", "\x1b[1;5P", {0, 0x5E}},
    {"Alt+F1", "\x1b[1;3P", {0, 0x68}},
    {"Ctrl+F3 (not a cursor report)", "\x1b[1;5R", {0, 0x60}},
    {"Shift+F5", "\x1b[15;2~", {0, 0x58}},
    {"Ctrl+F10", "\x1b[21;5~", {0, 0x67}},
    {"Shift+F12", "\x1b[24;2~", {0, 0x88}},
    {"Ctrl+F11", "\x1b[23;5~", {0, 0x89}},
    {"Alt+F12", "\x1b[24;3~", {0, 0x8C}},
    {"Ctrl+Alt+F1: Alt wins", "\x1b[1;7P", {0, 0x68}},
    {"Ctrl+Shift+Up: Ctrl wins", "\x1b[1;6A", {0, 0x8D}},
    {"Meta counts as Alt", "\x1b[1;9A", {0, 0x98}},
    {"Ctrl+F1, SS3 with modifier", "\x1bO5P", {0, 0x5E}},
    {"Shift+Up, rxvt", "\x1b[a", {0, 0x48}},
    {"Ctrl+Up, rxvt", "\x1bOa", {0, 0x8D}},
    {"Ctrl+Delete, rxvt", "\x1b[3^", {0, 0x93}},
    {"Shift+Insert, rxvt", "\x1b[2$", {0, 0x52}},
    {"Ctrl+F1, rxvt", "\x1b[11^", {0, 0x5E}},
    {"Alt+s", "\x1bs", {0, 0x1F}},
    {"Alt+S", "\x1bS", {0, 0x1F}},
    {"Alt+1",
     "\x1b"
     "1",
     {0, 0x78}},
    {"Alt+0",
     "\x1b"
     "0",
     {0, 0x81}},
    {"Alt+Backspace", "\x1b\x7f", {0, 0x0E}},
    {"Alt+Enter", "\x1b\r", {0, 0x1C}},
    {"Alt+Escape", "\x1b\x1b", {0, 0x01}},
    {"Alt+Up as ESC before the sequence", "\x1b\x1b[A", {0, 0x98}},
    {"Alt+[ alone", "\x1b[", {0, 0x1A}},
    {"Alt+O alone", "\x1bO", {0, 0x18}},
    {"keypad Enter, application mode", "\x1bOM", {13}},
    {"keypad 0, application mode", "\x1bOp", {'0'}},
    {"Ctrl+Tab, modifyOtherKeys", "\x1b[27;5;9~", {0, 0x94}},
    {"Ctrl+a, modifyOtherKeys", "\x1b[27;5;97~", {1}},
    {"Ctrl+@, modifyOtherKeys", "\x1b[27;5;64~", {0, 0x03}},
    // A key with no PC code is dropped whole: never a lone 0 that pairs with the next key.
    {"character 0 with Ctrl", "\x1b[27;5;0~a", {'a'}},
    {"character 0 without modifiers", "\x1b[27;0;0~a", {'a'}},
    {"character left out", "\x1b[27;54;~a", {'a'}},
    {"Ctrl+backquote, modifyOtherKeys", "\x1b[27;5;96~a", {'a'}},
    // Mouse reports left on by another program: the payload is never keys.
    {"X10 mouse press", "\x1b[M !!a", {'a'}},
    {"X10 mouse release", "\x1b[M#!!a", {'a'}},
    {"X10 mouse at a far cell", "\x1b[M \xff\xff\x1b[M#\xff\xff", {}},
    {"X10 mouse report cut off at the end", "\x1b[M ", {}},
    {"SGR mouse press and release", "\x1b[<0;10;5M\x1b[<0;10;5ma", {'a'}},
    {"decimal mouse report", "\x1b[32;10;5M\x1b[35;200;50Ma", {'a'}},
    {"UTF-8 letter", "\xc3\xa9", {0x82}},
    {"UTF-8 box glyph", "\xe2\x96\x91", {0xB0}},
    {"UTF-8 outside the code page is dropped",
     "a\xe2\x82\xac"
     "b",
     {'a', 'b'}},
    {"a symbol that shares a control key's byte is dropped", "\xe2\x98\xba", {}},
    {"stray continuation byte is dropped", "\x80x", {'x'}},
    {"unknown key sequence is swallowed whole", "a\x1b[99~b", {'a', 'b'}},
    {"device report is swallowed whole", "\x1b[?1;2c", {}},
    {"bracketed paste marker is swallowed", "\x1b[200~x", {'x'}},
    {"private parameter after a digit keeps $ an intermediate", "\x1b[?1;2$y", {}},
    {"malformed sequence ends before the stray byte", "\x1b[1\x01", {1}},
    {"unfinished sequence at the end is swallowed", "\x1b[1;5", {}},
    {"unfinished UTF-8 at the end is dropped", "\xe2\x96", {}},
    {"keys in a row", "\x1b[A\x1b[Bq", {0, 0x48, 0, 0x50, 'q'}},
    // Sequences of any length are swallowed up to their final byte, and terminal replies (to
    // colour, status and device queries another program left unanswered) never become text.
    {"long CSI swallowed whole", "\x1b[" + repeat("1;", 20) + "Ax", {'x'}},
    {"CSI of a thousand parameter bytes", "\x1b[" + std::string(1000, '1') + "~x", {'x'}},
    {"CSI as long as the bound", "\x1b[" + std::string(keys::kMaxSequence - 3, '1') + "~x", {'x'}},
    {"CSI past the bound is read to its final byte",
     "\x1b[" + std::string(keys::kMaxSequence - 2, '1') + "~x",
     {'x'}},
    {"CSI of 100 KB", "\x1b[" + std::string(100000, '1') + "~A", {'A'}},
    {"CSI of 100 KB of parameters and intermediates",
     "\x1b[?" + repeat("12;$ ", 20000) + "yA",
     {'A'}},
    {"CSI past the bound broken by a control byte", "\x1b[" + std::string(5000, '1') + "\x01", {1}},
    {"CSI past the bound cut off by a key", "\x1b[" + std::string(5000, '1') + "\x1b[A", {0, 0x48}},
    {"Escape before a long CSI is the Escape key",
     "\x1b\x1b[" + repeat("1;", 20) + "Ax",
     {27, 'x'}},
    {"device attributes reply", "\x1b[?62;22;52cab", {'a', 'b'}},
    {"OSC colour reply ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\a", {'a'}},
    {"OSC colour reply ended by BEL",
     "\x1b]10;rgb:ffff/ffff/ffff\x07"
     "a",
     {'a'}},
    {"empty OSC",
     "\x1b]\x07"
     "a",
     {'a'}},
    {"DCS status reply", "\x1bP1$r0m\x1b\\a", {'a'}},
    {"APC reply", "\x1b_Gi=31;OK\x1b\\a", {'a'}},
    {"PM string", "\x1b^private\x1b\\a", {'a'}},
    {"SOS string", "\x1bXstart of string\x1b\\a", {'a'}},
    {"OSC reply of UTF-8 text", "\x1b]l\xc3\xa9t\xc5\x9c\x1b\\a", {'a'}},
    {"replies in a row", "\x1b]11;rgb:0/0/0\x07\x1b[?1;2c\x1bP>|xterm\x1b\\z", {'z'}},
    {"a string cut off by a key: the key is read", "\x1b]11;rgb:00\x1b[A", {0, 0x48}},
    {"unfinished string at the end is swallowed", "\x1b]11;rgb:00", {}},
    {"unfinished string ending in ESC is swallowed", "\x1b]11;rgb:00\x1b", {}},
    {"Alt+] alone", "\x1b]", {0, 0x1B}},
    {"Alt+P alone", "\x1bP", {0, 0x19}},
    {"Alt+X before a key", "\x1bX\x1b[A", {0, 0x2D, 0, 0x48}},
    // Replies longer than the bound (clipboard contents, capability answers) are read to their
    // end and dropped: none of their bytes is typed.
    {"OSC 52 reply just past the bound",
     "\x1b]52;c;" + std::string(4089, 'Q') +
         "\x07"
         "A",
     {'A'}},
    {"OSC 52 reply of 100 KB",
     "\x1b]52;c;" + repeat("QUJD", 25000) +
         "\x07"
         "A",
     {'A'}},
    {"DCS reply of 100 KB ended by ST", "\x1bP1+r" + repeat("4b46", 25000) + "\x1b\\A", {'A'}},
    {"unterminated APC of 100 KB before a key",
     "\x1b_G" + std::string(100000, 'Q') + "\x1b[A",
     {0, 0x48}},
    {"unterminated OSC past the bound is swallowed whole",
     "\x1b]" + std::string(keys::kMaxSequence + 8, 'a'),
     {}},
    {"ST split at the bound",
     "\x1b]" + std::string(keys::kMaxSequence - 3, 'a') + "\x1b\\b",
     {'b'}},
    {"ESC after the bound, then ST",
     "\x1b]" + std::string(keys::kMaxSequence, 'a') + "\x1b\\b",
     {'b'}},
    {"long OSC of UTF-8 text holding 0x9C bytes",
     "\x1b]2;" + repeat("\xc5\x9c", 3000) + "\x07" + "b",
     {'b'}},
    {"long OSC ended by the 8-bit ST", "\x1b]2;" + std::string(5000, 't') + "\x9c" + "b", {'b'}},
    // A parameter byte after an intermediate breaks the grammar, not the sequence.
    {"SGR mouse report with minus signs", "\x1b[<0;-5;-5Ma", {'a'}},
    {"parameters after an intermediate", "\x1b[1 2 3qa", {'a'}},
    // Escape pressed just before a reply: the Escape key, and the reply is swallowed.
    {"Escape before an OSC reply",
     "\x1b\x1b]0;x\x07"
     "a",
     {27, 'a'}},
    {"Escape before a DCS reply", "\x1b\x1bP1$r0m\x1b\\a", {27, 'a'}},
    {"Escape before a device report", "\x1b\x1b[?64;1;2ca", {27, 'a'}},
    {"Escape before a mouse report", "\x1b\x1b[<0;10;5Ma", {27, 'a'}},
    {"Escape before Alt+[", "\x1b\x1b[", {27, 0, 0x1A}},
    // 8-bit introducers, where they are no part of a UTF-8 character.
    {"8-bit CSI device report", "\x9b?64;1;2ca", {'a'}},
    {"8-bit CSI key",
     "\x9b"
     "A",
     {0, 0x48}},
    {"8-bit OSC ended by the 8-bit ST",
     "\x9d"
     "0;title\x9c"
     "a",
     {'a'}},
    {"8-bit OSC ended by BEL",
     "\x9d"
     "11;rgb:0/0/0\x07"
     "a",
     {'a'}},
    {"8-bit DCS ended by ST",
     "\x90"
     "1$r0m\x1b\\a",
     {'a'}},
    {"8-bit APC",
     "\x9fGi=1;OK\x9c"
     "a",
     {'a'}},
    {"OSC ended by the 8-bit ST",
     "\x1b]0;t\x9c"
     "a",
     {'a'}},
    {"lone 8-bit ST is dropped",
     "\x9c"
     "a",
     {'a'}},
    {"unfinished 8-bit CSI at the end is swallowed",
     "\x9b"
     "1;",
     {}},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. It makes a parameter print as its name instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own; it exists so that each row runs and fails as a separate test.
class DecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecoderTable, GivesPcCodes) {
    const Case& c = GetParam();
    // The full list is compared, so a leftover byte typed as a character fails the row just as a
    // missing code does.
    EXPECT_EQ(decode_all(c.bytes), c.codes) << c.name;
}

// googletest needs distinct test names within a suite, so two rows must not have names that
// case_name turns into the same text.
INSTANTIATE_TEST_SUITE_P(Sequences, DecoderTable, ::testing::ValuesIn(kCases), case_name<Case>);

TEST(Decoder, WaitsForTheRestOfASequenceUntilIdle) {
    keys::KeyDecoder decoder;
    // The samples contain no zero byte, which is what lets strlen measure them below.
    for (const char* partial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x96"}) {
        auto* b = reinterpret_cast<const std::uint8_t*>(partial);
        // While more input may come, a prefix must not be settled early: ESC alone could still
        // grow into ESC [ A, and deciding at once would report Escape and then type the rest.
        EXPECT_EQ(decoder.decode(b, std::strlen(partial), false).status, keys::Decoded::kNeedMore)
            << partial;
        // The same bytes followed by silence must be resolved one way or another. In the table
        // above, ESC becomes the Escape key, ESC [ becomes Alt+[ and ESC [ 1 ; 5 is swallowed.
        EXPECT_NE(decoder.decode(b, std::strlen(partial), true).status, keys::Decoded::kNeedMore)
            << partial;
    }
}

TEST(Decoder, WaitsForTheEndOfAStringUntilIdle) {
    keys::KeyDecoder decoder;
    // These are prefixes of terminal strings with no terminator yet. The title sample stops at the
    // ESC that could begin ST, and the last two are bare introducers that could also be Alt keys.
    for (const std::string partial :
         {"\x1b]11;rgb:0000", "\x1bP1$r", "\x1b_G", "\x1b]0;title\x1b", "\x1b]", "\x1bX"}) {
        auto* b = reinterpret_cast<const std::uint8_t*>(partial.data());
        EXPECT_EQ(decoder.decode(b, partial.size(), false).status, keys::Decoded::kNeedMore)
            << partial;
        keys::Decoded idle = decoder.decode(b, partial.size(), true);
        EXPECT_NE(idle.status, keys::Decoded::kNeedMore) << partial;
        // The whole prefix has to go in a single step. If it stopped after the introducer, the
        // remainder, such as 11;rgb:0000, would come out as typed characters.
        EXPECT_EQ(idle.length, partial.size()) << partial;
    }
}

// A lone Escape ends after the escape timeout, and so do Alt+[ and the other introducers alone;
// once a sequence has begun, the reader waits longer for its rest.
TEST(Decoder, WaitsLongerOnceASequenceHasBegun) {
    keys::KeyDecoder decoder;
    // The flag tells a possible key press from a sequence that is clearly under way. ESC [ may
    // still be Alt+[, and ESC ESC [ may be Escape and then Alt+[, so both are false; one parameter
    // byte more makes it true. A bare 0x9b is true at once, having no Alt reading, while a partial
    // UTF-8 character is false.
    const struct {
        std::string bytes;
        bool in_sequence;
    } cases[] = {
        {"\x1b", false},
        {"\x1b[", false},
        {"\x1b]", false},
        {"\xe2\x96", false},
        {"\x1b\x1b", false},
        {"\x1b\x1b[", false},
        {"\x1b[?64;1", true},
        {"\x1b[1;5", true},
        {"\x1b]0;x", true},
        {"\x1bP1$r", true},
        {"\x1b_G", true},
        {"\x9b", true},
        {"\x9d"
         "0;x",
         true},
        {"\x1b\x1b[1;", true},
        {"\x1b[M ", true},
    };
    for (const auto& c : cases) {
        auto* b = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        keys::Decoded d = decoder.decode(b, c.bytes.size(), false);
        // The flag matters on a waiting result, so the sample must first be shown to be
        // incomplete.
        EXPECT_EQ(d.status, keys::Decoded::kNeedMore) << c.bytes;
        EXPECT_EQ(d.in_sequence, c.in_sequence) << c.bytes;
    }
}

// The tail of a sequence too long to keep, given to the decoder a few bytes at a time as the
// reader's reads bring it: every byte is swallowed, and what follows it is read.
TEST(Decoder, ReadsALongSequenceToItsEndAcrossReads) {
    keys::KeyDecoder decoder;
    // Covers three endings: an OSC closed by ESC backslash, a CSI closed by its final byte, and an
    // 8-bit OSC closed by the single byte 0x9c.
    for (const std::string& reply :
         {"\x1b]52;c;" + std::string(9000, 'Q') + "\x1b\\", "\x1b[" + std::string(9000, '1') + "~",
          "\x9d" + std::string(9000, 'Q') + "\x9c"}) {
        std::string bytes = reply + "A";
        std::vector<int> codes;
        // Must outlive the single call: once the decoder gives up a piece of the reply, the later
        // pieces are recognizable as its continuation only through this value.
        keys::SequenceTail tail;
        std::size_t shown = 0;  // bytes read so far
        std::size_t at = 0;
        while (at < bytes.size()) {
            // Growing the window before the call means the decoder gets at least one byte even
            // when everything shown so far was consumed. The first reply is 9009 bytes plus the A:
            // 1287 steps of 7 show exactly the reply, and the next is clamped to 9010, so the A
            // arrives alone.
            if (shown < bytes.size()) shown = std::min(bytes.size(), shown + 7);
            auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
            // Idle stays false throughout, so the end of the reply must be found from its bytes
            // and not from silence.
            keys::Decoded d = decoder.decode(b, shown - at, false, tail);
            if (d.status == keys::Decoded::kNeedMore) {
                // With everything shown, another wait would repeat the same call without end, so
                // the test stops here instead of hanging.
                ASSERT_LT(shown, bytes.size()) << "waits past the end";
                continue;
            }
            at += d.length;
            tail = d.tail;
            for (int i = 0; i < d.count; ++i) codes.push_back(d.codes[i]);
        }
        // The message shows just the first 8 bytes, enough to tell the replies apart without
        // printing 9000 characters.
        EXPECT_EQ(codes, std::vector<int>{'A'}) << reply.substr(0, 8);
    }
}

TEST(Decoder, EndlessParametersAreCutOff) {
    keys::KeyDecoder decoder;
    // Two introducer bytes plus kMaxSequence digits, so the input is 2 bytes over the bound and
    // has no final byte.
    std::string bytes = "\x1b[" + std::string(keys::kMaxSequence, '1');
    auto d =
        decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), false);
    // The decoder has to let go although idle is false and the sequence is incomplete; otherwise a
    // reader that keeps waiting would have to buffer without limit.
    EXPECT_EQ(d.status, keys::Decoded::kSwallowed);
    EXPECT_LE(d.length, keys::kMaxSequence);
}

TEST(Decoder, PreferredSequenceWinsOverTheTable) {
    // On the Linux console terminfo could say that ESC [ 25 ~ is F11; the terminal decides.
    keys::KeyDecoder decoder;
    // These bytes already have a meaning in the table, Shift+F3 with code 0x56, so the test shows
    // a real conflict and not just an added string.
    ASSERT_TRUE(decoder.prefer("\x1b[25~", keys::Key::F11));
    const std::string bytes = "\x1b[25~";
    auto d =
        decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), false);
    ASSERT_EQ(d.status, keys::Decoded::kKey);
    // 0x85 is F11; 0x56 here would mean that the table had won.
    EXPECT_EQ(d.codes[1], 0x85);
}

// Whatever the bytes, every step consumes something, and with silence after them nothing waits:
// the reader can never hang or spin on its input.
TEST(Decoder, AlwaysMakesProgressOnArbitraryBytes) {
    keys::KeyDecoder decoder;
    // A fixed seed makes the run repeatable, so the round number in a failure message is enough to
    // find the same bytes again.
    unsigned state = 12345;
    // Restricted to bytes that start, continue or end sequences and to pieces of UTF-8 characters,
    // so random draws often come close to valid input. Uniform bytes would seldom get past the
    // first step of the parser.
    const std::uint8_t alphabet[] = {0x1b, '[',  'O',  ';',  '1',  '5',  '~',  '$', '^', 'A', 'P',
                                     0xC3, 0xA9, 0xE2, 0x96, 0x80, 0x00, 0x7f, '?', 'M', 'Z', 'a'};
    for (int round = 0; round < 20000; ++round) {
        std::uint8_t bytes[12];
        // Lengths cycle from 1 to 12: round 0 gives 1, round 11 gives 12 and round 12 gives 1
        // again. Empty input is not tried.
        std::size_t n = 1 + round % 12;
        for (std::size_t i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps by definition, so the overflow is well defined. The index
            // is taken from the upper bits because the low bits of such a generator repeat after
            // short periods.
            state = state * 1103515245u + 12345u;
            bytes[i] = alphabet[(state >> 16) % sizeof alphabet];
        }
        keys::Decoded waiting = decoder.decode(bytes, n, false);
        keys::Decoded idle = decoder.decode(bytes, n, true);
        ASSERT_NE(idle.status, keys::Decoded::kNeedMore) << round;
        // A length of 0 would make a caller's loop offer the same bytes for ever, and a length
        // above n would move it past the end of its buffer.
        ASSERT_GE(idle.length, 1) << round;
        ASSERT_LE(idle.length, n) << round;
        // Waiting is a valid answer while more input may come, so the length is checked just when
        // the decoder has decided something.
        if (waiting.status != keys::Decoded::kNeedMore) {
            ASSERT_GE(waiting.length, 1) << round;
            ASSERT_LE(waiting.length, n) << round;
        }
        if (idle.status == keys::Decoded::kKey) {
            // Checked before the next assertion because the count is used there to index the
            // codes.
            ASSERT_TRUE(idle.count == 1 || idle.count == 2) << round;
            // A character is never 0 (that would start an extended key), nor an extended code.
            ASSERT_NE(idle.codes[idle.count - 1], 0) << round;
        }
    }
}

TEST(KeyTable, HasNoDuplicateSequences) {
    // Keyed by std::string so that rows are compared by their bytes, and insert reports false for
    // a sequence already seen.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < keys::kSequenceCount; ++i)
        EXPECT_TRUE(seen.insert(keys::kSequences[i].bytes).second) << "twice: " << i;
}

// Each row is reached through the parsed form of its own bytes: none is shadowed by another or
// unreadable to the parser.
TEST(KeyTable, EveryEntryDecodesAsItself) {
    for (std::size_t i = 0; i < keys::kSequenceCount; ++i) {
        const keys::Sequence& s = keys::kSequences[i];
        std::vector<int> expected;
        // A row stands either for a plain character, which gives one code, or for a key with
        // modifiers, which gives 0 and the code from pc_code. Ctrl+Up, for instance, is 0 and
        // 0x8D.
        if (s.character) {
            expected = {s.character};
        } else {
            expected = {0, keys::pc_code(s.key, s.mods)};
        }
        // Running the row as a whole stream also proves that its bytes are consumed as one unit,
        // since anything left over would add codes or swallow none of the expected ones.
        EXPECT_EQ(decode_all(s.bytes), expected) << i;
    }
}

// The terminfo name of a key is on one row, a row of the key without modifiers.
TEST(KeyTable, EachCapabilityNamesOneKey) {
    // Two sets are needed because the relation must hold both ways: a capability may not appear on
    // two rows, and a key may not have two capabilities.
    std::set<std::string> names;
    std::set<keys::Key> named;
    for (std::size_t i = 0; i < keys::kSequenceCount; ++i) {
        const keys::Sequence& s = keys::kSequences[i];
        // Alternative spellings of a key carry no terminfo name and are skipped.
        if (s.capability == nullptr) continue;
        EXPECT_TRUE(names.insert(s.capability).second) << "twice: " << s.capability;
        EXPECT_TRUE(named.insert(s.key).second) << "a second name for the key of " << s.capability;
        EXPECT_EQ(s.mods, 0) << s.capability;
        EXPECT_EQ(s.character, 0) << s.capability;
    }
    // Twelve function keys, ten cursor and editing keys, Shift+Tab and keypad 5 make 24. The test
    // of terminal strings expects the same number of queries, so a new capability changes both.
    EXPECT_EQ(names.size(), 24u);  // F1-F12, the cursor and editing keys, Shift+Tab, keypad 5
}

// A terminal whose entry gives the keys other strings than the table: each named capability is
// asked once, an escape sequence wins over the table, with the modifier parameter read as for
// the table; a string that is no key sequence changes nothing.
TEST(KeyTable, TerminalKeyStringsWinOverTheTable) {
    // Static because a lambda without captures can still reach it. It is cleared on entry since
    // its contents would otherwise survive into a repeated run in the same process.
    static std::vector<std::string> asked;
    asked.clear();
    keys::KeyDecoder decoder;
    decoder.prefer_terminal_keys([](const char* name) -> const char* {
        asked.push_back(name);
        std::string n = name;
        if (n == "kf11") return "\x1b[25~";
        if (n == "kich1") return "\x1b[L";
        if (n == "kdch1") return "\x1b[3;5~";  // has a modifier: not a key of its own
        if (n == "kcbt") return "\t";
        return nullptr;
    });
    // Equal sizes mean that no name was asked twice.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size());
    EXPECT_EQ(asked.size(), 24u);
    // The table reads these bytes as Shift+F3, so 0x85 shows that the string given for kf11 took
    // over.
    EXPECT_EQ(decode_with(decoder, "\x1b[25~"), (std::vector<int>{0, 0x85}));
    // The string was registered without a modifier, yet parameter 5 is understood as Ctrl and
    // gives Ctrl+F11, 0x89.
    EXPECT_EQ(decode_with(decoder, "\x1b[25;5~"), (std::vector<int>{0, 0x89}));
    EXPECT_EQ(decode_with(decoder, "\x1b[L"), (std::vector<int>{0, 0x52}));
    // The string offered for kdch1 has not turned this into plain Delete, 0x53; it is still
    // Ctrl+Delete.
    EXPECT_EQ(decode_with(decoder, "\x1b[3;5~"), (std::vector<int>{0, 0x93}));
    // The tab offered for kcbt is no escape sequence, so Shift+Tab keeps its table entry.
    EXPECT_EQ(decode_with(decoder, "\x1b[Z"), (std::vector<int>{0, 0x0F}));
}

// Terminal key strings that are no control sequence: matched byte for byte ahead of Alt+key.
TEST(KeyTable, TerminalKeyStringsOfTheirOwnFormAreKeys) {
    // Here function keys are ESC, F and one more character, which overlaps with Alt+F followed by
    // typing. The decoder must match the full string first and fall back when it does not fit.
    keys::KeyDecoder interix;
    interix.prefer_terminal_keys([](const char* name) -> const char* {
        static const char* const kKeys[][2] = {
            {"kf1",
             "\x1b"
             "F1"},
            {"kf2",
             "\x1b"
             "F2"},
            {"kf9",
             "\x1b"
             "F9"},
            {"kf10",
             "\x1b"
             "FA"},
            {"kf11",
             "\x1b"
             "FB"},
            {"kf12",
             "\x1b"
             "FC"},
            {"kcbt", "\x1b[Z"},
            {"knp", "\x1b[T"},
        };
        for (const auto& key : kKeys)
            if (std::strcmp(name, key[0]) == 0) return key[1];
        // Capabilities without a string here return null and leave the table entry in force.
        return nullptr;
    });
    // ESC F z matches no string, so it falls back to Alt+F and then z, which shows that the third
    // byte is not lost. An extra ESC in front of F1 adds Alt and gives 0x68 instead of 0x3B.
    const Case interix_cases[] = {
        {"F1",
         "\x1b"
         "F1",
         {0, 0x3B}},
        {"F9",
         "\x1b"
         "F9",
         {0, 0x43}},
        {"F10",
         "\x1b"
         "FA",
         {0, 0x44}},
        {"F12",
         "\x1b"
         "FC",
         {0, 0x86}},
        {"Alt+F1 as ESC before it",
         "\x1b\x1b"
         "F1",
         {0, 0x68}},
        {"Alt+F alone",
         "\x1b"
         "F",
         {0, 0x21}},
        {"Alt+F and a character",
         "\x1b"
         "Fz",
         {0, 0x21, 'z'}},
        {"PgDn from its entry", "\x1b[T", {0, 0x51}},
        {"Alt+G still", "\x1bg", {0, 0x22}},
    };
    for (const Case& c : interix_cases) EXPECT_EQ(decode_with(interix, c.bytes), c.codes) << c.name;

    // On this terminal F1 is ESC [ M, the same three bytes that introduce an X10 mouse report.
    keys::KeyDecoder cons25;
    cons25.prefer_terminal_keys([](const char* name) -> const char* {
        if (std::strcmp(name, "kf1") == 0) return "\x1b[M";
        if (std::strcmp(name, "kf2") == 0) return "\x1b[N";
        return nullptr;
    });
    // With mouse decoding off the key wins outright: ESC [ M, space and two exclamation marks are
    // F1 and three characters, whereas a decoder without this string swallows all six bytes as a
    // report.
    const Case cons25_cases[] = {
        {"F1", "\x1b[M", {0, 0x3B}},
        {"F1 twice", "\x1b[M\x1b[M", {0, 0x3B, 0, 0x3B}},
        {"F1 and characters", "\x1b[M !!", {0, 0x3B, ' ', '!', '!'}},
        {"F2", "\x1b[N", {0, 0x3C}},
    };
    for (const Case& c : cons25_cases) EXPECT_EQ(decode_with(cons25, c.bytes), c.codes) << c.name;

    // With the mouse on, ESC [ M is a report where the three bytes after it make one.
    keys::KeyDecoder reporting = cons25;
    reporting.decode_mouse(true);
    // Decodes just the first item of the bytes and starts with no tail, so status and length can
    // be examined directly.
    auto first = [&](const std::string& bytes, bool idle) {
        return reporting.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                idle);
    };
    EXPECT_EQ(first("\x1b[M !!", false).status, keys::Decoded::kMouse);
    // The three bytes are a complete key and also the start of a report, so the decoder has to
    // wait to tell them apart.
    EXPECT_EQ(first("\x1b[M", false).status, keys::Decoded::kNeedMore);
    // Since the bytes may already be a finished key press, the wait must be the short one, or F1
    // would feel slow.
    EXPECT_FALSE(first("\x1b[M", false).in_sequence);
    keys::Decoded alone = first("\x1b[M", true);
    EXPECT_EQ(alone.status, keys::Decoded::kKey);
    EXPECT_EQ(alone.codes[1], 0x3B);
    // The byte after ESC [ M is ESC, 27, and X10 report values start at 32, so no report can
    // follow. F1 is decided without waiting, and its length of 3 leaves the Up sequence for the
    // next call.
    keys::Decoded no_report = first("\x1b[M\x1b[A", false);
    EXPECT_EQ(no_report.status, keys::Decoded::kKey);
    EXPECT_EQ(no_report.length, 3);
    EXPECT_EQ(no_report.codes[1], 0x3B);
}

TEST(KeyTable, EveryEntryMeansSomething) {
    for (std::size_t i = 0; i < keys::kSequenceCount; ++i) {
        const keys::Sequence& s = keys::kSequences[i];
        // A row with neither a character nor a PC code would make the round-trip test expect 0, 0,
        // so that test alone could accept an entry with no meaning.
        EXPECT_TRUE(s.character != 0 || keys::pc_code(s.key, s.mods) != 0) << i;
    }
}

}  // namespace
