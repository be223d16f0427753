// List boxes: scrolling as a table of keys, the two-row repaint of a move, the keys it takes and
// leaves, items wider than the box, and the items it owns.
#include <cstdio>
#include <cstring>
#include <string>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"
#include "window_snapshot.h"

namespace {

const std::string kUp = "\x1b[A", kDown = "\x1b[B", kPgUp = "\x1b[5~", kPgDn = "\x1b[6~";

char* item(const std::string& text) {
    char* s = new char[text.size() + 1];
    std::memcpy(s, text.c_str(), text.size() + 1);
    return s;
}

std::string name(int i) {
    return "item " + std::to_string(i);
}

// The window's corner is (10, 2) and the box's rows 3 to 7, columns 4 to 33: on the screen rows
// 5 to 9, columns 14 to 43.
constexpr int kRow = 5, kCol = 14, kRows = 5, kWidth = 30;

class ListBoxes : public ScreenTest {
  protected:
    void TearDown() override { alloc_failure::off(); }
    ~ListBoxes() override { delete win; }

    // A window with a push button that has the focus, the list box of `count` items and a
    // snapshot.
    void build(int count) {
        delete win;
        win = new TWindow(TRect(10, 2, 70, 22), "List", 0x1F);
        win->insert(new TPushButton(TRect(40, 12, 50, 13), "~O~k", getkey('o', 0), 1, 1));
        list = new TListBox(TRect(4, 3, 34, 7));
        for (int i = 0; i < count; ++i) list->insert(item(name(i)));
        win->insert(list);
        snap = new Snapshot;
        win->insert(snap);
    }

