// The modal window: focus search, dispatch order, drawing cell by cell, restoring, and the
// allocation failures it must survive.
#include "twindow.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "unicode_text.h"
#include "video_inspect.h"
#include "wintest.h"

namespace {

// A view that writes what happens to it into a shared log: "A+" focus offered, "A-" focus
// taken away, "Ad" drawn, "Ak" offered a key.
struct Recorder : TView {
    Recorder(std::string& log, char id, bool accepts, keystroke consumes = 0, word closes = 0)
        : log(log), id(id), accepts(accepts), consumes(consumes), closes(closes) {
        valid = 1;
    }
    truth focusOn() override {
        log += {id, '+'};
        return accepts;
    }
    void focusOff() override { log += {id, '-'}; }
    void draw(const TPoint&) override { log += {id, 'd'}; }
    void key(keystroke& stroke) override {
        log += {id, 'k'};
        if (consumes != 0 && stroke == consumes) {
            stroke = 0;
            if (closes) parent->close(closes);
        }
    }
    std::string& log;
    char id;
    bool accepts;
    keystroke consumes;
    word closes;
};

struct ViewSpec {
    bool accepts;
    keystroke consumes;
    word closes;
};

struct LoopCase {
    const char* name;
    std::vector<ViewSpec> views;
    std::string keys;
    std::string log;
    word result;
    bool terminalKeys = false;  // use_terminal_keys(true) for this case
};

const std::string kEsc = std::string("\x1b") + ScriptedKeys::kPause;
constexpr keystroke kX = 0x7800;  // 'x'

const LoopCase kLoops[] = {
    {"no views: nothing has the focus, keys change nothing", {}, "\tx" + kEsc, "", 0},
    {"first refuses: focus to the second, Tab to the third, Tab wraps past the first",
     {{false, 0, 0}, {true, 0, 0}, {true, 0, 0}},
     "\t\t" + kEsc,
     "AdBdCdA+B+B-C+C-A+B+",
     0},
    {"one view: Tab takes the focus off it and gives it back",
     {{true, 0, 0}},
     "\t" + kEsc,
     "AdA+A-A+",
     0},
    {"a view that refuses: keys reach it, only Escape ends",
     {{false, 0, 0}},
     "\r \t" + kEsc,
     "AdA+A+AkAkAkAkA-A+",
     0},
    {"unconsumed key: focused and later views twice, earlier views once",
     {{true, 0, 0}, {true, 0, 0}, {true, 0, 0}},
     "\tx" + kEsc,
     "AdBdCdA+A-B+BkCkAkBkCk",
     0},
    {"consumed after the focus: the views in front never see it",
     {{true, 0, 0}, {true, 0, 0}, {true, kX, 0}},
     "\tx" + kEsc,
     "AdBdCdA+A-B+BkCk",
     0},
    {"a close from key ends the loop after that keystroke",
     {{true, 0, 0}, {true, kX, 5}},
     "xz",
     "AdBdA+AkBk",
     5},
    {"extended keys are dispatched as 0 and the code", {{true, 0x0048, 7}}, "\x1b[A", "AdA+Ak", 7},
    {"without the terminal keys Shift+Tab is offered to the views like any extended key",
     {{true, 0, 0}, {true, 0, 0}},
     "\x1b[Z" + kEsc,
     "AdBdA+AkBkAkBk",
     0},
    {"without the terminal keys Ctrl+C is the key 3 and only Escape ends",
     {{true, 0, 0}},
     "\x03" + kEsc,
     "AdA+AkAk",
     0},
    {"Shift+Tab moves back, wrapping to the last view and passing over one that refuses",
     {{true, 0, 0}, {false, 0, 0}, {true, 0, 0}},
     "\x1b[Z\x1b[Z" + kEsc,
     "AdBdCdA+A-C+C-B+A+",
     0,
     true},
    {"Shift+Tab from the last view that takes it walks back past the refusing ones",
     {{false, 0, 0}, {true, 0, 0}, {false, 0, 0}},
     "\x1b[Z\x1b[Z" + kEsc,
     "AdBdCdA+B+B-A+C+B+B-A+C+B+",
     0,
     true},
    {"Shift+Tab with no view that takes the focus changes nothing",
     {{false, 0, 0}},
     "\x1b[Z" + kEsc,
     "AdA+A+A-A+",
     0,
     true},
    {"Ctrl+C that no view takes ends the loop as Escape does, after every view saw it",
     {{true, 0, 0}, {false, 0, 0}},
     "\x03x",
     "AdBdA+AkBkAkBk",
     0,
     true},
    {"Ctrl+C that a view consumes does not end the loop",
     {{false, 0, 0}, {true, kbCtrlC, 0}},
     "\x03x" + kEsc,
     "AdBdA+B+BkBkAkBk",
     0,
     true},
    {"a view that closes on Ctrl+C decides the command",
     {{true, kbCtrlC, 6}},
     "\x03",
     "AdA+Ak",
     6,
     true},
};

class WindowLoop : public ScreenTest {};

TEST_F(WindowLoop, FocusAndDispatchOrder) {
    for (const LoopCase& c : kLoops) {
        video::reset();
        std::string log;
        ScriptedKeys keys;
        keys.then(c.keys);
        use_terminal_keys(c.terminalKeys);
        TWindow win(TRect(10, 5, 50, 15), "T", 0x1F);
        char id = 'A';
        for (const ViewSpec& v : c.views)
            win.insert(new Recorder(log, id++, v.accepts, v.consumes, v.closes));
        EXPECT_EQ(win.execute(), c.result) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        use_terminal_keys(false);
    }
}

TEST_F(WindowLoop, SecondExecuteAfterACloseReturnsAtOnce) {
    std::string log;
    ScriptedKeys keys;
    keys.then("x");
    TWindow win(TRect(10, 5, 50, 15), "T", 0x1F);
    win.insert(new Recorder(log, 'A', true, kX, 5));
    EXPECT_EQ(win.execute(), 5);
    int reads = keys.reads();
    EXPECT_EQ(win.execute(), 5);
    EXPECT_EQ(keys.reads(), reads) << "no key is read";
    win.close(0);
    keys.then("x");
    EXPECT_EQ(win.execute(), 5) << "close(0) makes the loop run again";
}

TEST_F(WindowLoop, FocusPersistsBetweenRuns) {
    std::string log;
    ScriptedKeys keys;
    keys.then("\t" + kEsc);
    TWindow win(TRect(10, 5, 50, 15), "T", 0x1F);
    win.insert(new Recorder(log, 'A', true));
    win.insert(new Recorder(log, 'B', true));
    win.execute();
    log.clear();
    keys.then(kEsc);
    win.execute();
    EXPECT_EQ(log, "AdBdB+");
}

TEST_F(WindowLoop, SetFocusMovesToTheViewEvenIfItRefuses) {
    std::string log;
    TWindow win(TRect(10, 5, 50, 15), "T", 0x1F);
    auto* a = new Recorder(log, 'A', true);
    auto* b = new Recorder(log, 'B', false);
    win.insert(a);
    win.insert(b);
    win.setFocus(b);
    EXPECT_EQ(log, "A-B+");
    EXPECT_EQ(win.theFocus(), b);
    Recorder stranger(log, 'S', true);
    log.clear();
    win.setFocus(&stranger);
    EXPECT_EQ(log, "B-");
    EXPECT_EQ(win.focus, 0);
    win.setFocus(nullptr);
    EXPECT_EQ(log, "B-");
}

// A view that keeps the first keystroke it is offered.
struct FirstKey : TView {
    FirstKey() { valid = 1; }
    void draw(const TPoint&) override {}
    void key(keystroke& stroke) override {
        if (seen == 0) seen = stroke;
        stroke = 0;
    }
    keystroke seen = 0;
};

// The named keystrokes for hotkeys are what the window's views get for what terminals send.
TEST_F(WindowLoop, NamedKeysAreWhatTheViewsAreGiven) {
    struct Named {
        const char* bytes;
        keystroke key;
    };
    const Named named[] = {
        {"\x1bOP", kbF1},           {"\x1b[15~", kbF5},         {"\x1b[21~", kbF10},
        {"\x1b[23~", kbF11},        {"\x1b[24~", kbF12},        {"\x1b[1;2P", kbShiftF1},
        {"\x1b[21;2~", kbShiftF10}, {"\x1b[24;2~", kbShiftF12}, {"\x1b[1;5Q", kbCtrlF2},
        {"\x1b[23;5~", kbCtrlF11},  {"\x1b[1;3S", kbAltF4},     {"\x1b[24;3~", kbAltF12},
        {"\x1b[18;3~", kbAltF7},    {"\x03", kbCtrlC},
    };
    const char* letters = "abcdefghijklmnopqrstuvwxyz";
    const keystroke alt_letters[26] = {kbAltA, kbAltB, kbAltC, kbAltD, kbAltE, kbAltF, kbAltG,
                                       kbAltH, kbAltI, kbAltJ, kbAltK, kbAltL, kbAltM, kbAltN,
                                       kbAltO, kbAltP, kbAltQ, kbAltR, kbAltS, kbAltT, kbAltU,
                                       kbAltV, kbAltW, kbAltX, kbAltY, kbAltZ};
    const keystroke alt_digits[10] = {kbAlt0, kbAlt1, kbAlt2, kbAlt3, kbAlt4,
                                      kbAlt5, kbAlt6, kbAlt7, kbAlt8, kbAlt9};
    std::vector<std::pair<std::string, keystroke>> cases;
    for (const Named& n : named) cases.push_back({n.bytes, n.key});
    for (int i = 0; i < 26; ++i) {
        cases.push_back({std::string("\x1b") + letters[i], alt_letters[i]});
        cases.push_back({std::string("\x1b") + static_cast<char>(letters[i] - 32), alt_letters[i]});
    }
    for (int i = 0; i < 10; ++i)
        cases.push_back({std::string("\x1b") + static_cast<char>('0' + i), alt_digits[i]});
    for (const auto& [bytes, key] : cases) {
        ScriptedKeys keys;
        keys.then(bytes + ScriptedKeys::kPause + kEsc);
        TWindow win(TRect(10, 5, 50, 15), "T", 0x1F);
        auto* view = new FirstKey;
        win.insert(view);
        win.execute();
        EXPECT_EQ(view->seen, key) << "for the bytes " << bytes.substr(1);
    }
}

class WindowDraw : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
        loc(2, 3);
    }
};

