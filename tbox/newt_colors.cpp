// NEWT_COLORS onto the kit's palette.
#include "newt_colors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tbox {

namespace {

// newt's colour names in the PC's order of colours.
const char* const kColourNames[16] = {
    "black",     "blue",          "green",  "cyan",       "red",         "magenta",
    "brown",     "lightgray",     "gray",   "brightblue", "brightgreen", "brightcyan",
    "brightred", "brightmagenta", "yellow", "white",
};

// The PC colour an ANSI palette index 0-15 (colorN) stands for.
const int kFromAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A colour of `length` bytes at `name`: 0-15, or -1 (empty or unknown: kept).
int colour(const char* name, std::size_t length) {
    if (length == 0) return -1;
    for (int c = 0; c < 16; ++c)
        if (std::strlen(kColourNames[c]) == length &&
            strncasecmp(kColourNames[c], name, length) == 0)
            return c;
    // One or two digits may follow, so `n` stays below 100. "color1" is ANSI red and gives 4, the
    // PC's red; "color16" gives -1.
    if (length > 5 && length <= 7 && strncasecmp(name, "color", 5) == 0) {
        int n = 0;
        for (std::size_t i = 5; i < length; ++i) {
            if (name[i] < '0' || name[i] > '9') return -1;
            n = n * 10 + (name[i] - '0');
        }
        return n < 16 ? kFromAnsi[n] : -1;
    }
    return -1;
}

// The foreground is the low four bits, the background the high four, and a colour of -1 keeps its
// half. 0x07 with fg 15 and bg 1 becomes 0x1F; with fg -1 and bg 1 it becomes 0x17.
uchar with(uchar attribute, int fg, int bg) {
    int a = attribute;
    if (fg >= 0) a = (a & 0xF0) | fg;
    if (bg >= 0) a = (a & 0x0F) | (bg << 4);
    return static_cast<uchar>(a);
}

// A newt colour set and the palette fields it colours: `both` take its foreground and
// background, `background` only its background (a hotkey keeps its own letter colour).
struct Mapping {
    const char* name;
    // Places not filled in by kMappings are null member pointers, which apply_entry() skips.
    uchar TPalette::*both[3];
    uchar TPalette::*background[3];
};

// "button" and "compactbutton" write the same fields, so when a setting has both, the later entry
// wins for each colour it names.
const Mapping kMappings[] = {
    {"window", {&TPalette::windowDialog}, {}},
    {"button", {&TPalette::buttonText}, {&TPalette::buttonFace, &TPalette::buttonHotkey}},
    {"compactbutton", {&TPalette::buttonText}, {&TPalette::buttonFace, &TPalette::buttonHotkey}},
    {"actbutton", {&TPalette::buttonFocusedText}, {&TPalette::buttonFocusedHotkey}},
    {"checkbox",
     {&TPalette::checkBoxNormal, &TPalette::radioDim},
     {&TPalette::checkBoxNormalHotkey, &TPalette::radioDimHotkey}},
    {"actcheckbox",
     {&TPalette::checkBoxFocused, &TPalette::radioFocused, &TPalette::radioFocusedSelected},
     {&TPalette::checkBoxFocusedHotkey, &TPalette::radioFocusedHotkey,
      &TPalette::radioFocusedSelectedHotkey}},
    {"entry", {&TPalette::inputLineFocused}, {}},
    {"disentry", {&TPalette::inputLineNormal}, {}},
    {"listbox", {&TPalette::listBoxNormal}, {}},
    {"actsellistbox", {&TPalette::listBoxCursor}, {}},
    {"textbox", {&TPalette::textViewerNormal}, {}},
};

// The entry has no terminator of its own, so its parts are found by bounded searches and passed on
// with their lengths. "root=,black" gives an empty foreground (-1) and background 0, which leaves
// a root of 0x07 as it was.
void apply_entry(const char* entry, std::size_t length, Colours& colours) {
    const char* end = entry + length;
    const char* equals = static_cast<const char*>(std::memchr(entry, '=', length));
    if (equals == nullptr) return;
    // Searched from the '=' on, so a comma before it is not taken for the one between the colours.
    const char* comma =
        static_cast<const char*>(std::memchr(equals, ',', static_cast<std::size_t>(end - equals)));
    if (comma == nullptr) return;
    std::size_t name_length = static_cast<std::size_t>(equals - entry);
    int fg = colour(equals + 1, static_cast<std::size_t>(comma - equals - 1));
    int bg = colour(comma + 1, static_cast<std::size_t>(end - comma - 1));
    // The length must match too, so a name that only begins like a known one is not taken for it.
    // Case counts here, unlike in colour names.
    auto is = [&](const char* name) {
        return std::strlen(name) == name_length && std::strncmp(name, entry, name_length) == 0;
    };
    if (is("root")) {
        colours.root = with(colours.root, fg, bg);
        return;
    }
    // The scales are coloured by their background alone, which fills their cells.
    if (is("fullscale")) {
        // Both halves get the same colour, so red (4) gives 0x44 and the cell looks filled
        // whatever character is in it.
        if (bg >= 0) colours.palette.gaugeFilled = static_cast<uchar>(bg << 4 | bg);
        return;
    }
    if (is("emptyscale")) {
        colours.palette.gaugeEmpty = with(colours.palette.gaugeEmpty, -1, bg);
        return;
    }
    for (const Mapping& m : kMappings) {
        if (!is(m.name)) continue;
        for (auto field : m.both)
            if (field != nullptr) colours.palette.*field = with(colours.palette.*field, fg, bg);
        for (auto field : m.background)
            if (field != nullptr) colours.palette.*field = with(colours.palette.*field, -1, bg);
    }
}

}  // namespace

// Entries are applied from left to right onto what `colours` already holds, so a later one
// overrides an earlier one for the same field. Line breaks separate entries too, which lets a file
// have one on each line. Every pass moves `p` past a separator or an entry until it reaches the
// terminator.
void apply_newt_colors(const char* setting, Colours& colours) {
    const char* p = setting;
    while (*p != 0) {
        std::size_t skip = std::strspn(p, ";:\n\r\t ");
        p += skip;
        std::size_t length = std::strcspn(p, ";:\n\r\t ");
        if (length > 0) apply_entry(p, length, colours);
        p += length;
    }
}

Colours colours_from_environment() {
    Colours colours = {palette(), 0x07};
    const char* setting = std::getenv("NEWT_COLORS");
    // Set but empty still counts as set: no entry is applied and the file is not looked at.
    if (setting != nullptr) {
        apply_newt_colors(setting, colours);
        return colours;
    }
    const char* file = std::getenv("NEWT_COLORS_FILE");
    if (file == nullptr || *file == 0) return colours;
    if (std::FILE* f = std::fopen(file, "r")) {
        char text[16384];
        // One byte is held back for the terminator apply_newt_colors() needs, as fread() adds
        // none. A zero byte in the file ends the setting there.
        std::size_t got = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        text[got] = 0;
        apply_newt_colors(text, colours);
    }
    return colours;
}

}  // namespace tbox