    // Row r of the box as the snapshot shows it, the text cut to the box.
    std::string shown(int r) const {
        std::string s = snap->text(kRow + r, kCol, kWidth);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    TWindow* win = nullptr;
    TListBox* list = nullptr;
    Snapshot* snap = nullptr;
};

struct ScrollCase {
    const char* name;
    int items;
    std::string keys;
    ushort delta;
    ushort cursor;
};

const ScrollCase kScrolls[] = {
    {"start", 20, "", 0, 0},
    {"Down four times: the bottom row", 20, repeat(kDown, 4), 0, 4},
    {"a fifth Down puts item 5 on the top row", 20, repeat(kDown, 5), 5, 5},
    {"then Up goes back a page, item 4 on the bottom row", 20, repeat(kDown, 5) + kUp, 0, 4},
    {"PgDn from 0: item 4, no scroll", 20, kPgDn, 0, 4},
    {"second PgDn: item 8 on the top row", 20, kPgDn + kPgDn, 8, 8},
    {"third PgDn within the page", 20, repeat(kPgDn, 3), 8, 12},
    {"PgDn near the end stops on the last item; blank row below", 20, repeat(kPgDn, 6), 16, 19},
    {"Down on the last item changes nothing", 20, repeat(kPgDn, 6) + kDown, 16, 19},
    {"PgUp from 3 goes to 0", 20, repeat(kDown, 3) + kPgUp, 0, 0},
    {"PgUp from 10 goes to 6, a page back", 20, repeat(kDown, 10) + kPgUp, 5, 6},
    {"PgUp to 0 from far down scrolls back to the start", 20, repeat(kDown, 10) + kPgUp + kPgUp, 0,
     2},
    {"Up on item 0 changes nothing", 20, kUp + kPgUp, 0, 0},
    {"empty: every key consumed, nothing moves", 0, kUp + kDown + kPgUp + kPgDn, 0, 0},
    {"fewer items than rows: PgDn goes to the last", 3, kPgDn, 0, 2},
};

TEST_F(ListBoxes, ScrollingWhileAButtonHasTheFocus) {
    for (const ScrollCase& c : kScrolls) {
        video::reset();
        build(c.items);
        ScriptedKeys keys;
        keys.then(c.keys + Snapshot::kKey);
        ASSERT_EQ(win->execute(), 99) << c.name << ": no key reached the button";
        EXPECT_EQ(list->delta, c.delta) << c.name;
        EXPECT_EQ(list->cursor, c.cursor) << c.name;
        EXPECT_EQ(list->getData(), c.cursor) << c.name;
        for (int r = 0; r < kRows; ++r) {
            int index = c.delta + r;
            EXPECT_EQ(shown(r), index < c.items ? name(index) : "") << c.name << ", row " << r;
            std::string look = r == c.cursor - c.delta ? "3F" : "1F";
            EXPECT_EQ(snap->attrs(kRow + r, kCol, kWidth), repeat(look, kWidth))
                << c.name << ", row " << r;
        }
        EXPECT_EQ(snap->attrs(kRow, kCol + kWidth, 1), "1F") << "the bar is W cells wide";
    }
}

TEST_F(ListBoxes, MoveWithinThePageChangesTwoRowsOnly) {
    build(20);
    win->draw();
    d_nchat(kRow + 3, kCol, '#', 0x44, kWidth, 1);
    keystroke down = kbDown;
    list->key(down);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(attrs(kRow, kCol, kWidth), repeat("1F", kWidth));
    EXPECT_EQ(attrs(kRow + 1, kCol, kWidth), repeat("3F", kWidth));
    EXPECT_EQ(text(kRow + 1, kCol, 6), "item 1") << "the characters stay";
    EXPECT_EQ(text(kRow + 3, kCol, 3), "###") << "no other row is drawn";

    keystroke scroll = kbPgDn;
    list->key(scroll);
    EXPECT_EQ(list->delta, 5);
    EXPECT_EQ(text(kRow + 3, kCol, 6), "item 8") << "a scroll redraws the whole box";
}

TEST_F(ListBoxes, TakesOnlyItsFourKeys) {
    build(0);
    win->draw();
    for (keystroke k : {kbUp, kbDown, kbPgUp, kbPgDn}) {
        keystroke stroke = k;
        list->key(stroke);
        EXPECT_EQ(stroke, 0) << k;
    }
    for (keystroke k : {kbHome, kbEnd, kbEnter, kbLeft, kbRight, kbSpace}) {
        keystroke stroke = k;
        list->key(stroke);
        EXPECT_EQ(stroke, k) << "left for other views: " << k;
    }
    EXPECT_EQ(attrs(kRow, kCol, kWidth), repeat("3F", kWidth)) << "empty: the top row lit";
    EXPECT_EQ(text(kRow, kCol, kWidth), std::string(kWidth, ' '));
}

// Items are written whole as text: past the box's right edge and the window's, on at column 0
// of the next row after the screen's edge, a line feed acting as one. The window keeps the whole
// screen at the first cell written outside it and puts it back when it closes.
TEST_F(ListBoxes, WideItemRunsOnAsTextAndIsPutBackAtClose) {
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c) d_nchat(r, c, 'a' + (r * 3 + c) % 26, 0x07, 1, 1);
    const video::Grid before = video::grid();
    TWindow w(TRect(40, 2, 74, 22), "Wide", 0x1F);
    TListBox* box = new TListBox(TRect(4, 3, 14, 4));
    box->insert(item(std::string(50, 'w') + "\n"));
    box->insert(item("s\nort"));
    w.insert(box);
    Snapshot* shot = new Snapshot;
    w.insert(shot);
    ScriptedKeys keys;
    keys.then(Snapshot::kKey);
    ASSERT_EQ(w.execute(), 99);
    EXPECT_EQ(shot->text(5, 44, 36), std::string(36, 'w')) << "past the box and the window";
    EXPECT_EQ(shot->text(6, 0, 14), std::string(14, 'w')) << "on at the next row";
    EXPECT_EQ(shot->attrs(6, 0, 14), repeat("1F", 14));
    EXPECT_EQ(shot->attrs(5, 44, 11), repeat("3F", 10) + "1F") << "the bar stays W cells wide";
    EXPECT_EQ(shot->text(6, 44, 1), "s");
    EXPECT_EQ(shot->text(7, 0, 3), "ort") << "a line feed goes on at column 0";
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c)
            ASSERT_EQ(cell(r, c), before.cells[r][c]) << "left behind at " << r << ", " << c;

    TListBox alone(TRect(60, 0, 70, 0));
    alone.insert(item(std::string(30, 'a')));
    alone.draw(TPoint(0, 0));
    EXPECT_EQ(text(0, 60, 20), std::string(20, 'a')) << "without a window: the same";
    EXPECT_EQ(text(1, 0, 10), std::string(10, 'a'));
    EXPECT_EQ(v_color, 0x1F);
}

