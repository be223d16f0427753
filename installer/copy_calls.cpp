// The file-system calls of the copy, real or a test's stand-ins.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "copy_file.h"

namespace copy_calls {
namespace {

const Hooks* g_hooks = nullptr;

// The stand-in for one call, or null for the real one.
template <class Fn>
Fn stand_in(Fn Hooks::*member) {
    return g_hooks != nullptr ? g_hooks->*member : nullptr;
}

}  // namespace

void set_hooks(const Hooks* hooks) {
    g_hooks = hooks;
}

int make_temporary(char* name_template) {
    auto fn = stand_in(&Hooks::make_temporary);
    return fn ? fn(name_template) : mkstemp(name_template);
}

int fsync(int fd) {
    auto fn = stand_in(&Hooks::fsync);
    return fn ? fn(fd) : ::fsync(fd);
}

int rename(const char* from, const char* to) {
    auto fn = stand_in(&Hooks::rename);
    return fn ? fn(from, to) : std::rename(from, to);
}

ssize_t copy_range(int from, off_t* from_offset, int to, off_t* to_offset, std::size_t length) {
    auto fn = stand_in(&Hooks::copy_range);
    return fn ? fn(from, from_offset, to, to_offset, length, 0)
              : copy_file_range(from, from_offset, to, to_offset, length, 0);
}

int reserve(int fd, int mode, off_t offset, off_t length) {
    auto fn = stand_in(&Hooks::reserve);
    return fn ? fn(fd, mode, offset, length) : fallocate(fd, mode, offset, length);
}

}  // namespace copy_calls
