#include "flush_hook.h"

namespace tarnel::flush_hook {
namespace {
void (*g_flush)() = nullptr;
}

void set(void (*flush)()) {
    g_flush = flush;
}

void run() {
    if (g_flush) g_flush();
}

}  // namespace tarnel::flush_hook
