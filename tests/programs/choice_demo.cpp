// A window with a framed radio group, a framed list box and a button. The choices are written on
// the cleared screen after the window closes.
//
//   choice_demo [items [highlighted [wide]]]
//
// fills the list box with `items` strings of 20 characters (200 by default, at most 32000) and
// starts with the highlight on item `highlighted` (0 by default). With a third argument, item 1
// is 70 characters long, the window opens over a screen of dots, and after it closes the
// program waits for a key before it writes the choices, so that what the window put back shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "keyboard.h"
#include "twindow.h"
#include "video.h"

namespace {

const char* const kColours[] = {"Red", "Green", "Blue"};

// "package-NNNNN.tar.gz": 20 characters, written digit by digit (32,000 of them through printf
// would take longer than everything the window does).
char* makeItem(int i) {
    static const char kPattern[] = "package-00000.tar.gz";
    char* item = new (std::nothrow) char[sizeof kPattern];
    if (item == nullptr) return nullptr;
    std::memcpy(item, kPattern, sizeof kPattern);
    for (int digit = 12; digit >= 8; --digit, i /= 10)
        item[digit] = static_cast<char>('0' + i % 10);
    return item;
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 200;
    if (count < 0) count = 0;
    if (count > 32000) count = 32000;  // all a list holds
    int highlighted = argc > 2 ? std::atoi(argv[2]) : 0;
    bool wide = argc > 3;
    if (!video::open_terminal()) {
        std::fprintf(stderr, "choice_demo: needs a terminal it can draw on\n");
        return 2;
    }
    cls();
    if (wide)
        for (int row = 0; row < 25; ++row) d_nchat(row, 0, '.', 0x07, 80, 1);

    TWindow win(TRect(5, 3, 74, 19), "Choices", clWindowDialog);
    TRadioButtons* colours = new (std::nothrow) TRadioButtons(TRect(4, 3, 20, 5));
    if (colours != nullptr) {
        colours->insert(new (std::nothrow) TRadioItem("~R~ed", getkey('r', 0), colours));
        colours->insert(new (std::nothrow) TRadioItem("~G~reen", getkey('g', 0), colours));
        colours->insert(new (std::nothrow) TRadioItem("~B~lue", getkey('b', 0), colours));
    }
    // Five rows (3 to 7) of thirty columns (28 to 57).
    TListBox* list = new (std::nothrow) TListBox(TRect(28, 3, 58, 7));
    if (list != nullptr) {
        for (int i = 0; i < count; ++i) {
            if (wide && i == 1) {
                char* item = new (std::nothrow) char[71];
                if (item != nullptr) std::memset(item, 'W', 70), item[70] = '\0';
                list->insert(item);
                continue;
            }
            list->insert(makeItem(i));
        }
        if (highlighted > 0 && highlighted < list->items.getCount())
            list->cursor = static_cast<ushort>(highlighted);
    }
    win.insert(colours);
    win.insert(new (std::nothrow) TFrame(colours, "~C~olour", getkey('c', 0)));
    win.insert(list);
    win.insert(new (std::nothrow) TFrame(list, "~P~ackage", getkey('p', 0)));
    win.insert(new (std::nothrow) TPushButton(TRect(28, 12, 40, 13), "~O~k", getkey('o', 0), 1, 1));
    word command = win.execute();

    if (wide) kread();
    cls();
    char line[80];
    std::snprintf(line, sizeof line, "command %u", command);
    d_strat(0, 0, line);
    if (colours != nullptr) {
        std::snprintf(line, sizeof line, "colour %s", kColours[colours->getSelected() % 3]);
        d_strat(1, 0, line);
    }
    if (list != nullptr) {
        const char* item =
            static_cast<const char*>(list->items.at(static_cast<ccIndex>(list->getData())));
        std::snprintf(line, sizeof line, "package %u %s", list->getData(), item ? item : "none");
        d_strat(2, 0, line);
    }
    loc(3, 0);
    return 0;
}
