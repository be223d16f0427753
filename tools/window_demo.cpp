// A window with a title over a filled screen: Escape closes it, one more key ends the program.
#include "keyboard.h"
#include "twindow.h"
#include "video.h"

int main() {
    for (int row = 0; row < 25; ++row) {
        v_color = static_cast<std::uint8_t>(row % 7 + 1);
        for (int col = 0; col < 80; ++col) d_chat(row, col, 'a' + (row + col) % 26);
    }
    loc(3, 4);
    TWindow win(TRect(10, 4, 50, 14), "Demo Window", 0x1F);
    win.execute();
    kread();
    return 0;
}
