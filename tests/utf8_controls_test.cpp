// The controls after use_utf8_text(): every text a program gives is UTF-8 and measured in cells
// (titles centred, captions, lists, fields and the viewer cut by cells), malformed pieces show
// U+FFFD, and the input line types, moves over and deletes whole characters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "case_name.h"
#include "dialogs.h"
#include "screen_fixture.h"
#include "twindow.h"
#include "ui_text.h"
#include "wintest.h"

namespace {

using wintest::Keys;

const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kBack = "\x7f", kDel = "\x1b[3~";
const std::string kHome = "\x1b[H", kEnd = "\x1b[F";

// A string the list box may own.
char* owned(const char* s) {
    char* copy = new char[std::strlen(s) + 1];
    std::strcpy(copy, s);
    return copy;
}

// The UTF-8 mode for one test; the next test starts in code page 437 again.
class Utf8Controls : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        wintest::reset();
        tarnel::ui_text::set_utf8(true);
    }
    void TearDown() override { tarnel::ui_text::set_utf8(false); }
};

// The row of the window's top line from its left corner, as the cells show it.
std::string row_text(const wintest::Screen& s, int row, int col, int count) {
    return s.utf8(row, col, count);
}

TEST_F(Utf8Controls, TitleIsCentredByItsCells) {
    // 13 cells ("Καλημέρα 你好": 8 + 1 + 4) in a frame 40 wide: the block "─ title ─" (17
    // cells) starts at 10 + 20 - 8 = 22.
    TWindow win(TRect(10, 5, 50, 15), "Καλημέρα 你好", 0x1F);
    wintest::Run run = wintest::run(win, Keys());
    EXPECT_EQ(row_text(run.shown, 5, 21, 19), "═─ Καλημέρα 你好 ─═");
    // The title's last half of 好 and the right frame are where the cells say.
    EXPECT_EQ(run.shown.cellText(5, 36), "");
    EXPECT_EQ(run.shown.cellText(5, 50), "╗");
}

struct CaptionCase {
    const char* name;
    const char* text;
    std::string shown;  // row 7 from column 12 (the window's corner at 10, 5)
};

