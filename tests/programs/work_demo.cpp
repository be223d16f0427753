// A program that works between its dialogs, with the terminal keys on: a line, a first dialog,
// then work shown in a working window with no key wait, a line that waits for a key, and a
// second dialog, whose answer is the exit status. Arguments: "handler" sets a SIGINT handler of
// the program's own first (it says so and stops the work); "throw" runs a dialog instead whose
// timer function throws, caught here, then waits for a key; "print" prints the first dialog's
// answer on standard output and a line on standard error after it and ends there.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "keyboard.h"
#include "ok_dialog.h"
#include "pause.h"
#include "twindow.h"
#include "video.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void on_interrupt(int) {
    const char said[] = "own handler ran\n";
    if (write(STDOUT_FILENO, said, sizeof said - 1) < 0) return;
    g_interrupted = 1;
}

void throwingTimer(TWindow&, void*) {
    throw std::runtime_error("from the timer");
}

}  // namespace

int main(int argc, char** argv) {
    bool handler = false, thrown = false, print = false;
    for (int i = 1; i < argc; ++i) {
        handler = handler || std::strcmp(argv[i], "handler") == 0;
        thrown = thrown || std::strcmp(argv[i], "throw") == 0;
        print = print || std::strcmp(argv[i], "print") == 0;
    }
    if (handler) std::signal(SIGINT, on_interrupt);
    use_terminal_keys(true);
    d_strat(0, 0, "Before the dialog");
    loc(1, 0);
    if (thrown) {
        TWindow win(TRect(10, 4, 50, 14), "Timer Window", clWindowDialog);
        win.setTimer(50, throwingTimer);
        try {
            win.execute();
        } catch (const std::runtime_error& e) {
            d_strat(2, 0, "Caught: ");
            d_str(e.what());
        }
        kread();
        return 0;
    }
    word first = runDialog("First Window");
    if (print) {
        std::printf("answer=%u\n", static_cast<unsigned>(first));
        std::fflush(stdout);
        std::fprintf(stderr, "a line on stderr\n");
        return first;
    }
    TWorkingWindow work(TRect(29, 10, 50, 12), "Working", 40);
    work.show();
    for (int step = 1; step <= 40 && !g_interrupted; ++step) {
        work.setValue(step);
        delay(25);
    }
    work.hide();
    if (g_interrupted) return 3;
    d_strat(2, 0, "Work done, press a key");
    kread();
    return runDialog("Second Window");
}