TEST_F(WindowDraw, FrameTitleAndShadowCellByCell) {
    TWindow win(TRect(20, 5, 60, 18), "Select Compiler", 0x1F);
    win.draw();
    EXPECT_EQ(v_color, 0x1F);
    // Corners and edges.
    EXPECT_EQ(cell(5, 20), (video::Cell{0xC9, 0x1F}));
    EXPECT_EQ(cell(5, 60), (video::Cell{0xBB, 0x1F}));
    EXPECT_EQ(cell(18, 20), (video::Cell{0xC8, 0x1F}));
    EXPECT_EQ(cell(18, 60), (video::Cell{0xBC, 0x1F}));
    EXPECT_EQ(cell(5, 21).ch, 0xCD);
    EXPECT_EQ(cell(18, 59).ch, 0xCD);
    EXPECT_EQ(cell(6, 20).ch, 0xBA);
    EXPECT_EQ(cell(17, 60).ch, 0xBA);
    EXPECT_EQ(text(6, 21, 39), std::string(39, ' '));
    EXPECT_EQ(attrs(6, 21, 39), [] {
        std::string s;
        for (int i = 0; i < 39; ++i) s += "1F";
        return s;
    }());
    // Title block "─ Select Compiler ─" from column 31: 20 + 40/2 - 19/2.
    EXPECT_EQ(text(5, 30, 21), "\xCD\xC4 Select Compiler \xC4\xCD");
    // Shadow: row 19 from column 21 (40 cells), column 61 from row 6 (14 cells), blue on black.
    EXPECT_EQ(cell(19, 20).ch, '.');
    EXPECT_EQ(cell(19, 21), (video::Cell{0xB0, 0x01}));
    EXPECT_EQ(cell(19, 60), (video::Cell{0xB0, 0x01}));
    EXPECT_EQ(cell(19, 61), (video::Cell{0xB0, 0x01}));
    EXPECT_EQ(cell(6, 61), (video::Cell{0xB0, 0x01}));
    EXPECT_EQ(cell(5, 61).ch, '.');
    EXPECT_EQ(cell(19, 62).ch, '.');
    EXPECT_EQ(cell(20, 61).ch, '.');
}

