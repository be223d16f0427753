// Frames: the box and its title cell by cell, the rectangle around a view, what a focus change
// repaints, the hotkey, a frame around nothing, and allocation failures of a whole dialog.
#include <cstdio>
#include <string>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"

namespace {

class Frames : public ScreenTest {
  protected:
    // Runs even when a test stops early, so that a failure still armed cannot hit the allocations
    // of the next test.
    void TearDown() override { alloc_failure::off(); }
};

TEST_F(Frames, DrawsBoxAndTitleAroundARadioGroup) {
    TRadioButtons group(TRect(10, 3, 30, 5));
    // The frame takes its rectangle from the view, two cells further out on each side: 10, 3, 30,
    // 5 becomes 8, 1, 32, 7. It also enters itself in the group's `frame`, so the two know each
    // other.
    TFrame frame(&group, "~R~adio", getkey('r', 0));
    EXPECT_TRUE(frame.valid);
    EXPECT_TRUE(frame.isRadio);
    EXPECT_EQ(group.frame, &frame);
    EXPECT_EQ(frame.rect.left, 8);
    EXPECT_EQ(frame.rect.top, 1);
    EXPECT_EQ(frame.rect.right, 32);
    EXPECT_EQ(frame.rect.bottom, 7);

    frame.draw(TPoint(2, 1));  // the window's corner: rows + 1, columns + 2
    EXPECT_EQ(v_color, 0x18);
    // The 25 cells are a corner, three double lines, a single one, the title with a blank on each
    // side (7), a single line, 11 double ones and the corner.
    EXPECT_EQ(text(2, 10, 25),
              "\xC9\xCD\xCD\xCD\xC4 Radio \xC4" + std::string(11, '\xCD') + "\xBB");
    // The blanks around the title belong to the box: six cells in the box's colour up to column
    // 15, the five letters from 16, then the box's colour again from 21.
    EXPECT_EQ(attrs(2, 10, 6), repeat("18", 6));
    EXPECT_EQ(attrs(2, 16, 5), "1F" + repeat("17", 4)) << "the title's colours whatever the focus";
    EXPECT_EQ(attrs(2, 21, 14), repeat("18", 14));
    for (int row = 3; row < 8; ++row) {
        EXPECT_EQ(cell(row, 10), (video::Cell{0xBA, 0x18})) << row;
        EXPECT_EQ(cell(row, 34), (video::Cell{0xBA, 0x18})) << row;
        EXPECT_EQ(text(row, 11, 23), std::string(23, ' ')) << "the inside is not drawn";
    }
    EXPECT_EQ(text(8, 10, 25), "\xC8" + std::string(23, '\xCD') + "\xBC");

    // Set directly rather than through focusOn(), so that only draw() is tested: the box changes
    // from 18 to 17.
    frame.isFocus = 1;
    frame.draw(TPoint(2, 1));
    EXPECT_EQ(v_color, 0x17);
    EXPECT_EQ(attrs(2, 10, 6), repeat("17", 6));
    EXPECT_EQ(attrs(8, 10, 25), repeat("17", 25));
}

TEST_F(Frames, AroundAListBoxAndStandingAlone) {
    TListBox list(TRect(28, 3, 58, 7));
    TFrame around(&list, "~P~ackages", getkey('p', 0));
    EXPECT_FALSE(around.isRadio);
    EXPECT_EQ(around.link, &list);
    EXPECT_EQ(around.rect.left, 26);
    EXPECT_EQ(around.rect.right, 60);
    EXPECT_EQ(around.rect.top, 1);
    EXPECT_EQ(around.rect.bottom, 9);

    // Given a rectangle of its own, the frame uses it as it is and has no view to serve; without a
    // key argument frameKey is 0.
    TFrame alone(TRect(1, 1, 9, 4), "Box");
    EXPECT_TRUE(alone.valid);
    EXPECT_EQ(alone.link, nullptr);
    EXPECT_EQ(alone.frameKey, 0);
    TWindow win(TRect(10, 2, 60, 20), "W", 0x1F);
    // A second frame, made with new because it goes into a window; the one above lives on the
    // stack and is never inserted.
    TFrame* box = new TFrame(TRect(1, 1, 9, 4), "Box");
    win.insert(box);
    win.draw();
    EXPECT_EQ(attrs(3, 11, 1), "18");
    EXPECT_TRUE(box->focusOn()) << "a stand-alone frame takes the focus too";
    EXPECT_EQ(attrs(3, 11, 1), "17");
}

// Writes its focus changes into a log.
struct LoggingFrame : TFrame {
    // The initialiser binds the member to the parameter of the same name; the string belongs to
    // the caller.
    LoggingFrame(TRadioButtons* group, std::string& log)
        : TFrame(group, "~C~hoice", getkey('c', 0)), log(log) {}
    // The entry is written before the base class acts, so the log shows the order of the calls
    // even if the focus is refused.
    truth focusOn() override {
        log += "on ";
        return TFrame::focusOn();
    }
    void focusOff() override {
        log += "off ";
        TFrame::focusOff();
    }
    std::string& log;
};

class FramedDialog : public Frames {
  protected:
    // A button, a radio group of two entries with a frame that logs, a list box with its frame.
    void SetUp() override {
        Frames::SetUp();
        win.insert(new TPushButton(TRect(40, 12, 48, 13), "~O~k", getkey('o', 0), 1, 1));
        group = new TRadioButtons(TRect(4, 3, 20, 4));
        group->insert(new TRadioItem("~O~ne", getkey('1', 0), group));
        group->insert(new TRadioItem("~T~wo", getkey('2', 0), group));
        win.insert(group);
        radioFrame = new LoggingFrame(group, log);
        win.insert(radioFrame);
        list = new TListBox(TRect(28, 3, 40, 5));
        for (const char* s : {"first", "second"}) {
            // Seven bytes are just enough for "second" and its null. Each entry gets its own heap
            // block, since the list takes the pointer and the test never frees it.
            char* item = new char[7];
            std::snprintf(item, 7, "%s", s);
            list->insert(item);
        }
        win.insert(list);
        listFrame = new TFrame(list, "~L~ist", getkey('l', 0));
        win.insert(listFrame);
    }

