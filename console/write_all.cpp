#include "write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tarnel {

void write_all(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Another program left the descriptor non-blocking: wait until the reader has
            // taken some, as a blocking write would, instead of dropping the rest.
            struct pollfd pfd = {fd, POLLOUT, 0};
            if (poll(&pfd, 1, -1) < 0 && errno != EINTR) return;
            continue;
        }
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

}  // namespace tarnel
