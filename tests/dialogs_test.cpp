// The ready-made dialogs, run headless: keys in, the screen and the answer out. One table of
// runs for the answers, then the looks: sizes, places, wrapping, the list's position, the gauge
// driven from outside, a text of 10,000 lines, and every allocation failing in turn.
#include "dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "dialog_layout.h"
#include "dialog_sweep.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"
#include "wintest.h"

namespace {

using wintest::Keys;
using wintest::Screen;

// Two tags start with b, so the letter tests can step from banana to blueberry. Items 1 and 3 are
// on, so a check list gives 0101 and a radio list has to choose between them. No tag starts with
// y, but the text of banana does, which tells a search in the texts from one in the tags.
const TDialogItem kItems[] = {{"apple", "A fruit", false},
                              {"banana", "Yellow", true},
                              {"cherry", "Small and red", false},
                              {"blueberry", "Blue", true}};
// Sizes the arrays the check lists write to, so it must stay equal to the number of entries in
// kItems.
constexpr int kItemCount = 4;

// What a dialog gave back besides its answer, as text: "chosen=2", "text=abc", "checked=0101".
struct Result {
    TDialogAnswer answer;
    std::string out;
};

Result message(const TDialogOptions& o = {}) {
    return {message_dialog("Done.", o), ""};
}

Result yesno(const TDialogOptions& o = {}) {
    return {yesno_dialog("Go on?", o), ""};
}

Result menu(const TDialogOptions& o = {}) {
    // No item has the index -1, so "chosen=-1" after Cancel or Escape shows that the dialog left
    // the variable alone.
    int chosen = -1;
    TDialogAnswer a = menu_dialog("Pick one", kItems, kItemCount, chosen, o);
    return {a, "chosen=" + std::to_string(chosen)};
}

Result checks(const TDialogOptions& o = {}) {
    // All false, although two of the items are on: Enter with nothing toggled must give 0101 and
    // Cancel must give 0000, so the result shows whether the array was written.
    bool checked[kItemCount] = {false, false, false, false};
    TDialogAnswer a = checklist_dialog("Pick some", kItems, kItemCount, checked, o);
    std::string out = "checked=";
    for (bool c : checked) out += c ? '1' : '0';
    return {a, out};
}

Result radios(const TDialogOptions& o = {}) {
    // Neither an index nor the usual -1, so a radio list that stored "nothing chosen" on Escape
    // would be told from one that stored nothing.
    int chosen = -9;
    TDialogAnswer a = radiolist_dialog("Pick one", kItems, kItemCount, chosen, o);
    return {a, "chosen=" + std::to_string(chosen)};
}

Result line(const char* initial, bool masked = false, const TDialogOptions& o = {}) {
    // Starts empty and is not filled with the initial text, so "text=" after Cancel means that
    // nothing was handed back, not even what the line began with.
    TDialogText text;
    TDialogAnswer a = masked ? password_dialog("Name?", initial, text, o)
                             : input_dialog("Name?", initial, text, o);
    return {a, std::string("text=") + text.text()};
}

struct AnswerCase {
    const char* name;
    // Takes no arguments: each case binds its options in its own lambda, so one table can hold
    // dialogs with different signatures.
    std::function<Result()> dialog;
    Keys keys;
    TDialogAnswer answer;
    std::string out;  // what the dialog gave back besides the answer
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, AsTheKeysSay) {
    const AnswerCase& c = GetParam();
    wintest::reset();
    Result result{};
    // The run takes a word from its callback, so the answer is passed on as one, while the whole
    // result leaves through the capture for the checks below.
    wintest::run(
        [&] {
            result = c.dialog();
            return static_cast<word>(result.answer);
        },
        c.keys);
    EXPECT_EQ(result.answer, c.answer);
    EXPECT_EQ(result.out, c.out);
}

// Puts the first focus on No: Enter alone then gives daCancel, and Left is needed to get back to
// Yes.
const TDialogOptions kNoFirst{.defaultNo = true};

// A button's letter is the marked one, or else the first of its label that is free: with Go and
// Gone, G belongs to Yes and No gets O. Letters search a menu's items first, going on from the bar
// and round: b then B goes from 0 to 1 to 3. One that fits no item reaches the buttons, so o in
// the menu is Ok with the bar still on item 1. Two Tabs lead from a list past Ok to Cancel. Space
// on item 0 and then on item 1 turns 0101 into 1001.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, Answers,
    ::testing::Values(
        // The buttons: Enter, Space, the letter in either case, Tab and the arrows, Escape.
        AnswerCase{"message Enter", [] { return message(); }, Keys().press(kbEnter), daOk, ""},
        AnswerCase{"message o", [] { return message(); }, Keys().type("o"), daOk, ""},
        AnswerCase{"message Escape", [] { return message(); }, Keys().press(kbEsc), daEscape, ""},
        AnswerCase{"message own label", [] { return message({.okLabel = "Fine"}); },
                   Keys().type("o").type("F"), daOk, ""},
        AnswerCase{"yes y", [] { return yesno(); }, Keys().type("y"), daOk, ""},
        AnswerCase{"yes Y", [] { return yesno(); }, Keys().type("Y"), daOk, ""},
        AnswerCase{"no n", [] { return yesno(); }, Keys().type("n"), daCancel, ""},
        AnswerCase{"no N", [] { return yesno(); }, Keys().type("N"), daCancel, ""},
        AnswerCase{"Enter is Yes", [] { return yesno(); }, Keys().press(kbEnter), daOk, ""},
        AnswerCase{"default no", [] { return yesno(kNoFirst); }, Keys().press(kbEnter), daCancel,
                   ""},
        AnswerCase{"Tab to No", [] { return yesno(); }, Keys().press(kbTab).type(" "), daCancel,
                   ""},
        AnswerCase{"Right to No", [] { return yesno(); }, Keys().press(kbRight).press(kbEnter),
                   daCancel, ""},
        AnswerCase{"Left back to Yes", [] { return yesno(kNoFirst); },
                   Keys().press(kbLeft).press(kbEnter), daOk, ""},
        AnswerCase{"own labels", [] { return yesno({.yesLabel = "Proceed", .noLabel = "Abort"}); },
                   Keys().type("y").type("a"), daCancel, ""},
        AnswerCase{"same first letters",
                   [] { return yesno({.yesLabel = "Go", .noLabel = "Gone"}); }, Keys().type("o"),
                   daCancel, ""},
        AnswerCase{"marked label", [] { return yesno({.yesLabel = "Ne~x~t"}); }, Keys().type("X"),
                   daOk, ""},
        AnswerCase{"a marked letter is taken",
                   [] { return yesno({.yesLabel = "~G~o", .noLabel = "Gone"}); }, Keys().type("o"),
                   daCancel, ""},
        AnswerCase{"yes Escape", [] { return yesno(); }, Keys().press(kbEsc), daEscape, ""},
        // The line: typed after the text given, Enter is Ok, Cancel and Escape leave it alone.
        AnswerCase{"input", [] { return line(nullptr); }, Keys().type("abc\r"), daOk, "text=abc"},
        AnswerCase{"input after initial", [] { return line("ab"); }, Keys().type("c\r"), daOk,
                   "text=abc"},
        AnswerCase{"input edited", [] { return line("abd"); },
                   Keys().press(kbBack).type("c").press(kbHome).type("x\r"), daOk, "text=xabc"},
        AnswerCase{"input Cancel", [] { return line("ab"); },
                   Keys().type("c").press(kbTab).press(kbTab).press(kbEnter), daCancel, "text="},
        AnswerCase{"input Escape", [] { return line("ab"); }, Keys().press(kbEsc), daEscape,
                   "text="},
        AnswerCase{"input no cancel", [] { return line("ab", false, {.noCancel = true}); },
                   Keys().press(kbTab).press(kbTab).press(kbEnter), daOk, "text=ab"},
        AnswerCase{"password", [] { return line(nullptr, true); }, Keys().type("s3cret\r"), daOk,
                   "text=s3cret"},
        // The menu: the bar's keys, letters in either case, Enter, the default item.
        AnswerCase{"menu Enter", [] { return menu(); }, Keys().press(kbEnter), daOk, "chosen=0"},
        AnswerCase{"menu Down", [] { return menu(); }, Keys().press(kbDown).press(kbEnter), daOk,
                   "chosen=1"},
        AnswerCase{"menu End Up", [] { return menu(); },
                   Keys().press(kbEnd).press(kbUp).press(kbEnter), daOk, "chosen=2"},
        AnswerCase{"menu Home", [] { return menu(); },
                   Keys().press(kbPgDn).press(kbHome).press(kbEnter), daOk, "chosen=0"},
        AnswerCase{"menu letter", [] { return menu(); }, Keys().type("c\r"), daOk, "chosen=2"},
        AnswerCase{"menu letter again", [] { return menu(); }, Keys().type("bB\r"), daOk,
                   "chosen=3"},
        AnswerCase{"menu letter wraps", [] { return menu(); }, Keys().press(kbEnd).type("a\r"),
                   daOk, "chosen=0"},
        AnswerCase{"menu letter of no item", [] { return menu(); }, Keys().press(kbDown).type("o"),
                   daOk, "chosen=1"},
        AnswerCase{"menu letter of texts", [] { return menu({.noTags = true}); },
                   Keys().type("y\r"), daOk, "chosen=1"},
        AnswerCase{"menu default", [] { return menu({.defaultItem = "cherry"}); },
                   Keys().press(kbDown).press(kbEnter), daOk, "chosen=3"},
        AnswerCase{"menu Cancel", [] { return menu(); },
                   Keys().press(kbDown).press(kbTab).press(kbTab).press(kbEnter), daCancel,
                   "chosen=-1"},
        AnswerCase{"menu Ok button", [] { return menu(); },
                   Keys().press(kbDown).press(kbTab).type(" "), daOk, "chosen=1"},
        AnswerCase{"menu Escape", [] { return menu(); }, Keys().press(kbDown).press(kbEsc),
                   daEscape, "chosen=-1"},
        // Check and radio lists: Space turns items on and off; Cancel gives nothing back.
        AnswerCase{"checks as given", [] { return checks(); }, Keys().press(kbEnter), daOk,
                   "checked=0101"},
        AnswerCase{"checks toggled", [] { return checks(); },
                   Keys().type(" ").press(kbDown).type(" ").press(kbEnter), daOk, "checked=1001"},
        AnswerCase{"checks Cancel", [] { return checks(); },
                   Keys().type(" ").press(kbTab).press(kbTab).press(kbEnter), daCancel,
                   "checked=0000"},
        AnswerCase{"radio as given", [] { return radios(); }, Keys().press(kbEnter), daOk,
                   "chosen=1"},
        AnswerCase{"radio moved", [] { return radios(); },
                   Keys().press(kbEnd).type(" ").press(kbEnter), daOk, "chosen=3"},
        AnswerCase{"radio Escape", [] { return radios(); }, Keys().type(" ").press(kbEsc), daEscape,
                   "chosen=-9"}),
    case_name<AnswerCase>);

