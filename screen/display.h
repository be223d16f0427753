// Where the screen is shown. The grid knows nothing of terminals; a display is told to show it.
#pragma once

#include <cstdint>

#include "grid.h"
#include "video.h"
#include "video_namespace.h"

namespace tarnel::video {

class Display {
  public:
    virtual ~Display() = default;
    // Brings what the user sees up to date with `grid`.
    virtual void show(const Grid& grid) = 0;
    // The program ends: what showing took is given back. From a signal handler (`from_signal`)
    // only async-signal-safe calls are made.
    virtual void stop(bool /*from_signal*/) {}
};

// Where the screen is shown when nothing else was chosen: the program's terminal
// (terminal_session.cpp). Asked once, at the first flush point or when the program asks; null
// when there is nothing to draw on.
Display* default_display();

}  // namespace tarnel::video