TEST_F(WindowDraw, TitlesEmptyAndTooLong) {
    TWindow empty(TRect(20, 5, 60, 18), "", 0x1F);
    empty.draw();
    EXPECT_EQ(text(5, 38, 4), "\xC4  \xC4");
    TWindow wide(TRect(30, 8, 40, 12), "a title wider than it", 0x1F);
    wide.draw();
    // c = 30 + 5 - 25/2 = 23: over the corners and past both sides.
    EXPECT_EQ(text(8, 23, 25), "\xC4 a title wider than it \xC4");
}

TEST_F(WindowDraw, ExecuteRestoresScreenCursorShapeAndColour) {
    // A title wider than its frame writes beside the window, and one that runs past the screen's
    // right edge goes on in the next row: what they cover comes back too.
    struct Case {
        TRect rect;
        const char* title;
    };
    const Case cases[] = {
        {TRect(20, 5, 60, 18), "Select Compiler"},
        {TRect(30, 8, 40, 12), "a title wider than it"},
        {TRect(60, 3, 70, 6), "a title that runs past the right edge of the screen"},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string before = text_dump();
        std::vector<std::string> attrs_before;
        for (int r = 0; r < 25; ++r) attrs_before.push_back(attr_row(r));
        setcursiz(0x000F);
        v_color = 0x4E;
        ScriptedKeys keys;
        keys.then(kEsc);
        TWindow win(c.rect, c.title, 0x1F);
        EXPECT_EQ(win.execute(), 0) << c.title;
        EXPECT_EQ(text_dump(), before) << c.title;
        for (int r = 0; r < 25; ++r) EXPECT_EQ(attr_row(r), attrs_before[r]) << c.title << r;
        EXPECT_EQ(cursor_row(), 2);
        EXPECT_EQ(cursor_col(), 3);
        EXPECT_EQ(getcursiz(), 0x000F);
        EXPECT_EQ(v_color, 0x4E);
    }
}

