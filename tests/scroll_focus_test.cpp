// The scrolling keys among several framed views go to the one whose frame has the focus; a list
// box with the menu keys on (Home, End, a letter, Enter, a double click), and without them; and
// hotkeys that answer their letter in either case.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "case_name.h"
#include "twindow.h"
#include "wintest.h"

namespace {

using wintest::Keys;

std::string lines(const char* prefix, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

char* item(const std::string& s) {
    char* copy = new char[s.size() + 1];
    std::snprintf(copy, s.size() + 1, "%s", s.c_str());
    return copy;
}

// A window holding, left to right, two scrolling views each in a frame (a viewer or a list box
// as `firstIsList` and `secondIsList` say), and a button before them that takes the focus first.
struct TwoViews {
    TWindow win{TRect(0, 0, 79, 20), "Two", clWindowDialog};
    TTextViewer* viewers[2] = {};
    TListBox* lists[2] = {};

    TwoViews(bool firstIsList, bool secondIsList) {
        win.insert(new TPushButton(TRect(2, 17, 12, 17), "~O~k", getkey('o', 0), 1, 1));
        bool isList[2] = {firstIsList, secondIsList};
        for (int i = 0; i < 2; ++i) {
            TRect box(static_cast<short>(4 + 38 * i), 3, static_cast<short>(36 + 38 * i), 10);
            char hotkey = static_cast<char>('1' + i);
            std::string name = std::string("~") + hotkey + "~ view";
            if (isList[i]) {
                lists[i] = new TListBox(box);
                for (int n = 0; n < 30; ++n) lists[i]->insert(item("item " + std::to_string(n)));
                win.insert(lists[i]);
                win.insert(new TFrame(lists[i], name.c_str(), getkey(hotkey, 0)));
            } else {
                viewers[i] = new TTextViewer(box, lines("row ", 40).c_str(), 0);
                win.insert(viewers[i]);
                win.insert(new TFrame(viewers[i], name.c_str(), getkey(hotkey, 0)));
            }
        }
    }
    // Where view `i` stands: the viewer's first row or the list box's highlighted item.
    int position(int i) const {
        return viewers[i] != nullptr ? viewers[i]->topLine() : lists[i]->cursor;
    }
};

struct FocusCase {
    const char* name;
    bool firstIsList, secondIsList;
    Keys keys;
    int first, second;  // where each view stands afterwards
};

class ScrollFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ScrollFocus, KeysGoToTheViewWhoseFrameHasTheFocus) {
    const FocusCase& c = GetParam();
    wintest::reset();
    TwoViews views(c.firstIsList, c.secondIsList);
    wintest::run(views.win, c.keys);
    EXPECT_EQ(views.position(0), c.first);
    EXPECT_EQ(views.position(1), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ScrollFocus,
    ::testing::Values(
        // The button has the focus: the first view takes the keys, as it always did.
        FocusCase{"no frame focused", false, false, Keys().press(kbDown).press(kbDown), 2, 0},
        FocusCase{"no frame focused, lists", true, true, Keys().press(kbDown), 1, 0},
        // The second frame by its hotkey, by Tab, or the first one's.
        FocusCase{"second viewer by hotkey", false, false,
                  Keys().type("2").press(kbDown).press(kbDown), 0, 2},
        FocusCase{"second viewer by Tab", false, false,
                  Keys().press(kbTab).press(kbTab).press(kbPgDn), 0, 8},
        FocusCase{"first viewer focused", false, false, Keys().type("1").press(kbDown), 1, 0},
        FocusCase{"second viewer End", false, false, Keys().type("2").press(kbEnd), 0, 32},
        FocusCase{"home stays with the focused one", false, false,
                  Keys().press(kbDown).type("2").press(kbDown).press(kbHome), 1, 0},
        FocusCase{"second list", true, true, Keys().type("2").press(kbDown).press(kbPgDn), 0, 8},
        FocusCase{"list then viewer", true, false, Keys().type("2").press(kbDown).press(kbEnd), 0,
                  32},
        FocusCase{"viewer then list", false, true, Keys().type("2").press(kbDown), 0, 1},
        // Home on a framed list box (not its key) scrolls no other view.
        FocusCase{"Home on the list leaves the viewer", false, true,
                  Keys().press(kbDown).type("2").press(kbHome), 1, 0}),
    case_name<FocusCase>);

// A list box of fruit in a frame, with the menu keys on or off.
struct Menu {
    TWindow win{TRect(10, 2, 60, 20), "Menu", clWindowDialog};
    TListBox* list = new TListBox(TRect(4, 3, 30, 7));