TEST_F(Utf8Controls, EveryCaptionShowsItsCharacters) {
    const CaptionCase cases[] = {
        {"Static", "Привет мир", "Привет мир"},
        {"Malformed", "a\xffz\xe4\xbd", "a\uFFFDz\uFFFD"},
        {"Combining", "e\xcc\x81t\xc3\xa9", "e\u0301té"},
        {"Emoji", "ok 👍", "ok 👍"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::reset();
        TWindow win(TRect(10, 5, 60, 15), "", 0x1F);
        win.insert(new TStatic(TPoint(2, 2), c.text));
        wintest::Run run = wintest::run(win, Keys());
        EXPECT_EQ(row_text(run.shown, 7, 12, tarnel::ui_text::cells(c.text)), c.shown);
    }
}

TEST_F(Utf8Controls, CheckBoxRadioButtonAndFrameCaptions) {
    TWindow win(TRect(0, 0, 60, 14), "", 0x1F);
    auto* box = new TCheckBox(TPoint(2, 2), "~Ж~ёлтый 黄色", getkey('x', 0));
    win.insert(box);
    auto* radio = new TRadioButtons(TRect(3, 5, 20, 6));
    radio->insert(new TRadioItem("~Α~λφα", getkey('a', 0), radio));
    radio->insert(new TRadioItem("Βήτα 测试", getkey('b', 0), radio));
    win.insert(new TFrame(radio, "Ελληνικά", 0));
    win.insert(radio);
    win.insert(new TPushButton(TRect(30, 9, 40, 10), "« 好 »", getkey('o', 0), 0, 1));
    wintest::Run run = wintest::run(win, Keys().type("x"));
    EXPECT_EQ(row_text(run.shown, 2, 2, 15), "[√] Жёлтый 黄色");
    EXPECT_EQ(row_text(run.shown, 5, 3, 8), "(•) Αλφα");
    EXPECT_EQ(row_text(run.shown, 6, 3, 13), "( ) Βήτα 测试");
    EXPECT_EQ(row_text(run.shown, 3, 5, 12), "─ Ελληνικά ─");
    // The button's face centres its caption by cells: 6 cells on a face of 11.
    EXPECT_EQ(row_text(run.shown, 9, 30, 11), "   « 好 »  ");
    // The mark's cell, written apart from the caption, in the caption's colour.
    EXPECT_EQ(run.shown.attr[2][3], run.shown.attr[2][2]);
}

TEST_F(Utf8Controls, ListItemsAndViewerColumnsAreCells) {
    TWindow win(TRect(0, 0, 70, 20), "", 0x1F);
    auto* list = new TListBox(TRect(2, 2, 12, 4));
    list->insert(owned("你好世界你好"));
    list->insert(owned("Ωmega"));
    win.insert(list);
    // A viewer 9 wide, wrapping: "日本語 テキスト" breaks after its space, and a wide character
    // that does not fit in the last column goes to the next row whole.
    win.insert(new TTextViewer(TRect(30, 2, 39, 6), "日本語 テキスト\nabcdefgh你", 1));
    wintest::Run run = wintest::run(win, Keys());
    EXPECT_EQ(row_text(run.shown, 2, 2, 12), "你好世界你好");
    EXPECT_EQ(row_text(run.shown, 3, 2, 10), "Ωmega     ");
    EXPECT_EQ(row_text(run.shown, 2, 30, 9), "日本語   ");
    EXPECT_EQ(row_text(run.shown, 3, 30, 9), "テキスト ");
    EXPECT_EQ(row_text(run.shown, 4, 30, 9), "abcdefgh ");
    EXPECT_EQ(row_text(run.shown, 5, 30, 9), "你       ");
}

struct TypingCase {
    const char* name;
    const char* initial;
    std::string keys;
    std::string text;  // read back
    int cursorCol;     // on the screen; the field starts at column 2
};

TEST_F(Utf8Controls, InputLineTypesAndEditsWholeCharacters) {
    const TypingCase cases[] = {
        {"Typed", "", "aé你👍", "aé你👍", 2 + 6},
        {"LeftOverWide", "", "你好" + kLeft + "x", "你x好", 2 + 3},
        {"BackspaceWide", "", "a你b" + kLeft + kBack, "ab", 2 + 1},
        {"BackspaceTakesMarks", "xe\u0301\u0302", kEnd + kBack, "x", 2 + 1},
        {"DeleteTakesTheCluster", "e\u0301f", kHome + kDel, "f", 2},
        // A flag is one cluster, whatever cells it takes.
        {"RightOverFlag", "\U0001F1EB\U0001F1F7z", kHome + kRight + "!", "\U0001F1EB\U0001F1F7!z",
         2 + tarnel::ui_text::cells("\U0001F1EB\U0001F1F7!")},
        // Overwrite: Insert, then a character over the wide one under the cursor.
        {"OverwriteWide", "你好", kHome + "\x1b[2~" + "é", "é好", 2 + 1},
        // A field of 8 columns holds 7 cells: the fourth wide character finds no room.
        {"FullField", "", "一二三四", "一二三", 2 + 6},
        {"FullFieldAscii", "", "abcdefgh", "abcdefg", 2 + 7},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::reset();
        TWindow win(TRect(0, 0, 40, 6), "", 0x1F);
        auto* line = new TInputLine(TRect(2, 2, 10, 2), c.initial, 0);
        win.insert(line);
        wintest::Run run = wintest::run(win, Keys().type(c.keys));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(line->work)), c.text);
        EXPECT_EQ(run.shown.cursorCol, c.cursorCol);
        EXPECT_EQ(row_text(run.shown, 2, 2, 8).substr(0, c.text.size()), c.text);
    }
}

TEST_F(Utf8Controls, FixedSizeCountsBytesAndNeverCutsACharacter) {
    TWindow win(TRect(0, 0, 40, 6), "", 0x1F);
    // 6 bytes: 5 of text. "é" is 2 bytes, "你" 3: "éé" fits, then "你" is refused (a beep).
    auto* line = new TInputLine(TRect(2, 2, 20, 2), "", 6);
    win.insert(line);
    wintest::Run run = wintest::run(win, Keys().type("éé你a"));
    EXPECT_STREQ(reinterpret_cast<char*>(line->work), "ééa");
    EXPECT_EQ(run.tones.size(), 1u);

    // Read back into 3 bytes: the second "é" would be cut, so it is left out whole.
    uchar out[3];
    line->getData(out, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), std::string("\xc3\xa9\0", 3));

    // A given text longer than the size is cut where a character ends.
    TInputLine given(TRect(2, 2, 20, 2), "a你好", 6);
    EXPECT_STREQ(reinterpret_cast<char*>(given.work), "a你");
}

TEST_F(Utf8Controls, MaskedInputShowsAMarkForEachCharacter) {
    TWindow win(TRect(0, 0, 40, 6), "", 0x1F);
    auto* line = new TMaskedInput(TRect(2, 2, 12, 2), "", 0);
    win.insert(line);
    wintest::Run run = wintest::run(win, Keys().type("п你e\u0301"));
    EXPECT_EQ(row_text(run.shown, 2, 2, 5), "***  ");
    EXPECT_EQ(run.shown.cursorCol, 2 + 3);
}

