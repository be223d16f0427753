// The installer: asks which compiler the developer builds with, copies the matching library and
// project files from the distribution in the current directory, and reports on a cleared screen.
//
// Exit status: 0 complete, 1 the library could not be copied, 2 canceled, 3 not run on a
// terminal it can draw on (nothing touched).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "file_copy.h"
#include "target_file.h"
#include "twindow.h"
#include "video.h"

namespace {

enum ExitStatus { kComplete = 0, kFailed = 1, kCanceled = 2, kNoTerminal = 3 };

struct Choice {
    TRect box;
    const char* text;
    char hotkey;
    uchar flags;
};

const Choice kChoices[] = {
    {TRect(6, 2, 34, 3), "Borland C++ ~3~.1", '3', 1},
    {TRect(6, 5, 34, 6), "Borland C++ ~4~.0/4.5x", '4', 1},
    {TRect(6, 8, 34, 9), "Borland C++ ~5~.0+", '5', 1},
    {TRect(6, 11, 34, 12), "~C~ancel", 'C', 2},
};

// The copy table: the library build for each compiler, then the project files copied or, for
// the newest compiler, deleted; a read-only project file stays either way. Only the library copy
// decides the outcome; any other command, Escape's 0 included, cancels.
struct Row {
    word command;
    const char* compiler;
    const char* library;
    bool projects;
};

// The distribution's own files: no copy writes them, whatever link a target is.
const char* const kDistribution[] = {"Pack1.Dat", "Pack2.Dat", "Pack3.Dat", "Pack4.Dat", nullptr};

const Row kRows[] = {
    {1, "Borland C++ 3.1", "Pack1.Dat", true},
    {2, "Borland C++ 4.xx", "Pack4.Dat", true},
    {3, "Borland C++ 5.0+", "Pack4.Dat", false},
};

// Refuses to run where the dialog cannot be shown, saying why in one line; true when refused.
bool refused() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr,
                     "setup: needs a terminal: run it in a terminal window or on the console\n");
        return true;
    }
    if (video::open_terminal()) return false;
    const char* term = std::getenv("TERM");
    if (term == nullptr)
        std::fprintf(stderr,
                     "setup: cannot draw on this terminal (TERM is not set): set TERM to its "
                     "type\n");
    else
        std::fprintf(stderr,
                     "setup: cannot draw on this terminal (TERM=%s): set TERM to its type\n", term);
    return true;
}

// The dialog over the cleared screen: the command of the button pressed, 0 for Escape, Ctrl+C or
// a window that cannot run. Shift+Tab moves the focus back.
word choose() {
    use_terminal_keys();
    TWindow* win =
        new (std::nothrow) TWindow(TRect(20, 5, 60, 18), "Select Compiler", clWindowDialog);
    if (win == nullptr) return 0;
    ushort cmd = 1;
    for (const Choice& c : kChoices)
        win->insert(new (std::nothrow)
                        TPushButton(c.box, c.text, getkey(c.hotkey, 0), c.flags, cmd++));
    word command = win->execute();
    delete win;
    return command;
}

struct Outcome {
    truth canc = 0;
    truth success = 1;
    const char* compiler = "";
};

// Carries out the row of the copy table for `command`: the library with the gauge, then the
// project files.
Outcome copy_files(word command) {
    Outcome outcome;
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.command == command) row = &r;
    if (row == nullptr) {
        outcome.canc = 1;
        return outcome;
    }
    keep_unwritten(kDistribution);
    outcome.compiler = row->compiler;
    outcome.success = copy(row->library, "Tarnel1.Lib", 1);
    if (row->projects) {
        copy("Pack2.Dat", "Project4.Dsw", 0);
        copy("Pack3.Dat", "GameDemo.Dsw", 0);
    } else {
        delete_unless_read_only("Project4.Dsw");
        delete_unless_read_only("GameDemo.Dsw");
    }
    return outcome;
}

// The result line on a screen cleared in `save_color`, the cursor two lines below it; returns
// the exit status.
int report(const Outcome& outcome, word save_color) {
    char buf[80];
    v_color = static_cast<std::uint8_t>(save_color);
    cls();
    if (outcome.canc) {
        std::snprintf(buf, sizeof buf, "Setup canceled.");
    } else if (outcome.success) {
        std::snprintf(buf, sizeof buf, "Setup complete.  Now compiling with %s.", outcome.compiler);
    } else {
        std::snprintf(buf, sizeof buf, "FAILURE!  An disk error has occured.");
    }
    d_str(buf);
    d_ch(0x0A);
    d_ch(0x0A);
    return outcome.canc ? kCanceled : outcome.success ? kComplete : kFailed;
}

}  // namespace

int main() {
    if (refused()) return kNoTerminal;
    word save_color = v_color;
    cls();
    word command = choose();
    Outcome outcome = copy_files(command);
    return report(outcome, save_color);
}
