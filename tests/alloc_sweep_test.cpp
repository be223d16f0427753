// The allocation-failure sweep of the notice and of the dialog with every control: for every k
// the k-th allocation of building and running it fails. Never a crash or a leak, and always the
// refusal path: the window refuses to run, runs without the view (or without drawing, when its
// save buffer is what failed), or the typed character is dropped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "dialog_sweep.h"
#include "every_control.h"
#include "twindow.h"
#include "ui_text.h"
#include "video.h"

namespace {

using dialog_sweep::differences;
using dialog_sweep::frameAt;
using dialog_sweep::Outcome;

// A background that a dialog which forgot to restore anything could not leave as it was.
void background() {
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c) d_nchat(r, c, 'a' + (r + c) % 26, 0x07, 1, 1);
}

// Whether the notice showed `text` on its text row (row 10 from column 22, cut at the edge).
bool noticeShows(const Outcome& o, const std::string& text) {
    for (int i = 0; i < static_cast<int>(text.size()) && 22 + i < video::kCols; ++i)
        if (o.firstWait.cells[10][22 + i].ch != static_cast<uchar>(text[i])) return false;
    return true;
}

bool sameCells(const video::Grid& a, const video::Grid& b) {
    return a.same_cells(b);
}

TEST(AllocationSweep, Notice) {
    const std::string shortText = "Sweep 42";
    const std::string longText(60, 'L');  // runs past the frame: the notice saves the screen
    const wintest::Keys keys = wintest::Keys().type("x\t\r").press(kbEsc);
    int swept = 0;
    for (const std::string& text : {shortText, longText}) {
        SCOPED_TRACE(text);
        auto notice = [&] { message("%s", text.c_str()); };
        const int points = dialog_sweep::countAllocations(notice, keys, background);
        const Outcome clean = dialog_sweep::run(notice, keys, 0, background);
        ASSERT_GE(points, 4);  // title, view, text copy, save buffer
        ASSERT_TRUE(noticeShows(clean, text));
        for (int k = 1; k <= points; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
            const Outcome o = dialog_sweep::run(notice, keys, k, background);
            ASSERT_TRUE(dialog_sweep::failureHappened());
            EXPECT_FALSE(o.leaked);
            if (o.firstWait == clean.firstWait && o.after == clean.after) {
                // As without the failure: an allocation the kit makes again later (a list's
                // first array) failed.
            } else if (o.keyWaits == 0) {
                // Refused (the copy of the title or of the text): nothing shown.
                EXPECT_EQ(o.after, clean.after);
            } else if (!frameAt(o.firstWait, 8, 20)) {
                // The save buffer failed: nothing drawn, and the loop ran until Escape.
                EXPECT_TRUE(sameCells(o.firstWait, clean.after));
                EXPECT_EQ(o.after, clean.after);
            } else if (!noticeShows(o, text)) {
                // The static text view failed: the notice without its text.
                EXPECT_TRUE(noticeShows(o, std::string(60 - 22, ' ')));
                EXPECT_EQ(o.after, clean.after);
            } else {
                // Only the full-screen save of a long text may fail with the text shown: its
                // part outside the frame then stays, and nothing else.
                EXPECT_EQ(text, longText);
                for (const std::string& cell : differences(o.after, clean.after)) {
                    int row = std::stoi(cell), col = std::stoi(cell.substr(cell.find(',') + 1));
                    EXPECT_TRUE(row < 8 || row > 17 || col < 20 || col > 61) << cell;
                }
            }
        }
        swept += points;
    }
    RecordProperty("allocation_points", swept);
    std::printf("notice: %d allocation points swept\n", swept);
}

// The dialog with every control, in its window.
struct EveryControl {
    TWindow win{every_control::kWindow, "Every control", clWindowDialog};
    every_control::Views views;

    EveryControl(int labelsBeforeRadios, int labelsBeforeList) {
        every_control::Options options;
        options.labelsBeforeRadios = labelsBeforeRadios;
        options.labelsBeforeList = labelsBeforeList;
        views = every_control::build(win, options);
    }
};

// What the user types into the dialog's input line: long enough to grow its buffer once.
const std::string kTyped = "abcdefghijklmnopqrstuvwxyz0123";

