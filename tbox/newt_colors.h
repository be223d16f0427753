// The colour settings whiptail's users already have (NEWT_COLORS, or the file NEWT_COLORS_FILE
// names) put onto the kit's palette, for the names that have a field there.
#pragma once

#include "twindow.h"

namespace tbox {

// The palette the dialogs draw with and the colour of the screen around them.
struct Colours {
    TPalette palette;
    uchar root;
};

// Applies a colour setting such as "root=,black window=white,blue actbutton=yellow,red": entries
// `name=foreground,background` apart by blanks, ':' or ';', either colour left empty to keep it.
// Colour names are newt's (black, red, green, brown, blue, magenta, cyan, lightgray, gray,
// brightred, brightgreen, yellow, brightblue, brightmagenta, brightcyan, white, color0 to
// color15); an unknown name, colour or malformed entry is passed over.
void apply_newt_colors(const char* setting, Colours& colours);

// What the environment asks for: NEWT_COLORS when it is set, else the file NEWT_COLORS_FILE
// names (its first 16 KB), over the kit's own colours.
Colours colours_from_environment();

}  // namespace tbox
