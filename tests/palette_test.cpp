// Palettes: every control draws in the colours of the palette in use, the cyan palette leaves no
// blue background in its windows, and the monochrome palette tells focus and hotkeys apart by
// what a monochrome terminal shows (reverse, bold, underline).
#include <memory>
#include <set>
#include <string>

#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// Every field of a palette, in order.
std::vector<uchar> fields(const TPalette& p) {
    const uchar* first = reinterpret_cast<const uchar*>(&p);
    return std::vector<uchar>(first, first + sizeof p);
}

// The window of a dialog with every control, from (5, 2) to (74, 22), in the palette's colour.
std::unique_ptr<TWindow> everyControl() {
    auto win = std::make_unique<TWindow>(TRect(5, 2, 74, 22), "Palette", palette().windowDialog);
    win->insert(new TPushButton(TRect(3, 2, 13, 2), "~O~k", getkey('o', 0), 1, 1));
    win->insert(new TPushButton(TRect(17, 2, 30, 3), "~C~ancel", getkey('c', 0), 2, 2));
    win->insert(new TCheckBox(TPoint(3, 5), "~S~ound", getkey('s', 0)));
    auto* radios = new TRadioButtons(TRect(5, 9, 20, 10));
    radios->insert(new TRadioItem("~S~mall", getkey('m', 0), radios));
    radios->insert(new TRadioItem("~L~arge", getkey('l', 0), radios));
    win->insert(radios);
    win->insert(new TFrame(radios, "~B~oard", getkey('b', 0)));
    auto* list = new TListBox(TRect(40, 3, 60, 6));
    for (const char* item : {"one", "two", "three", "four", "five"}) {
        char* copy = new char[8];
        std::snprintf(copy, 8, "%s", item);
        list->insert(copy);
    }
    win->insert(list);
    win->insert(new TFrame(list, "~E~ntries", getkey('e', 0)));
    win->insert(new TInputLine(TRect(3, 14, 20, 14), "name", 0));
    win->insert(new TMaskedInput(TRect(23, 14, 33, 14), "pw", 0));
    auto* viewer = new TTextViewer(TRect(40, 11, 60, 13), "a text\nto read\nin a viewer\nend", 0);
    win->insert(viewer);
    win->insert(new TFrame(viewer, "~T~ext", getkey('t', 0)));
    auto* gauge = new TProgressGauge(TRect(3, 17, 33, 17), 10);
    gauge->setValue(4);
    win->insert(gauge);
    win->insert(new TStatic(TPoint(40, 17), "static text"));
    return win;
}

// The screens the dialog shows with the focus on each of its views in turn.
std::vector<wintest::Screen> everyFocus() {
    std::vector<wintest::Screen> screens;
    for (int tabs = 0; tabs < 9; ++tabs) {
        wintest::reset();
        auto win = everyControl();
        wintest::Keys keys;
        for (int i = 0; i < tabs; ++i) keys.press(kbTab);
        screens.push_back(wintest::run(*win, keys).shown);
    }
    return screens;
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
        for (int r = 2; r <= 22; ++r)
            for (int c = 5; c <= 74; ++c)
                EXPECT_TRUE(allowed.count(s.attr[r][c]))
                    << "row " << r << " column " << c << ": " << s.attrs(r, c, 1);
    }
}

TEST_F(Palettes, TheCyanPaletteLeavesNoBlueInItsWindows) {
    setPalette(kCyanPalette);
    for (const wintest::Screen& s : everyFocus())
        for (int r = 2; r <= 22; ++r)
            for (int c = 5; c <= 74; ++c)
                EXPECT_NE(s.attr[r][c] >> 4, 1) << "row " << r << " column " << c;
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
