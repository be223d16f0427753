#include "flush_hook.h"

#include <utility>

#include "hooks.h"

namespace tarnel::flush_hook {
namespace {
const hooks::Flush* g_flush = nullptr;
}  // namespace

void run() {
    if (g_flush && g_flush->flush) g_flush->flush();
}

}  // namespace tarnel::flush_hook

namespace tarnel::hooks {

// The kit's own flush does nothing: there is nothing to show until the screen layer sets its.
const Flush* set_flush(const Flush* flush) {
    return std::exchange(flush_hook::g_flush, flush);
}

}  // namespace tarnel::hooks
