// The gallery: one window per kind of control, run one after the other, each recording what the
// user did with it.
#pragma once

#include "twindow.h"

// What was chosen and typed; a window left with Escape leaves its defaults.
struct Choices {
    const char* colour = nullptr;  // the push button pressed
    bool sound = false;
    bool music = true;
    bool hints = false;
    int notices = 0;      // how often the notice was opened
    bool copied = false;  // the copy behind the "Working" gauge went through
};

// The backdrop every window is shown over: a title bar, a shaded desk and a line of key help.
void drawDesk(const char* help);

void pickColour(Choices& choices);
void pickOptions(Choices& choices);
void openNotices(Choices& choices);

// Copies a scratch file of 64000 bytes with the installer's "Working" gauge; the pop-up is taken
// off the screen again afterwards.
void showWorking(Choices& choices);

// The lines that tell what was chosen, one per control.
int describe(const Choices& choices, char lines[][80], int capacity);
