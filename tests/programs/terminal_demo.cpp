// A program that shares the terminal with what it prints: a line before a dialog, and, when it
// hands the terminal back, what the dialog returned and a line read from the user (the prompt on
// stderr), then a second dialog and what it returned.
// The exit status is what the first dialog returned. Arguments, in any order: "alternate" runs
// on the alternate screen, "center" centres the screen, "release" hands the terminal back after
// each dialog before printing, "draw" then draws a line and pauses before the second dialog.
#include <cstdio>
#include <cstring>
#include <new>

#include "ok_dialog.h"
#include "pause_tone.h"
#include "terminal_screen.h"
#include "twindow.h"
#include "video.h"

int main(int argc, char** argv) {
    bool release = false;
    bool draw = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "alternate") == 0) use_alternate_screen();
        if (std::strcmp(argv[i], "center") == 0) center_screen(true);
        if (std::strcmp(argv[i], "release") == 0) release = true;
        if (std::strcmp(argv[i], "draw") == 0) draw = true;
    }
    std::printf("Before the dialog.\n");
    std::fflush(stdout);
    word first = runDialog("First Window");
    if (!release) return first;
    release_terminal();
    std::printf("After the first dialog: %d\n", first);
    // The terminal is the user's now: a line read as any program reads one.
    std::fprintf(stderr, "Type a line: ");
    char line[80] = "";
    if (std::fgets(line, sizeof line, stdin) == nullptr) line[0] = '\0';
    line[std::strcspn(line, "\n")] = '\0';
    std::printf("You typed: %s\n", line);
    std::fflush(stdout);
    if (draw) {
        // Something new on the screen at a flush point takes the terminal back, key or not.
        d_strat(0, 0, "Drawn before a pause");
        delay(300);
    }
    word second = runDialog("Second Window");
    release_terminal();
    std::printf("After the second dialog: %d\n", second);
    return first;
}
