// The progress gauge and the working window: how many cells a value fills (a table), that a
// change repaints only the cells that changed and is shown at once, and that the working window
// draws the installer's "Working" pop-up cell for cell.
#include <cstring>
#include <memory>

#include "display.h"
#include "screen_dump.h"
#include "screen_fixture.h"
#include "stand_ins.h"
#include "twindow.h"
#include "video_inspect.h"
#include "wintest.h"
#include "working_gauge.h"

namespace {

// Counts the flushes that reached the display.
struct CountingDisplay : video::Display {
    void show(const video::Grid&) override { ++shown; }
    int shown = 0;
};

// The gauge's row: screen row 7, columns 12 to 31 (a window at (10, 5), the gauge at (2, 2)).
constexpr int kRow = 7, kCol = 12, kWidth = 20;

class Gauges : public ScreenTest {
  protected:
    void TearDown() override { video::set_display(nullptr); }

    TProgressGauge* build(long total) {
        win = std::make_unique<TWindow>(TRect(10, 5, 50, 12), "Gauge", clWindowDialog);
        auto* gauge = new TProgressGauge(TRect(2, 2, 2 + kWidth, 2), total);
        win->insert(gauge);
        win->draw();
        return gauge;
    }
    static std::string bar(int filled) {
        return std::string(filled, '\xFE') + std::string(kWidth - filled, ' ');
    }
    std::unique_ptr<TWindow> win;
};

TEST_F(Gauges, FillsInProportion) {
    struct Case {
        long total, value;
        int filled;
    } cases[] = {
        {20, 0, 0},
        {20, 7, 7},
        {20, 20, 20},
        {20, 25, 20},
        {20, -3, 0},
        {0, 0, 20},
        // Reaching the total comes before a value of 0 or less filling nothing.
        {0, -1, 0},
        {-2, -1, 20},
        {-2, -5, 0},
        {3, 1, 6},
        {3, 2, 13},
        {100, 99, 19},
        {2000000000, 1000000000, 10},
        {2000000000, 1999999999, 19},
    };
    for (const Case& c : cases) {
        video::reset();
        TProgressGauge* gauge = build(c.total);
        gauge->setValue(c.value);
        EXPECT_EQ(gauge->filled(), c.filled) << c.total << " " << c.value;
        EXPECT_EQ(text(kRow, kCol, kWidth), bar(c.filled)) << c.total << " " << c.value;
        EXPECT_EQ(attrs(kRow, kCol, kWidth), repeat("1F", kWidth));
        // Drawn again from scratch, it looks the same.
        win->draw();
        EXPECT_EQ(text(kRow, kCol, kWidth), bar(c.filled));
    }
}

TEST_F(Gauges, AChangeRepaintsOnlyWhatChangedAndIsShownAtOnce) {
    TProgressGauge* gauge = build(20);
    CountingDisplay display;
    video::set_display(&display);
    gauge->setValue(5);
    EXPECT_EQ(display.shown, 1);
    // Cells outside the step are marked: a step writes only its own cells.
    d_nchat(kRow, kCol, 'x', 0x07, 5, 1);
    d_nchat(kRow, kCol + 6, 'y', 0x07, 14, 1);
    gauge->setValue(6);
    EXPECT_EQ(text(kRow, kCol, kWidth), "xxxxx\xFE" + std::string(14, 'y'));
    EXPECT_EQ(display.shown, 2);
    gauge->setValue(6);  // nothing changes: nothing painted, nothing flushed
    gauge->setValue(5);  // no visible change within a cell: still 5 of 20
    EXPECT_EQ(display.shown, 3);
    gauge->setTotal(10);  // 5 of 10: ten cells
    EXPECT_EQ(text(kRow, kCol + 5, 6), std::string(5, '\xFE') + "y");
    gauge->setValue(0);  // the ten filled cells emptied, the rest left alone
    EXPECT_EQ(text(kRow, kCol, 11), "          y");
}

TEST_F(Gauges, NotDrawnNothingIsPainted) {
    TWindow w(TRect(10, 5, 50, 12), "Gauge", clWindowDialog);
    auto* gauge = new TProgressGauge(TRect(2, 2, 2 + kWidth, 2), 10);
    w.insert(gauge);
    const video::Grid before = video::grid();
    gauge->setValue(10);
    EXPECT_TRUE(video::grid() == before);
    EXPECT_EQ(gauge->getValue(), 10);
}

// The installer's pop-up and gauge, step by step, beside the working window with a total of 20.
TEST_F(Gauges, TheWorkingWindowDrawsTheInstallersCells) {
    wintest::PauseToneStandIns standIns;
    for (int r = 0; r < video::kRows; ++r) d_nchat(r, 0, 'a' + r, 0x07, video::kCols, 1);
    const video::Grid background = video::grid();

    std::vector<video::Grid> installer;
    WorkingGauge::open();
    WorkingGauge gauge;
    gauge.started(20 * 1000);
    installer.push_back(video::grid());
    for (int k = 1; k <= 20; ++k) {
        gauge.copied(k * 1000);
        installer.push_back(video::grid());
    }
    fpo_scrnd(winbuf);
    ASSERT_TRUE(video::grid().same_cells(background));

    TWorkingWindow working(TRect(29, 10, 50, 12), "Working", 20);
    working.show();
    for (int k = 0; k <= 20; ++k) {
        if (k > 0) working.setValue(k);
        EXPECT_TRUE(video::grid().same_cells(installer[k])) << "after " << k << " marks:\n"
                                                            << text_dump();
    }
    working.hide();
    EXPECT_TRUE(video::grid().same_cells(background));
}

// Drawn and taken away by the program outside a key loop: what the program writes next is in its
// own colour, not the window's or the gauge's.
TEST_F(Gauges, AWorkingWindowLeavesTheCurrentColourAsItWas) {
    v_color = 0x5A;
    TWorkingWindow working(TRect(29, 10, 50, 12), "Working", 20);
    working.show();
    EXPECT_EQ(v_color, 0x5A);
    working.setValue(7);
    EXPECT_EQ(v_color, 0x5A);
    working.hide();
    EXPECT_EQ(v_color, 0x5A);
}

// A working window reused for the next phase (hidden, set back to 0, shown again) and a gauge
// in a window that execute() closed: a change while the window is away leaves the screen put
// back under it alone, and the next draw shows the value.
TEST_F(Gauges, AChangeWhileTheWindowIsAwayLeavesTheScreenAlone) {
    wintest::PauseToneStandIns standIns;
    for (int r = 0; r < video::kRows; ++r) d_nchat(r, 0, 'a' + r, 0x07, video::kCols, 1);
    const video::Grid background = video::grid();
    auto same = [&background] { return video::grid().same_cells(background); };

    TWorkingWindow working(TRect(29, 10, 50, 12), "Working", 20);
    working.show();
    working.setValue(10);
    working.hide();
    for (long value : {0L, 20L, 5L}) {
        working.setValue(value);
        EXPECT_TRUE(same()) << "set to " << value << " while hidden:\n" << text_dump();
    }
    working.show();
    EXPECT_EQ(text(11, 30, 20), std::string(5, '\xFE') + std::string(15, ' '));
    working.hide();
    EXPECT_TRUE(same());

    TWindow win(TRect(10, 5, 50, 12), "Gauge", clWindowDialog);
    auto* gauge = new TProgressGauge(TRect(2, 2, 2 + kWidth, 2), 10);
    win.insert(gauge);
    wintest::run(win, wintest::Keys().press(kbEsc));
    ASSERT_TRUE(same());
    gauge->setValue(5);
    EXPECT_TRUE(same()) << text_dump();
}

TEST_F(Gauges, AWorkingWindowWithoutItsGaugeDrawsNothing) {
    TWorkingWindow working(TRect(29, 10, 50, 12), "Working", 20);
    ASSERT_NE(working.gauge(), nullptr);
    working.hide();  // never shown: nothing to put back
    working.setValue(20);
    EXPECT_EQ(text(11, 30, 20), std::string(20, ' '));
}

}  // namespace
