#include "stand_ins.h"

#include "hooks.h"
#include "monotonic_clock.h"
#include "pause_tone.h"

namespace wintest {
namespace {

PauseToneStandIns* g_current = nullptr;

}  // namespace

// The hooks the console layer calls, handing each call to the stand-ins that live now.
struct StandInCalls {
    static void delay(unsigned ms) {
        PauseToneStandIns& s = *g_current;
        if (s.recording_ == PauseToneStandIns::kRecord) {
            s.log += "delay" + std::to_string(ms) + " ";
            s.pauses.push_back(ms);
        }
        if (s.on_pause) s.on_pause(ms);
    }
    static void sound(unsigned hz) {
        PauseToneStandIns& s = *g_current;
        if (s.recording_ != PauseToneStandIns::kRecord) return;
        s.log += "sound" + std::to_string(hz) + " ";
        s.tones.push_back(hz);
    }
    static void nosound() {
        PauseToneStandIns& s = *g_current;
        if (s.recording_ == PauseToneStandIns::kRecord) s.log += "nosound ";
    }
};

namespace {

const hooks::Pause kPause = {StandInCalls::delay};
const hooks::Tone kTone = {StandInCalls::sound, StandInCalls::nosound};

}  // namespace

PauseToneStandIns::PauseToneStandIns(Recording recording)
    : recording_(recording), outer_(g_current) {
    // Set before the hooks go in, since they dereference it unchecked.
    g_current = this;
    hooks::set_pause(&kPause);
    hooks::set_tone(&kTone);
}

PauseToneStandIns::~PauseToneStandIns() {
    g_current = outer_;
    if (g_current != nullptr) return;
    hooks::set_pause(nullptr);
    hooks::set_tone(nullptr);
}

namespace {
ClockStandIn* g_clock = nullptr;
}  // namespace

struct StandInClock {
    static std::uint64_t now() { return g_clock->now_; }
};

// Starts at the outer clock's time, so a timer sees no jump when the clocks change over.
ClockStandIn::ClockStandIn() : now_(g_clock ? g_clock->now_ : 0), outer_(g_clock) {
    g_clock = this;
    monotonic_clock::set_stand_in(StandInClock::now);
}

ClockStandIn::~ClockStandIn() {
    // Hands the time back: an outer clock at 100, with 50 advanced here, goes on from 150 and
    // never runs backwards.
    if (outer_ != nullptr) outer_->now_ = now_;
    g_clock = outer_;
    if (g_clock == nullptr) monotonic_clock::set_stand_in(nullptr);
}

}  // namespace wintest
