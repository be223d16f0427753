// The mouse in a window: what a click or a wheel step does to each kind of control (a table of
// reports in both forms a terminal sends), and that with the mouse off a report does nothing.
#include <memory>
#include <string>

#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// An SGR report (ESC [ < b ; x ; y M, or m for a release) of a screen cell, 1-based on the wire.
std::string sgr(int button, int row, int col, char final = 'M') {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" +
           std::to_string(row + 1) + final;
}
std::string click(int row, int col) {
    return sgr(0, row, col);
}
// The X10 form: ESC [ M and three bytes, each 32 more than the button, column and row (1-based).
std::string x10(int row, int col) {
    return std::string("\x1b[M") + static_cast<char>(32) + static_cast<char>(33 + col) +
           static_cast<char>(33 + row);
}
const int kWheelUp = 64, kWheelDown = 65;

// The window's corner is (5, 2): a view at (x, y) is on screen row 2 + y, column 5 + x.
struct Dialog {
    std::unique_ptr<TWindow> win =
        std::make_unique<TWindow>(TRect(5, 2, 74, 22), "Mouse", clWindowDialog);
    TPushButton* ok = new TPushButton(TRect(3, 2, 13, 2), "~O~k", getkey('o', 0), 1, 1);
    TPushButton* cancel = new TPushButton(TRect(17, 2, 30, 2), "~C~ancel", getkey('c', 0), 1, 2);
    TCheckBox* check = new TCheckBox(TPoint(3, 5), "~S~ound", getkey('s', 0));
    TRadioButtons* radios = new TRadioButtons(TRect(5, 9, 20, 11));
    TFrame* radioFrame = nullptr;
    TListBox* list = new TListBox(TRect(40, 3, 60, 6));
    TFrame* listFrame = nullptr;
    TInputLine* line = new TInputLine(TRect(3, 14, 20, 14), "name", 0);
    TTextViewer* viewer = nullptr;

    Dialog() {
        win->insert(ok);
        win->insert(cancel);
        win->insert(check);
        for (const char* name : {"~S~mall", "~M~edium", "~L~arge"})
            radios->insert(new TRadioItem(name, getkey(name[1], 0), radios));
        win->insert(radios);
        radioFrame = new TFrame(radios, "~B~oard", getkey('b', 0));
        win->insert(radioFrame);
        for (int i = 0; i < 10; ++i) {
            char* item = new char[8];
            std::snprintf(item, 8, "item %d", i);
            list->insert(item);
        }
        win->insert(list);
        listFrame = new TFrame(list, "~E~ntries", getkey('e', 0));
        win->insert(listFrame);
        win->insert(line);
        std::string text;
        for (int i = 0; i < 20; ++i) text += "row " + std::to_string(i) + "\n";
        viewer = new TTextViewer(TRect(40, 11, 60, 13), text.c_str(), 0);
        win->insert(viewer);
        win->insert(new TFrame(viewer, "~T~ext", getkey('t', 0)));
        // Two rows: the face, then the shadow.
        win->insert(new TPushButton(TRect(30, 16, 36, 17), "~T~all", getkey('T', 0), 1, 3));
    }
    TView* focused() { return win->theFocus(); }
};

class Mouse : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setMouse(1);
    }
    void TearDown() override { setMouse(0); }
};