// The screen while a dialog waits, and after.
Screen shown(const std::function<void()>& dialog, const Keys& keys = Keys()) {
    // Each call starts afresh, so a test can take several screens in turn without one dialog's
    // remains being found in the next.
    wintest::reset();
    // The screen has the effect of the keys in it, up to the last wait. The keys need not close
    // the dialog: one that still waits when they run out is ended as by Escape, as the test of the
    // sideways scrolling checks.
    return wintest::run(
               [&] {
                   // The dialog's own answer is dropped here; the zero only serves the callback's
                   // type. Tests that need the answer or the screen afterwards call wintest::run
                   // themselves.
                   dialog();
                   return word{0};
               },
               keys)
        .shown;
}

// The row on which `text` starts, and its column, or -1.
int rowOf(const Screen& s, const std::string& text, int* col = nullptr) {
    // The search goes from the top and finds text within one row only. A number needs a blank
    // after it in the searched text, or "item1" would also be found in "item10".
    for (int r = 0; r < wintest::kRows; ++r) {
        std::string row = s.text(r, 0, wintest::kCols);
        std::size_t at = row.find(text);
        if (at != std::string::npos) {
            // Written only on a match, so a caller's -1 stays when the text is missing. The offset
            // serves as a column because the row's text has one byte to a cell.
            if (col != nullptr) *col = static_cast<int>(at);
            return r;
        }
    }
    return -1;
}

