// The start every fuzz target that draws makes in LLVMFuzzerInitialize.
#pragma once

#include <signal.h>

#include "video.h"
#include "video_inspect.h"

// The first write to the screen installs the kit's exit and signal handlers, which would end
// the process on a crash or on the fuzzer's own timer (SIGALRM) before the fuzzer saves the
// input. This makes that write, headless, and puts back the handlers that were there before;
// the fuzzer installs its own after LLVMFuzzerInitialize.
inline void start_headless_keeping_handlers() {
    tarnel::video::use_headless();
    static struct sigaction before[NSIG];
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, nullptr, &before[sig]);
    d_chat(0, 0, ' ');
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &before[sig], nullptr);
}
