// What the terminal benchmarks share: where the build is, what one key costs a program in the
// pseudo-terminal, and how the bytes and the process's memory are read.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pty_terminal.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// The milliseconds from `start` to `end` (now, unless given).
inline double ms_since(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The build folder named on the command line ("build" without one), made absolute so that the
// programs it holds can be started from another working folder.
inline std::string build_dir(int argc, char** argv) {
    std::string build = argc > 1 ? argv[1] : "build";
    if (build[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) build = std::string(cwd) + "/" + build;
    }
    return build;
}

// What one key cost: the bytes the program sent for it, and the milliseconds until the screen
// showed the change.
struct KeyCost {
    std::string sent;
    double ms = 0;
};

// Sends `key`, waits until `done` holds, then until the output has been quiet for `quiet_ms`.
template <class Done>
KeyCost press(PtyTerminal& t, const std::string& key, Done done, int quiet_ms = 30,
              int timeout_ms = 5000) {
    std::size_t before = t.output().size();
    auto start = Clock::now();
    t.send(key);
    t.wait_for(done, timeout_ms);
    KeyCost cost;
    cost.ms = ms_since(start);
    t.settle(quiet_ms);
    cost.sent = t.output().substr(before);
    return cost;
}

// Prints bytes as they went out, Escape as \e and Backspace as \b, and ends the line.
inline void print_bytes(const std::string& bytes) {
    for (char c : bytes) std::printf(c == 0x1b ? "\\e" : c == '\b' ? "\\b" : "%c", c);
    std::printf("\n");
}

// "    sent: " and the bytes, for a figure that counts them.
inline void show_sent(const std::string& bytes) {
    std::printf("    sent: ");
    print_bytes(bytes);
}

// A field of /proc/<pid>/status in MB: "VmHWM:" peak resident memory, "RssAnon:" the resident
// memory that is the process's own (heap and stacks; no library pages). -1 when it is not there.
inline double status_mb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return static_cast<double>(std::atol(line.c_str() + field.size())) / 1024.0;
    return -1;
}

}  // namespace bench
