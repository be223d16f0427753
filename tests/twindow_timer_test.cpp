// Window timers: when the function runs while the window waits for keys, that a key is taken at
// once, that the function may close the window, and the key wait with a limit beneath it. Time
// is a stand-in clock that moves only when the key source says a wait went by.
#include <deque>
#include <string>
#include <vector>

#include "hooks.h"
#include "keyboard.h"
#include "monotonic_clock.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"
#include "video.h"
#include "wintest.h"

namespace {

std::uint64_t g_now = 0;
std::uint64_t stand_in_clock() {
    return g_now;
}

// Keys that come after given silences. A wait with a limit that ends before the next key moves
// the clock by the whole limit and times out; otherwise the clock moves to the key. Every limit
// the reader asked for is kept.
class TimedKeys final : public keyboard::KeySource {
  public:
    TimedKeys& after(unsigned ms, const std::string& bytes) {
        events_.push_back({ms, bytes});
        return *this;
    }
    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override {
        limits.push_back(timeout_ms);
        if (events_.empty()) return kEnded;
        Event& next = events_.front();
        if (timeout_ms >= 0 && next.ms > static_cast<unsigned>(timeout_ms)) {
            g_now += static_cast<unsigned>(timeout_ms);
            next.ms -= static_cast<unsigned>(timeout_ms);
            return 0;
        }
        g_now += next.ms;
        next.ms = 0;
        int n = static_cast<int>(next.bytes.size()) < capacity ? static_cast<int>(next.bytes.size())
                                                               : capacity;
        next.bytes.copy(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(n));
        next.bytes.erase(0, static_cast<std::size_t>(n));
        if (next.bytes.empty()) events_.pop_front();
        return n;
    }
    std::vector<int> limits;

  private:
    struct Event {
        unsigned ms;
        std::string bytes;
    };
    std::deque<Event> events_;
};

// What the timer function saw: the clock at each run; at run `closeAt` it closes the window.
struct Ticks {
    std::vector<std::uint64_t> at;
    std::size_t closeAt = 0;
    unsigned busyMs = 0;  // how long each run takes
};

void tick(TWindow& window, void* data) {
    auto* ticks = static_cast<Ticks*>(data);
    ticks->at.push_back(monotonic_clock::now_ms());
    g_now += ticks->busyMs;
    char text[16];
    std::snprintf(text, sizeof text, "tick %zu", ticks->at.size());
    d_strat(window.rect.top + 1, window.rect.left + 2, text);
    if (ticks->at.size() == ticks->closeAt) window.close(7);
}

// A view that keeps the time each character key reached it.
struct KeyTimes : TView {
    KeyTimes() { valid = 1; }
    void draw(const TPoint&) override {}
    void key(keystroke& stroke) override {
        if (getkey_regular(stroke) < 'a' || getkey_regular(stroke) > 'z') return;
        at.push_back(monotonic_clock::now_ms());
        stroke = 0;
    }
    std::vector<std::uint64_t> at;
};

class Timers : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_now = 1000;
        monotonic_clock::set_stand_in(stand_in_clock);
    }
    void TearDown() override { monotonic_clock::set_stand_in(nullptr); }

    // A window with an Ok button (command 1) and a KeyTimes view.
    void build() {
        win = std::make_unique<TWindow>(TRect(10, 5, 50, 15), "Clock", clWindowDialog);
        win->insert(new TPushButton(TRect(4, 6, 14, 6), "~O~k", getkey('o', 0), 1, 1));
        keyTimes = new KeyTimes;
        win->insert(keyTimes);
    }
    std::unique_ptr<TWindow> win;
    KeyTimes* keyTimes = nullptr;
};