TEST_F(WindowDraw, CursorIsHiddenWhileTheWindowRuns) {
    struct ShapeProbe : TView {
        ShapeProbe() { valid = 1; }
        void draw(const TPoint&) override { shape = getcursiz(); }
        std::uint16_t shape = 0;
    };
    auto* probe = new ShapeProbe;
    ScriptedKeys keys;
    TWindow win(TRect(20, 5, 60, 18), "", 0x1F);
    win.insert(probe);
    win.execute();
    EXPECT_EQ(probe->shape, 0xFF00);
}

TEST_F(WindowDraw, ViewsAreDrawnAtTheWindowCorner) {
    struct OffsetProbe : TView {
        OffsetProbe() { valid = 1; }
        void draw(const TPoint& o) override { d_chat(o.y + 1, o.x + 1, '@'); }
    };
    TWindow win(TRect(20, 5, 60, 18), "", 0x1F);
    win.insert(new OffsetProbe);
    win.draw();
    EXPECT_EQ(cell(6, 21).ch, '@');
    win.moveDialog(1, 0);
    EXPECT_EQ(cell(6, 22).ch, '@');
    EXPECT_EQ(cell(5, 20).ch, '.') << "the old place is restored";
    EXPECT_EQ(cell(5, 21).ch, 0xC9);
    EXPECT_EQ(win.position().x, 21);
    win.resizeDialog(0, 0, 2, 1);
    EXPECT_EQ(cell(19, 63).ch, 0xBC);
    win.undraw();
    EXPECT_EQ(cell(5, 21).ch, '.');
}

