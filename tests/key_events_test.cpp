// What the key reader adds to the decoder's keys: typed characters of any script in the UTF-8
// text mode, codes posted by the screen layer, and the gate of a terminal too small.
#include "key_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard.h"
#include "scripted_keys.h"

namespace {

struct Read {
    int code;
    char32_t ch;  // kread_char() after a kCharCode, else 0
    bool operator==(const Read&) const = default;
};

std::vector<Read> read_keys(int n) {
    std::vector<Read> out;
    for (int i = 0; i < n; ++i) {
        int code = kread();
        out.push_back({code, code == kCharCode ? kread_char() : U'\0'});
    }
    return out;
}

class KeyEvents : public ::testing::Test {
  protected:
    void TearDown() override {
        kread_unicode(false);
        key_events::close_gate(false);
    }
};

TEST_F(KeyEvents, InTheUtf8ModeEveryTypedCharacterReadsBack) {
    kread_unicode(true);
    ScriptedKeys keys;
    // Split over reads, as a terminal may send it; the other keys keep their PC codes.
    keys.then("a\xC3").then("\xA9\xE4\xBD\xA0\x1b[A\xF0\x9F\x98\x80\r\x7f");
    EXPECT_EQ(read_keys(12), (std::vector<Read>{{'a', 0},
                                                {0, 0},
                                                {kCharCode, U'é'},
                                                {0, 0},
                                                {kCharCode, U'你'},
                                                {0, 0},
                                                {0x48, 0},
                                                {0, 0},
                                                {kCharCode, U'😀'},
                                                {'\r', 0},
                                                {8, 0},
                                                {27, 0}}));
}

TEST_F(KeyEvents, MalformedInputIsNoCharacter) {
    kread_unicode(true);
    ScriptedKeys keys;
    keys.then("\xC3x\x80y\xC2\x85z");  // cut short, stray, a C1 control
    EXPECT_EQ(read_keys(3), (std::vector<Read>{{'x', 0}, {'y', 0}, {'z', 0}}));
}

TEST_F(KeyEvents, WithoutTheModeCharactersAreCodePageBytesOrNothing) {
    ScriptedKeys keys;
    keys.then("\xC3\xA9\xE4\xBD\xA0x");
    EXPECT_EQ(read_keys(2), (std::vector<Read>{{0x82, 0}, {'x', 0}}));
}

TEST_F(KeyEvents, APostedCodeComesBeforeTheNextKey) {
    ScriptedKeys keys;
    keys.then("q");
    key_events::post(0xFD);
    EXPECT_EQ(read_keys(3), (std::vector<Read>{{0, 0}, {0xFD, 0}, {'q', 0}}));
}

TEST_F(KeyEvents, AClosedGateLetsOnlyEscapeAndControlCThrough) {
    kread_unicode(true);
    key_events::close_gate(true);
    ScriptedKeys keys;
    keys.then("ab\x1b[A\xE4\xBD\xA0\x03\r").then(ScriptedKeys::kPause).then("\x1b");
    keys.then(ScriptedKeys::kPause).then("\x1bx");  // Alt+X is not Escape
    EXPECT_EQ(read_keys(3), (std::vector<Read>{{3, 0}, {27, 0}, {27, 0}}));
    EXPECT_TRUE(kread_ended()) << "the last Escape was the end of the script";
}

}  // namespace
