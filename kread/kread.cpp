// The key-code viewer: reads one key through the kit's own key reader and prints what kread()
// returned for it. Exit status: 0 when a key was reported, 1 when the input ended first.
#include <cstdio>

#include "keyboard.h"
#include "terminal_exit.h"

int main() {
    // Raw mode before the prompt, so that a key pressed as soon as it shows is neither echoed
    // nor lost.
    keyboard::open();
    std::printf("\nTo find out the kread() return (and/or extended value), press the key now.");
    std::fflush(stdout);

    unsigned first = static_cast<unsigned>(kread());
    if (kread_ended()) {
        terminal_exit::restore_now();
        std::fprintf(stderr, "\nkread: the input ended before a key was pressed\n");
        return 1;
    }
    unsigned extended = first == 0 ? static_cast<unsigned>(kread()) : 0;
    terminal_exit::restore_now();

    if (first != 0) {
        std::printf("\n\n   Regular Code...");
        std::printf(
            "\n\n   Char return value:            %c\n   Numeric return value:         %u\n"
            "   Hexadecimal return value:     0x%X\n\n",
            first, first, first);
    } else {
        std::printf("\n\n * EXTENDED Code...");
        std::printf(
            "\n\n   Char extended value:          %c\n   Numeric extended value:       %u\n"
            "   Hexadecimal extended value:   0x%X",
            extended, extended, extended);
        std::printf(
            "\n\n   NOTE: Kread() will not return intercepted keys (F-keys, Alt-S, etc).\n\n");
    }
    return 0;
}
