#include "alloc_failure.h"

#include <new>

namespace alloc_failure {
namespace {
int g_countdown = 0;
bool g_and_after = false;
bool g_failing = false;
int g_count = 0;

bool should_fail() {
    ++g_count;
    if (g_failing) return true;
    if (g_countdown > 0 && --g_countdown == 0) {
        g_failing = g_and_after;
        return true;
    }
    return false;
}
}  // namespace

void fail_at(int n, bool and_after) {
    g_countdown = n;
    g_and_after = and_after;
    g_failing = false;
    g_count = 0;
}

void off() {
    fail_at(0);
}
int count() {
    return g_count;
}

}  // namespace alloc_failure

// Replacing the nothrow forms is enough: the library allocates with new (std::nothrow) only.
// They hand on to the ordinary forms, so that delete and the sanitizers match them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (alloc_failure::should_fail()) return nullptr;
    return ::operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (alloc_failure::should_fail()) return nullptr;
    return ::operator new[](size);
}
