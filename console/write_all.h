// Writes all of a text to a file descriptor, going on after interruptions and short writes, and
// waiting for room where the descriptor is non-blocking. Async-signal-safe, so the exit path may
// use it from a signal handler.
#pragma once

#include <cstddef>

void write_all(int fd, const char* text, std::size_t length);