// The frame's corners: the top-left one's cell, and the size of the window.
struct Frame {
    // A top of -1 means that no frame was found.
    int top = -1, left = -1, height = 0, width = 0;
};

// Takes the first top-left corner in reading order, then walks along the top line to the right
// corner and down the left side to the bottom one. With several windows on the screen it measures
// the one whose corner comes first.
Frame frameOf(const Screen& s) {
    Frame f;
    // The break below leaves only the inner loop; the test of f.top ends the outer one, or a
    // corner on a later row would replace the first.
    for (int r = 0; r < wintest::kRows && f.top < 0; ++r)
        for (int c = 0; c < wintest::kCols; ++c)
            if (s.ch[r][c] == 0xC9) {
                f.top = r;
                f.left = c;
                break;
            }
    if (f.top < 0) return f;
    // Without a right corner the walk ends at the screen's edge and the width comes out one larger
    // than what fits, so a size check fails instead of passing by chance. The walk down the side
    // works the same way.
    int c = f.left;
    while (c < wintest::kCols && s.ch[f.top][c] != 0xBB) ++c;
    int r = f.top;
    while (r < wintest::kRows && s.ch[r][f.left] != 0xC8) ++r;
    // Both corners count: from column 32 to column 46 is a width of 15.
    f.width = c - f.left + 1;
    f.height = r - f.top + 1;
    return f;
}

// The 11 characters make a window of 15 x 7 with its corner at row 9, column 32. The halves are
// cut down, so an odd rest leaves the extra row or column below or to the right.
TEST(DialogLook, TheMessageIsSizedFromItsTextAndCentred) {
    Screen s = shown([] { message_dialog("Hello there"); });
    Frame f = frameOf(s);
    // The text with two columns on either side; frame, blank, text, blank, button, shadow, frame.
    EXPECT_EQ(f.width, 11 + 4);
    EXPECT_EQ(f.height, 7);
    EXPECT_EQ(f.left, (80 - f.width) / 2);
    EXPECT_EQ(f.top, (25 - f.height) / 2);
    EXPECT_EQ(s.text(f.top + 2, f.left + 2, 11), "Hello there");
    // The button's face in the middle of its row, its caption in it.
    int col = -1;
    // Also sets the column that the check of the colours reads, so it has to come first.
    EXPECT_EQ(rowOf(s, "Ok", &col), f.top + 4);
    // Two hex digits to a cell: the O has 2B and the k has 21.
    EXPECT_EQ(s.attrs(f.top + 4, col, 2), "2B21");  // focused, its hotkey marked
    // No title: the top line is whole.
    EXPECT_EQ(s.text(f.top, f.left + 1, f.width - 2), std::string(f.width - 2, '\xCD'));
}

// The cells of a row with a button's face (a green background), first and last.
void faces(const Screen& s, int row, int from, int to, int& first, int& last) {
    // Gaps between buttons are not noticed: first is the left edge of the leftmost face and last
    // the right edge of the rightmost. Both stay -1 when the range has no face.
    first = last = -1;
    for (int c = from; c <= to; ++c) {
        if ((s.attr[row][c] & 0xF0) != 0x20) continue;
        if (first < 0) first = c;
        last = c;
    }
}

