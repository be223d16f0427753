/*
 * Carries out pauses and tones through replaceable function tables; while a table pointer is null,
 * the built-in table serves. The public calls forward to the namespaced ones, which go through
 * lifecycle before a pause or tone starts, but not before a tone stops.
 */
#include "pause_tone.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

#include "hooks.h"
#include "lifecycle.h"
#include "write_all.h"

namespace tarnel::pause_tone {
namespace {
const hooks::Pause* g_pause = nullptr;
const hooks::Tone* g_tone = nullptr;

// The console answers KDGETMODE; terminal emulators and pipes do not.
bool on_linux_console() {
    int mode = 0;
    return ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

void sleep_for(unsigned ms) {
    // 1500 ms becomes 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a whole second.
    struct timespec left = {static_cast<time_t>(ms / 1000),
                            static_cast<long>(ms % 1000) * 1000000L};
    // A handled signal cuts the sleep short and leaves the remaining time in `left`, so the loop
    // resumes, not restarts.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void beep(unsigned hz) {
    // Zero would divide by zero below.
    if (hz == 0) return;
    if (on_linux_console()) {
        // Integer division: 440 gives 2711; above 1193180 it gives 0, the argument silence()
        // passes.
        if (ioctl(STDOUT_FILENO, KIOCSOUND, static_cast<int>(1193180 / hz)) == 0) return;
        // Without the right to drive the speaker, the console's bell can still take the pitch.
        char text[48];
        int n = std::snprintf(text, sizeof text, "\x1b[10;%u]\x1b[11;200]\a", hz);
        if (n > 0) write_all(STDOUT_FILENO, text, static_cast<std::size_t>(n));
        return;
    }
    if (isatty(STDOUT_FILENO)) write_all(STDOUT_FILENO, "\a", 1);
}

void silence() {
    if (on_linux_console()) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
}

const hooks::Pause kOwnPause = {sleep_for};
const hooks::Tone kOwnTone = {beep, silence};

}  // namespace

}  // namespace tarnel::pause_tone

namespace tarnel::hooks {

const Pause* set_pause(const Pause* pause) {
    // Only the pointer is kept, so the table must outlive its use; the previous one is returned
    // for putting back.
    return std::exchange(pause_tone::g_pause, pause);
}

const Tone* set_tone(const Tone* tone) {
    return std::exchange(pause_tone::g_tone, tone);
}

}  // namespace tarnel::hooks

namespace tarnel::pause_tone {

void pause(unsigned ms) {
    lifecycle::before_pause();
    (g_pause ? *g_pause : kOwnPause).delay(ms);
}

void tone(unsigned hz) {
    lifecycle::before_pause();
    (g_tone ? *g_tone : kOwnTone).sound(hz);
}

void stop_tone() {
    (g_tone ? *g_tone : kOwnTone).nosound();
}

}  // namespace tarnel::pause_tone

void delay(unsigned ms) {
    pause_tone::pause(ms);
}

void sound(unsigned hz) {
    pause_tone::tone(hz);
}

void nosound() {
    pause_tone::stop_tone();
}
