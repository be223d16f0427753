#include "pause_tone.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "flush_hook.h"
#include "write_all.h"

namespace tarnel::pause_tone {
namespace {
const Hooks* g_hooks = nullptr;

// The console answers KDGETMODE; terminal emulators and pipes do not.
bool on_linux_console() {
    int mode = 0;
    return ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

}  // namespace

void set_hooks(const Hooks* hooks) {
    g_hooks = hooks;
}

}  // namespace tarnel::pause_tone

using pause_tone::g_hooks;

void delay(unsigned ms) {
    flush_hook::run();
    if (g_hooks) {
        g_hooks->delay(ms);
        return;
    }
    struct timespec left = {static_cast<time_t>(ms / 1000),
                            static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void sound(unsigned hz) {
    if (g_hooks) {
        g_hooks->sound(hz);
        return;
    }
    flush_hook::run();
    if (hz == 0) return;
    if (pause_tone::on_linux_console()) {
        if (ioctl(STDOUT_FILENO, KIOCSOUND, static_cast<int>(1193180 / hz)) == 0) return;
        // Without the right to drive the speaker, the console's bell can still take the pitch.
        char text[48];
        int n = std::snprintf(text, sizeof text, "\x1b[10;%u]\x1b[11;200]\a", hz);
        if (n > 0) write_all(STDOUT_FILENO, text, static_cast<std::size_t>(n));
        return;
    }
    if (isatty(STDOUT_FILENO)) write_all(STDOUT_FILENO, "\a", 1);
}

void nosound() {
    if (g_hooks) {
        g_hooks->nosound();
        return;
    }
    if (pause_tone::on_linux_console()) ioctl(STDOUT_FILENO, KIOCSOUND, 0);
}