// The middle of the screen as it is, at 80x25 and after the screen grew; a window that is shown
// is drawn again there and its old place comes back; one larger than the screen stays at 0.
TEST_F(WindowDraw, CenterOnScreenPlacesTheWindowInTheMiddle) {
    struct Case {
        int rows, cols;
        TRect window;
        short left;
        uchar top;
    };
    const Case cases[] = {
        {25, 80, TRect(0, 0, 19, 4), 30, 10},  {60, 200, TRect(3, 2, 42, 11), 80, 25},
        {25, 80, TRect(5, 1, 99, 30), 0, 0},   {400, 80, TRect(0, 0, 9, 199), 35, 56},
        {25, 80, TRect(10, 3, 10, 3), 39, 12},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(video::resize_screen(c.rows, c.cols));
        TWindow win(c.window, "", 0x1F);
        win.centerOnScreen();
        EXPECT_EQ(win.rect.left, c.left) << c.cols << "x" << c.rows;
        EXPECT_EQ(win.rect.top, c.top) << c.cols << "x" << c.rows;
        EXPECT_EQ(win.rect.right - win.rect.left, c.window.right - c.window.left);
        EXPECT_EQ(win.rect.bottom - win.rect.top, c.window.bottom - c.window.top);
    }
    ASSERT_TRUE(video::resize_screen(25, 80));
    for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
    TWindow shown(TRect(0, 0, 19, 4), "", 0x1F);
    shown.draw();
    shown.centerOnScreen();
    EXPECT_EQ(cell(0, 0).ch, '.') << "the old place is put back";
    EXPECT_EQ(cell(10, 30), (video::Cell{0xC9, 0x1F}));
    EXPECT_EQ(cell(14, 49), (video::Cell{0xBC, 0x1F}));
}

// Parts that fall off the screen are dropped, never wrapped onto other rows; what is under the
// window comes back.
TEST_F(WindowDraw, WindowsRunningOffTheScreenAreClipped) {
    struct OffCase {
        TRect rect;
        const char* title;
    };
    for (OffCase w :
         {OffCase{TRect(60, 20, 79, 24), "edge"}, OffCase{TRect(70, 22, 100, 30), "x"},
          OffCase{TRect(-5, 0, 10, 3), ""}, OffCase{TRect(0, 200, 79, 255), "t"},
          OffCase{TRect(40, 10, 30, 5), "inverted"}, OffCase{TRect(10, 10, 10, 10), ""}}) {
        const std::string before = text_dump();
        TWindow win(w.rect, w.title, 0x1F);
        win.draw();
        // The frame's rows and columns with the shadow; the title may run along its top row.
        int top = w.rect.top, bottom = w.rect.bottom;
        int low_row = std::min(top, bottom), high_row = std::max(top, bottom) + 1;
        int low_col = std::min<int>(w.rect.left, w.rect.right);
        int high_col = std::max<int>(w.rect.left, w.rect.right) + 1;
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                bool inside =
                    r >= low_row && r <= high_row && ((c >= low_col && c <= high_col) || r == top);
                EXPECT_TRUE(inside || cell(r, c).ch == '.') << w.title << " " << r << "," << c;
            }
        // Under the frame and its shadow everything comes back; a title wider than the frame
        // is drawn past its sides, where nothing was saved, and stays.
        win.undraw();
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                EXPECT_TRUE((r == top && (c < low_col || c > high_col)) ||
                            cell(r, c).ch == static_cast<unsigned char>(before[r * 81 + c]))
                    << w.title << " " << r << "," << c;
        for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
    }
    TWindow corner(TRect(60, 20, 79, 24), "edge", 0x1F);
    corner.draw();
    EXPECT_EQ(cell(20, 60).ch, 0xC9);
    EXPECT_EQ(cell(24, 79).ch, 0xBC);
}

