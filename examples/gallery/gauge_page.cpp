// The gallery's progress gauges: a working window moved by the program with no key loop, then a
// gauge in a dialog moved by the window's timer while it still takes keys.
#include <cstdio>
#include <new>

#include "gallery.h"
#include "pause_tone.h"
#include "video.h"

namespace {

constexpr ushort kOk = 100;
constexpr ushort kDone = 101;
constexpr long kFiles = 120;
constexpr long kFilesPerTick = 4;
constexpr unsigned kTickMs = 50;
constexpr long kPreparingSteps = 20;
constexpr unsigned kPreparingStepMs = 25;

struct Progress {
    TProgressGauge* gauge = nullptr;
    long files = 0;
};

void showCount(TWindow& win, long files) {
    char line[40];
    std::snprintf(line, sizeof line, "%ld of %ld files copied ", files, kFiles);
    std::uint8_t saved = v_color;
    v_color = static_cast<std::uint8_t>(win.getColor());
    d_strat(win.rect.top + 6, win.rect.left + 3, line);
    v_color = saved;
}

void tick(TWindow& win, void* data) {
    auto* progress = static_cast<Progress*>(data);
    progress->files += kFilesPerTick;
    if (progress->files > kFiles) progress->files = kFiles;
    if (progress->gauge != nullptr) progress->gauge->setValue(progress->files);
    showCount(win, progress->files);
    if (progress->files == kFiles) win.close(kDone);
}

// The count, drawn with the window before the first tick.
class TCount : public TView {
  public:
    explicit TCount(const Progress& progress) : progress(progress) { valid = 1; }
    void draw(const TPoint&) override {
        if (parent != nullptr) showCount(*parent, progress.files);
    }

  private:
    const Progress& progress;
};

}  // namespace

void watchProgress(Choices& choices) {
    drawDesk("Progress gauge: a working window, then a gauge the timer fills; o for Ok");
    // No key loop: the program moves the gauge and each step is shown at once.
    TWorkingWindow preparing(TRect(29, 10, 50, 12), "Preparing", kPreparingSteps);
    preparing.show();
    for (long step = 1; step <= kPreparingSteps; ++step) {
        preparing.setValue(step);
        delay(kPreparingStepMs);
    }
    preparing.hide();

    TWindow win(TRect(18, 6, 62, 18), "Progress gauge", clWindowDialog);
    Progress progress;
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "The window's timer moves the gauge:"));
    progress.gauge = new (std::nothrow) TProgressGauge(TRect(3, 4, 41, 4), kFiles);
    win.insert(progress.gauge);
    win.insert(new (std::nothrow) TCount(progress));
    win.insert(new (std::nothrow) TPushButton(TRect(30, 9, 40, 9), "~O~k", getkey('o', 0), 1, kOk));
    win.setTimer(kTickMs, tick, &progress);
    word command = win.execute();
    choices.progressFiles = static_cast<int>(progress.files);
    choices.progressDone = command == kDone;
}
