#include "alloc_failure.h"

#include <new>

namespace alloc_failure {
namespace {
int g_countdown = 0;
int g_then = 0;
bool g_failed = false;
int g_counted = 0;

bool should_fail() {
    ++g_counted;
    if (g_countdown == 0 || --g_countdown != 0) return false;
    g_countdown = g_then;
    g_then = 0;
    g_failed = g_countdown == 0;
    return true;
}
}  // namespace

void fail_at(int n, int then) {
    g_countdown = n;
    g_then = n > 0 ? then : 0;
    g_failed = false;
}

bool failed() {
    return g_failed;
}

void start_counting() {
    g_counted = 0;
}

int counted() {
    return g_counted;
}

void off() {
    fail_at(0);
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
