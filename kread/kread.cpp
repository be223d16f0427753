// The key-code viewer: reads one key through the kit's own key reader and prints what kread()
// returned for it. Exit status: 0 when a key was reported, 1 when the input ended first, 2 when
// what it printed could not all be written (a full disk, a closed standard output).
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "cp437.h"
#include "keyboard.h"
#include "standard_streams.h"
#include "terminal_exit.h"

namespace {

enum ExitStatus { kReported = 0, kInputEnded = 1, kWriteFailed = 2 };

// The character line as the terminal will show it. Piped, the byte goes out as it is. On a
// terminal a byte that the terminal would act on instead of showing it (a control other than the
// few that the report's own lines are made of, DEL, the 8-bit controls, and on a terminal that is
// not UTF-8 every byte from 0x80) is written as its code page 437 glyph in the locale's encoding,
// or as '?' where the locale cannot write it; on a UTF-8 terminal the bytes from 0x80 are glyphs
// too, so they show as the character the key typed.
std::string shown(unsigned byte, bool terminal) {
    auto ch = static_cast<unsigned char>(byte);
    bool plain = (ch >= 0x20 && ch < 0x7F) || (ch != 0 && std::strchr("\r\n\b\t\a", ch));
    if (!terminal || plain) return std::string(1, static_cast<char>(ch));
    char text[MB_LEN_MAX];
    std::mbstate_t state = {};
    std::size_t n = std::wcrtomb(text, static_cast<wchar_t>(cp437::to_unicode(ch)), &state);
    if (n == static_cast<std::size_t>(-1)) return "?";
    return std::string(text, n);
}

}  // namespace

int main() {
    // Raw mode before the prompt, so that a key pressed as soon as it shows is neither echoed
    // nor lost.
    keyboard::open();
    std::printf("\nTo find out the kread() return (and/or extended value), press the key now.");
    standard_streams::flush_output();

    unsigned first = static_cast<unsigned>(kread());
    if (kread_ended()) {
        terminal_exit::restore_now();
        std::fprintf(stderr, "\nkread: the input ended before a key was pressed\n");
        return standard_streams::checked_exit("kread", kInputEnded, kWriteFailed);
    }
    unsigned extended = first == 0 ? static_cast<unsigned>(kread()) : 0;
    terminal_exit::restore_now();

    std::setlocale(LC_CTYPE, "");
    bool terminal = isatty(STDOUT_FILENO);
    if (first != 0) {
        std::printf("\n\n   Regular Code...");
        std::printf(
            "\n\n   Char return value:            %s\n   Numeric return value:         %u\n"
            "   Hexadecimal return value:     0x%X\n\n",
            shown(first, terminal).c_str(), first, first);
    } else {
        std::printf("\n\n * EXTENDED Code...");
        std::printf(
            "\n\n   Char extended value:          %s\n   Numeric extended value:       %u\n"
            "   Hexadecimal extended value:   0x%X",
            shown(extended, terminal).c_str(), extended, extended);
        std::printf(
            "\n\n   NOTE: Kread() will not return intercepted keys (F-keys, Alt-S, etc).\n\n");
    }
    return standard_streams::checked_exit("kread", kReported, kWriteFailed);
}