// What the terminal is given to show at each flush point.
struct ShownScreens : video::Display {
    void show(const video::Grid& grid) override { shown.push_back(grid); }
    std::vector<video::Grid> shown;
};

// A window with an inverted rectangle draws nothing, and its buttons, never drawn, do not show
// their focused caption either: every screen shown while it runs, and the screen after it, are
// the screen before it.
TEST_F(WindowDraw, InvertedWindowShowsNothingOfItselfOrItsViews) {
    struct InvertedCase {
        const char* keys;
        word result;
    };
    for (InvertedCase c :
         {InvertedCase{"", 0}, InvertedCase{"\tx\r", 1}, InvertedCase{"\t\tO", 1}}) {
        const video::Grid before = video::grid();
        ShownScreens screens;
        video::set_display(&screens);
        ScriptedKeys keys;
        keys.then(c.keys).then(kEsc);
        TWindow win(TRect(40, 10, 30, 5), "inverted", 0x1F);
        win.insert(new TPushButton(TRect(2, 1, 8, 2), "~O~k", getkey('O', 0), 1, 1));
        EXPECT_EQ(win.execute(), c.result) << c.keys;
        video::use_headless();
        EXPECT_FALSE(screens.shown.empty());
        for (const video::Grid& g : screens.shown)
            EXPECT_TRUE(std::equal(&g.cells[0][0], &g.cells[0][0] + 25 * 80, &before.cells[0][0]))
                << c.keys;
        EXPECT_TRUE(video::grid() == before) << c.keys;
    }
}

TEST_F(WindowDraw, WindowsLetGoOfTheUnicodeCellsKeptForTheirSaves) {
    // The screen keeps the Unicode cells of a saved area beside its buffer, for so many areas
    // at most. A window that kept them for each of its saves would push out those of an area
    // the program saved, which then came back as code page bytes.
    video::write_text(3, 22, "Καλημέρα 你好", 0x1E);
    std::vector<unsigned char> mine(2 * 1 * 20 + 16);
    fpu_scrnd(3, 20, 1, 20, mine.data());
    // Each window's save at an address of its own: what the last one freed is taken first.
    std::vector<std::vector<unsigned char>> taken;
    for (int i = 0; i < 300; ++i) {
        {
            TWindow win(TRect(20, 2, 40, 6), "over", 0x1F);
            win.draw();
            win.undraw();
            win.draw();  // a second save of its own, over the first
            win.undraw();
        }
        taken.emplace_back(2 * 6 * 22 + 16);
    }
    cls();
    fpo_scrnd(mine.data());
    EXPECT_EQ(wintest::screen().utf8(3, 22, 13), "Καλημέρα 你好");
    video::forget_saved_area(mine.data());
}

class WindowFailures : public ScreenTest {
  protected:
    void TearDown() override { alloc_failure::off(); }
};

TEST_F(WindowFailures, NoTitleCopyMeansTheWindowRefusesToRun) {
    ScriptedKeys keys;
    keys.then("x");
    alloc_failure::fail_at(2);  // the view list's array first, then the title
    TWindow win(TRect(20, 5, 60, 18), "Select Compiler", 0x1F);
    alloc_failure::off();
    EXPECT_EQ(win.name, nullptr);
    EXPECT_FALSE(win.isValid());
    const std::string before = text_dump();
    EXPECT_EQ(win.execute(), 0);
    EXPECT_EQ(text_dump(), before);
    EXPECT_EQ(keys.reads(), 0);
}

TEST_F(WindowFailures, AnInvalidViewMakesTheWindowRefuse) {
    std::string log;
    ScriptedKeys keys;
    TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
    auto* bad = new Recorder(log, 'A', true);
    bad->valid = 0;
    win.insert(bad);
    EXPECT_EQ(win.execute(), 0);
    EXPECT_EQ(log, "");
    EXPECT_EQ(keys.reads(), 0);
}

