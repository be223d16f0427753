/*
 * Draws a framed pop-up over a saved screen area and fills its gauge as a copy advances: open(),
 * then started() with the length, then copied() with running totals.
 */
#include "working_gauge.h"

#include "framed_box.h"
#include "pause_tone.h"
#include "video.h"

namespace tarnel {

unsigned char* winbuf = nullptr;

namespace {

constexpr int kGaugeRow = 11;
constexpr int kGaugeStart = 29;  // the first mark goes one column after it
constexpr int kMarks = 20;
constexpr unsigned kMarkPauseMs = 50;
constexpr uchar kMarkGlyph = 0xFE;  // a small filled square

}  // namespace

void WorkingGauge::open() {
    drawWindow("Working", 29, 10, 50, 12);
}

void WorkingGauge::started(long length) {
    twentieth_ = length / kMarks;
    nexttwent_ = twentieth_;
}

void WorkingGauge::copied(long done) {
    // One call can owe several marks: a length of 100 gives steps of 5, so a first copied(12)
    // draws two and leaves 15 next. With a step of 0, the mark count ends the loop.
    while (done >= nexttwent_ && marks_ <= kMarks) {
        nexttwent_ += twentieth_;
        v_color = clWorkingMark;
        d_chat(kGaugeRow, kGaugeStart + marks_, kMarkGlyph);
        ++marks_;
        pause_tone::pause(kMarkPauseMs);
    }
}

void drawWindow(const char* name, word left, word top, word right, word bottom) {
    free_saved_area(winbuf);
    winbuf = save_framed_area(left, top, right, bottom);
    if (winbuf == nullptr) return;
    v_color = clWorkingWindow;
    draw_framed_box(left, top, right, bottom, name, clWorkingShadow);
}

}  // namespace tarnel
