// The pause brings the display up to date first (the gauge relies on it), and tests can stand
// in for the pause and the tone.
#include "pause_tone.h"

#include <gtest/gtest.h>

#include <string>

#include "flush_hook.h"

namespace {

std::string g_log;

void record_flush() {
    g_log += "flush ";
}
void record_delay(unsigned ms) {
    g_log += "delay" + std::to_string(ms) + " ";
}
void record_sound(unsigned hz) {
    g_log += "sound" + std::to_string(hz) + " ";
}
void record_nosound() {
    g_log += "nosound ";
}
const pause_tone::Hooks kHooks = {record_delay, record_sound, record_nosound};

TEST(PauseTone, PauseFlushesFirstAndStandInsRecord) {
    g_log.clear();
    flush_hook::set(record_flush);
    pause_tone::set_hooks(&kHooks);
    delay(50);
    sound(440);
    nosound();
    pause_tone::set_hooks(nullptr);
    flush_hook::set(nullptr);
    EXPECT_EQ(g_log, "flush delay50 sound440 nosound ");
}

}  // namespace