TEST_F(Mouse, ClicksAndWheelStepsOnEachControl) {
    struct Case {
        const char* what;
        std::string report;
        word command;
        // What must hold afterwards.
        bool (*holds)(Dialog& d);
    } cases[] = {
        {"a click on a button presses it", click(4, 22), 2, [](Dialog&) { return true; }},
        {"on its last column too", click(4, 18 + 13 - 1), 2, [](Dialog&) { return true; }},
        {"the X10 form", x10(4, 22), 2, [](Dialog&) { return true; }},
        {"a taller button's face", click(18, 41), 3, [](Dialog&) { return true; }},
        {"its bottom row is its shadow: nothing", click(19, 37), 0, [](Dialog&) { return true; }},
        {"a click on the check box toggles and focuses it", click(7, 10), 0,
         [](Dialog& d) { return d.check->getState() == 1 && d.focused() == d.check; }},
        {"on its bracket too", click(7, 8), 0, [](Dialog& d) { return d.check->getState() == 1; }},
        {"right of its caption: nothing", click(7, 30), 0,
         [](Dialog& d) { return d.check->getState() == 0 && d.focused() == d.ok; }},
        {"a radio entry is selected, its frame focused", click(13, 12), 0,
         [](Dialog& d) { return d.radios->getSelected() == 2 && d.focused() == d.radioFrame; }},
        {"a list row is highlighted, its frame focused", click(7, 50), 0,
         [](Dialog& d) { return d.list->getData() == 2 && d.focused() == d.listFrame; }},
        {"the last row shown", click(8, 50), 0,
         [](Dialog& d) { return d.list->getData() == 3 && d.focused() == d.listFrame; }},
        {"the wheel moves the list's bar", sgr(kWheelDown, 6, 50) + sgr(kWheelDown, 6, 50), 0,
         [](Dialog& d) { return d.list->getData() == 2; }},
        {"and back", sgr(kWheelDown, 6, 50) + sgr(kWheelUp, 6, 50), 0,
         [](Dialog& d) { return d.list->getData() == 0; }},
        {"the input line takes the focus and the cursor", click(16, 10), 0,
         [](Dialog& d) { return d.focused() == d.line && d.line->cursor == 2; }},
        {"a click past its text puts the cursor at the end", click(16, 20), 0,
         [](Dialog& d) { return d.line->cursor == 4; }},
        {"the wheel scrolls the text viewer", sgr(kWheelDown, 14, 50) + sgr(kWheelDown, 14, 50), 0,
         [](Dialog& d) { return d.viewer->topLine() == 6; }},
        {"a frame's line focuses it", click(1 + 2, 38 + 5), 0,
         [](Dialog& d) { return d.focused() == d.listFrame; }},
        {"a release does nothing", sgr(0, 4, 22, 'm'), 0, [](Dialog&) { return true; }},
        {"the right button does nothing", sgr(2, 4, 22), 0, [](Dialog&) { return true; }},
        {"outside the window: nothing", click(23, 2) + click(1, 76), 0,
         [](Dialog& d) { return d.focused() == d.ok; }},
    };
    for (const Case& c : cases) {
        wintest::reset();
        Dialog d;
        wintest::Run run = wintest::run(*d.win, wintest::Keys().type(c.report));
        EXPECT_EQ(run.command, c.command) << c.what;
        EXPECT_TRUE(c.holds(d)) << c.what;
    }
}

TEST_F(Mouse, OffReportsAreSwallowed) {
    setMouse(0);
    Dialog d;
    // A click on Cancel, then typing into the focused... Ok button: nothing of the report is a key.
    wintest::Run run = wintest::run(*d.win, wintest::Keys().type(click(4, 22) + x10(4, 22)));
    EXPECT_EQ(run.command, 0);
    EXPECT_EQ(d.focused(), d.ok);
    EXPECT_FALSE(mouseOn());
}

TEST_F(Mouse, AClickOnAButtonOfANoticeWindowInsideIt) {
    // A window inside a window: the inner one takes the reports while it runs.
    struct Opener : TButton {
        Opener() : TButton(TRect(40, 8, 50, 8), "~N~ested", getkey('n', 0), 1) {}
        void Click() override {
            TWindow inner(TRect(20, 10, 60, 16), "Inner", clWindowDialog);
            inner.insert(new TPushButton(TRect(2, 2, 12, 2), "~Y~es", getkey('y', 0), 1, 5));
            innerCommand = inner.execute();
        }
        word innerCommand = 0;
    };
    TWindow outer(TRect(5, 2, 74, 22), "Outer", clWindowDialog);
    auto* opener = new Opener;
    outer.insert(opener);
    wintest::run(outer, wintest::Keys().type(click(10, 46) + click(12, 24)));
    EXPECT_EQ(opener->innerCommand, 5);
}

}  // namespace
