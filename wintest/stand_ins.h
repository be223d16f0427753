// The one set of stand-ins for the pause and the tone in the kit's tests: while one lives,
// delay(), sound() and nosound() neither wait nor sound; the calls are recorded, or with
// kNothing (runs that go on for ever, sweeps) only passed over. One made while another lives
// takes over until it ends; then the one before it is back, and after the last the real ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

class PauseToneStandIns {
  public:
    enum Recording { kRecord, kNothing };
    explicit PauseToneStandIns(Recording recording = kRecord);
    ~PauseToneStandIns();
    PauseToneStandIns(const PauseToneStandIns&) = delete;
    PauseToneStandIns& operator=(const PauseToneStandIns&) = delete;

    // Every call in order: "delay50 sound2500 nosound ".
    std::string log;
    // The milliseconds of every delay() and the frequency of every sound().
    std::vector<unsigned> pauses;
    std::vector<unsigned> tones;
    // Called at every pause (also with kNothing), after it is recorded.
    std::function<void(unsigned ms)> on_pause;

  private:
    friend struct StandInCalls;
    Recording recording_;
    PauseToneStandIns* outer_;
};

// The clock of window timers while it lives: it stands still until advance() moves it. One made
// while another lives takes over until it ends, at the same time.
class ClockStandIn {
  public:
    ClockStandIn();
    ~ClockStandIn();
    ClockStandIn(const ClockStandIn&) = delete;
    ClockStandIn& operator=(const ClockStandIn&) = delete;

    void advance(unsigned ms) { now_ += ms; }
    std::uint64_t now() const { return now_; }

  private:
    friend struct StandInClock;
    std::uint64_t now_;
    ClockStandIn* outer_;
};

}  // namespace wintest