TEST(DialogLook, ButtonsAreCentredInOneRowAndTheirCaptionsInThem) {
    for (bool full : {false, true}) {
        // Labels of odd and even length, since centring rounds differently for them. The tildes
        // mark the hotkey and take no cell, so the last one is 5 cells wide.
        for (const char* yes : {"Yes", "Ok", "Proceed", "~G~o on"}) {
            SCOPED_TRACE(std::string(yes) + (full ? " full" : ""));
            Screen s = shown([&] {
                // The question has to be wider than the buttons, or the window would be sized from
                // them and there would be no room in which to see the centring.
                yesno_dialog("A question that is long enough to be wider",
                             {.yesLabel = yes, .fullButtons = full});
            });
            Frame f = frameOf(s);
            int no = -1;
            // The blanks keep the search to the caption, and they shift the result: the column is
            // that of the blank, the N is at no + 1 and the o at no + 2.
            int row = rowOf(s, " No ", &no);
            // Stops here when the caption is missing, because the row is used as an index below.
            ASSERT_GT(row, 0);
            int first, last;
            faces(s, row, f.left + 1, f.left + f.width - 2, first, last);
            // The row: the faces and the last one's shadow column.
            int before = first - (f.left + 1), after = (f.left + f.width - 2) - (last + 1);
            // An odd number of spare cells cannot be halved, so a difference of one is allowed.
            EXPECT_LE(std::abs(before - after), 1) << s.text();
            // Each caption with as many blank cells on either side, or one more after it.
            int noFirst = no + 1, noLast = no + 2;
            while ((s.attr[row][noFirst - 1] & 0xF0) == 0x20) --noFirst;
            while ((s.attr[row][noLast + 1] & 0xF0) == 0x20) ++noLast;
            // The loops above widen the range from the caption for as long as the background is
            // green. The plain face of No is 2 + 2 + 3 = 7 cells wide, the full one 4 + 2 + 5 =
            // 11.
            EXPECT_EQ(no + 1 - noFirst, full ? 4 : 2);
            EXPECT_EQ(noLast - (no + 2), full ? 5 : 3);  // "No" is even: one more after it
        }
    }
}

TEST(DialogLook, TextIsWrappedAtWordsAndKeepsItsLineEnds) {
    std::string text(40, 'a');
    // The two line ends in a row must give an empty row of their own, which is looked for between
    // "second line" and "fourth".
    text += " bbb ccc\nsecond line\n\nfourth";
    Screen s = shown([&] { message_dialog(text.c_str(), {.width = 40}); });
    Frame f = frameOf(s);
    EXPECT_EQ(f.width, 40);
    // 36 columns of text: the long word is broken inside, the rest at a word.
    EXPECT_EQ(s.text(f.top + 2, f.left + 2, 36), std::string(36, 'a'));
    // The 4 letters left of the 40 start the second row and the next words join them. The two
    // blanks at the end show that nothing of the following line was pulled up.
    EXPECT_EQ(s.text(f.top + 3, f.left + 2, 14), "aaaa bbb ccc  ");
    EXPECT_EQ(s.text(f.top + 4, f.left + 2, 12), "second line ");
    EXPECT_EQ(s.text(f.top + 5, f.left + 2, 6), "      ");
    EXPECT_EQ(s.text(f.top + 6, f.left + 2, 6), "fourth");
}

// The expected place and size in cells. A place of -1 is worked out from the expected size, not
// from the one found, so a wrong size does not hide a wrong place.
struct SizeCase {
    const char* name;
    TDialogOptions options;
    int top, left, height, width;  // -1: in the middle
};

class Sizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, AsGivenOrFromTheContentWithinTheScreen) {
    const SizeCase& c = GetParam();
    Screen s = shown([&] { message_dialog("Some text", c.options); });
    Frame f = frameOf(s);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.width, c.width);
    // With the expected height of 12 the top is (25 - 12) / 2 = 6.
    EXPECT_EQ(f.top, c.top >= 0 ? c.top : (25 - c.height) / 2);
    EXPECT_EQ(f.left, c.left >= 0 ? c.left : (80 - c.width) / 2);
}

// "Some text" has 9 characters, which with 4 columns around them makes 13; the title of 27 needs
// 33. The screen of 25 x 80 less the shadow leaves 24 x 79. A backtitle takes row 0 as well, so
// the tallest window starts at row 1 and has 23 rows.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, Sizes,
    ::testing::Values(
        SizeCase{"from the content", {}, -1, -1, 7, 13},
        SizeCase{"given", {.height = 12, .width = 50}, -1, -1, 12, 50},
        // The shadow takes the last row and column of the screen.
        SizeCase{"larger than the screen", {.height = 40, .width = 200}, 0, 0, 24, 79},
        SizeCase{"too small for the button", {.height = 2, .width = 3}, -1, -1, 5, 12},
        SizeCase{"top left", {.topLeft = true}, 0, 0, 7, 13},
        SizeCase{"below the backtitle", {.backtitle = "B", .height = 40}, 1, -1, 23, 13},
        SizeCase{"wide title", {.title = "A title wider than the text"}, -1, -1, 7, 33}),
    case_name<SizeCase>);

TEST(DialogLook, TheBacktitleIsOnTheTopRowAndGoesWithTheDialog) {
    wintest::reset();
    // Run directly and not through shown(), because the screen after the dialog is checked too.
    wintest::Run run = wintest::run(
        [] { return static_cast<word>(message_dialog("Text", {.backtitle = "My installer"})); },
        Keys());
    // The 12 characters of the backtitle with a blank on either side make 14 cells.
    EXPECT_EQ(run.shown.text(0, 0, 14), " My installer ");
    EXPECT_EQ(run.after.text(0, 0, 14), std::string(14, ' '));
    // The colour has to come back as well as the characters: blanks in the backtitle's colour
    // would pass the check above.
    EXPECT_EQ(run.after.attrs(0, 0, 1), "07");
}

