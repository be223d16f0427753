// A window with a static text, a check box and a button; then a notice with the box's state.
// Run with the argument "notice", it shows only the notice, over the empty screen.
// Escape or the button closes the window, Escape the notice; then q ends the program.
#include <cstring>

#include "keyboard.h"
#include "twindow.h"
#include "video.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "notice") == 0) {
        message("Setup complete.");
        kread();
        return 0;
    }
    TWindow win(TRect(10, 4, 50, 14), "Options", clWindowDialog);
    win.insert(new TStatic(TPoint(3, 2), "Press S or Space to toggle:"));
    win.insert(new TPushButton(TRect(26, 6, 36, 7), "~O~k", getkey('o', 0), 1, 1));
    auto* box = new TCheckBox(TPoint(3, 4), "~S~ound", getkey('s', 0));
    win.insert(box);
    win.execute();
    message("Sound is %s.", box->getState() ? "on" : "off");
    d_strat(0, 0, "Notice closed.");
    while (kread() != 'q') {
    }
    return 0;
}
