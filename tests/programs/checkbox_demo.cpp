// A window with a static text, a check box and a button; then a notice with the box's state.
// Run with the argument "notice", it shows only the notice, over the empty screen.
// The box has the focus first, so Space toggles it as the text says; Tab moves to the button.
// Escape or the button closes the window, Escape the notice; then q ends the program, as does
// the end of input.
#include <cstring>

#include "keyboard.h"
#include "twindow.h"
#include "video.h"

namespace {
// Waits for q; a function or cursor key (0, then its code) is no q, whatever its code.
void wait_for_q() {
    for (;;) {
        int c = kread();
        if (kread_ended()) return;
        if (c == 0) {
            kread();
        } else if (c == 'q') {
            return;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "notice") == 0) {
        message("Setup complete.");
        kread();
        return 0;
    }
    TWindow win(TRect(10, 4, 50, 14), "Options", clWindowDialog);
    win.insert(new TStatic(TPoint(3, 2), "Press s or Space to toggle:"));
    auto* box = new TCheckBox(TPoint(3, 4), "~S~ound", getkey('s', 0));
    win.insert(box);
    win.insert(new TPushButton(TRect(26, 6, 36, 7), "~O~k", getkey('o', 0), 1, 1));
    win.execute();
    message("Sound is %s.", box->getState() ? "on" : "off");
    d_strat(0, 0, "Notice closed. Press q to end.");
    wait_for_q();
    // The shell goes on below the last line, not after it.
    loc(1, 0);
    return 0;
}