TEST(DialogLook, ALongListScrollsAndShowsWhereItIs) {
    std::vector<std::string> tags;
    for (int i = 0; i < 40; ++i) tags.push_back("item" + std::to_string(i));
    std::vector<TDialogItem> items;
    // The items only point into the strings, so tags must be complete before this loop. Adding to
    // it later could move the strings, and short ones carry their characters with them, which
    // would leave the pointers dangling.
    for (const std::string& t : tags) items.push_back({t.c_str(), "text", false});
    int chosen = -1;
    auto dialog = [&] { menu_dialog("Pick", items.data(), 40, chosen, {.listHeight = 5}); };
    Screen top = shown(dialog);
    int col = -1;
    int first = rowOf(top, "item0 ", &col);
    ASSERT_GT(first, 0);
    // With a list height of 5 the rows hold items 0 to 4, and item 5 must not be seen yet.
    EXPECT_EQ(rowOf(top, "item4 "), first + 4);
    EXPECT_EQ(rowOf(top, "item5 "), -1);
    // The position column: the block at the top of a shaded track.
    Frame f = frameOf(top);
    // The frame's right side is at left + width - 1, so this is the last column inside it.
    int bar = f.left + f.width - 2;
    EXPECT_EQ(top.ch[first][bar], 0xDB);
    EXPECT_EQ(top.ch[first + 4][bar], 0xB0);
    // The cell before the tag already belongs to the bar, which shows that the highlight is wider
    // than the text.
    EXPECT_EQ(top.attrs(first, col - 1, 1), "3F");  // the highlight bar

    // Four steps down take the bar to item 4 without scrolling; the fifth and the sixth scroll by
    // one row each.
    Screen moved = shown(
        dialog,
        Keys().press(kbDown).press(kbDown).press(kbDown).press(kbDown).press(kbDown).press(kbDown));
    // Scrolled by as little as keeps the bar in view: items 2 to 6, item 6 at the bottom.
    EXPECT_EQ(rowOf(moved, "item2 "), first);
    EXPECT_EQ(rowOf(moved, "item6 "), first + 4);
    EXPECT_EQ(moved.attrs(first + 4, col - 1, 1), "3F");
    Screen end = shown(dialog, Keys().press(kbEnd));
    // The rows and columns measured on the first screen still hold, because the same dialog is
    // laid out alike each time.
    EXPECT_EQ(rowOf(end, "item39 "), first + 4);
    EXPECT_EQ(end.ch[first + 4][bar], 0xDB);
}

TEST(DialogLook, CheckAndRadioMarks) {
    // Left without values, because the marks looked at here come from the items' own flags and not
    // from this array.
    bool checked[kItemCount];
    Screen s = shown([&] { checklist_dialog("Pick", kItems, kItemCount, checked); });
    int col = -1;
    // The match starts at the closing bracket, so the mark is one column to the left and the
    // opening bracket two.
    int row = rowOf(s, "] banana", &col);
    ASSERT_GT(row, 0);
    EXPECT_EQ(s.ch[row][col - 2], '[');
    EXPECT_EQ(s.ch[row][col - 1], 0xFB);
    EXPECT_EQ(s.ch[row - 1][col - 1], ' ');
    // Tags in a column of their own, the texts after it.
    EXPECT_EQ(s.text(row, col + 2, 17), "banana     Yellow");
    int chosen = 0;
    Screen r = shown([&] { radiolist_dialog("Pick", kItems, kItemCount, chosen); });
    row = rowOf(r, ") banana", &col);
    ASSERT_GT(row, 0);
    EXPECT_EQ(r.ch[row][col - 1], 0x07);
    // Only the first of the items given as on.
    EXPECT_EQ(r.ch[rowOf(r, ") blueberry", &col)][col - 1], ' ');
}

TEST(DialogLook, NoTagsAndNoItem) {
    int chosen = 0;
    Screen texts =
        shown([&] { menu_dialog("Pick", kItems, kItemCount, chosen, {.noTags = true}); });
    EXPECT_EQ(rowOf(texts, "apple"), -1);
    // The blank in front belongs to the searched text, so the item's text must stand clear of
    // whatever is to its left.
    EXPECT_GT(rowOf(texts, " A fruit"), 0);
    Screen tags = shown([&] { menu_dialog("Pick", kItems, kItemCount, chosen, {.noItem = true}); });
    EXPECT_GT(rowOf(tags, " apple "), 0);
    EXPECT_EQ(rowOf(tags, "A fruit"), -1);
}

TEST(DialogLook, TheLineScrollsSidewaysAndGivesBackItsWholeText) {
    std::string typed;
    // 70 characters are more than the field holds. As they run through the alphabet, a text
    // scrolled to a wrong place does not look like the right one.
    for (int i = 0; i < 70; ++i) typed += static_cast<char>('a' + i % 26);
    TDialogText answer;
    wintest::reset();
    wintest::Run run =
        wintest::run([&] { return static_cast<word>(input_dialog("Path", nullptr, answer)); },
                     Keys().type(typed));
    Frame f = frameOf(run.shown);
    int field = f.width - 4;
    // The end of the text in the field, the cursor after it.
    EXPECT_EQ(run.shown.text(f.top + 4, f.left + 2, field), typed.substr(70 - field + 1) + " ");
    EXPECT_EQ(run.shown.cursorCol, f.left + 2 + field - 1);
    // The keys held neither Enter nor Escape; running out of them counts as Escape.
    EXPECT_EQ(run.command, daEscape);

    wintest::reset();
    run = wintest::run([&] { return static_cast<word>(input_dialog("Path", nullptr, answer)); },
                       Keys().type(typed).press(kbHome).type("/\r"));
    EXPECT_EQ(run.command, daOk);
    // The slash went in at the front, and the characters scrolled out of the field are all in the
    // answer.
    EXPECT_EQ(answer.text(), "/" + typed);
    // Home shows the start again.
    EXPECT_EQ(run.shown.text(f.top + 4, f.left + 2, 3), "/ab");
    // A control character of a text given shows as its glyph, and comes back as it was.
    wintest::reset();
    // The prompt and the options are those of the first run, so the frame measured there also
    // gives the place of this field.
    run = wintest::run([&] { return static_cast<word>(input_dialog("Path", "a\tb", answer)); },
                       Keys().press(kbEnter));
    EXPECT_STREQ(answer.text(), "a\tb");
    // The a is in the field's first cell at left + 2, so the tab must be in the next one, as a
    // single cell.
    EXPECT_EQ(run.shown.ch[f.top + 4][f.left + 3], '\t');
}