    TWindow win{TRect(10, 2, 70, 20), "Dialog", 0x1F};
    TRadioButtons* group = nullptr;
    LoggingFrame* radioFrame = nullptr;
    TListBox* list = nullptr;
    TFrame* listFrame = nullptr;
    std::string log;
};

// Screen cells: the group's entries on rows 5 and 6 from column 14, the list box's rows 5 to 7
// from column 38, the radio frame's top-left corner at (3, 12), the list frame's at (3, 36).
TEST_F(FramedDialog, FocusChangeRepaintsTheGroupButNotTheListBox) {
    win.draw();
    // Paints eight marker cells over the first entry of the group, and the next line does the same
    // to the list box. Whatever is drawn again wipes its markers out, so they show which of the
    // two a focus change touches.
    d_nchat(5, 14, '#', 0x44, 8, 1);
    d_nchat(5, 38, '#', 0x44, 8, 1);
    EXPECT_TRUE(radioFrame->focusOn());
    EXPECT_EQ(attrs(3, 12, 1), "17");
    EXPECT_EQ(text(5, 14, 7), "(\x07) One") << "the group is drawn again";
    EXPECT_EQ(attrs(5, 14, 1), "1C") << "in the focused looks";
    radioFrame->focusOff();
    EXPECT_EQ(attrs(3, 12, 1), "18");
    // Losing the focus draws the group again as well, or its entries would keep the focused
    // colours.
    EXPECT_EQ(attrs(5, 14, 1), "18");

    EXPECT_TRUE(listFrame->focusOn());
    EXPECT_EQ(attrs(3, 36, 1), "17");
    EXPECT_EQ(text(5, 38, 8), "########") << "the list box is left alone";
    listFrame->focusOff();
    EXPECT_EQ(attrs(3, 36, 1), "18");
    EXPECT_EQ(text(5, 38, 8), "########");
}

TEST_F(FramedDialog, HotkeysAndCursorKeys) {
    win.draw();
    // Drops whatever the first drawing logged, so the expectations below count from here.
    log.clear();
    win.setFocus(radioFrame);
    EXPECT_EQ(log, "on ");
    // key() takes the keystroke by reference and sets it to 0 once it is used, so the variable
    // tells afterwards whether the frame took it.
    keystroke again = getkey('c', 0);
    radioFrame->key(again);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(log, "on off on ") << "the hotkey of the focused frame: focusOff, then focusOn";

    keystroke down = kbDown;
    radioFrame->key(down);
    EXPECT_EQ(down, 0) << "cursor keys go to the group while the frame has the focus";
    // The selection starts at entry 0, so one Down makes it 1.
    EXPECT_EQ(group->getSelected(), 1);
    keystroke other = getkey('x', 0);
    radioFrame->key(other);
    // A key the frame has no use for must come back unchanged, so that other views can still have
    // it.
    EXPECT_EQ(other, getkey('x', 0));
    keystroke none = 0;
    // With frameKey at 0 a plain comparison would match keystroke 0, which is also what a used key
    // becomes; without a check for that the frame would take the focus on a key already dealt
    // with.
    listFrame->frameKey = 0;
    listFrame->key(none);
    EXPECT_EQ(win.theFocus(), radioFrame) << "no keystroke is nobody's hotkey";
    // Puts the hotkey back, as the next step needs it.
    listFrame->frameKey = getkey('l', 0);

    keystroke l = getkey('l', 0);
    listFrame->key(l);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(win.theFocus(), listFrame);
    keystroke up = kbUp;
    listFrame->key(up);
    // The counterpart of the radio frame above, which passes the cursor keys on to its group.
    EXPECT_EQ(up, kbUp) << "a list-box frame leaves the keys to the list box";
}

TEST_F(Frames, AroundNothingItIsInert) {
    // The cast picks the constructor, as a bare nullptr would fit both kinds of control.
    TFrame* noList = new TFrame(static_cast<TListBox*>(nullptr), "~N~one", getkey('n', 0));
    TFrame* noGroup = new TFrame(static_cast<TRadioButtons*>(nullptr), "~G~one", getkey('g', 0));
    EXPECT_TRUE(noList->valid) << "the window runs without the control, as without the view";
    EXPECT_FALSE(noGroup->isRadio);
    TWindow win(TRect(10, 2, 60, 20), "W", 0x1F);
    win.insert(noList);
    win.insert(noGroup);
    win.insert(new TPushButton(TRect(4, 4, 12, 5), "~O~k", getkey('o', 0), 1, 1));
    win.draw();
    // The same window without the two frames is the model: both must give the same characters on
    // the screen.
    TWindow empty(TRect(10, 2, 60, 20), "W", 0x1F);
    empty.insert(new TPushButton(TRect(4, 4, 12, 5), "~O~k", getkey('o', 0), 1, 1));
    const std::string drawn = text_dump();
    video::reset();
    empty.draw();
    EXPECT_EQ(drawn, text_dump()) << "they draw nothing";
    EXPECT_FALSE(noList->focusOn());
    keystroke n = getkey('n', 0);
    noList->key(n);
    EXPECT_EQ(n, getkey('n', 0));

    ScriptedKeys keys;
    // Neither n nor g finds a taker, Tab passes over both frames and comes back to the only
    // button, and Enter presses it, so execute() returns its command 1.
    keys.then("ng\t\r");
    EXPECT_EQ(win.execute(), 1) << "Tab and the hotkeys never stop on them";
}

TEST_F(Frames, TitleCopyFailingMakesTheWindowRefuse) {
    TRadioButtons* group = new TRadioButtons(TRect(4, 3, 20, 4));
    // Armed after the group is made and switched off right after the frame, so that neither the
    // group nor the window is hit. The frame object itself still comes to exist; what fails is the
    // copy of its title, as the null buf shows.
    alloc_failure::fail_at(1);
    TFrame* frame = new TFrame(group, "~C~hoice", getkey('c', 0));
    alloc_failure::off();
    EXPECT_FALSE(frame->valid);
    EXPECT_EQ(frame->buf, nullptr);
    TWindow win(TRect(10, 2, 60, 20), "W", 0x1F);
    win.insert(group);
    win.insert(frame);
    const std::string before = text_dump();
    ScriptedKeys keys;
    keys.then("\r");
    // One invalid view is enough for execute() to give up with 0 before it draws or waits for a
    // key, although the script has an Enter ready.
    EXPECT_EQ(win.execute(), 0);
    EXPECT_EQ(text_dump(), before) << "nothing drawn";
    EXPECT_EQ(keys.reads(), 0) << "no key read";
}

// The cells that differ between two screens all lie in the rectangle (shadow included).
bool changesWithin(const video::Grid& a, const video::Grid& b, const TRect& r) {
    for (int row = 0; row < video::kRows; ++row)
        for (int col = 0; col < video::kCols; ++col) {
            // The extra column and row are for the shadow: 5, 3, 74, 19 allows columns 5 to 75 and
            // rows 3 to 20.
            bool inside =
                col >= r.left && col <= r.right + 1 && row >= r.top && row <= r.bottom + 1;
            if (!inside && !(a.cells[row][col] == b.cells[row][col])) return false;
        }
    return true;
}

// The dialog of the demo, built with each of its allocations failing in turn: every run ends,
// leaves the screen as it found it (or, without the window's save buffer, draws only inside the
// window) and, under the sanitizers, frees everything.
TEST_F(Frames, EveryAllocationOfADialogFailingInTurn) {
    for (int n = 1; n <= 60; ++n) {
        video::reset();
        // A copy, not a reference, because the grid itself is changed by the dialog.
        const video::Grid before = video::grid();
        alloc_failure::fail_at(n);
        word result = 0;
        {
            // The inner block ends the window's life before the checks, so that its cleanup runs
            // with the failure still armed and has finished by the time the screen is compared.
            TWindow win(TRect(5, 3, 74, 19), "Choices", 0x1F);
            // The nothrow form gives null when the allocation fails instead of throwing, so
            // building goes on with the parts that could be made.
            TRadioButtons* group = new (std::nothrow) TRadioButtons(TRect(4, 3, 20, 5));
            // The entries are given their group when they are made, so without a group they are
            // left out.
            if (group != nullptr) {
                group->insert(new (std::nothrow) TRadioItem("~R~ed", getkey('r', 0), group));
                group->insert(new (std::nothrow) TRadioItem("~G~reen", getkey('g', 0), group));
            }
            TListBox* list = new (std::nothrow) TListBox(TRect(28, 3, 58, 7));
            if (list != nullptr) {
                for (int i = 0; i < 14; ++i) {
                    char* item = new (std::nothrow) char[4];
                    // Only the formatting is skipped for a null entry; insert() is still called
                    // with it. Four bytes are enough, as the numbers go up to 13.
                    if (item != nullptr) std::snprintf(item, 4, "%d", i);
                    list->insert(item);
                }
            }
            // The group, the list and the frames may each be null in some round, so this test
            // relies on insert() and on both TFrame constructors coping with that.
            win.insert(group);
            win.insert(new (std::nothrow) TFrame(group, "~C~olour", getkey('c', 0)));
            win.insert(list);
            win.insert(new (std::nothrow) TFrame(list, "~P~ackage", getkey('p', 0)));
            win.insert(new (std::nothrow)
                           TPushButton(TRect(28, 12, 40, 13), "~O~k", getkey('o', 0), 1, 1));
            ScriptedKeys keys;
            // Down, Tab, Down, Page Down, the hotkey g and Enter: the keys pass through the group,
            // the list and the hotkeys before Enter is to reach the button.
            keys.then("\x1b[B\t\x1b[B\x1b[6~g\r");
            result = win.execute();
        }
        // Switched off before the checks, whose messages need memory of their own.
        alloc_failure::off();
        // 1 means that Ok was pressed, 0 that the dialog ended without it; no other command exists
        // here.
        EXPECT_TRUE(result == 0 || result == 1) << "allocation " << n;
        EXPECT_TRUE(changesWithin(video::grid(), before, TRect(5, 3, 74, 19)))
            << "allocation " << n;
    }
}

}  // namespace
