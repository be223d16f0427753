// The gallery: one window per kind of control, run one after the other, each recording what the
// user did with it.
#pragma once

#include "twindow.h"

constexpr int kNameSize = 32;

// What was chosen and typed; a window left with Escape leaves its defaults.
struct Choices {
    const char* colour = nullptr;  // the push button pressed
    bool sound = false;
    bool music = true;
    bool hints = false;
    int board = 1;                  // the radio entry selected: Small, Medium, Large
    int entry = 0;                  // the list box's highlighted entry
    char name[kNameSize] = "";      // typed into the input line
    int age = 30;                   // the number field
    int notices = 0;                // how often the notice was opened
    bool copied = false;            // the copy behind the "Working" gauge went through
    char serial[kNameSize] = "";    // typed into the masked serial number field
    char password[kNameSize] = "";  // typed into the masked password field
    int progressFiles = 0;          // the files the progress gauge counted
    bool progressDone = false;      // it filled and closed its window
    bool cyanOk = false;            // the cyan palette's window was left with Ok
    bool monochromeOk = false;      // and the monochrome one's
    int termsTop = 0;               // the text viewer's first row shown when Ok was pressed
    int termsRows = 0;              // the rows of the text viewer's text
    int timerRuns = 0;              // how often the timer window's function ran
    bool timerClosed = false;       // the timer closed its window itself
    char scripts[64] = "";          // typed on the page of scripts (UTF-8), shown with --unicode
};

// The backdrop every window is shown over: a title bar, a shaded desk and a line of key help.
void drawDesk(const char* help);

void pickColour(Choices& choices);
void pickOptions(Choices& choices);
void pickBoard(Choices& choices);
void pickEntry(Choices& choices);
void typeName(Choices& choices);
void typeSecrets(Choices& choices);
void watchProgress(Choices& choices);
void readTerms(Choices& choices);
void showCyanPalette(Choices& choices);
void showMonochromePalette(Choices& choices);
void watchTimer(Choices& choices);
void openNotices(Choices& choices);
// The page of scripts, for the UTF-8 text mode (use_utf8_text()).
void showScripts(Choices& choices);

constexpr int kBoards = 3;
extern const char* const kBoardNames[kBoards];
constexpr int kEntries = 300;
// The list box's entry `index`, as it is shown there: "Entry 001" to "Entry 300".
void entryName(int index, char* out, int size);

// Copies a scratch file of 64000 bytes with the installer's "Working" pop-up and gauge; the pop-up
// is taken off the screen again afterwards.
void showWorking(Choices& choices);

// The lines that tell what was chosen, one per control.
int describe(const Choices& choices, char lines[][80], int capacity);
