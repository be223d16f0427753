// Buttons: the stored caption, the drawing cell by cell, the focus look and the keys.
#include <string>

#include "plain_view.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"

namespace {

using Buttons = ScreenTest;

TEST_F(Buttons, FlagTwoWrapsTheCaptionInMarks) {
    TPushButton marked(TRect(6, 11, 34, 12), "~C~ancel", getkey('C', 0), 2, 4);
    // Flag 2 puts 0xAF and a space before the caption and a space and 0xAE after it. The tildes
    // stay in buf; they are left out only when the caption is drawn.
    EXPECT_EQ(std::string(marked.buf), "\xAF ~C~ancel \xAE");
    TPushButton plain(TRect(6, 2, 34, 3), "Borland C++ ~3~.1", getkey('3', 0), 1, 1);
    EXPECT_EQ(std::string(plain.buf), "Borland C++ ~3~.1");
    EXPECT_TRUE(plain.valid);
    // A null caption leaves the button with valid false, while the constructor still returns
    // normally.
    TPushButton none(TRect(6, 2, 34, 3), nullptr, 0, 1, 1);
    EXPECT_FALSE(none.valid);
}

TEST_F(Buttons, DrawsFaceShadowAndCaption) {
    TPushButton b(TRect(6, 2, 34, 3), "Borland C++ ~3~.1", getkey('3', 0), 1, 1);
    // The point is the window's corner and is added to the rectangle: the face runs from column 20
    // + 6 = 26 to 20 + 34 = 54, both included, on row 5 + 2 = 7.
    b.draw(TPoint(20, 5));
    // The shadow's colour is what the drawing leaves behind in v_color.
    EXPECT_EQ(v_color, 0x10);
    // Face: row 7, columns 26 to 54, caption from column 33.
    EXPECT_EQ(text(7, 26, 29), "       Borland C++ 3.1       ");
    EXPECT_EQ(attrs(7, 26, 7), repeat("2F", 7));
    // The caption fills 15 cells because the tildes take none, and the marked 3 is the thirteenth,
    // hence 12 plain cells, one 28 and two more plain ones.
    EXPECT_EQ(attrs(7, 33, 15), repeat("20", 12) + "28" + repeat("20", 2));
    EXPECT_EQ(attrs(7, 48, 7), repeat("2F", 7));
    // Of the face's 29 cells 15 are caption, which leaves 7 on each side: 26 + 7 = 33.
    EXPECT_EQ(b.centerx, 33);
    EXPECT_EQ(b.centery, 7);
    // Shadow: a lower half block right of the face, upper half blocks below it, shifted right.
    EXPECT_EQ(cell(7, 55), (video::Cell{0xDC, 0x10}));
    // Moved one column right, the lower shadow covers columns 27 to 55, so 26 and 56 must stay
    // blank.
    EXPECT_EQ(cell(8, 26).ch, ' ');
    EXPECT_EQ(text(8, 27, 29), std::string(29, '\xDF'));
    EXPECT_EQ(attrs(8, 27, 29), repeat("10", 29));
    EXPECT_EQ(cell(8, 56).ch, ' ');
}

TEST_F(Buttons, OneRowAndTwoRowRectanglesLookTheSame) {
    // Top and bottom are equal here; the second button has one row more, the usual row for the
    // shadow, and must give the same screen.
    TPushButton one(TRect(2, 3, 12, 3), "~O~k", 0, 1, 1);
    one.draw(TPoint(0, 0));
    const std::string first = text_dump();
    video::reset();
    TPushButton two(TRect(2, 3, 12, 4), "~O~k", 0, 1, 1);
    two.draw(TPoint(0, 0));
    EXPECT_EQ(text_dump(), first);
}

TEST_F(Buttons, ThreeRowRectangle) {
    TPushButton b(TRect(2, 3, 12, 5), "Go", 0, 1, 1);
    b.draw(TPoint(0, 0));
    EXPECT_EQ(attrs(3, 2, 11), repeat("2F", 11));
    // The last row of the rectangle is the shadow's, so the face has rows 3 and 4 and the caption
    // goes on the lower of them.
    EXPECT_EQ(b.centery, 4);
    // Two letters in 11 cells leave 9, and the odd one goes to the left: 5 before, 4 after.
    EXPECT_EQ(text(4, 2, 11), "     Go    ");
    EXPECT_EQ(cell(3, 13), (video::Cell{0xDC, 0x10}));
    EXPECT_EQ(cell(4, 13), (video::Cell{' ', 0x0F}));
    EXPECT_EQ(text(5, 3, 11), std::string(11, '\xDF'));
}

TEST_F(Buttons, TwoCharacterCaptionIsCentred) {
    TPushButton b(TRect(6, 2, 34, 3), "Ok", 0, 1, 1);
    b.draw(TPoint(10, 1));
    // The face starts at column 16 and 27 cells are free, 14 of them on the left, so the caption
    // starts at column 30.
    EXPECT_EQ(b.centerx, 10 + 20);
}

TEST_F(Buttons, FocusRepaintsOnlyTheCaptionColours) {
    TPushButton b(TRect(6, 11, 34, 12), "~C~ancel", getkey('C', 0), 2, 4);
    b.draw(TPoint(20, 5));
    const std::string look = text_dump();
    EXPECT_TRUE(b.focusOn());
    EXPECT_EQ(text_dump(), look);
    // centerx is read after draw(), which works it out as a screen column; the caption with its
    // marks takes 10 cells from there, the hotkey letter being the third.
    int x = b.centerx;
    EXPECT_EQ(attrs(16, x, 10), repeat("21", 2) + "2B" + repeat("21", 7));
    b.focusOff();
    EXPECT_EQ(attrs(16, x, 10), repeat("20", 2) + "28" + repeat("20", 7));
}

// A dialog like the installer's, with a plain view in front when `plain_view_first`.
struct KeyCase {
    const char* name;
    bool plain_view_first;
    std::string keys;
    word command;
};

// Scripts that press no button end in Escape, which makes execute() return 0. Otherwise the result
// is the pressed button's command, and as commands follow the order of insertion, two Tabs and a
// Space give 3.
const KeyCase kKeys[] = {
    {"hotkey 3", false, "3", 1},
    {"hotkey 5 from another focus", false, "\t5", 3},
    {"upper-case C presses Cancel", false, "C", 4},
    {"lower-case c does not", false, "c\x1b", 0},
    {"Enter presses the focused button", false, "\r", 1},
    {"Tab then Enter", false, "\t\r", 2},
    {"Space", false, "\t\t ", 3},
    {"line feed (Ctrl+Enter)", false, "\t\t\t\n", 4},
    {"Escape", false, "\x1b", 0},
    {"other keys are dropped", false, "x\x1b[A\x1b", 0},
    {"focus not on a button: Enter goes to the first button after it", true, "\r", 1},
    {"focus not on a button: Space too", true, " ", 1},
};

TEST_F(Buttons, KeysInAWindowOfPushButtons) {
    for (const KeyCase& k : kKeys) {
        video::reset();
        ScriptedKeys keys;
        keys.then(k.keys);
        TWindow win(TRect(20, 5, 60, 18), "Select Compiler", 0x1F);
        // Inserted first, the plain view has the focus when the keys start, so Enter and Space
        // have to find their way to a button.
        if (k.plain_view_first) win.insert(new Plain);
        win.insert(new TPushButton(TRect(6, 2, 34, 3), "Borland C++ ~3~.1", getkey('3', 0), 1, 1));
        win.insert(
            new TPushButton(TRect(6, 5, 34, 6), "Borland C++ ~4~.0/4.5x", getkey('4', 0), 1, 2));
        win.insert(new TPushButton(TRect(6, 8, 34, 9), "Borland C++ ~5~.0+", getkey('5', 0), 1, 3));
        win.insert(new TPushButton(TRect(6, 11, 34, 12), "~C~ancel", getkey('C', 0), 2, 4));
        EXPECT_EQ(win.execute(), k.command) << k.name;
    }
}

TEST_F(Buttons, CommandZeroDoesNotEndTheLoop) {
    ScriptedKeys keys;
    // The first two Enters press the button with command 0, and the loop must go on after both;
    // Tab then moves to the second button, whose Enter ends it with 6.
    keys.then("\r\r\t\r");
    TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
    win.insert(new TPushButton(TRect(2, 2, 12, 3), "Zero", 0, 1, 0));
    win.insert(new TPushButton(TRect(2, 5, 12, 6), "Six", 0, 1, 6));
    EXPECT_EQ(win.execute(), 6);
}

TEST_F(Buttons, WindowDrawEndingWithAButtonLeavesItsColour) {
    TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
    win.insert(new TPushButton(TRect(2, 2, 12, 3), "Ok", 0, 1, 1));
    win.draw();
    // 0x10 is the shadow's colour: the window draws nothing in another colour after its last view.
    EXPECT_EQ(v_color, 0x10);
}

}  // namespace
