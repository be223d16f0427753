// Mouse reports, asked for, as events; not asked for, swallowed as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "key_decoder.h"
#include "keyboard.h"
#include "mouse.h"
#include "scripted_keys.h"

namespace {

// The defaults from kind onwards let a swallowed row stop after false. Column and row are 0-based
// although the wire counts from 1, so the bytes "10;5" are expected as column 9, row 4.
struct MouseCase {
    const char* name;
    std::string bytes;
    bool is_event;  // false: swallowed even when reports are asked for
    MouseEvent::Kind kind = MouseEvent::kPress;
    MouseEvent::Button button = MouseEvent::kNoButton;
    // A union of kMouse bits, so Shift and Alt together are one value.
    std::uint8_t mods = 0;
    int column = 0;
    int row = 0;
};

constexpr MouseEvent::Kind kPress = MouseEvent::kPress;
constexpr MouseEvent::Kind kRelease = MouseEvent::kRelease;
constexpr MouseEvent::Kind kMove = MouseEvent::kMove;
constexpr MouseEvent::Button kLeft = MouseEvent::kLeft;
constexpr MouseEvent::Button kNone = MouseEvent::kNoButton;

// In the SGR rows the button number also carries flags: 18 is 2 (right) plus 16 (Ctrl), and 12 is
// 4 (Shift) plus 8 (Meta) on button 0. X10 adds 32 to the button and to each 1-based coordinate:
// in "#+&" the 35 gives 3, a release that names no button, 43 gives column 10 and 38 gives row 5.
// The byte 255 therefore ends the X10 range at 222, which SGR's decimal numbers pass.
const MouseCase kMouseCases[] = {
    {"SGR left press", "\x1b[<0;10;5M", true, kPress, kLeft, 0, 9, 4},
    {"SGR left release", "\x1b[<0;10;5m", true, kRelease, kLeft, 0, 9, 4},
    {"SGR middle press", "\x1b[<1;1;1M", true, kPress, MouseEvent::kMiddle, 0, 0, 0},
    {"SGR right press with Ctrl", "\x1b[<18;80;25M", true, kPress, MouseEvent::kRight, kMouseCtrl,
     79, 24},
    {"SGR Shift and Meta", "\x1b[<12;3;4M", true, kPress, kLeft, kMouseShift | kMouseAlt, 2, 3},
    {"SGR past the X10 limit", "\x1b[<0;300;100M", true, kPress, kLeft, 0, 299, 99},
    {"SGR wheel up", "\x1b[<64;7;8M", true, MouseEvent::kWheelUp, kNone, 0, 6, 7},
    {"SGR wheel down", "\x1b[<65;7;8M", true, MouseEvent::kWheelDown, kNone, 0, 6, 7},
    {"SGR drag with the left button", "\x1b[<32;11;5M", true, kMove, kLeft, 0, 10, 4},
    {"SGR move without a button", "\x1b[<35;11;5M", true, kMove, kNone, 0, 10, 4},
    {"X10 left press", "\x1b[M !!", true, kPress, kLeft, 0, 0, 0},
    {"X10 release", "\x1b[M#+&", true, kRelease, kNone, 0, 10, 5},
    {"X10 at the far cell", "\x1b[M \xff\xff", true, kPress, kLeft, 0, 222, 222},
    {"X10 right press with Ctrl", "\x1b[M2!!", true, kPress, MouseEvent::kRight, kMouseCtrl, 0, 0},
    {"SGR sideways wheel", "\x1b[<66;7;8M", false},
    {"SGR button past the third", "\x1b[<128;7;8M", false},
    {"SGR press of no button", "\x1b[<3;7;8M", false},
    {"SGR without a row", "\x1b[<0;7M", false},
    {"SGR at column 0", "\x1b[<0;0;8M", false},
    {"SGR wheel released", "\x1b[<64;7;8m", false},
    {"decimal form stays swallowed", "\x1b[32;10;5M", false},
    {"X10 above the screen", "\x1b[M  !", false},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails.
void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

// The bytes are viewed as unsigned, so \xff counts as 255 and not as a negative char.
keys::Decoded decode(const keys::KeyDecoder& decoder, const std::string& bytes) {
    return decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true);
}

class MouseTable : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTable, GivesTheEventWhenAskedAndIsSwallowedOtherwise) {
    const MouseCase& c = GetParam();
    keys::KeyDecoder off;
    keys::Decoded swallowed = decode(off, c.bytes);
    EXPECT_EQ(swallowed.status, keys::Decoded::kSwallowed);
    // The whole report must be consumed: a shorter length would leave its tail to be read as keys.
    EXPECT_EQ(swallowed.length, c.bytes.size());

    keys::KeyDecoder on;
    on.decode_mouse(true);
    keys::Decoded d = decode(on, c.bytes);
    // Checked ahead of the branch because it holds for events and swallowed reports alike.
    EXPECT_EQ(d.length, c.bytes.size());
    if (!c.is_event) {
        EXPECT_EQ(d.status, keys::Decoded::kSwallowed);
        return;
    }
    // Fatal, so that the event's fields are not compared when no event was decoded.
    ASSERT_EQ(d.status, keys::Decoded::kMouse);
    EXPECT_EQ(d.mouse.kind, c.kind);
    EXPECT_EQ(d.mouse.button, c.button);
    EXPECT_EQ(d.mouse.mods, c.mods);
    EXPECT_EQ(d.mouse.column, c.column);
    EXPECT_EQ(d.mouse.row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Reports, MouseTable, ::testing::ValuesIn(kMouseCases),
                         case_name<MouseCase>);

// The reader hands a report over as 0 and kMouseCode, split over reads or not, with the keys
// around it in their order; turned off again, reports are swallowed as before.
TEST(MouseReader, ReportsArriveBetweenKeysOnlyWhenAsked) {
    {
        ScriptedKeys keys;
        // The first report is cut inside its column number, "1" and "0" making 10; the second is
        // cut between its introducer and its three data bytes.
        keys.then("a\x1b[<0;1").then("0;5Mb\x1b[M").then(" !!c");
        set_mouse_reports(true);
        EXPECT_EQ(kread(), 'a');
        EXPECT_EQ(kread(), 0);
        EXPECT_EQ(kread(), kMouseCode);
        // Copied before the next report is read, since last_mouse_event gives only the latest.
        MouseEvent first = last_mouse_event();
        EXPECT_EQ(kread(), 'b');
        EXPECT_EQ(kread(), 0);
        EXPECT_EQ(kread(), kMouseCode);
        MouseEvent second = last_mouse_event();
        EXPECT_EQ(kread(), 'c');
        EXPECT_EQ(first.kind, MouseEvent::kPress);
        EXPECT_EQ(first.column, 9);
        EXPECT_EQ(first.row, 4);
        EXPECT_EQ(second.column, 0);
        EXPECT_EQ(second.row, 0);
    }
    {
        ScriptedKeys keys;
        keys.then("a\x1b[<0;10;5Mb\x1b[M !!c");
        // Undoes the setting left on by the block above, and leaves reports off for later tests in
        // the same process.
        set_mouse_reports(false);
        EXPECT_EQ(kread(), 'a');
        EXPECT_EQ(kread(), 'b');
        EXPECT_EQ(kread(), 'c');
    }
    EXPECT_FALSE(mouse_reports());
}

}  // namespace