// Whether `typed` is what was typed, less the characters at which the input line had to grow
// and could not (each failed growth drops its character; the next one grows it), up to `lost`.
bool typedLessDropped(const std::string& typed, int lost) {
    for (int n = 0; n <= lost; ++n)
        if (typed == kTyped.substr(0, 19) + kTyped.substr(19 + static_cast<std::size_t>(n)))
            return true;
    return false;
}

struct DialogLayout {
    const char* name;
    int labelsBeforeRadios;
    int labelsBeforeList;
};

// The original dialog, and the two with the group or the list where the window's list grows.
const DialogLayout kLayouts[] = {
    {"6 views before the radio group", 0, 0},
    {"9th view the radio group", 2, 0},
    {"9th view the radio group, 17th the list box", 2, 6},
};

// Every k failing (and, with `twice`, every m after it too) in the dialog with every control.
void sweepEveryControl(const DialogLayout& layout, bool twice) {
    // From OK past the other two buttons to the first check box (toggled), past the second to
    // the radio frame (Down), the list frame (PgDn), past the plain frame to the input line
    // (typing), the number field (typing), then Escape.
    const wintest::Keys keys = wintest::Keys()
                                   .press(kbTab)
                                   .press(kbTab)
                                   .press(kbTab)
                                   .press(kbSpace)
                                   .press(kbTab)
                                   .press(kbTab)
                                   .press(kbDown)
                                   .press(kbTab)
                                   .press(kbPgDn)
                                   .press(kbTab)
                                   .press(kbTab)
                                   .type(kTyped)
                                   .press(kbTab)
                                   .type("9")
                                   .press(kbEsc);
    std::string typed;
    word command = 0;
    auto dialog = [&] {
        EveryControl built(layout.labelsBeforeRadios, layout.labelsBeforeList);
        const every_control::Views& d = built.views;
        command = built.win.execute();
        typed = d.line && d.line->work ? reinterpret_cast<const char*>(d.line->work) : "";
        // A view is valid exactly when everything it allocates was had.
        EXPECT_TRUE(!d.ok || d.ok->valid == (d.ok->buf != nullptr));
        EXPECT_TRUE(!d.label || d.label->valid == (d.label->buf != nullptr));
        for (TCheckBox* check : d.checks)
            EXPECT_TRUE(!check || check->valid == (check->buf != nullptr));
        EXPECT_TRUE(!d.radioFrame || d.radioFrame->valid == (d.radioFrame->buf != nullptr));
        EXPECT_TRUE(!d.listFrame || d.listFrame->valid == (d.listFrame->buf != nullptr));
        EXPECT_TRUE(!d.line || d.line->valid == (d.line->work != nullptr));
        EXPECT_TRUE(!d.number || d.number->valid == (d.number->work != nullptr));
        // A frame points at the view it was built around, listed or not.
        EXPECT_TRUE(!d.radioFrame || d.radioFrame->link == d.radios);
        EXPECT_TRUE(!d.radios || !d.radioFrame || d.radios->frame == d.radioFrame);
        // A window that misses its title, holds an invalid view or could not list one refuses
        // to run.
        const TWindow& win = built.win;
        bool refuses = win.name == nullptr || d.refusedOne;
        for (int i = 0; i < win.items.getCount(); ++i)
            refuses = refuses || !static_cast<TView*>(win.items.at(static_cast<ccIndex>(i)))->valid;
        EXPECT_TRUE(!refuses || command == 0);
    };
    const int points = dialog_sweep::countAllocations(dialog, keys, background);
    const Outcome clean = dialog_sweep::run(dialog, keys, 0, background);
    ASSERT_EQ(typed, kTyped);
    ASSERT_GT(points, 30);
    int refused = 0, ran = 0, dropped = 0, undrawn = 0, runs = 0;
    for (int k = 1; k <= points; ++k) {
        for (int then = twice ? 1 : 0; then <= (twice ? points - k : 0); ++then) {
            SCOPED_TRACE("allocation " + std::to_string(k) + (twice ? " and " : "") +
                         (twice ? std::to_string(k + then) : "") + " of " + std::to_string(points));
            const Outcome o = dialog_sweep::run(dialog, keys, k, background, then, !twice);
            ++runs;
            // The second failure may lie past what a shortened run allocates.
            if (!dialog_sweep::failureHappened() && !twice) ADD_FAILURE() << "no failure";
            EXPECT_FALSE(o.leaked);
            if (o.keyWaits == 0) {
                // Refused: nothing drawn, nothing typed.
                ++refused;
                EXPECT_EQ(o.after, clean.after);
                EXPECT_EQ(typed, "");
            } else if (frameAt(o.firstWait, 1, 2)) {
                // Ran, perhaps without a view; the screen comes back whole.
                ++ran;
                EXPECT_EQ(o.after, clean.after);
                dropped += typedLessDropped(typed, 1) && typed != kTyped;
                EXPECT_TRUE(typedLessDropped(typed, twice ? 2 : 1) || typed.empty()) << typed;
            } else {
                // The save buffer failed: nothing of the window was drawn; keys still went to it.
                ++undrawn;
                EXPECT_FALSE(sameCells(o.firstWait, clean.firstWait));
            }
        }
        // The heap is scanned once for all the second failures after k.
        if (twice) {
            EXPECT_FALSE(dialog_sweep::leaked()) << "allocation " << k << " and one after";
        }
    }
    // Each way out was taken by some allocation: the sweep reached them all.
    EXPECT_GT(refused, 0);
    EXPECT_GT(ran, 0);
    if (!twice) {
        EXPECT_EQ(dropped, 1);
        EXPECT_EQ(undrawn, 1);
    } else {
        EXPECT_GT(dropped, 0);
        EXPECT_GT(undrawn, 0);
    }
    ::testing::Test::RecordProperty(twice ? "failure_pairs" : "allocation_points", runs);
    std::printf("dialog with every control, %s: %d allocation points, %d runs\n", layout.name,
                points, runs);
}

