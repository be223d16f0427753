// The kit's lifecycle: the steps of lifecycle.h, the kit's own exit registry and the handlers
// it installs. The order is described in lifecycle.h.
#include "lifecycle.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "flush_hook.h"
#include "mouse_mode.h"
#include "standard_streams.h"
#include "wakeup.h"

namespace tarnel::terminal_exit {
namespace {

// The functions registered of one kind, each once, in the order they came; read by the signal
// handlers, so the count is written only after the slot it counts.
template <class Fn>
struct Registered {
    static constexpr int kMax = 8;
    Fn functions[kMax];
    volatile std::sig_atomic_t count = 0;

    void add(Fn fn) {
        for (int i = 0; i < count; ++i)
            if (functions[i] == fn) return;
        if (count < kMax) {
            functions[count] = fn;
            count = count + 1;
        }
    }
};
Registered<RestoreFn> g_restorers;
Registered<SuspendFn> g_suspenders;
Registered<ResizeFn> g_resizers;
bool g_installed = false;

struct termios g_modes;
int g_modes_fd = -1;
// The modes were given back for a stop: on continuing they are read again, as the user may
// have changed them meanwhile (stty), and those are given back at exit.
volatile std::sig_atomic_t g_given_back = 0;

// Every signal whose default action ends the process, but SIGKILL, which cannot be caught, and
// SIGPIPE and SIGXFSZ, which are ignored. The real-time signals end it too; SIGRTMIN is not a
// constant, so they are added at run time.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,  SIGSYS};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

void give_back_modes(bool discard_typed) {
    if (g_modes_fd < 0) return;
    tcsetattr(g_modes_fd, TCSANOW, &g_modes);
    // Type-ahead left unread would otherwise run as shell commands.
    if (discard_typed) tcflush(g_modes_fd, TCIFLUSH);
}

void run_all(bool from_signal) {
    for (int i = g_restorers.count - 1; i >= 0; --i) g_restorers.functions[i](from_signal);
    give_back_modes(true);
}

void at_exit() {
    run_all(false);
}

void on_signal(int sig) {
    run_all(true);
    // Die of the same signal, so that the parent sees why: it is blocked while this handler
    // runs and ends the process as soon as it returns.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Continued in the background (the shell's `bg`) the terminal stays the shell's: the program
// stops again, as a read from the terminal would stop it, and `fg` continues it in the
// foreground. (`fg` sends no signal to a job that runs, so a program left waiting in the
// background would never hear that it has the terminal again.)
void take_back() {
    if (g_modes_fd >= 0 && tcgetpgrp(g_modes_fd) != getpgrp()) {
        kill(0, SIGTTIN);
        return;
    }
    if (g_given_back) {
        g_given_back = 0;
        struct termios now;
        if (tcgetattr(g_modes_fd, &now) == 0) g_modes = now;
    }
    for (int i = 0; i < g_suspenders.count; ++i) g_suspenders.functions[i](false);
    wakeup::wake();
}

void on_stop(int) {
    int saved_errno = errno;
    for (int i = g_suspenders.count - 1; i >= 0; --i) g_suspenders.functions[i](true);
    give_back_modes(false);
    if (g_modes_fd >= 0) g_given_back = 1;
    // Stop as the default action would. In an orphaned process group the kernel drops the stop,
    // and raise() returns at once: either way the program goes on here with the terminal.
    struct sigaction ours = {};
    struct sigaction stop = {};
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    take_back();
    errno = saved_errno;
}

// Also after a stop that was not ours (SIGSTOP): the terminal may have been used meanwhile.
void on_continue(int) {
    int saved_errno = errno;
    take_back();
    errno = saved_errno;
}

void on_window_change(int) {
    int saved_errno = errno;
    for (int i = 0; i < g_resizers.count; ++i) g_resizers.functions[i]();
    wakeup::wake();  // a key wait that is already under way repaints now, not at the next key
    errno = saved_errno;
}

void catch_signal(int sig, void (*handler)(int), int flags) {
    struct sigaction old = {};
    sigaction(sig, nullptr, &old);
    // A signal the parent told us to ignore (nohup) stays ignored. The interrupt, when the
    // program handles it itself, stays the program's: its handler decides (and gives the
    // terminal back by calling exit()). Not the others: a crash signal's handler may be a
    // runtime's (a sanitizer's), which would leave the terminal raw.
    if (old.sa_handler == SIG_IGN || (sig == SIGINT && old.sa_handler != SIG_DFL)) return;
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    // Nothing else interrupts a handler halfway through giving the terminal back.
    sigfillset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void install() {
    g_installed = true;
    std::atexit(at_exit);
    for (int sig : kEndingSignals) catch_signal(sig, on_signal, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) catch_signal(sig, on_signal, 0);
    for (int sig : kIgnoredSignals) std::signal(sig, SIG_IGN);
    catch_signal(SIGTSTP, on_stop, SA_RESTART);
    catch_signal(SIGCONT, on_continue, SA_RESTART);
    // Not through catch_signal: a resize is worth hearing of even where the parent ignored it.
    // The key wait is woken through the pipe, so nothing needs interrupting.
    struct sigaction resize = {};
    resize.sa_handler = on_window_change;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
}

// The kit's own registry.
void own_on_restore(RestoreFn fn) {
    if (!g_installed) install();
    g_restorers.add(fn);
}

void own_on_suspend(SuspendFn fn) {
    if (!g_installed) install();
    g_suspenders.add(fn);
}

void own_on_resize(ResizeFn fn) {
    if (!g_installed) install();
    g_resizers.add(fn);
}

void own_remember_modes() {
    if (g_modes_fd >= 0) return;
    if (!g_installed) install();
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
        if (isatty(fd) && tcgetattr(fd, &g_modes) == 0) {
            g_modes_fd = fd;
            return;
        }
    }
}

void own_restore_now() {
    run_all(false);
}

const hooks::ExitRegistry kOwnRegistry = {own_on_restore, own_on_suspend, own_on_resize,
                                          own_remember_modes, own_restore_now};
const hooks::ExitRegistry* g_registry = &kOwnRegistry;

}  // namespace

void on_restore(RestoreFn fn) {
    g_registry->on_restore(fn);
}

void on_suspend(SuspendFn fn) {
    g_registry->on_suspend(fn);
}

void on_resize(ResizeFn fn) {
    g_registry->on_resize(fn);
}

void remember_modes() {
    g_registry->remember_modes();
}

void restore_now() {
    g_registry->restore_now();
}

}  // namespace tarnel::terminal_exit

namespace tarnel::hooks {

const ExitRegistry* set_exit_registry(const ExitRegistry* registry) {
    const ExitRegistry* before = terminal_exit::g_registry;
    terminal_exit::g_registry = registry ? registry : &terminal_exit::kOwnRegistry;
    return before == &terminal_exit::kOwnRegistry ? nullptr : before;
}

}  // namespace tarnel::hooks

namespace tarnel::lifecycle {

void screen_written(const hooks::Flush* flush, terminal_exit::RestoreFn restore) {
    standard_streams::keep_open();
    hooks::set_flush(flush);
    terminal_exit::on_restore(restore);
}

void display_started(terminal_exit::SuspendFn suspend, terminal_exit::ResizeFn resize) {
    terminal_exit::remember_modes();
    terminal_exit::on_resize(resize);
    terminal_exit::on_suspend(suspend);
    // A program that turned the mouse on before the screen was shown has it asked for now.
    mouse_mode::display_started();
}

bool keys_opened(terminal_exit::RestoreFn restore, terminal_exit::SuspendFn suspend) {
    standard_streams::keep_open();
    if (!isatty(STDIN_FILENO)) return false;
    terminal_exit::remember_modes();
    terminal_exit::on_restore(restore);
    terminal_exit::on_suspend(suspend);
    return true;
}

void before_key_wait() {
    wakeup::prepare();
    flush_hook::run();
}

void before_pause() {
    flush_hook::run();
}

}  // namespace tarnel::lifecycle
