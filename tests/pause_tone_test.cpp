// The pause and the tone bring the display up to date first (the gauge relies on it), stand-ins
// or not, and tests can stand in for the pause and the tone.
#include "pause_tone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flush_hook.h"
#include "hooks.h"
#include "stand_ins.h"

namespace {

wintest::PauseToneStandIns* g_standIns = nullptr;

void record_flush() {
    g_standIns->log += "flush ";
}

TEST(PauseTone, PauseFlushesFirstAndStandInsRecord) {
    wintest::PauseToneStandIns standIns;
    g_standIns = &standIns;
    static const hooks::Flush recording = {record_flush};
    {
        hooks::ScopedFlush flush(&recording);
        delay(50);
        sound(440);
        nosound();
    }
    EXPECT_EQ(standIns.log, "flush delay50 flush sound440 nosound ");
    EXPECT_EQ(standIns.pauses, std::vector<unsigned>{50});
    EXPECT_EQ(standIns.tones, std::vector<unsigned>{440});
}

// Stand-ins made while others live take over until they end; then the outer ones record again.
TEST(PauseTone, StandInsNest) {
    wintest::PauseToneStandIns outer;
    {
        wintest::PauseToneStandIns inner(wintest::PauseToneStandIns::kNothing);
        int pauses = 0;
        inner.on_pause = [&pauses](unsigned) { ++pauses; };
        delay(10);
        sound(100);
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(inner.log, "");
    }
    delay(20);
    EXPECT_EQ(outer.log, "delay20 ");
}

// The seams of hooks.h: a scope installs a stand-in and puts back the one it replaced, the
// kit's own reported as null.
std::string g_calls;
const hooks::Pause kPause = {[](unsigned ms) { g_calls += "delay" + std::to_string(ms) + " "; }};
const hooks::Pause kOtherPause = {
    [](unsigned ms) { g_calls += "other" + std::to_string(ms) + " "; }};
const hooks::Tone kTone = {[](unsigned hz) { g_calls += "sound" + std::to_string(hz) + " "; },
                           [] { g_calls += "nosound "; }};
const hooks::Flush kFlush = {[] { g_calls += "flush "; }};

TEST(PauseTone, ScopedStandInsNestAndGiveBackTheOnesBefore) {
    g_calls.clear();
    {
        hooks::ScopedFlush flush(&kFlush);
        hooks::ScopedTone tone(&kTone);
        hooks::ScopedPause outer(&kPause);
        delay(1);
        {
            hooks::ScopedPause inner(&kOtherPause);
            delay(2);
        }
        delay(3);
        sound(0);
        nosound();
        EXPECT_EQ(hooks::set_pause(nullptr), &kPause);
        EXPECT_EQ(hooks::set_pause(&kPause), nullptr) << "the kit's own";
    }
    EXPECT_EQ(g_calls, "flush delay1 flush other2 flush delay3 flush sound0 nosound ");
    EXPECT_EQ(hooks::set_pause(nullptr), nullptr);
    EXPECT_EQ(hooks::set_tone(nullptr), nullptr);
    EXPECT_EQ(hooks::set_flush(nullptr), nullptr);
}

}  // namespace
