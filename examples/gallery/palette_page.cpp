// The gallery's palettes: the same small dialog in the cyan palette and in the monochrome one.
#include <new>

#include "gallery.h"

namespace {

constexpr ushort kOk = 100;

// Returns whether Ok closed it; the palette in use is the blue one again afterwards.
bool showIn(const TPalette& colours, const char* title, const char* help) {
    // The palette must be set before the window is made, because palette().windowDialog is read
    // for its constructor below. drawDesk() uses fixed colours of its own, so the desk looks the
    // same in each palette.
    setPalette(colours);
    drawDesk(help);
    TWindow win(TRect(18, 6, 62, 18), title, palette().windowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 1), "Every colour from the palette:"));
    win.insert(new (std::nothrow) TCheckBox(TPoint(3, 3), "~S~ound", getkey('s', 0)));
    // The controls here are only for show: what is ticked, selected or typed is not read back,
    // just whether Ok closed the window.
    auto* group = new (std::nothrow) TRadioButtons(TRect(5, 7, 18, 8));
    if (group != nullptr) {
        group->insert(new (std::nothrow) TRadioItem("~E~asy", getkey('e', 0), group));
        group->insert(new (std::nothrow) TRadioItem("~H~ard", getkey('h', 0), group));
    }
    win.insert(group);
    win.insert(new (std::nothrow) TFrame(group, "~L~evel", getkey('l', 0)));
    win.insert(new (std::nothrow) TInputLine(TRect(24, 3, 40, 3), "a field", 0));
    auto* gauge = new (std::nothrow) TProgressGauge(TRect(24, 5, 40, 5), 3);
    // Two of three steps, so that the filled and the empty part of the gauge both show their
    // colours.
    if (gauge != nullptr) gauge->setValue(2);
    win.insert(gauge);
    win.insert(new (std::nothrow) TPushButton(TRect(29, 8, 39, 8), "~O~k", getkey('o', 0), 1, kOk));
    // The result waits in a local so that the blue palette is set again on both ways out, Ok and
    // Escape. Without that, the pages run afterwards would take on these colours.
    bool ok = win.execute() == kOk;
    setPalette(kBluePalette);
    return ok;
}

}  // namespace

void showCyanPalette(Choices& choices) {
    choices.cyanOk = showIn(kCyanPalette, "Cyan palette",
                            "Palettes: cyan windows with no blue in them; o for Ok");
}

void showMonochromePalette(Choices& choices) {
    choices.monochromeOk =
        showIn(kMonochromePalette, "Monochrome palette",
               "Palettes: black, grey and white for monochrome terminals; o for Ok");
}
