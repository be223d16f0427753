// One dialog in either text mode, for the benchmark's first paints: a title, a line of static
// text, a check box, an input line and three buttons over a filled desk. Escape closes it.
//     text_mode_demo cp437    captions as code page 437 bytes (the default mode)
//     text_mode_demo utf8     the same captions as UTF-8 text, after use_utf8_text()
//     text_mode_demo world    Greek, Cyrillic, CJK and emoji captions as UTF-8 text
#include <cstring>
#include <new>

#include "text_mode.h"
#include "twindow.h"
#include "video.h"

namespace {

struct Captions {
    const char* title;
    const char* text;
    const char* check;
    const char* input;
    const char* buttons[3];
};

const Captions kCp437 = {"Options",
                         "Choose what to install \xAF",
                         "~S~ound",
                         "C:\\TARNEL",
                         {"~O~k", "~C~ancel", "~H~elp"}};
const Captions kUtf8 = {
    "Options", "Choose what to install »", "~S~ound", "C:\\TARNEL", {"~O~k", "~C~ancel", "~H~elp"}};
const Captions kWorld = {"Επιλογές",
                         "Выберите, что установить 你好 😀",
                         "~Ή~χος",
                         "C:\\ΤΑΡΝΕΛ",
                         {"~Ο~Κ", "~取~消", "~Β~οήθεια"}};

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "cp437";
    const Captions& c = std::strcmp(mode, "utf8") == 0    ? kUtf8
                        : std::strcmp(mode, "world") == 0 ? kWorld
                                                          : kCp437;
    if (&c != &kCp437) use_utf8_text();
    for (int row = 0; row < video::kRows; ++row) d_nchat(row, 0, 0xB0, 0x17, video::kCols, 1);
    TWindow win(TRect(14, 5, 66, 18), c.title, clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), c.text));
    win.insert(new (std::nothrow) TCheckBox(TPoint(3, 4), c.check, getkey('s', 0)));
    win.insert(new (std::nothrow) TInputLine(TRect(3, 6, 30, 6), c.input, 0));
    for (short b = 0; b < 3; ++b) {
        auto left = static_cast<short>(3 + 16 * b);
        win.insert(new (std::nothrow) TPushButton(
            TRect(left, 9, static_cast<short>(left + 12), 9), c.buttons[b],
            getkey(static_cast<uchar>('1' + b), 0), 1, static_cast<word>(b + 1)));
    }
    win.execute();
    return 0;
}
