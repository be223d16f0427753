// A window with two framed text viewers side by side, a framed list box under them and a button;
// the rows the viewers show first and the list box's highlighted item are written on the cleared
// screen after the window closes.
#include <cstdio>
#include <new>
#include <string>

#include "twindow.h"
#include "video.h"

namespace {

std::string rows(const char* name, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(name) + " row " + std::to_string(i) + "\n";
    return text;
}

}  // namespace

int main() {
    if (!video::open_terminal()) {
        std::fprintf(stderr, "two_views_demo: needs a terminal it can draw on\n");
        return 2;
    }
    cls();
    TWindow win(TRect(0, 0, 78, 23), "Two views", clWindowDialog);
    win.insert(new (std::nothrow)
                   TPushButton(TRect(60, 19, 70, 19), "~D~one", getkey('d', 0), 1, 1));
    auto* left = new (std::nothrow) TTextViewer(TRect(4, 3, 36, 8), rows("left", 40).c_str(), 0);
    win.insert(left);
    win.insert(new (std::nothrow) TFrame(left, "~1~ Left", getkey('1', 0)));
    auto* right = new (std::nothrow) TTextViewer(TRect(42, 3, 74, 8), rows("right", 40).c_str(), 0);
    win.insert(right);
    win.insert(new (std::nothrow) TFrame(right, "~2~ Right", getkey('2', 0)));
    auto* list = new (std::nothrow) TListBox(TRect(4, 13, 36, 17));
    for (int i = 0; list != nullptr && i < 30; ++i) {
        std::string item = "item " + std::to_string(i);
        char* copy = new (std::nothrow) char[item.size() + 1];
        if (copy == nullptr) continue;
        std::snprintf(copy, item.size() + 1, "%s", item.c_str());
        list->insert(copy);
    }
    win.insert(list);
    win.insert(new (std::nothrow) TFrame(list, "~3~ List", getkey('3', 0)));
    win.execute();
    cls();
    char line[80];
    std::snprintf(line, sizeof line, "left %d right %d list %d",
                  left != nullptr ? left->topLine() : -1, right != nullptr ? right->topLine() : -1,
                  list != nullptr ? list->getData() : -1);
    d_strat(0, 0, line);
    return 0;
}