    explicit Menu(bool menuKeys) {
        for (const char* name :
             {"apple", "banana", "cherry", "blueberry", "Avocado", "date", "elderberry", "fig"})
            list->insert(item(name));
        if (menuKeys) list->useMenuKeys(7);
        win.insert(list);
        win.insert(new TFrame(list, "~F~ruit", getkey('f', 0)));
        win.insert(new TPushButton(TRect(34, 14, 44, 14), "~Q~uit", getkey('q', 0), 1, 9));
    }
};

struct MenuCase {
    const char* name;
    bool menuKeys;
    Keys keys;
    int cursor;
    word command;
};

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, OnlyWhenAskedFor) {
    const MenuCase& c = GetParam();
    wintest::reset();
    setMouse(1);
    Menu menu(c.menuKeys);
    wintest::Run run = wintest::run(menu.win, c.keys);
    setMouse(0);
    EXPECT_EQ(menu.list->cursor, c.cursor);
    EXPECT_EQ(run.command, c.command);
}

// The window is at (10, 2): the list box's rows are screen rows 5 to 9 from column 14.
INSTANTIATE_TEST_SUITE_P(
    ListBox, MenuKeys,
    ::testing::Values(
        MenuCase{"End", true, Keys().press(kbEnd), 7, 0},
        MenuCase{"Home", true, Keys().press(kbDown).press(kbDown).press(kbHome), 0, 0},
        MenuCase{"letter", true, Keys().type("c"), 2, 0},
        MenuCase{"letter again goes on", true, Keys().type("bb"), 3, 0},
        MenuCase{"either case, going round", true, Keys().type("Aa"), 0, 0},
        MenuCase{"letter of no item goes on to the button", true, Keys().type("q"), 0, 9},
        MenuCase{"Enter chooses", true, Keys().press(kbDown).press(kbEnter), 1, 7},
        MenuCase{"click highlights", true, Keys().click(7, 15), 2, 0},
        MenuCase{"double click chooses", true, Keys().click(8, 15).click(8, 15), 3, 7},
        MenuCase{"clicks on two rows", true, Keys().click(8, 15).click(7, 15), 2, 0},
        // Only while its frame has the focus: with the button focused the letters are hotkeys.
        MenuCase{"not without the frame's focus", true, Keys().press(kbTab).press(kbEnd).type("c"),
                 0, 0},
        // Off: the described list box, which leaves Home, End, letters and Enter alone.
        MenuCase{"off: End", false, Keys().press(kbDown).press(kbEnd), 1, 0},
        MenuCase{"off: letter", false, Keys().type("c"), 0, 0},
        MenuCase{"off: Enter presses the button", false, Keys().press(kbEnter), 0, 9},
        MenuCase{"off: double click", false, Keys().click(8, 15).click(8, 15), 3, 0}),
    case_name<MenuCase>);

// A hotkey from getkey_anycase() answers its letter in either case in every control that has a
// hotkey; one from getkey() still answers exactly that keystroke.
struct HotkeyCase {
    const char* name;
    bool anyCase;
    const char* typed;
    bool acts;
};

class Hotkeys : public ::testing::TestWithParam<HotkeyCase> {};

TEST_P(Hotkeys, EitherCaseOnlyWhenAskedFor) {
    const HotkeyCase& c = GetParam();
    keystroke key = c.anyCase ? getkey_anycase('k') : getkey('K', 0);
    EXPECT_EQ(hotkey_matches(key, getkey(static_cast<uchar>(c.typed[0]), 0)), c.acts);
    wintest::reset();
    // Each control with the same hotkey, alone in a window: does the key reach it?
    {
        TWindow win(TRect(10, 2, 60, 20), "Button", clWindowDialog);
        win.insert(new TPushButton(TRect(4, 3, 18, 3), "~K~eep", key, 1, 5));
        EXPECT_EQ(wintest::run(win, Keys().type(c.typed)).command, c.acts ? 5 : 0);
    }
    {
        TWindow win(TRect(10, 2, 60, 20), "Check box", clWindowDialog);
        auto* box = new TCheckBox(TPoint(4, 3), "~K~eep", key);
        win.insert(new TPushButton(TRect(4, 8, 18, 8), "~D~one", getkey('d', 0), 1, 1));
        win.insert(box);
        wintest::run(win, Keys().type(c.typed));
        EXPECT_EQ(box->getState() != 0, c.acts);
    }
    {
        TWindow win(TRect(10, 2, 60, 20), "Radio", clWindowDialog);
        auto* group = new TRadioButtons(TRect(6, 4, 24, 5));
        group->insert(new TRadioItem("~A~ll", getkey('a', 0), group));
        group->insert(new TRadioItem("~K~eep", key, group));
        win.insert(group);
        win.insert(new TFrame(group, "~C~hoice", getkey('c', 0)));
        wintest::run(win, Keys().type(c.typed));
        EXPECT_EQ(group->getSelected(), c.acts ? 1 : 0);
    }
    {
        TWindow win(TRect(10, 2, 60, 20), "Frame", clWindowDialog);
        win.insert(new TPushButton(TRect(4, 14, 18, 14), "~D~one", getkey('d', 0), 1, 1));
        auto* list = new TListBox(TRect(4, 4, 30, 8));
        win.insert(list);
        auto* frame = new TFrame(list, "~K~inds", key);
        win.insert(frame);
        TView* focused = nullptr;
        wintest::run(
            [&] {
                word command = win.execute();
                focused = win.theFocus();
                return command;
            },
            Keys().type(c.typed));
        EXPECT_EQ(focused == frame, c.acts);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, Hotkeys,
                         ::testing::Values(HotkeyCase{"any case, lower", true, "k", true},
                                           HotkeyCase{"any case, upper", true, "K", true},
                                           HotkeyCase{"any case, other letter", true, "j", false},
                                           HotkeyCase{"exact, upper", false, "K", true},
                                           HotkeyCase{"exact, lower", false, "k", false}),
                         case_name<HotkeyCase>);

}  // namespace
