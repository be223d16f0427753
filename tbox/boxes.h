// The box a command line names, shown through the ready-made dialogs.
#pragma once

#include <cstddef>

#include "answer.h"
#include "command_line.h"
#include "dialogs.h"
#include "screen_text.h"

namespace tbox {

// tbox's exit statuses, whiptail's: Ok or Yes, Cancel or No, Escape (Ctrl+C) or any fault.
enum Status { kOk = 0, kCancel = 1, kEscape = 255 };

// A file's content, read before the terminal is taken.
struct FileText {
    const char* bytes = nullptr;
    std::size_t length = 0;
};

// Runs the box: its answer into `answer` (on Ok), its status returned. `file` is the text box's
// content; `gauge_input` the descriptor the gauge reads from. A dialog that could not be shown
// puts its reason in `fault` and answers kEscape.
int run_box(const Command& command, const FileText& file, int gauge_input, Answer& answer,
            const char*& fault);

// The gauge: shows `text` at `percent`, then follows what `input` sends until it ends (kOk) or
// Ctrl+C is pressed (kEscape). It takes no other key.
int run_gauge(const TDialogOptions& options, const char* text, int percent, int input,
              ScreenTexts& texts, const char*& fault);

}  // namespace tbox