TEST_F(Utf8Controls, ClickPutsTheCursorBeforeTheCharacterInThatCell) {
    setMouse(1);
    TWindow win(TRect(0, 0, 40, 6), "", 0x1F);
    auto* line = new TInputLine(TRect(2, 2, 20, 2), "你好ab", 0);
    win.insert(line);
    // Column 5 is the right half of 好: the cursor goes before it, at byte 3.
    wintest::run(win, Keys().click(2, 5).type("|"));
    setMouse(0);
    EXPECT_STREQ(reinterpret_cast<char*>(line->work), "你|好ab");
}

TEST_F(Utf8Controls, DialogWrapsAndCentresByCells) {
    // 30 wide: 26 cells of text a row. 16 wide characters are 32 cells: two rows, none cut.
    std::string text = "漢字漢字漢字漢字漢字漢字漢字漢字";
    wintest::Run run = wintest::run(
        [&] { return static_cast<word>(message_dialog(text.c_str(), {.width = 30})); }, Keys());
    std::string all = run.shown.utf8();
    EXPECT_NE(all.find("漢字漢字漢字漢字漢字漢字漢 "), std::string::npos);
    EXPECT_NE(all.find("字漢字 "), std::string::npos);
    EXPECT_EQ(all.find("\uFFFD"), std::string::npos);
}

TEST_F(Utf8Controls, MenuDialogLinesItsColumnsUpByCells) {
    // Tags of 4 cells in 2 characters and of 5 in 5: the texts start in one column all the same.
    const TDialogItem items[] = {{"你好", "世界", false}, {"Ωmega", "Последний", false}};
    int chosen = -1;
    wintest::Run run =
        wintest::run([&] { return static_cast<word>(menu_dialog("Выбор 选择", items, 2, chosen)); },
                     Keys().press(kbDown).press(kbEnter));
    EXPECT_EQ(chosen, 1);
    int first = -1, second = -1;
    for (int r = 0; r < run.shown.rows; ++r) {
        std::string row = run.shown.utf8(r, 0, run.shown.cols);
        if (row.find("你好") != std::string::npos) first = r;
        if (row.find("Ωmega") != std::string::npos) second = r;
    }
    ASSERT_GE(first, 0);
    ASSERT_EQ(second, first + 1);
    auto columnOf = [&](int r, const std::string& text) {
        for (int c = 0; c < run.shown.cols; ++c)
            if (run.shown.utf8(r, c, tarnel::ui_text::cells(text.c_str())) == text) return c;
        return -1;
    };
    EXPECT_EQ(columnOf(first, "世界"), columnOf(second, "Последний"));
    EXPECT_EQ(columnOf(first, "你好"), columnOf(second, "Ωmega"));
    EXPECT_GT(columnOf(first, "世界"), 0);
}

TEST_F(Utf8Controls, NoticeCutsItsTextBeforeAWholeCharacter) {
    // 510 bytes of ASCII then "é": the buffer of 511 bytes of text ends inside it.
    std::string text(510, 'a');
    text += "é";
    EXPECT_EQ(tarnel::ui_text::cut(text.c_str(), text.size(), 511), 510u);
    wintest::Run run = wintest::run(
        [&] {
            message("%s", text.c_str());
            return word(0);
        },
        Keys());
    EXPECT_EQ(run.shown.utf8().find("\uFFFD"), std::string::npos);
}

TEST_F(Utf8Controls, AsciiTextGivesTheCellsOfCodePage437) {
    auto draw = [] {
        wintest::reset();
        TWindow win(TRect(5, 3, 60, 15), "Title", 0x1F);
        win.insert(new TStatic(TPoint(2, 2), "Static"));
        win.insert(new TCheckBox(TPoint(2, 3), "~C~heck", getkey('c', 0)));
        win.insert(new TInputLine(TRect(2, 5, 20, 5), "line", 0));
        win.insert(new TPushButton(TRect(30, 8, 40, 9), "~O~k", getkey('o', 0), 2, 1));
        return wintest::run(win, Keys().type("c")).shown;
    };
    wintest::Screen utf8 = draw();
    tarnel::ui_text::set_utf8(false);
    wintest::Screen cp437 = draw();
    EXPECT_EQ(utf8.utf8(), cp437.utf8());
    EXPECT_EQ(utf8.text(), cp437.text());
}

}  // namespace
