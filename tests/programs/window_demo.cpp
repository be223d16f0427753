// A window with a title over a filled screen: Escape closes it, one more key ends the program.
#include "keyboard.h"
#include "twindow.h"
#include "video.h"

int main() {
    for (int row = 0; row < 25; ++row) {
        // d_nchat, not d_chat: writing the bottom-right cell as text would scroll the screen.
        for (int col = 0; col < 80; ++col)
            d_nchat(row, col, 'a' + (row + col) % 26, row % 7 + 1, 1, 1);
    }
    loc(3, 4);
    TWindow win(TRect(10, 4, 50, 14), "Demo Window", clWindowDialog);
    win.execute();
    kread();
    return 0;
}
