#include "wakeup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tarnel::wakeup {
namespace {
volatile std::sig_atomic_t g_read_end = -1;
volatile std::sig_atomic_t g_write_end = -1;
}  // namespace

void prepare() {
    if (g_read_end >= 0) return;
    int ends[2];
    // Non-blocking both ways: a full pipe already holds a wake, and draining stops when empty.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Above the standard descriptors, even where one of them is closed: the wait polls standard
    // input beside the pipe, and the pipe must never stand in for it.
    for (int& end : ends) {
        if (end > STDERR_FILENO) continue;
        int moved = fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        close(end);
        end = moved;
    }
    if (ends[0] < 0 || ends[1] < 0) {
        for (int end : ends)
            if (end >= 0) close(end);
        return;
    }
    g_write_end = ends[1];
    g_read_end = ends[0];
}

void wake() {
    int fd = g_write_end;
    if (fd < 0) return;
    int saved = errno;  // a handler must leave errno as it found it
    char byte = 1;
    ssize_t ignored = write(fd, &byte, 1);
    (void)ignored;
    errno = saved;
}

int fd() {
    return g_read_end;
}

void drain() {
    int fd = g_read_end;
    if (fd < 0) return;
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace tarnel::wakeup
