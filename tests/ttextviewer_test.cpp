// The text viewer: how a text is cut into rows (a table), the scroll keys (a table), the keys it
// leaves to others, its frame, and its allocations.
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// The window's corner is (10, 2); the viewer's rows 3 to 6, columns 4 to 13: on the screen rows
// 5 to 8, columns 14 to 23.
constexpr int kRow = 5, kCol = 14, kRows = 4, kWidth = 10;
// The right edge is one past the last column, but the bottom row is included: 14 - 4 gives 10
// columns, 6 - 3 + 1 gives 4 rows.
const TRect kBox(4, 3, 14, 6);

// The text `lines` lines long: "line 0", "line 1", ...
std::string numbered(int lines) {
    // The last line ends in a newline too, and that newline adds no row: numbered(20) scrolls as
    // 20 rows, not 21.
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

class TextViewers : public ScreenTest {
  protected:
    // Runs even when an assertion ends a test early, so an allocation failure still armed cannot
    // reach the next test.
    void TearDown() override { alloc_failure::off(); }

    // Runs a window holding an Ok button (focused) and the viewer over `text` with `keys`.
    wintest::Run show(const std::string& text, truth wrap, const wintest::Keys& keys,
                      int* top = nullptr) {
        TWindow win(TRect(10, 2, 40, 14), "Text", clWindowDialog);
        // Ok goes in first and so starts with the focus; the scroll keys have to reach the viewer
        // without it being focused.
        win.insert(new TPushButton(TRect(18, 9, 26, 9), "~O~k", getkey('o', 0), 1, 1));
        auto* viewer = new TTextViewer(kBox, text.c_str(), wrap);
        win.insert(viewer);
        wintest::Run run = wintest::run(win, keys);
        // The window owns the viewer and deletes it when win goes out of scope, so the top line is
        // copied out before the return.
        if (top != nullptr) *top = viewer->topLine();
        return run;
    }

    // Reads full rows of ten cells, blanks included, so the rows they are compared with must be
    // padded to that width.
    static std::vector<std::string> rowsShown(const wintest::Screen& s) {
        std::vector<std::string> out;
        for (int r = 0; r < kRows; ++r) out.push_back(s.text(kRow + r, kCol, kWidth));
        return out;
    }
};

TEST_F(TextViewers, CutsOrWrapsLongLines) {
    const std::string pad(kWidth, ' ');
    // Pads first and cuts after: "one" grows to 13 characters, then keeps 10, the word and seven
    // spaces.
    auto row = [&](const std::string& s) { return (s + pad).substr(0, kWidth); };
    struct Case {
        const char* what;
        std::string text;
        truth wrap;
        std::vector<std::string> rows;
    } cases[] = {
        {"short lines", "one\ntwo\n", 0, {row("one"), row("two"), pad, pad}},
        {"CR LF line ends", "one\r\ntwo", 0, {row("one"), row("two"), pad, pad}},
        {"a long line cut", "abcdefghijklmnop\nx", 0, {"abcdefghij", row("x"), pad, pad}},
        {"broken after the last space that fits",
         "the quick brown fox",
         1,
         {row("the quick"), row("brown fox"), pad, pad}},
        {"the space that does not fit ends the row too",
         "0123456789 next",
         1,
         {"0123456789", row("next"), pad, pad}},
        {"a word wider than the view is split",
         "abcdefghijklmno",
         1,
         {"abcdefghij", row("klmno"), pad, pad}},
        {"tabs to the next multiple of 8",
         "a\tb\n\tc",
         0,
         {row("a       b"), row("        c"), pad, pad}},
        {"a tab that runs past the edge is cut",
         "abcdefg\t\tz",
         0,
         {row("abcdefg"), pad, pad, pad}},
        {"empty lines keep their rows", "a\n\nb", 1, {row("a"), pad, row("b"), pad}},
        {"control characters as glyphs", "\x01\x02", 0, {row("\x01\x02"), pad, pad, pad}},
    };
    for (const Case& c : cases) {
        wintest::reset();
        wintest::Run run = show(c.text, c.wrap, wintest::Keys());
        EXPECT_EQ(rowsShown(run.shown), c.rows) << c.what;
        // Checked over the full width, so the blanks that fill up a short row must be in 1F as
        // well.
        EXPECT_EQ(run.shown.attrs(kRow, kCol, kWidth), repeat("1F", kWidth)) << c.what;
    }
}

TEST_F(TextViewers, RowCountOfWrappedAndCutText) {
    // The first line has 24 characters. Cut, it is one row and "x" the second; wrapped, it is 10 +
    // 10 + 4, three rows, and "x" the fourth. An empty text still counts as one row.
    TTextViewer cut(kBox, "0123456789abcdefghij0123\nx\n", 0);
    TTextViewer wrapped(kBox, "0123456789abcdefghij0123\nx\n", 1);
    TTextViewer empty(kBox, "", 1);
    EXPECT_EQ(cut.lineCount(), 2);
    EXPECT_EQ(wrapped.lineCount(), 4);
    EXPECT_EQ(empty.lineCount(), 1);
}

TEST_F(TextViewers, ScrollKeys) {
    // 20 lines in 4 rows: the last page starts at line 16.
    struct Case {
        const char* what;
        std::vector<keystroke> keys;
        int top;
    } cases[] = {
        {"nothing pressed", {}, 0},
        {"Down", {kbDown}, 1},
        {"Up at the top stays", {kbUp}, 0},
        {"Down then Up", {kbDown, kbDown, kbUp}, 1},
        {"PgDn a page", {kbPgDn}, 4},
        {"PgDn to the last page", {kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 16},
        {"PgUp a page", {kbPgDn, kbPgDn, kbPgUp}, 4},
        {"PgUp past the top", {kbDown, kbPgUp}, 0},
        {"End", {kbEnd}, 16},
        {"Down after End stays", {kbEnd, kbDown}, 16},
        {"Home after End", {kbEnd, kbHome}, 0},
    };
    for (const Case& c : cases) {
        wintest::reset();
        wintest::Keys keys;
        for (keystroke k : c.keys) keys.press(k);
        int top = -1;
        wintest::Run run = show(numbered(20), 0, keys, &top);
        EXPECT_EQ(top, c.top) << c.what;
        EXPECT_EQ(run.shown.text(kRow, kCol, kWidth),
                  ("line " + std::to_string(c.top) + "     ").substr(0, kWidth))
            << c.what;
        EXPECT_EQ(run.shown.text(kRow + 3, kCol, kWidth),
                  ("line " + std::to_string(c.top + 3) + "     ").substr(0, kWidth))
            << c.what;
    }
}

TEST_F(TextViewers, ATextShorterThanTheViewDoesNotScroll) {
    int top = -1;
    show("one\ntwo", 0, wintest::Keys().press(kbEnd).press(kbPgDn).press(kbDown), &top);
    EXPECT_EQ(top, 0);
}

TEST_F(TextViewers, AnInvertedViewShowsAndScrollsNothing) {
    TWindow win(TRect(10, 2, 40, 14), "Text", clWindowDialog);
    // Top 6 lies below bottom 3, so there is no row to fill. The 20 lines would give the keys
    // something to scroll in an upright view.
    auto* viewer = new TTextViewer(TRect(4, 6, 14, 3), numbered(20).c_str(), 1);
    win.insert(viewer);
    wintest::Run run = wintest::run(win, wintest::Keys().press(kbEnd).press(kbPgDn).press(kbDown));
    EXPECT_EQ(viewer->topLine(), 0);
    EXPECT_EQ(run.shown.text(5, 14, 10), std::string(10, ' '));
}

TEST_F(TextViewers, OtherKeysGoOnToTheOtherViews) {
    wintest::Run run = show(numbered(20), 0, wintest::Keys().press(kbEnter));
    EXPECT_EQ(run.command, 1);  // the focused Ok button took Enter
}

TEST_F(TextViewers, AFrameAroundItTakesTheFocus) {
    TWindow win(TRect(10, 2, 40, 14), "Text", clWindowDialog);
    auto* viewer = new TTextViewer(kBox, numbered(20).c_str(), 0);
    win.insert(viewer);
    // The frame takes its rectangle and its link from the viewer, so the viewer has to be built
    // first.
    win.insert(new TFrame(viewer, "~L~og", getkey('l', 0)));
    wintest::Run run = wintest::run(win, wintest::Keys().press(kbPgDn));
    // Two cells around the viewer: rows 3 to 10 and columns 12 to 26 on the screen.
    EXPECT_EQ(run.shown.text(kRow - 2, kCol - 2, 1), "\xC9");
    // The offsets differ because the viewer's bottom is inclusive and its right edge is not: 8 + 2
    // is row 10, 24 + 2 is column 26.
    EXPECT_EQ(run.shown.text(kRow + kRows + 1, kCol + kWidth + 2, 1), "\xBC");
    EXPECT_EQ(run.shown.attrs(kRow - 2, kCol - 2, 1), "17");  // focused
    // The frame has the focus, yet PgDn still moved the viewer by one page.
    EXPECT_EQ(viewer->topLine(), 4);
}

// The program scrolls the viewer after its window closed (back to the top for the next run):
// the screen put back under the window stays, and the next run shows the row asked for.
TEST_F(TextViewers, AScrollOnceTheWindowIsClosedLeavesTheScreenAlone) {
    TWindow win(TRect(10, 2, 40, 14), "Text", clWindowDialog);
    auto* viewer = new TTextViewer(kBox, numbered(20).c_str(), 0);
    win.insert(viewer);
    win.insert(new TPushButton(TRect(18, 9, 26, 9), "~O~k", getkey('o', 0), 1, 1));
    wintest::Run run = wintest::run(win, wintest::Keys().press(kbPgDn));
    ASSERT_EQ(viewer->topLine(), kRows);
    // With the window closed only the stored top line may change; run.after is the screen as it
    // was once the window had gone.
    viewer->scrollTo(7);
    EXPECT_EQ(viewer->topLine(), 7);
    EXPECT_EQ(wintest::screen().text(), run.after.text());
    EXPECT_EQ(wintest::screen().attrs(kRow, 0, wintest::kCols),
              run.after.attrs(kRow, 0, wintest::kCols));

    TWindow again(TRect(10, 2, 40, 14), "Text", clWindowDialog);
    auto* shown = new TTextViewer(kBox, numbered(20).c_str(), 0);
    again.insert(shown);
    again.draw();
    // The counterpart: while its window is drawn, the same call must repaint the rows at once,
    // without a key loop running.
    shown->scrollTo(7);
    EXPECT_EQ(wintest::screen().text(kRow, kCol, kWidth), "line 7    ");
    again.undraw();
}

TEST_F(TextViewers, WithoutMemoryTheViewIsNotValid) {
    for (int n = 1; n <= 2; ++n) {
        // Fails the first allocation in one pass and the second in the next; the check on failed()
        // proves that the constructor really got as far as that allocation.
        alloc_failure::fail_at(n);
        TTextViewer viewer(kBox, "some text", 1);
        EXPECT_TRUE(alloc_failure::failed());
        EXPECT_FALSE(viewer.valid) << "allocation " << n;
        alloc_failure::off();
    }
    // The same arguments with no failure armed give a valid view, so the results above come from
    // the allocations alone.
    TTextViewer viewer(kBox, "some text", 1);
    EXPECT_TRUE(viewer.valid);
}

}  // namespace
