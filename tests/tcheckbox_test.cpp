// The check box: what it draws, the mark cell after a change of state, and the keys.
#include <string>

#include "plain_view.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"

namespace {

using CheckBoxes = ScreenTest;

TEST_F(CheckBoxes, DrawsBracketsAndMarkedCaptionUnfocused) {
    TCheckBox box(TPoint(3, 2), "~S~ound", getkey('s', 0));
    ASSERT_TRUE(box.valid);
    EXPECT_EQ(std::string(box.buf), "[ ] ~S~ound");
    EXPECT_FALSE(box.getState());
    TWindow win(TRect(10, 4, 50, 14), "T", 0x1F);
    win.insert(new TStatic(TPoint(2, 1), "x"));
    auto* inserted = new TCheckBox(TPoint(3, 2), "~S~ound", getkey('s', 0));
    win.insert(inserted);
    win.draw();
    EXPECT_EQ(text(6, 13, 10), "[ ] Sound ");
    EXPECT_EQ(attrs(6, 13, 9), repeat("17", 4) + "1F" + repeat("17", 4));
    EXPECT_TRUE(inserted->isVisible);
    EXPECT_TRUE(inserted->focusOn());
    EXPECT_EQ(attrs(6, 13, 9), repeat("1C", 4) + "1E" + repeat("1C", 4));
}

// setState keeps bit 0; before the first draw only the string changes, after it the mark cell.
TEST_F(CheckBoxes, SetStateBeforeAndAfterTheFirstDraw) {
    const struct {
        uchar value;
        bool on;
    } kStates[] = {{1, true}, {0, false}, {3, true}, {2, false}};
    for (const auto& s : kStates) {
        video::reset();
        TWindow win(TRect(10, 4, 50, 14), "T", 0x1F);
        win.insert(new TStatic(TPoint(2, 1), "x"));
        auto* box = new TCheckBox(TPoint(3, 2), "Sound", 0);
        win.insert(box);
        if (!s.on) box->setState(1);
        const std::string blank = text_dump();
        box->setState(s.value);
        EXPECT_EQ(box->getState(), s.on) << int(s.value);
        EXPECT_EQ(box->buf[1], s.on ? '\xFB' : ' ') << int(s.value);
        EXPECT_EQ(text_dump(), blank) << "not visible yet, nothing drawn";
        win.draw();
        EXPECT_EQ(cell(6, 14), (video::Cell{static_cast<uint8_t>(s.on ? 0xFB : ' '), 0x17}));

        // Now visible: each change repaints the mark alone, in the look of the focus.
        box->setState(static_cast<uchar>(s.value ^ 1));
        EXPECT_EQ(cell(6, 14), (video::Cell{static_cast<uint8_t>(s.on ? ' ' : 0xFB), 0x17}));
        EXPECT_EQ(v_color, 0x17);
        win.setFocus(box);
        box->setState(s.value);
        EXPECT_EQ(cell(6, 14), (video::Cell{static_cast<uint8_t>(s.on ? 0xFB : ' '), 0x1C}));
        EXPECT_EQ(v_color, 0x1C);
        EXPECT_EQ(text(6, 13, 9), std::string("[") + (s.on ? '\xFB' : ' ') + "] Sound");
    }
}

TEST_F(CheckBoxes, WithoutCaptionItIsInvalid) {
    TCheckBox box(TPoint(1, 1), nullptr, 0);
    EXPECT_FALSE(box.valid);
    TStatic s(TPoint(1, 1), nullptr);
    EXPECT_FALSE(s.valid);
}

struct KeyCase {
    const char* name;
    bool plain_view_first;
    std::string keys;
    word command;
    bool on;
    bool box_focused;
};

// The window: the static text, an Ok button (command 7, hotkey o), the check box (hotkey s); or a
// plain view, the static text, the box, then the button, so that the box sees Enter and Space
// unfocused before the button does. Escape ends each script unless the button closes the window.
const KeyCase kKeys[] = {
    {"hotkey with the focus on the button", false, "s\x1b", 0, true, true},
    {"hotkey twice toggles twice", false, "ss\x1b", 0, false, true},
    {"upper-case S is another key", false, "S\x1b", 0, false, false},
    {"Space while focused", false, "\t \x1b", 0, true, true},
    {"Enter while focused, no button clicked", false, "\t\r\x1b", 0, true, true},
    {"line feed while focused", false, "\t\n\x1b", 0, true, true},
    {"hotkey then Enter toggles back", false, "s\r\x1b", 0, false, true},
    {"Enter with the focus on the button clicks it", false, "\r", 7, false, false},
    {"Space with the focus on the button clicks it", false, " ", 7, false, false},
    {"hotkey, then Tab to the button and Enter", false, "s\t\r", 7, true, false},
    {"button hotkey while the box is focused", false, "\to", 7, false, true},
    {"Enter with the focus on a plain view reaches the button", true, "\r", 7, false, false},
    {"Space with the focus on a plain view too", true, " ", 7, false, false},
    {"hotkey from a plain view", true, "s\x1b", 0, true, true},
};

TEST_F(CheckBoxes, KeysInAWindowWithAButton) {
    for (const KeyCase& k : kKeys) {
        video::reset();
        ScriptedKeys keys;
        keys.then(k.keys);
        TWindow win(TRect(10, 4, 50, 14), "Options", 0x1F);
        if (k.plain_view_first) win.insert(new Plain);
        win.insert(new TStatic(TPoint(2, 1), "Choose:"));
        auto* box = new TCheckBox(TPoint(2, 3), "~S~ound", getkey('s', 0));
        if (k.plain_view_first) win.insert(box);
        win.insert(new TPushButton(TRect(20, 5, 30, 6), "~O~k", getkey('o', 0), 1, 7));
        if (!k.plain_view_first) win.insert(box);
        EXPECT_EQ(win.execute(), k.command) << k.name;
        EXPECT_EQ(box->getState(), k.on) << k.name;
        EXPECT_EQ(win.theFocus() == box, k.box_focused) << k.name;
    }
}

TEST_F(CheckBoxes, HotkeyMovesTheFocusLookAndPaintsTheMark) {
    TWindow win(TRect(10, 4, 50, 14), "Options", 0x1F);
    win.insert(new TPushButton(TRect(20, 5, 30, 6), "~O~k", getkey('o', 0), 1, 7));
    auto* box = new TCheckBox(TPoint(2, 3), "~S~ound", getkey('s', 0));
    win.insert(box);
    win.draw();
    keystroke s = getkey('s', 0);
    box->key(s);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(text(7, 12, 9), "[\xFB] Sound");
    EXPECT_EQ(attrs(7, 12, 9), repeat("1C", 4) + "1E" + repeat("1C", 4));
}

}  // namespace