TEST_F(Timers, RunAtEachPauseOfAScript) {
    struct Case {
        const char* what;
        unsigned interval;
        wintest::Keys keys;
        std::size_t closeAt;
        std::size_t runs;
        word command;
    } cases[] = {
        {"a key at once, before the first run", 100, wintest::Keys().press(kbEnter), 0, 0, 1},
        {"three silences, then Enter", 100, wintest::Keys().pause().pause().pause().press(kbEnter),
         0, 3, 1},
        {"the function closes the window", 100,
         wintest::Keys().pause().pause().pause().pause().pause().press(kbEnter), 3, 3, 7},
        {"an interval of 0 is no timer", 0, wintest::Keys().pause().pause().press(kbEnter), 0, 0,
         1},
    };
    for (const Case& c : cases) {
        wintest::reset();
        build();
        Ticks ticks;
        ticks.closeAt = c.closeAt;
        win->setTimer(c.interval, tick, &ticks);
        wintest::Run run = wintest::run(*win, c.keys);
        EXPECT_EQ(ticks.at.size(), c.runs) << c.what;
        EXPECT_EQ(run.command, c.command) << c.what;
        for (std::size_t i = 1; i < ticks.at.size(); ++i)
            EXPECT_EQ(ticks.at[i] - ticks.at[i - 1], c.interval) << c.what;
        if (c.runs > 0 && c.command != 7) {
            // What the function drew is on the screen the window showed.
            EXPECT_EQ(run.shown.text(6, 12, 6), "tick " + std::to_string(c.runs)) << c.what;
        }
    }
}

TEST_F(Timers, AKeyIsTakenAtOnceAndTheWaitAfterItIsWhatIsLeft) {
    build();
    Ticks ticks;
    win->setTimer(100, tick, &ticks);
    TimedKeys keys;
    keys.after(30, "x").after(250, "y").after(0, "\r");
    {
        hooks::ScopedKeySource keyboard(&keys);
        EXPECT_EQ(win->execute(), 1);
    }
    // 'x' at 30 ms, the runs at 100 and 200, 'y' at 280, Enter at once after it.
    EXPECT_EQ(keyTimes->at, (std::vector<std::uint64_t>{1030, 1280}));
    EXPECT_EQ(ticks.at, (std::vector<std::uint64_t>{1100, 1200}));
    EXPECT_EQ(keys.limits, (std::vector<int>{100, 70, 100, 100, 20}));
}

TEST_F(Timers, ALateRunIsNotMadeUpFor) {
    build();
    Ticks ticks;
    ticks.busyMs = 350;  // each run takes longer than three intervals
    win->setTimer(100, tick, &ticks);
    TimedKeys keys;
    keys.after(500, "\r");
    {
        hooks::ScopedKeySource keyboard(&keys);
        EXPECT_EQ(win->execute(), 1);
    }
    // Each next run is an interval after the last one ended, and the keys are read between.
    EXPECT_EQ(ticks.at, (std::vector<std::uint64_t>{1100, 1550, 2000, 2450}));
}

TEST_F(Timers, TheFunctionCanChangeOrStopTheTimer) {
    build();
    static int runs;
    runs = 0;
    win->setTimer(
        100,
        [](TWindow& w, void*) {
            ++runs;
            w.setTimer(runs == 1 ? 300 : 0, nullptr);
        },
        nullptr);
    TimedKeys keys;
    keys.after(1000, "\r");
    {
        hooks::ScopedKeySource keyboard(&keys);
        EXPECT_EQ(win->execute(), 1);
    }
    // A null function stops it at once: one run only, and then a wait without limit.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keys.limits, (std::vector<int>{100, -1}));
}

TEST(KeyWaitWithALimit, TimesOutOrAnswersAtOnce) {
    {
        ScriptedKeys keys;
        keys.then(ScriptedKeys::kPause).then("a").then("\x1b[A");
        EXPECT_EQ(kread_within(50), kNoKey);
        EXPECT_EQ(kread_within(50), 'a');
        EXPECT_EQ(kread_within(50), 0);
        EXPECT_EQ(kread_within(0), 0x48);  // the extended code still due, without a wait
        EXPECT_EQ(kread_within(50), 27);   // the end of input
        EXPECT_TRUE(kread_ended());
    }
    {
        // A report with no key in it ends the wait too: the caller counts what is left.
        ScriptedKeys keys;
        keys.then("\x1b[<0;10;5M").then("b");
        EXPECT_EQ(kread_within(50), kNoKey);
        EXPECT_EQ(kread_within(50), 'b');
    }
    {
        // Without a limit the pause is no key at all.
        ScriptedKeys keys;
        keys.then(ScriptedKeys::kPause).then("c");
        EXPECT_EQ(kread_within(-1), 'c');
    }
}

}  // namespace
