/*
 * Fills closed standard descriptors with /dev/null and turns lost stdio output into an exit
 * status. flush_output() and checked_exit() share g_write_error, so a flush that failed early
 * still decides the result at the end, even if later flushes succeed.
 */
#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarnel::standard_streams {
namespace {
bool g_checked = false;
int g_write_error = 0;  // errno of the first failed flush
}  // namespace

void keep_open() {
    if (g_checked) return;
    g_checked = true;
    // Going upwards matters: once the lower descriptors are filled, the lowest free one is fd
    // itself.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free descriptor, which is this one.
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

void flush_output() {
    if (std::fflush(stdout) != 0 && g_write_error == 0) g_write_error = errno;
}

int checked_exit(const char* program, int status, int failure) {
    flush_output();
    int error = g_write_error;
    // stdio can also fail while writing out a full buffer, outside flush_output(); then only the
    // stream's error flag tells, and no reason was kept.
    if (error == 0 && !std::ferror(stdout)) return status;
    if (error != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(error));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return failure;
}

}  // namespace tarnel::standard_streams