// A wide item that comes into view only when the list scrolls is put back too; once the
// window has closed nothing of it stays. Without room for the copy of the screen, cells it
// covered outside the window keep it (those written before a later try found room), and
// nothing else differs.
TEST_F(ListBoxes, WideItemShownByAScrollIsPutBack) {
    for (int failAt : {0, 1}) {
        SCOPED_TRACE(failAt ? "no room for the copy" : "with room");
        video::reset();
        for (int r = 0; r < video::kRows; ++r)
            for (int c = 0; c < video::kCols; ++c) d_nchat(r, c, '.', 0x07, 1, 1);
        const video::Grid before = video::grid();
        build(0);
        for (int i = 0; i < 20; ++i) list->insert(item(i == 12 ? std::string(70, 'W') : name(i)));
        ScriptedKeys keys;
        keys.then(kPgDn + kPgDn + kPgDn).then(Snapshot::kKey);
        // The first allocation after the window's own save: the copy of the screen.
        if (failAt) alloc_failure::fail_at(2);
        ASSERT_EQ(win->execute(), 99);
        EXPECT_EQ(alloc_failure::failed(), failAt == 1);
        alloc_failure::off();
        // Items 8 to 12 on the rows, item 12 on the bottom one.
        EXPECT_EQ(list->cursor, 12);
        EXPECT_EQ(snap->text(kRow + 4, kCol, 66), std::string(66, 'W'));
        EXPECT_EQ(snap->text(kRow + 5, 0, 4), std::string(4, 'W'));
        int kept = 0;
        for (int r = 0; r < video::kRows; ++r) {
            for (int c = 0; c < video::kCols; ++c) {
                bool outside = (r == kRow + 4 && c >= 72) || (r == kRow + 5 && c < 4);
                if (failAt && outside && cell(r, c).ch == 'W') {
                    ++kept;
                    continue;
                }
                ASSERT_EQ(cell(r, c), before.cells[r][c]) << "left behind at " << r << ", " << c;
            }
        }
        EXPECT_EQ(kept > 0, failAt == 1);
    }
}

// A box whose bottom lies above its top has no rows: it shows nothing, and its keys never take
// the highlight off the items.
TEST_F(ListBoxes, InvertedBoxKeepsTheCursorOnAnItem) {
    TWindow w(TRect(10, 2, 70, 22), "List", 0x1F);
    TListBox* box = new TListBox(TRect(4, 7, 34, 3));
    for (int i = 0; i < 3; ++i) box->insert(item(name(i)));
    w.insert(box);
    w.draw();
    EXPECT_EQ(text(kRow, kCol, 6), std::string(6, ' '));
    for (keystroke k : {kbPgUp, kbPgUp, kbPgDn, kbDown, kbDown, kbDown, kbPgUp, kbUp}) {
        keystroke stroke = k;
        box->key(stroke);
        EXPECT_EQ(stroke, 0);
        EXPECT_LT(box->cursor, 3) << "after key " << k;
    }
}

TEST_F(ListBoxes, ItemsAddedAfterTheDrawShowAtTheNextDraw) {
    build(1);
    win->draw();
    list->insert(item("later"));
    list->insert(nullptr);
    EXPECT_EQ(list->items.getCount(), 2);
    EXPECT_EQ(text(kRow + 1, kCol, 5), "     ");
    win->draw();
    EXPECT_EQ(text(kRow + 1, kCol, 5), "later");
}

TEST_F(ListBoxes, FullListFreesTheItemItRefuses) {
    // Run under the sanitizers, a refused item that is not freed is reported as a leak.
    TListBox box(TRect(0, 0, 10, 4));
    for (int i = 0; i < 12; ++i) box.insert(item(name(i)));
    EXPECT_EQ(box.items.limit, 12);
    alloc_failure::fail_at(1);
    box.insert(item("refused"));
    EXPECT_EQ(box.items.getCount(), 12);
    EXPECT_EQ(box.items.limit, 12);
    box.insert(item("taken"));
    EXPECT_EQ(box.items.getCount(), 13);
    EXPECT_EQ(box.items.limit, 20) << "callers see the growth step of 8";
}

TEST_F(ListBoxes, HoldsThirtyTwoThousandItemsAndRefusesMore) {
    TListBox box(TRect(0, 0, 10, 4));
    for (int i = 0; i < 32001; ++i) box.insert(item("x"));
    EXPECT_EQ(box.items.getCount(), 32000);
    EXPECT_EQ(box.items.limit, 32000);
}

}  // namespace
