// The key reader over a scripted source: split reads, the escape timeout, unknown sequences and
// the end of input.
#include "keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripted_keys.h"

namespace {

std::vector<int> read_codes(int n) {
    std::vector<int> codes;
    for (int i = 0; i < n; ++i) codes.push_back(kread());
    return codes;
}

TEST(Keyboard, JoinsASequenceSplitOverReads) {
    ScriptedKeys keys;
    keys.then("\x1b[").then("1;").then("5A").then("x");
    EXPECT_EQ(read_codes(3), (std::vector<int>{0, 0x8D, 'x'}));
}

TEST(Keyboard, EscapeFollowedBySilenceIsTheEscapeKey) {
    ScriptedKeys keys;
    keys.then("\x1b").then(ScriptedKeys::kPause).then("[A");
    EXPECT_EQ(read_codes(3), (std::vector<int>{27, '[', 'A'}));
}

TEST(Keyboard, ExtendedCodeComesOnTheNextRead) {
    ScriptedKeys keys;
    keys.then("\x1bOP\x1b[24~");
    EXPECT_EQ(read_codes(4), (std::vector<int>{0, 0x3B, 0, 0x86}));
}

TEST(Keyboard, UnknownSequenceNeverLeaks) {
    ScriptedKeys keys;
    keys.then("a\x1b[9").then("9;3~").then("\x1b[?62c").then("b");
    EXPECT_EQ(read_codes(2), (std::vector<int>{'a', 'b'}));
}

TEST(Keyboard, MouseReportSplitOverReadsNeverLeaks) {
    ScriptedKeys keys;
    keys.then("\x1b[M").then(" !").then("!").then("x");
    EXPECT_EQ(read_codes(1), (std::vector<int>{'x'}));
}

TEST(Keyboard, EndOfInputYieldsEscapeEveryTime) {
    ScriptedKeys keys;
    keys.then("\x1b");
    EXPECT_EQ(kread(), 27);
    EXPECT_FALSE(kread_ended()) << "a real Escape key";
    EXPECT_EQ(kread(), 27);
    EXPECT_TRUE(kread_ended());
    EXPECT_EQ(kread(), 27);
    EXPECT_TRUE(kread_ended());
}

}  // namespace