TEST_F(WindowFailures, NoSaveBufferDrawsNothingButTheLoopRuns) {
    std::string log;
    ScriptedKeys keys;
    keys.then("x");
    TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
    win.insert(new Recorder(log, 'A', true, kX, 3));
    const std::string before = text_dump();
    alloc_failure::fail_at(1);
    EXPECT_EQ(win.execute(), 3);
    EXPECT_EQ(log, "A+Ak");
    EXPECT_EQ(text_dump(), before);
}

// A view the list cannot take stays alive until the window goes, and the window refuses to run.
TEST_F(WindowFailures, AViewTheListCannotTakeIsKeptUntilTheWindowGoes) {
    std::vector<int> deleted;
    struct Counted : TView {
        explicit Counted(std::vector<int>& d) : d(d) { valid = 1; }
        ~Counted() override { d.push_back(1); }
        void draw(const TPoint&) override {}
        std::vector<int>& d;
    };
    ScriptedKeys keys;
    keys.then("x");
    {
        TWindow win(TRect(20, 5, 60, 18), "T", 0x1F);
        for (int i = 0; i < 8; ++i) win.insert(new Counted(deleted));
        alloc_failure::fail_at(1);
        win.insert(new Counted(deleted));
        alloc_failure::off();
        win.insert(new Counted(deleted));  // the list grows again: this one is listed
        EXPECT_TRUE(deleted.empty());
        EXPECT_EQ(win.items.count, 9);
        EXPECT_FALSE(win.isValid());
        EXPECT_EQ(win.execute(), 0);
        EXPECT_EQ(keys.reads(), 0);
    }
    EXPECT_EQ(deleted.size(), 10u);
}

// A frame built around a group or list that its window refused (the calling order: insert the
// view, then frame it) reads a live view; under the sanitizers a freed one would be caught here.
// The two ways it happens: the window's first list array and then its growth failed, or a
// window already full at 8 views failed to grow once.
TEST_F(WindowFailures, AFrameAroundARefusedViewReadsALiveView) {
    ScriptedKeys keys;
    keys.then("x");
    for (int before : {0, 8}) {
        for (bool radio : {true, false}) {
            SCOPED_TRACE(std::to_string(before) + " views before the " +
                         (radio ? "radio group" : "list box"));
            const std::string screen = text_dump();
            if (before == 0) alloc_failure::fail_at(1);  // the list's first array
            TWindow win(TRect(2, 1, 77, 22), "Frames", 0x1F);
            alloc_failure::off();
            ASSERT_EQ(win.items.limit, before == 0 ? 0 : 8);
            for (int i = 0; i < before; ++i) win.insert(new TStatic(TPoint(4, 1), "Label"));
            TView* inner = nullptr;
            TFrame* frame = nullptr;
            if (radio) {
                auto* radios = new TRadioButtons(TRect(6, 10, 24, 12));
                radios->insert(new TRadioItem("~R~ed", getkey('R', 0), radios));
                alloc_failure::fail_at(1);  // the list's growth
                win.insert(inner = radios);
                ASSERT_TRUE(alloc_failure::failed());
                alloc_failure::off();
                frame = new TFrame(radios, "~C~olour", getkey('C', 0));
                EXPECT_EQ(radios->frame, frame);
            } else {
                auto* list = new TListBox(TRect(6, 10, 24, 12));
                char* item = new char[5];
                std::strcpy(item, "Item");
                list->insert(item);
                alloc_failure::fail_at(1);
                win.insert(inner = list);
                ASSERT_TRUE(alloc_failure::failed());
                alloc_failure::off();
                frame = new TFrame(list, "~L~ist", getkey('L', 0));
            }
            EXPECT_EQ(frame->link, inner);
            EXPECT_EQ(frame->rect.left, 4);
            EXPECT_EQ(frame->rect.top, 8);
            EXPECT_EQ(frame->rect.right, 26);
            EXPECT_EQ(frame->rect.bottom, 14);
            win.insert(frame);
            EXPECT_EQ(win.execute(), 0);
            EXPECT_EQ(text_dump(), screen);
            EXPECT_EQ(keys.reads(), 0);
        }
    }
}

}  // namespace
