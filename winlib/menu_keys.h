// What a menu's keys share, in a list box and in the ready-made dialogs' lists: the item a typed
// letter goes to, and the second click of a double click.
#pragma once

#include "keystrokes.h"

namespace tarnel {

// The first item after `cursor` (going round to the first item) whose text starts with
// `letter` in either case, `textOf(i)` giving item i's text; -1 when none does.
template <class TextOf>
int item_starting_with(uchar letter, int cursor, int count, TextOf textOf) {
    auto fold = [](uchar c) {
        return c >= 'a' && c <= 'z' ? static_cast<uchar>(c - 'a' + 'A') : c;
    };
    for (int step = 1; step <= count; ++step) {
        int index = (cursor + step) % count;
        const char* text = textOf(index);
        if (text != nullptr && fold(static_cast<uchar>(text[0])) == fold(letter)) return index;
    }
    return -1;
}

// The letter a keystroke types, or 0 for a key that types none (an extended key, a control
// character, Space).
inline uchar typed_letter(keystroke stroke) {
    uchar c = getkey_regular(stroke);
    return (stroke & 0xFF) == 0 && c > ' ' ? c : 0;
}

// A click on `row` now: true when it is the second of a double click (the same row, soon enough
// after the first); `lastAt` and `lastRow` keep the click before.
bool double_click(unsigned long long& lastAt, int& lastRow, int row);

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::double_click;
using tarnel::item_starting_with;
using tarnel::typed_letter;
