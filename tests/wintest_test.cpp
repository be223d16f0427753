// The headless runner of the public testing header: keys reach the views as the keystrokes
// named, the screens come back as they were shown, pauses and tones are recorded.
#include "wintest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pause_tone.h"
#include "video.h"

namespace {

// Takes the focus and logs every keystroke it is offered.
struct KeyLog : TView {
    explicit KeyLog(std::vector<keystroke>& log) : log(log) { valid = 1; }
    truth focusOn() override { return 1; }
    void draw(const TPoint& offset) override { d_strat(offset.y + 1, offset.x + 1, "log"); }
    void key(keystroke& stroke) override {
        log.push_back(stroke);
        stroke = 0;
    }
    std::vector<keystroke>& log;
};

constexpr keystroke kF1 = 0x003B;
constexpr keystroke kCtrlRight = 0x0074;
constexpr keystroke kAltX = 0x002D;
constexpr keystroke kShiftF3 = 0x0056;

TEST(WinTest, PressedKeysArriveAsTheirKeystrokes) {
    const std::vector<keystroke> strokes = {
        kbHome, kbUp,       kbPgUp, kbLeft,   kbRight,        kbEnd,          kbDown,
        kbPgDn, kbIns,      kbDel,  kbBack,   kbLineFeed,     kbEnter,        kbSpace,
        kF1,    kCtrlRight, kAltX,  kShiftF3, getkey('Y', 0), getkey(0x82, 0)};
    wintest::reset();
    std::vector<keystroke> log;
    TWindow win(TRect(10, 5, 40, 10), "Keys", clWindowDialog);
    win.insert(new KeyLog(log));
    wintest::Keys keys;
    for (keystroke k : strokes) keys.press(k);
    wintest::Run run = wintest::run(win, keys);
    EXPECT_EQ(log, strokes);
    EXPECT_EQ(run.command, 0);  // the end of the script
}

TEST(WinTest, EscapeAloneEndsTheWindowAndTypedBytesAreDecoded) {
    wintest::reset();
    std::vector<keystroke> log;
    TWindow win(TRect(10, 5, 40, 10), "Keys", clWindowDialog);
    win.insert(new KeyLog(log));
    wintest::Run run =
        wintest::run(win, wintest::Keys().type("a\x1b[B").press(kbEsc).type("never"));
    EXPECT_EQ(log, (std::vector<keystroke>{getkey('a', 0), kbDown}));
    EXPECT_EQ(run.command, 0);
}

TEST(WinTest, ShownIsTheOpenWindowAndAfterIsTheScreenGivenBack) {
    wintest::reset();
    d_strat(5, 10, "under the window");
    std::vector<keystroke> log;
    TWindow win(TRect(10, 5, 40, 10), "Keys", clWindowDialog);
    win.insert(new TPushButton(TRect(4, 3, 18, 3), "~O~k", getkey('O', 0), 1, 3));
    win.insert(new KeyLog(log));
    wintest::Run closed = wintest::run(win, wintest::Keys().type("xO"));
    EXPECT_EQ(closed.command, 3);
    // Shown: just before the key that closed it; the frame, title and views are there.
    // Starts from a std::string: a literal + std::string&& makes GCC 12 at -O3 report a bogus
    // -Wrestrict in the library's insert (GCC bug 105329).
    EXPECT_EQ(closed.shown.text(5, 10, 31), std::string("\xC9") + std::string(10, '\xCD') +
                                                "\xC4 Keys \xC4" + std::string(11, '\xCD') +
                                                "\xBB");
    EXPECT_EQ(closed.shown.text(6, 11, 3), "log");
    EXPECT_EQ(closed.shown.attrs(5, 10, 2), "1F1F");
    EXPECT_EQ(closed.shown.attrs(8, 14, 1), "2F");
    EXPECT_EQ(closed.shown.cursorShape, 0xFF00);
    EXPECT_EQ(closed.after.text(5, 10, 16), "under the window");
    EXPECT_EQ(closed.after.attrs(5, 10, 1), "07");
    EXPECT_EQ(closed.after.cursorShape, 0x0E0F);
    EXPECT_EQ(closed.after.text(), wintest::screen().text());
}

// A view that beeps and pauses on every key, as an input line does on a wrong one.
struct Beeper : TView {
    Beeper() { valid = 1; }
    truth focusOn() override { return 1; }
    void draw(const TPoint&) override {}
    void key(keystroke& stroke) override {
        sound(440);
        delay(100);
        nosound();
        stroke = 0;
    }
};

TEST(WinTest, PausesAndTonesAreRecordedNotWaited) {
    wintest::reset();
    TWindow win(TRect(10, 5, 40, 10), "Beep", clWindowDialog);
    win.insert(new Beeper);
    wintest::Run run = wintest::run(win, wintest::Keys().type("ab"));
    EXPECT_EQ(run.tones, (std::vector<unsigned>{440, 440}));
    EXPECT_EQ(run.pauses, (std::vector<unsigned>{100, 100}));
}

TEST(WinTest, ScreenTextCutsAtTheEdges) {
    wintest::reset();
    d_strat(24, 75, "edge");
    wintest::Screen s = wintest::screen();
    EXPECT_EQ(s.text(24, 75, 10), "edge ");
    EXPECT_EQ(s.attrs(24, 78, 5), "0707");
    EXPECT_EQ(s.text(25, 0, 3), "");
    EXPECT_EQ(s.text().size(), 25u * 81u);
}

}  // namespace

// The script's mouse: a click and wheel steps as a terminal reports them, which a window acts on
// once the mouse is on, and which are swallowed while it is off.
TEST(WinTest, ClicksAndWheelStepsReachTheViewsWithTheMouseOn) {
    for (truth on : {truth(1), truth(0)}) {
        SCOPED_TRACE(on ? "mouse on" : "mouse off");
        wintest::reset();
        setMouse(on);
        TWindow win(TRect(10, 5, 60, 15), "Mouse", clWindowDialog);
        auto* list = new TListBox(TRect(2, 2, 20, 4));
        for (int i = 0; i < 9; ++i) {
            char* item = new char[2]{static_cast<char>('1' + i), '\0'};
            list->insert(item);
        }
        win.insert(list);
        win.insert(new TPushButton(TRect(30, 2, 40, 2), "~G~o", getkey('g', 0), 1, 7));
        // Four steps down and one up over the list, then a click on the button's face.
        wintest::Run run =
            wintest::run(win, wintest::Keys().wheel(8, 15, 4).wheel(8, 15, -1).click(7, 45));
        setMouse(0);
        EXPECT_EQ(run.command, on ? 7 : 0);
        EXPECT_EQ(list->getData(), on ? 3 : 0);
    }
}