// After use_utf8_text() the line edits and scrolls by whole characters and cells.
TEST(DialogLook, TheLineScrollsByCharactersInUtf8) {
    // The mode is global. It is turned off again right after the run, before the checks, so that
    // the tests that follow find the mode they expect.
    tarnel::ui_text::set_utf8(true);
    std::string typed;
    for (int i = 0; i < 40; ++i) typed += "你";  // 80 cells
    TDialogText answer;
    wintest::reset();
    wintest::Run run =
        wintest::run([&] { return static_cast<word>(input_dialog("Name", "é", answer)); },
                     Keys().type(typed + "\x1b[D\x7f" + "ü\r"));
    tarnel::ui_text::set_utf8(false);
    EXPECT_EQ(run.command, daOk);
    // Backspace took the wide character before the last one, whole.
    std::string expected = "é";
    // 40 characters typed, less the one deleted and the one behind the cursor, leave 38 before the
    // ü.
    for (int i = 0; i < 38; ++i) expected += "你";
    expected += "ü你";
    EXPECT_EQ(answer.text(), expected);
    Frame f = frameOf(run.shown);
    // The field shows the end, no half character, the cursor before the last one.
    std::string shown = run.shown.utf8(f.top + 4, f.left + 2, f.width - 4);
    EXPECT_NE(shown.find("你ü你"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\uFFFD"), std::string::npos);
    // The cursor on the last character, after the ü typed before it.
    EXPECT_EQ(run.shown.utf8(f.top + 4, run.shown.cursorCol - 1, 3), "ü你");
}

TEST(DialogLook, ThePasswordShowsStars) {
    TDialogText answer;
    // No Enter at the end, so the screen is taken with the typed characters still in the line.
    Screen s = shown([&] { password_dialog("Password", nullptr, answer); }, Keys().type("abc"));
    EXPECT_GT(rowOf(s, "***"), 0);
    // The plain text may not appear anywhere on the screen, not only in the field.
    EXPECT_EQ(rowOf(s, "abc"), -1);
}

TEST(DialogLook, TheInfoStaysOnTheScreenAndReturnsAtOnce) {
    wintest::reset();
    // Called without a run and without keys, since it waits for none; the screen is read directly
    // afterwards.
    EXPECT_EQ(info_dialog("Working on it"), daOk);
    Screen s = wintest::screen();
    EXPECT_GT(rowOf(s, "Working on it"), 0);
    EXPECT_EQ(rowOf(s, "Ok"), -1);
}

TEST(DialogLook, ScrollTextScrollsATextTallerThanTheDialog) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
    Screen cut = shown([&] { message_dialog(text.c_str(), {.height = 10}); }, Keys().press(kbDown));
    EXPECT_GT(rowOf(cut, "line 0 "), 0);
    EXPECT_EQ(rowOf(cut, "line 5 "), -1);
    Screen scrolled =
        shown([&] { message_dialog(text.c_str(), {.height = 10, .scrollText = true}); },
              Keys().press(kbDown).press(kbDown));
    EXPECT_EQ(rowOf(scrolled, "line 1 "), -1);
    EXPECT_GT(rowOf(scrolled, "line 2 "), 0);
}

TEST(TextDialog, TenThousandLinesScrollAnywhere) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "row " + std::to_string(i) + "\n";
    Screen end = shown([&] { text_dialog(text.c_str()); }, Keys().press(kbEnd));
    EXPECT_GT(rowOf(end, "row 9999"), 0);
    // Needs no blank after the figure: the numbers have no leading zeros, so only the first row
    // has "row 0" in it.
    EXPECT_EQ(rowOf(end, "row 0"), -1);
    Frame f = frameOf(end);
    // One row of the 25 is left for the shadow.
    EXPECT_EQ(f.height, 24);  // as tall as the screen allows
    Screen page = shown([&] { text_dialog(text.c_str()); }, Keys().press(kbPgDn));
    EXPECT_EQ(rowOf(page, "row 0"), -1);
    EXPECT_GT(rowOf(page, "row 18"), 0);
}

TEST(TextDialog, AFileOrWhyNot) {
    // An array and not a pointer to a literal, because mkstemp writes the name it chose over the
    // X's.
    char path[] = "/tmp/dialogs_test_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // A single line of 10,000 characters has to be broken into many rows, and End must still reach
    // the short line after it.
    std::string text(10000, 'x');
    text += "\nthe end\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    Screen s = shown([&] { textfile_dialog(path); }, Keys().press(kbEnd));
    EXPECT_GT(rowOf(s, "the end"), 0);
    // Removed before the second call, so the same path now names a file that does not exist.
    unlink(path);
    // Cleared first, so that the ENOENT checked below can only come from the failed open.
    errno = 0;
    EXPECT_EQ(textfile_dialog(path), daBadInput);
    EXPECT_EQ(errno, ENOENT);
}

