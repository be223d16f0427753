// The pause and the tone bring the display up to date first (the gauge relies on it), stand-ins
// or not, and tests can stand in for the pause and the tone.
#include "pause_tone.h"

#include <gtest/gtest.h>

#include <string>

#include "flush_hook.h"
#include "hooks.h"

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
    EXPECT_EQ(g_log, "flush delay50 flush sound440 nosound ");
}

// The seams of hooks.h: a scope installs a stand-in and puts back the one it replaced, the
// kit's own reported as null.
const hooks::Pause kPause = {record_delay};
const hooks::Pause kOtherPause = {[](unsigned ms) { g_log += "other" + std::to_string(ms) + " "; }};
const hooks::Tone kTone = {record_sound, record_nosound};
const hooks::Flush kFlush = {record_flush};

TEST(PauseTone, ScopedStandInsNestAndGiveBackTheOnesBefore) {
    g_log.clear();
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
    EXPECT_EQ(g_log, "flush delay1 flush other2 flush delay3 flush sound0 nosound ");
    EXPECT_EQ(hooks::set_pause(nullptr), nullptr);
    EXPECT_EQ(hooks::set_tone(nullptr), nullptr);
    EXPECT_EQ(hooks::set_flush(nullptr), nullptr);
}

}  // namespace
