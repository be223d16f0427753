#include "block_move.h"

#include <unistd.h>

#include <cerrno>

#include "copy_file.h"

namespace {

// What copy_file_range answers when these two files cannot be copied inside the kernel (other
// file systems, or a kernel or sandbox without the call), as opposed to a failure of the files
// themselves (EIO, ENOSPC, EFBIG...), which a read and write would meet as well.
bool kernel_refuses(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF || error == EPERM;
}

}  // namespace

long BlockMover::move(long length) {
    long moved = 0;
    if (in_kernel_) {
        moved = move_in_kernel(length);
        if (moved < 0 || moved == length || in_kernel_) return moved;
    }
    long rest = move_through_buffer(length - moved);
    return rest < 0 ? -1 : moved + rest;
}

// Stops short at the end of the source, or where the kernel first refuses (in_kernel_ cleared).
long BlockMover::move_in_kernel(long length) {
    long moved = 0;
    while (moved < length) {
        ssize_t n = copy_calls::copy_range(from_, &from_offset_, to_, &to_offset_,
                                           static_cast<std::size_t>(length - moved));
        if (n > 0) {
            moved += n;
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (!kernel_refuses(errno)) return -1;
        in_kernel_ = false;
        break;
    }
    return moved;
}

long BlockMover::move_through_buffer(long length) {
    long got = 0;
    while (got < length) {
        ssize_t n =
            pread(from_, buffer + got, static_cast<std::size_t>(length - got), from_offset_ + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += n;
    }
    long put = 0;
    while (put < got) {
        ssize_t n =
            pwrite(to_, buffer + put, static_cast<std::size_t>(got - put), to_offset_ + put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        put += n;
    }
    from_offset_ += got;
    to_offset_ += got;
    return got;
}
