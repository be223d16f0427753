// Static text: what it draws, and in which colour.
#include <string>

#include "screen_fixture.h"
#include "twindow.h"

namespace {

using StaticText = ScreenTest;

// For a window corner at column 10, row 5, the text's own (2, 3) lands at column 12, row 8. The
// tildes take up cells like other characters, which makes 11.
TEST_F(StaticText, ShowsItsTildesInTheCurrentColour) {
    TStatic s(TPoint(2, 3), "~N~o hotkey");
    EXPECT_TRUE(s.valid);
    EXPECT_FALSE(s.focusOn());
    v_color = 0x4E;
    s.draw(TPoint(10, 5));
    EXPECT_EQ(text(8, 12, 11), "~N~o hotkey");
    EXPECT_EQ(attrs(8, 12, 11), repeat("4E", 11));
}

TEST_F(StaticText, TakesTheColourTheViewBeforeItLeft) {
    TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
    win.insert(new TStatic(TPoint(2, 1), "first"));
    win.insert(new TPushButton(TRect(2, 3, 12, 4), "Ok", 0, 1, 1));
    win.insert(new TStatic(TPoint(2, 7), "after"));
    win.insert(new TFrame(TRect(20, 1, 36, 5), "Box"));
    win.insert(new TStatic(TPoint(2, 9), "frame"));
    // Views draw in insertion order, and a text uses the colour in force by then: 1F from the
    // window, 10 after the button, 18 after the frame.
    win.draw();
    EXPECT_EQ(attrs(6, 22, 5), repeat("1F", 5));
    EXPECT_EQ(attrs(12, 22, 5), repeat("10", 5));
    EXPECT_EQ(attrs(14, 22, 5), repeat("18", 5)) << "an unfocused frame's lines";
}

}  // namespace