TEST(GaugeDialog, DrivenFromOutside) {
    wintest::reset();
    Screen before = wintest::screen();
    {
        // The inner block ends the gauge's life before the last screen is taken, so the comparison
        // covers its destructor as well as hide().
        TGaugeDialog gauge({.title = "Copying"});
        EXPECT_EQ(gauge.show("Copying the files", 0), daOk);
        EXPECT_TRUE(gauge.shown());
        Screen s = wintest::screen();
        int col = -1;
        // The figure is padded to four cells, so "  0%", " 50%" and "100%" all start at the column
        // found here.
        int row = rowOf(s, "  0%", &col);
        ASSERT_GT(row, 0);
        gauge.setPercent(50);
        s = wintest::screen();
        EXPECT_EQ(s.text(row, col, 4), " 50%");
        Frame f = frameOf(s);
        // With the bar starting at column 20 and the figure at 61, the bar is 61 - 1 - 20 = 40
        // cells wide, and 50 percent must fill 20 of them.
        int barWidth = col - 1 - (f.left + 2);  // from column 2 to the blank before the figure
        int filled = 0;
        // The count also runs over the blank before the figure, which adds nothing because it
        // holds no mark.
        for (int c = f.left + 2; c < col; ++c) filled += s.ch[row][c] == kGaugeMark;
        EXPECT_EQ(filled, barWidth / 2);
        // Values above 100 are cut to 100, in what percent() returns as well as in what is drawn.
        gauge.setPercent(250);
        EXPECT_EQ(gauge.percent(), 100);
        EXPECT_EQ(wintest::screen().text(row, col, 4), "100%");
        EXPECT_EQ(gauge.setText("Now the rest"), daOk);
        s = wintest::screen();
        EXPECT_EQ(rowOf(s, "Copying the files"), -1);
        EXPECT_EQ(rowOf(s, "Now the rest"), f.top + 2);
        EXPECT_EQ(s.cursorShape, video::kHiddenCursor);
        gauge.hide();
        EXPECT_FALSE(gauge.shown());
    }
    Screen after = wintest::screen();
    EXPECT_EQ(after.text(), before.text());
    EXPECT_EQ(after.cursorShape, before.cursorShape);
}

TEST(GaugeDialog, AGivenHeightGoesToTheTextAndTheBarStaysAtTheBottom) {
    wintest::reset();
    TGaugeDialog gauge({.height = 9, .width = 50});
    ASSERT_EQ(gauge.show("Unpacking", 5), daOk);
    Frame f = frameOf(wintest::screen());
    EXPECT_EQ(f.height, 9);
    // The bottom frame line is at top + 8 and the bar two rows above it, at top + 6.
    EXPECT_EQ(rowOf(wintest::screen(), "  5%"), f.top + 9 - 3);
    // The text has the rows from top + 2 to top + 4, since a blank row is kept above the bar.
    // Three of the four lines fit.
    ASSERT_EQ(gauge.setText("First line\nsecond line\nthird line\nfourth line"), daOk);
    Screen s = wintest::screen();
    EXPECT_EQ(rowOf(s, "First line"), f.top + 2);
    EXPECT_EQ(rowOf(s, "third line"), f.top + 4);
    EXPECT_EQ(rowOf(s, "fourth line"), -1);  // one row more than the height leaves
    // Shown without a text, it keeps a row for one.
    gauge.hide();
    // The same object is shown again after hide(), this time with an empty text.
    ASSERT_EQ(gauge.show("", 0), daOk);
    gauge.setText("Later");
    EXPECT_GT(rowOf(wintest::screen(), "Later"), 0);
}

TEST(Dialogs, BadInputIsAnswered) {
    // No dialog here could give 7 as an index, so the check at the end shows that refused calls
    // leave the variable alone.
    int chosen = 7;
    bool checked[1];
    EXPECT_EQ(menu_dialog("x", kItems, 0, chosen), daBadInput);
    EXPECT_EQ(menu_dialog("x", nullptr, 3, chosen), daBadInput);
    EXPECT_EQ(checklist_dialog("x", kItems, 1, nullptr), daBadInput);
    EXPECT_EQ(radiolist_dialog("x", kItems, -1, chosen), daBadInput);

    EXPECT_EQ(chosen, 7);
    (void)checked;
}

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> rows;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, AtWords) {
    const WrapCase& c = GetParam();
    // Without an array the function only counts the rows, so the vector can be sized before the
    // second call fills it.
    int n = tarnel::dialog::wrap_text(c.text, c.width, nullptr);
    // An empty text gives 0 rows; one element is kept even then, so that data() is not a null
    // pointer, which would ask for a count again.
    std::vector<tarnel::dialog::Line> lines(static_cast<std::size_t>(n > 0 ? n : 1));
    tarnel::dialog::wrap_text(c.text, c.width, lines.data());
    std::vector<std::string> rows;
    // A line is a start and a length within the text. "one two three" at a width of 9 gives (0, 7)
    // and (8, 5), and the blank at 7 belongs to neither row.
    for (int i = 0; i < n; ++i) rows.emplace_back(c.text + lines[i].start, lines[i].length);
    EXPECT_EQ(rows, c.rows);
}

// A break swallows all the blanks around it, while those at the start of a line are kept. A line
// end at the very end of the text adds no empty row: "a\n\nb\n" has three rows, not four.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, Wrapping,
    ::testing::Values(WrapCase{"empty", "", 10, {}}, WrapCase{"fits", "one two", 10, {"one two"}},
                      WrapCase{"at a word", "one two three", 9, {"one two", "three"}},
                      WrapCase{"exactly", "one two", 7, {"one two"}},
                      WrapCase{
                          "the space that does not fit", "one two three", 7, {"one two", "three"}},
                      WrapCase{"long word", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"line ends", "a\n\nb\n", 5, {"a", "", "b"}},
                      WrapCase{"spaces at a break", "aa     bb", 3, {"aa", "bb"}},
                      WrapCase{"indent kept", "  a b", 10, {"  a b"}}),
    case_name<WrapCase>);