TEST(AllocationSweep, DialogWithEveryControl) {
    for (const DialogLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        sweepEveryControl(layout, false);
    }
}

// The same in the UTF-8 text mode: the controls' UTF-8 paths and the input line's own edit.
TEST(AllocationSweep, DialogWithEveryControlInUtf8) {
    tarnel::ui_text::set_utf8(true);
    sweepEveryControl(kLayouts[0], false);
    tarnel::ui_text::set_utf8(false);
}

// Two allocations failing, the second any one after the first: a window whose list array and
// then its growth failed among them.
TEST(AllocationSweep, DialogWithEveryControlTwoFailures) {
    for (const DialogLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        sweepEveryControl(layout, true);
    }
}

// The same dialog driven by the mouse: a click on the check box, a radio entry, a list row, the
// wheel over the list, a click into the input line, typing, and a click on Ok. Whatever
// allocation fails, a click finds only the views that were had, and the screen comes back whole.
TEST(AllocationSweep, DialogWithEveryControlByMouse) {
    setMouse(1);
    // Screen cells: the window's corner plus the views' places in it.
    const int top = every_control::kWindow.top, left = every_control::kWindow.left;
    const wintest::Keys keys = wintest::Keys()
                                   .click(top + 6, left + 5)   // the first check box
                                   .click(top + 12, left + 7)  // Green
                                   .click(top + 8, left + 43)  // the list's third row
                                   .wheel(top + 8, left + 43, 2)
                                   .click(top + 15, left + 42)  // the input line
                                   .type("mouse")
                                   .click(top + 2, left + 6);  // OK
    word command = 0;
    std::string typed;
    auto dialog = [&] {
        EveryControl d(0, 0);
        command = d.win.execute();
        TInputLine* line = d.views.line;
        typed = line && line->work ? reinterpret_cast<const char*>(line->work) : "";
    };
    const int points = dialog_sweep::countAllocations(dialog, keys, background);
    const Outcome clean = dialog_sweep::run(dialog, keys, 0, background);
    ASSERT_EQ(command, 1);
    ASSERT_EQ(typed, "mouse");
    int ran = 0;
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
        const Outcome o = dialog_sweep::run(dialog, keys, k, background);
        EXPECT_TRUE(dialog_sweep::failureHappened());
        EXPECT_FALSE(o.leaked);
        if (o.keyWaits == 0 || frameAt(o.firstWait, 1, 2)) {
            EXPECT_EQ(o.after, clean.after);
            ran += o.keyWaits > 0;
        }
        EXPECT_TRUE(command == 0 || command == 1);
    }
    setMouse(0);
    EXPECT_GT(ran, 0);
    ::testing::Test::RecordProperty("allocation_points", points);
    std::printf("dialog with every control, by mouse: %d allocation points\n", points);
}

}  // namespace
