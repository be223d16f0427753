// The progress gauge: the cells filled in proportion to value and total, repainted and shown as
// soon as they change.
#include "tprogressgauge.h"

#include "palette.h"
#include "surface.h"
#include "video_inspect.h"
#include "window.h"

TProgressGauge::TProgressGauge(const TRect& box, long whole)
    : rect(box), value(0), total(whole), drawn(0) {
    valid = 1;
}

int TProgressGauge::filled() const {
    int w = width();
    if (value >= total) return w;
    if (value <= 0) return 0;
    // In steps that cannot overflow: value < total here.
    return static_cast<int>(static_cast<long double>(w) * value / total);
}

void TProgressGauge::draw(const TPoint& offset) {
    (void)offset;  // repaints take the window's corner as it is then
    drawn = 1;
    int w = width();
    int f = filled();
    Surface on = Surface::of(*this);
    on.run(rect.top, rect.left, kGaugeMark, palette().gaugeFilled, f);
    on.run(rect.top, rect.left + f, ' ', palette().gaugeEmpty, w - f);
}

void TProgressGauge::paint(int from, int to) {
    if (!drawn || from == to || !Surface::showing(*this)) return;
    Surface on = Surface::of(*this);
    if (from < to) {
        on.run(rect.top, rect.left + from, kGaugeMark, palette().gaugeFilled, to - from);
    } else {
        on.run(rect.top, rect.left + to, ' ', palette().gaugeEmpty, from - to);
    }
    video::flush();
}

void TProgressGauge::changed(int before) {
    paint(before, filled());
}

void TProgressGauge::setValue(long newValue) {
    int before = filled();
    value = newValue;
    changed(before);
}

void TProgressGauge::setTotal(long newTotal) {
    int before = filled();
    total = newTotal;
    changed(before);
}
