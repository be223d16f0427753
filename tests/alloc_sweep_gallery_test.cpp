// The allocation-failure sweep of the gallery's windows: each one built and run with the keys a
// user would press, once for every k with the k-th allocation failing. Never a crash or a leak,
// and always the refusal path: the window refuses to run, runs without the view, or (its save
// buffer failed) runs without being drawn; a window that was drawn leaves the desk as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "dialog_sweep.h"
#include "gallery.h"
#include "twindow.h"
#include "ui_text.h"

namespace {

using dialog_sweep::Outcome;

struct Page {
    const char* name;
    void (*show)(Choices&);
    wintest::Keys keys;
};

// Where the gallery's windows stand.
constexpr int kPageTop = 6, kPageLeft = 18;

TEST(GalleryAllocationSweep, EveryWindow) {
    const Page pages[] = {
        {"push buttons", pickColour, wintest::Keys().press(kbTab).press(kbTab).press(kbEsc)},
        {"check boxes", pickOptions,
         wintest::Keys().type("sm").press(kbTab).press(kbSpace).type("o")},
        {"radio buttons", pickBoard,
         wintest::Keys().type("b").press(kbDown).press(kbDown).press(kbUp).type("o")},
        {"list box", pickEntry,
         wintest::Keys().press(kbPgDn).press(kbDown).press(kbUp).press(kbPgDn).press(kbEnter)},
        {"input line", typeName,
         wintest::Keys().type("Ann").press(kbLeft).press(kbDel).press(kbTab).type("42").press(
             kbEnter)},
        {"masked input", typeSecrets,
         wintest::Keys().type("12-34").press(kbBack).press(kbTab).type("pw").press(kbEnter)},
        {"progress gauge", watchProgress, wintest::Keys().pause().pause().type("o")},
        {"text viewer", readTerms,
         wintest::Keys().press(kbPgDn).press(kbDown).press(kbEnd).press(kbHome).press(kbEnter)},
        {"timer", watchTimer, wintest::Keys().pause().pause().press(kbEnter)},
        {"cyan palette", showCyanPalette,
         wintest::Keys().type("s").press(kbTab).type("l").press(kbDown).type("o")},
        {"monochrome palette", showMonochromePalette,
         wintest::Keys().type("s").press(kbTab).type("l").press(kbDown).type("o")},
        {"notice", openNotices,
         wintest::Keys().type("n").press(kbEsc).type("n").press(kbEsc).type("d")},
    };
    int total = 0;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        auto show = [&] {
            Choices choices;
            page.show(choices);
        };
        const int points = dialog_sweep::countAllocations(show, page.keys);
        const Outcome clean = dialog_sweep::run(show, page.keys, 0);
        ASSERT_TRUE(dialog_sweep::frameAt(clean.firstWait, kPageTop, kPageLeft));
        ASSERT_GT(points, 0);
        for (int k = 1; k <= points; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
            const Outcome o = dialog_sweep::run(show, page.keys, k);
            ASSERT_TRUE(dialog_sweep::failureHappened());
            EXPECT_FALSE(o.leaked);
            // Refused, or drawn and run (perhaps without a view, an entry or the notice's
            // text): the desk comes back as it was. Only a window whose save buffer failed
            // is neither drawn nor put away, and its views may leave their focused look.
            if (o.keyWaits == 0 || dialog_sweep::frameAt(o.firstWait, kPageTop, kPageLeft)) {
                EXPECT_EQ(o.after, clean.after);
            }
        }
        std::printf("gallery %s: %d allocation points swept\n", page.name, points);
        total += points;
    }
    RecordProperty("allocation_points", total);
}

// The page of scripts, in the UTF-8 text mode it is made for: every control with UTF-8 texts,
// typed into in Greek and Chinese.
TEST(GalleryAllocationSweep, ScriptsPageInUtf8) {
    tarnel::ui_text::set_utf8(true);
    // Centred on the 80x25 screen: 71 x 20 cells from (2, 4).
    constexpr int kTop = 2, kLeft = 4;
    const wintest::Keys keys = wintest::Keys()
                                   .press(kbEnd)
                                   .type(" αβ你")
                                   .press(kbLeft)
                                   .press(kbBack)
                                   .type("y")
                                   .press(kbDown)
                                   .press(kbEnter);
    std::string typed;
    auto show = [&] {
        Choices choices;
        showScripts(choices);
        typed = choices.scripts;
    };
    const int points = dialog_sweep::countAllocations(show, keys);
    const Outcome clean = dialog_sweep::run(show, keys, 0);
    ASSERT_TRUE(dialog_sweep::frameAt(clean.firstWait, kTop, kLeft));
    EXPECT_EQ(typed, "Καλημέρα 你好 αy你");
    ASSERT_GT(points, 0);
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
        const Outcome o = dialog_sweep::run(show, keys, k);
        ASSERT_TRUE(dialog_sweep::failureHappened());
        EXPECT_FALSE(o.leaked);
        if (o.keyWaits == 0 || dialog_sweep::frameAt(o.firstWait, kTop, kLeft)) {
            EXPECT_EQ(o.after, clean.after);
        }
    }
    tarnel::ui_text::set_utf8(false);
    std::printf("gallery scripts page: %d allocation points swept\n", points);
    RecordProperty("allocation_points", points);
}

// The "Working" pop-up: when its save buffer cannot be had, the copy still runs and only the
// gauge's marks are left on the desk.
TEST(GalleryAllocationSweep, WorkingGauge) {
    auto show = [] {
        Choices choices;
        showWorking(choices);
        EXPECT_TRUE(choices.copied);
    };
    const wintest::Keys none;
    const int points = dialog_sweep::countAllocations(show, none);
    const Outcome clean = dialog_sweep::run(show, none, 0);
    ASSERT_GT(points, 0);
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
        const Outcome o = dialog_sweep::run(show, none, k);
        ASSERT_TRUE(dialog_sweep::failureHappened());
        EXPECT_FALSE(o.leaked);
        for (const std::string& cell : dialog_sweep::differences(o.after, clean.after)) {
            int row = std::stoi(cell), col = std::stoi(cell.substr(cell.find(',') + 1));
            EXPECT_TRUE(row == 11 && col >= 30 && col <= 49) << cell;
            EXPECT_EQ(o.after.cells[row][col].ch, 0xFE) << cell;
        }
    }
    std::printf("gallery working gauge: %d allocation points swept\n", points);
    RecordProperty("allocation_points", points);
}

}  // namespace
