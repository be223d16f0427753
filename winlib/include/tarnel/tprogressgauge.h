// The progress gauge: a bar filled in proportion to a value.
#pragma once

#include "tview.h"

#pragma GCC visibility push(default)

// The progress gauge's look: marks on the blue of the windows it is made for, as the installer's
// "Working" gauge shows them.
constexpr uchar clGaugeFilled = 0x1F;
constexpr uchar clGaugeEmpty = 0x1F;
constexpr uchar kGaugeMark = 0xFE;  // a small filled square

// The gauge's colours in a palette (TPalette), one field for each named colour above.
struct TGaugeColours {
    uchar gaugeFilled;
    uchar gaugeEmpty;
};

// A bar of W = rect.right - rect.left cells on row rect.top of its window, filled from the left
// in proportion to value / total: W * value / total cells, rounded down. All of them once value
// reaches total, and that comes first: a total of 0 (or less) fills the bar at a value of 0 (or
// from the total up). Below the total, a value of 0 or less fills none. Once drawn, a change of
// value or total repaints the cells that changed at once and brings the terminal up to date,
// also outside a window's key loop (a copy that shows its progress), where nothing else would.
// While its window is not on the screen (hidden, or closed by execute()) a change paints nothing;
// the next draw shows it. It never takes the focus and takes no keys.
class TProgressGauge : public TView {
  public:
    TRect rect;

    TProgressGauge(const TRect& box, long total);
    truth focusOn() override { return 0; }
    void draw(const TPoint& offset) override;
    void setValue(long value);
    void setTotal(long total);
    long getValue() const { return value; }
    long getTotal() const { return total; }
    // The cells filled now.
    int filled() const;

  private:
    int width() const { return rect.right > rect.left ? rect.right - rect.left : 0; }
    // Paints cells `from` to `to` - 1 as filled or empty, then flushes.
    void paint(int from, int to);
    void changed(int before);

    long value;
    long total;
    truth drawn;
};

#pragma GCC visibility pop
