// One window per addition to the controls, for the benchmarks and by hand: the first argument
// picks it. Escape ends each.
//   gauge   a 40-cell progress gauge of 40 steps; + moves it one step
//   viewer  a framed text viewer over 10,000 numbered lines; j jumps to line 9,000
//   masked  a masked input line
//   timer   a window whose 100 ms timer counts its runs, and nothing else
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "twindow.h"
#include "video.h"

namespace {

// Acts on one character: `act` runs with `data`.
class TKeyAction : public TView {
  public:
    TKeyAction(char ch, void (*act)(void*), void* data) : ch(ch), act(act), data(data) {
        valid = 1;
    }
    void draw(const TPoint&) override {}
    void key(keystroke& stroke) override {
        if (stroke != getkey(static_cast<uchar>(ch), 0)) return;
        act(data);
        stroke = 0;
    }

  private:
    char ch;
    void (*act)(void*);
    void* data;
};

int gauge() {
    TWindow win(TRect(10, 5, 60, 12), "Gauge Demo", clWindowDialog);
    auto* bar = new TProgressGauge(TRect(4, 3, 44, 3), 40);
    win.insert(bar);
    win.insert(new TKeyAction(
        '+',
        [](void* g) {
            auto* b = static_cast<TProgressGauge*>(g);
            b->setValue(b->getValue() + 1);
        },
        bar));
    win.execute();
    return 0;
}

int viewer() {
    std::string text;
    char line[80];
    for (int i = 1; i <= 10000; ++i) {
        std::snprintf(line, sizeof line, "line %05d of the log: event %d, state %d\n", i,
                      i * 7 % 1000, i % 13);
        text += line;
    }
    TWindow win(TRect(2, 1, 77, 23), "Viewer Demo", clWindowDialog);
    auto* view = new TTextViewer(TRect(4, 3, 70, 19), text.c_str(), 0);
    win.insert(view);
    win.insert(new TFrame(view, "~L~og", getkey('l', 0)));
    win.insert(new TKeyAction(
        'j', [](void* v) { static_cast<TTextViewer*>(v)->scrollTo(9000); }, view));
    win.execute();
    return 0;
}

int masked() {
    TWindow win(TRect(10, 5, 60, 12), "Masked Demo", clWindowDialog);
    win.insert(new TMaskedInput(TRect(4, 3, 40, 3), "", 0));
    win.execute();
    return 0;
}

int timer() {
    TWindow win(TRect(10, 5, 60, 12), "Timer Demo", clWindowDialog);
    static long runs = 0;
    win.setTimer(100, [](TWindow&, void*) { ++runs; });
    win.execute();
    return runs > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* which = argc > 1 ? argv[1] : "";
    cls();
    if (std::strcmp(which, "gauge") == 0) return gauge();
    if (std::strcmp(which, "viewer") == 0) return viewer();
    if (std::strcmp(which, "masked") == 0) return masked();
    if (std::strcmp(which, "timer") == 0) return timer();
    std::fprintf(stderr, "features_demo gauge|viewer|masked|timer\n");
    return 2;
}
