// The pause brings the display up to date first (the gauge relies on it), and tests can stand
// in for the pause and the tone.
#include "pause_tone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flush_hook.h"
#include "stand_ins.h"

namespace {

wintest::PauseToneStandIns* g_standIns = nullptr;

void record_flush() {
    g_standIns->log += "flush ";
}

TEST(PauseTone, PauseFlushesFirstAndStandInsRecord) {
    wintest::PauseToneStandIns standIns;
    g_standIns = &standIns;
    flush_hook::set(record_flush);
    delay(50);
    sound(440);
    nosound();
    flush_hook::set(nullptr);
    EXPECT_EQ(standIns.log, "flush delay50 sound440 nosound ");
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

}  // namespace
