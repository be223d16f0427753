// The dialogs' sizes and places: text measured and wrapped, the rows of a dialog counted and
// fitted to the screen. Pure functions of their arguments and the screen's size.
#pragma once

#include "dialogs.h"

namespace tarnel::dialog {

// The cells `bytes` bytes of a text take on the screen: every dialog measures its text here.
int text_cells(const char* s, int bytes);
// The same for a whole string, up to its NUL; a null string is 0.
int text_cells(const char* s);

// A row of wrapped text: `length` bytes of the text from `start`.
struct Line {
    int start;
    int length;
};

// Cuts `text` into rows of at most `width` cells: a '\n' always ends a row, a row too long is
// broken after its last space that fits (the spaces at the break dropped) or, for a word wider
// than a row, inside the word. Fills `out` when it is given (as many rows as this returns) and
// returns the count; an empty or null text has no rows, a text ending in '\n' no empty last row.
int wrap_text(const char* text, int width, Line* out);

// The cells of the widest of the text's lines (between '\n's).
int widest_line(const char* text);

// The screen the dialogs are placed on.
struct ScreenSize {
    int rows;
    int cols;
};
ScreenSize screen_size();

// What a dialog holds besides its text, for the sizes.
struct Content {
    int buttonsWidth = 0;  // the button row, shadow included; 0: no buttons
    int buttonRows = 0;    // their face rows and shadow row
    int middleWidth = 0;   // what sits between the text and the buttons (a list, a line, a bar)
    int middleRows = 0;    // its rows as it would like them, the blank row after it included
    int middleMinRows = 0;
    bool middleGrows = false;  // it takes the rows a given height leaves over
    bool textGrows = false;    // the text takes them instead (rows for a longer text later)
};

// Where everything goes, in the window's cells (row 0 is its top frame line).
struct Layout {
    int left, top, width, height;  // the window on the screen
    int textWidth;                 // the columns text is wrapped in, from column 2
    int textLines;                 // rows the wrapped text has
    int textRows;                  // rows of it shown, from row 2 (more with textGrows)
    int middleTop;                 // the first row of the part between text and buttons
    int middleRows;                // its rows, the blank row after it included
    int buttonTop;                 // the first face row of the buttons
};

// The width a dialog wraps its text at when it sizes itself.
constexpr int kAutoTextWidth = 60;
// Columns of margin on each side: the frame and a blank column.
constexpr int kMargin = 2;

Layout arrange(const char* text, const Content& content, const TDialogOptions& options);

}  // namespace tarnel::dialog
