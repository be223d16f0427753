// The screen layer's internals are in tarnel::video, out of the way of a user's own names. From
// there the public video:: names of video.h are seen as before, and the kit's sources reach the
// internals as video:: too.
#pragma once

#include "video.h"

namespace tarnel::video {
using ::video::kCols;
using ::video::kHiddenCursor;
using ::video::kRows;
using ::video::open_terminal;
using ::video::screen_cols;
using ::video::screen_rows;
}  // namespace tarnel::video

namespace video {
using namespace tarnel::video;
}  // namespace video
