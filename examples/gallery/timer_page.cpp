// The gallery's timer: a window that counts down every tenth of a second and closes itself at 0,
// while keys are still read at once.
#include <cstdio>
#include <new>

#include "gallery.h"
#include "video.h"

namespace {

constexpr ushort kOk = 100;
constexpr ushort kTimeUp = 101;
constexpr unsigned kTickMs = 100;
constexpr int kTicks = 30;  // three seconds

struct Countdown {
    int runs = 0;
};

void showLeft(TWindow& win, int runs) {
    char line[40];
    int left = kTicks - runs;
    std::snprintf(line, sizeof line, "Closes by itself in %d.%d s ", left / 10, left % 10);
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(win.getColor());
    d_strat(win.rect.top + 4, win.rect.left + 3, line);
    v_color = saved;
}

void tick(TWindow& win, void* data) {
    auto* countdown = static_cast<Countdown*>(data);
    ++countdown->runs;
    showLeft(win, countdown->runs);
    if (countdown->runs >= kTicks) win.close(kTimeUp);
}

// Draws the time left once the window is drawn, before the first run.
class TTimeLeft : public TView {
  public:
    explicit TTimeLeft(const Countdown& countdown) : countdown(countdown) { valid = 1; }
    void draw(const TPoint&) override {
        if (parent != nullptr) showLeft(*parent, countdown.runs);
    }

  private:
    const Countdown& countdown;
};

}  // namespace

void watchTimer(Choices& choices) {
    drawDesk("Timer: the window counts down by itself; o or Enter closes it sooner");
    TWindow win(TRect(18, 6, 62, 18), "Timer", clWindowDialog);
    Countdown countdown;
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "A timer runs every tenth of a second:"));
    win.insert(new (std::nothrow) TTimeLeft(countdown));
    win.insert(new (std::nothrow) TPushButton(TRect(30, 9, 40, 9), "~O~k", getkey('o', 0), 1, kOk));
    win.setTimer(kTickMs, tick, &countdown);
    word command = win.execute();
    choices.timerRuns = countdown.runs;
    choices.timerClosed = command == kTimeUp;
}
