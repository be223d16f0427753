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
};

}  // namespace tarnel::video
