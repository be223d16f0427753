// A window with a text field, a number field and a button. Enter, or o with the focus on the
// button, closes it; the program then clears the screen and writes the button's command and both
// values on its top line, as "command 1 text [...] number 42".
#include <cstdio>

#include "twindow.h"
#include "video.h"

int main() {
    cls();
    TWindow win(TRect(10, 5, 60, 15), "Input Demo", clWindowDialog);
    auto* text = new TInputLine(TRect(4, 2, 44, 2), "", 0);
    auto* number = new TNumberInput(TRect(4, 4, 12, 4), 42, 7);
    win.insert(text);
    win.insert(number);
    win.insert(new TPushButton(TRect(4, 6, 16, 7), "~O~k", getkey('o', 0), 1, 1));
    word command = win.execute();

    uchar shown[64];
    text->getData(shown, sizeof shown);
    shown[sizeof shown - 1] = 0;
    char line[128];
    std::snprintf(line, sizeof line, "command %u text [%s] number %d", command,
                  reinterpret_cast<char*>(shown), number->getData());
    v_color = 0x07;
    cls();
    d_strat(0, 0, line);
    loc(1, 0);
    return 0;
}
