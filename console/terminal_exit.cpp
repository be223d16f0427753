/*
 * Keeps a small table of restore functions and one saved copy of the terminal modes, and undoes
 * both at normal exit, on a fatal signal or on request. All three paths meet in run_all(), which
 * leaves the table as it is, so a function may run again at exit after restore_now().
 */
#include "terminal_exit.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace terminal_exit {
namespace {

constexpr int kMaxFunctions = 8;
RestoreFn g_functions[kMaxFunctions];
volatile std::sig_atomic_t g_count = 0;
bool g_installed = false;

struct termios g_modes;
int g_modes_fd = -1;

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                            SIGBUS,  SIGFPE, SIGILL, SIGABRT};

void run_all(bool from_signal) {
    // Newest first, and the modes last, so that they overrule whatever the functions left set.
    for (int i = g_count - 1; i >= 0; --i) g_functions[i](from_signal);
    if (g_modes_fd >= 0) tcsetattr(g_modes_fd, TCSANOW, &g_modes);
}

void at_exit() {
    run_all(false);
}

void on_signal(int sig) {
    run_all(true);
    // Die of the same signal, so that the parent sees why.
    std::signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // process when on_signal() returns.
    std::raise(sig);
}

void install() {
    g_installed = true;
    std::atexit(at_exit);
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // Blocks every handled signal during the handler, so that a second one cannot start run_all()
    // inside the first.
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
    for (int sig : kSignals) {
        struct sigaction old = {};
        sigaction(sig, nullptr, &old);
        // A signal the parent told us to ignore (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace

void on_restore(RestoreFn fn) {
    if (!g_installed) install();
    for (int i = 0; i < g_count; ++i)
        if (g_functions[i] == fn) return;
    if (g_count < kMaxFunctions) {
        // The slot is filled before the count covers it; the other way round, a signal between the
        // two could call a null pointer.
        g_functions[g_count] = fn;
        g_count = g_count + 1;
    }
}

void remember_modes() {
    if (g_modes_fd >= 0) return;
    if (!g_installed) install();
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
        if (isatty(fd) && tcgetattr(fd, &g_modes) == 0) {
            // Set only after tcgetattr() succeeded: a descriptor of 0 or more means that g_modes
            // is filled in.
            g_modes_fd = fd;
            return;
        }
    }
}

void restore_now() {
    run_all(false);
}

}  // namespace terminal_exit