// Every dialog with each of its allocations failing in turn: never a crash or a leak, the
// answer daNoMemory (nothing shown, or the dialog shown without a part it could not have) or
// the one it gives without the failure, and the screen put back as it was.
struct SweepCase {
    const char* name;
    std::function<TDialogAnswer()> dialog;
    Keys keys;
    bool stays;  // what it drew stays on the screen (the info)
};

// Where a window's frame starts on the screen, or (-1, -1).
std::pair<int, int> frameCorner(const video::Grid& g) {
    // In reading order, so with several frames the topmost one is taken, and of those on a row the
    // leftmost.
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c)
            if (dialog_sweep::frameAt(g, r, c)) return {r, c};
    return {-1, -1};
}

void background() {
    // Neighbouring cells differ, so a screen put back one row or column off is noticed: cell 0,0
    // has an a, 0,1 and 1,0 have a b, and the letters start over at 0,26.
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c) d_nchat(r, c, 'a' + (r + c) % 26, 0x07, 1, 1);
}

TEST(DialogsAllocationSweep, EveryDialog) {
    // Static, so that the lambdas below can use it without a capture. Its 50 lines are more than
    // the screen's 25 rows, which makes both dialogs that show it scroll.
    static const std::string longText = [] {
        std::string t;
        for (int i = 0; i < 50; ++i) t += "line " + std::to_string(i) + "\n";
        return t;
    }();
    const SweepCase cases[] = {
        {"message", [] { return message_dialog("Done", {.title = "T", .backtitle = "B"}); },
         Keys().press(kbEnter), false},
        {"yes/no", [] { return yesno_dialog("Sure?", {.defaultNo = true}); }, Keys().type("y"),
         false},
        {"scrolled text", [] { return message_dialog(longText.c_str(), {.scrollText = true}); },
         Keys().press(kbDown).press(kbEnter), false},
        {"input",
         [] {
             // Created within the callback, so that its buffers are allocated and freed inside the
             // run and count towards the sweep.
             TDialogText t;
             return input_dialog("Name", "abc", t);
         },
         Keys().type("defghijklmnopqrstuvwxyz\r"), false},
        {"menu",
         [] {
             int chosen;
             return menu_dialog("Pick", kItems, kItemCount, chosen);
         },
         Keys().press(kbDown).press(kbEnter), false},
        {"check list",
         [] {
             bool checked[kItemCount];
             return checklist_dialog("Pick", kItems, kItemCount, checked);
         },
         Keys().type(" ").press(kbEnter), false},
        {"radio list",
         [] {
             int chosen;
             return radiolist_dialog("Pick", kItems, kItemCount, chosen);
         },
         Keys().type(" ").press(kbEnter), false},
        {"text", [] { return text_dialog(longText.c_str()); }, Keys().press(kbEnd).press(kbEnter),
         false},
        {"gauge",
         [] {
             TGaugeDialog g({.title = "Gauge"});
             TDialogAnswer a = g.show("Working", 10);
             g.setPercent(60);
             // A failed show() keeps its answer; setText() is called only after a show that
             // worked, so the first failure is the one reported.
             if (a == daOk) a = g.setText("Still working");
             return a;
         },
         Keys(), false},
        {"info", [] { return info_dialog("Wait"); }, Keys(), true},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogAnswer cleanAnswer{};
        auto dialog = [&] { cleanAnswer = c.dialog(); };
        // A run without a failure counts the allocations first; each k from 1 to that number then
        // makes exactly one of them fail.
        const int points = dialog_sweep::countAllocations(dialog, c.keys, background);
        const dialog_sweep::Outcome clean = dialog_sweep::run(dialog, c.keys, 0, background);
        // Copied after the clean run, because the callback writes cleanAnswer anew each time it is
        // called.
        const TDialogAnswer expected = cleanAnswer;
        ASSERT_GE(points, 2);
        for (int k = 1; k <= points; ++k) {
            SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(points));
            TDialogAnswer answer{};
            // A callback of its own keeps this answer apart from the expected one. The last two
            // arguments ask for no second failure and leave out the heap scan after each run; one
            // scan at the end covers them all.
            const dialog_sweep::Outcome o =
                dialog_sweep::run([&] { answer = c.dialog(); }, c.keys, k, background, 0, false);
            // A k at which nothing failed would pass the checks without having tested anything.
            ASSERT_TRUE(dialog_sweep::failureHappened());
            EXPECT_TRUE(answer == expected || answer == daNoMemory) << int(answer);
            // Without its save buffer a window draws nothing but runs, and a line with the
            // focus paints its own look where it is: what the window's own failure leaves.
            auto corner = frameCorner(c.stays ? clean.after : clean.firstWait);
            bool framed =
                dialog_sweep::frameAt(c.stays ? o.after : o.firstWait, corner.first, corner.second);
            // Only a window that ran undrawn is passed over. One that was refused has no frame
            // either, but it waited for no key, and its screen is still compared.
            if (!framed && o.keyWaits > 0) continue;
            // An info that was shown is meant to stay, so it is compared only when memory ran out.
            // The differing cells are named "row,column" and stoi stops at the comma: "10,42"
            // gives row 10, which would fail, as only row 0 may differ.
            if (!c.stays || answer == daNoMemory) {
                // Put back, or never drawn; a failed save of the whole screen (a backtitle's
                // row is outside the window) may keep that row.
                for (const std::string& cell :
                     dialog_sweep::differences(o.after, c.stays ? o.firstWait : clean.after))
                    EXPECT_EQ(std::stoi(cell), 0) << cell;
            }
        }
    }
    EXPECT_FALSE(dialog_sweep::leaked());
}

}  // namespace
