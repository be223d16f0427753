// Palettes: every control draws in the colours of the palette in use, the cyan palette leaves no
// blue background in its windows, and the monochrome palette tells focus and hotkeys apart by
// what a monochrome terminal shows (reverse, bold, underline).
#include <memory>
#include <set>
#include <string>

#include "every_control.h"
#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// Every field of a palette, in order.
std::vector<uchar> fields(const TPalette& p) {
    const uchar* first = reinterpret_cast<const uchar*>(&p);
    return std::vector<uchar>(first, first + sizeof p);
}

// The window of the dialog with every control, in the palette's colour.
struct EveryControl {
    TWindow win{every_control::kWindow, "Palette", palette().windowDialog};
    every_control::Views views = every_control::build(win);
};

// The screens the dialog shows with the focus on each of its views in turn.
std::vector<wintest::Screen> everyFocus() {
    std::vector<wintest::Screen> screens;
    for (int tabs = 0;; ++tabs) {
        wintest::reset();
        EveryControl dialog;
        wintest::Keys keys;
        for (int i = 0; i < tabs; ++i) keys.press(kbTab);
        screens.push_back(wintest::run(dialog.win, keys).shown);
        if (tabs + 1 >= dialog.views.focusStops) return screens;
    }
}

// Every cell of the dialog's window.
template <class Check>
void eachCell(Check check) {
    const TRect& w = every_control::kWindow;
    for (int r = w.top; r <= w.bottom; ++r)
        for (int c = w.left; c <= w.right; ++c) check(r, c);
}

class Palettes : public ScreenTest {
  protected:
    void TearDown() override { setPalette(kBluePalette); }
};

TEST_F(Palettes, TheDefaultIsTheNamedColours) {
    const TPalette& p = palette();
    EXPECT_EQ(fields(p), fields(kBluePalette));
    EXPECT_EQ(p.windowDialog, clWindowDialog);
    EXPECT_EQ(p.buttonFace, clButtonFace);
    EXPECT_EQ(p.checkBoxFocused, clCheckBoxFocused);
    EXPECT_EQ(p.gaugeEmpty, clGaugeEmpty);
}

// A palette whose colours are all different from each other and from every named colour: any
// cell in a colour outside it was drawn with a constant rather than the palette.
TEST_F(Palettes, EveryControlDrawsInThePalettesColours) {
    TPalette marked;
    uchar* out = reinterpret_cast<uchar*>(&marked);
    const std::vector<uchar> blue = fields(kBluePalette);
    std::set<uchar> named(blue.begin(), blue.end());
    uchar next = 0x40;
    for (std::size_t i = 0; i < sizeof marked; ++i) {
        while (named.count(next) || (next & 0x0F) == (next >> 4)) ++next;
        out[i] = next++;
    }
    setPalette(marked);
    const std::vector<uchar> own = fields(marked);
    std::set<uchar> allowed(own.begin(), own.end());
    for (const wintest::Screen& s : everyFocus()) {
        eachCell([&](int r, int c) {
            EXPECT_TRUE(allowed.count(s.attr[r][c]))
                << "row " << r << " column " << c << ": " << s.attrs(r, c, 1);
        });
    }
}

TEST_F(Palettes, TheCyanPaletteLeavesNoBlueInItsWindows) {
    setPalette(kCyanPalette);
    for (const wintest::Screen& s : everyFocus())
        eachCell([&](int r, int c) {
            EXPECT_NE(s.attr[r][c] >> 4, 1) << "row " << r << " column " << c;
        });
}

// What a monochrome terminal makes of an attribute: reverse for a background, bold for an
// intense foreground, underline for a blue one.
std::string mono(uchar attr) {
    std::string look;
    if (attr >> 4) look += "reverse ";
    if (attr & 0x08) look += "bold ";
    if ((attr & 0x07) == 1) look += "underline";
    return look;
}

TEST_F(Palettes, TheMonochromePaletteShowsFocusAndHotkeys) {
    const TPalette& p = kMonochromePalette;
    for (uchar attr : fields(p)) {
        // Black, grey or white, or blue where it means underline; a background only in grey.
        EXPECT_TRUE((attr >> 4) == 0 || (attr >> 4) == 7) << std::hex << int(attr);
        EXPECT_TRUE((attr & 7) == 0 || (attr & 7) == 7 || (attr & 7) == 1) << std::hex << int(attr);
    }
    struct Pair {
        const char* what;
        uchar a, b;
    } apart[] = {
        {"button focused / not", p.buttonFocusedText, p.buttonText},
        {"button hotkey", p.buttonHotkey, p.buttonText},
        {"button hotkey, focused", p.buttonFocusedHotkey, p.buttonFocusedText},
        {"check box focused / not", p.checkBoxFocused, p.checkBoxNormal},
        {"check box hotkey", p.checkBoxNormalHotkey, p.checkBoxNormal},
        {"radio selected / not", p.radioFocusedSelected, p.radioFocused},
        {"radio focused / dim", p.radioFocused, p.radioDim},
        {"radio hotkey", p.radioFocusedHotkey, p.radioFocused},
        {"list cursor", p.listBoxCursor, p.listBoxNormal},
        {"frame focused / dim", p.frameFocused, p.frameDim},
        {"frame hotkey", p.frameTitleHotkey, p.frameTitle},
        {"input line focused / not", p.inputLineFocused, p.inputLineNormal},
        {"input line / window", p.inputLineNormal, p.windowDialog},
        {"gauge filled / empty", p.gaugeFilled, p.gaugeEmpty},
    };
    for (const Pair& pair : apart) EXPECT_NE(mono(pair.a), mono(pair.b)) << pair.what;
}

}  // namespace
