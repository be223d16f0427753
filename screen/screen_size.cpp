/*
 * Makes the grid follow the terminal's size once use_terminal_size() has switched that on. From
 * then on terminal_is() resizes the grid through take(), and only a real change runs the handler
 * and posts the resize key; use_terminal_size() itself does neither.
 */
#include "screen_size.h"

#include <cstdio>

#include "grid.h"
#include "key_events.h"
#include "terminal_display.h"
#include "terminal_screen.h"
#include "video_inspect.h"

namespace tarnel::video::screen_size {
namespace {

bool g_following = false;
void (*g_handler)(int rows, int cols) = nullptr;

// The screen takes the size, as far as the grid goes; true when it changed.
bool take(int rows, int cols) {
    if (rows > Grid::kMaxRows) rows = Grid::kMaxRows;
    if (cols > Grid::kMaxCols) cols = Grid::kMaxCols;
    if (rows == grid().rows() && cols == grid().cols()) return false;
    return resize_screen(rows, cols);
}

}  // namespace

void terminal_is(int rows, int cols) {
    if (!g_following || !take(rows, cols)) return;
    // The handler gets the grid's size rather than the arguments, which take() may have capped;
    // the grid is already resized when it runs.
    if (g_handler != nullptr) g_handler(grid().rows(), grid().cols());
    key_events::post(kResizeCode);
}

void too_small_text(int rows, int cols, char* out, int size) {
    std::snprintf(out, static_cast<std::size_t>(size),
                  "The terminal is %dx%d;\nthis program needs %dx%d.\nMake the terminal larger "
                  "to go on.",
                  cols, rows, grid().cols(), grid().rows());
}

}  // namespace tarnel::video::screen_size

using namespace tarnel::video;

// Public, in <tarnel/terminal_screen.h>.
bool use_terminal_size() {
    // Set before the size is asked for, so that after a failure here a later terminal_is() can
    // still resize the grid.
    screen_size::g_following = true;
    int rows, cols;
    if (!terminal_size(&rows, &cols)) return false;
    screen_size::take(rows, cols);
    TerminalDisplay::repaint_at_next_flush();
    return true;
}

void on_screen_resize(void (*handler)(int rows, int cols)) {
    screen_size::g_handler = handler;
}
