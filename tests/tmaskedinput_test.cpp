// The masked input line: the field shows one mask per character whatever the edit, the text is
// kept and read back as typed, and typing at the end writes one cell.
#include <cstring>
#include <string>

#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// The window's corner is (10, 5); the field is on screen row 7 from column 12, 20 columns wide.
constexpr int kRow = 7, kCol = 12, kWidth = 20;

std::string readBack(TInputLine& line) {
    uchar text[64] = {};
    line.getData(text, 0);
    return reinterpret_cast<char*>(text);
}

class MaskedInput : public ScreenTest {
  protected:
    // A window whose first view is the masked line (so it has the focus), then an Ok button.
    TMaskedInput* build(const char* text, uchar mask = '*') {
        win = std::make_unique<TWindow>(TRect(10, 5, 60, 15), "Secret", clWindowDialog);
        auto* line = new TMaskedInput(TRect(2, 2, 2 + kWidth, 2), text, 0, mask);
        win->insert(line);
        win->insert(new TPushButton(TRect(30, 6, 40, 6), "~O~k", getkey('o', 0), 1, 1));
        return line;
    }
    std::unique_ptr<TWindow> win;
};

TEST_F(MaskedInput, ShowsAMaskPerCharacterAndReadsBackAsTyped) {
    struct Case {
        const char* what;
        const char* text;
        uchar mask;
        wintest::Keys keys;
        std::string typed;
        std::string shown;
    } cases[] = {
        {"typed into an empty line", "", '*', wintest::Keys().type("s3cr3t"), "s3cr3t", "******"},
        {"a given text is masked too", "abc", '*', wintest::Keys(), "abc", "***"},
        {"a mask of 0 is '*'", "ab", 0, wintest::Keys(), "ab", "**"},
        {"so is a control character", "ab", 0x07, wintest::Keys(), "ab", "**"},
        {"a mask of its own", "", 0xFE, wintest::Keys().type("1234"), "1234", "\xFE\xFE\xFE\xFE"},
        {"typed inside", "ac", '*', wintest::Keys().press(kbEnd).press(kbLeft).type("b"), "abc",
         "***"},
        {"Backspace at the end", "abcd", '*', wintest::Keys().press(kbEnd).press(kbBack), "abc",
         "***"},
        {"Delete inside", "abcd", '*', wintest::Keys().press(kbHome).press(kbDel), "bcd", "***"},
        {"overwrite mode", "abcd", '*', wintest::Keys().press(kbHome).press(kbIns).type("xy"),
         "xycd", "****"},
        {"spaces are masked", "", '*', wintest::Keys().type("a b"), "a b", "***"},
    };
    for (const Case& c : cases) {
        wintest::reset();
        TMaskedInput* line = build(c.text, c.mask);
        wintest::Run run = wintest::run(*win, c.keys);
        EXPECT_EQ(readBack(*line), c.typed) << c.what;
        const std::string field = c.shown + std::string(kWidth - c.shown.size(), ' ');
        EXPECT_EQ(run.shown.text(kRow, kCol, kWidth), field) << c.what;
        EXPECT_EQ(run.shown.attrs(kRow, kCol, kWidth), repeat("3F", kWidth)) << c.what;
        // The cursor stands where the plain line would put it.
        EXPECT_EQ(run.shown.cursorCol, kCol + line->cursor) << c.what;
    }
}

TEST_F(MaskedInput, UnfocusedAndSetDataShowMasksToo) {
    TMaskedInput* line = build("pw");
    win->insert(new TInputLine(TRect(2, 4, 12, 4), "plain", 0));
    // Tab takes the focus to the Ok button: the masked field shows unfocused.
    wintest::Run run = wintest::run(*win, wintest::Keys().press(kbTab));
    EXPECT_EQ(run.shown.text(kRow, kCol, 3), "** ");
    EXPECT_EQ(run.shown.attrs(kRow, kCol, 3), "303030");
    EXPECT_EQ(run.shown.text(kRow + 2, kCol, 5), "plain");  // a plain line beside it is plain
    line->setData(reinterpret_cast<const uchar*>("longer"));
    EXPECT_EQ(readBack(*line), "longer");
    EXPECT_EQ(line->getMask(), '*');
}

TEST_F(MaskedInput, TypingAtTheEndWritesOneCell) {
    TMaskedInput* line = build("abc");
    TPoint corner(10, 5);
    line->draw(corner);
    line->focusOn();
    keystroke end = kbEnd;
    line->key(end);
    const video::Grid before = video::grid();
    keystroke k = getkey('d', 0);
    line->key(k);
    int written = 0;
    for (int r = 0; r < video::kRows; ++r)
        for (int c = 0; c < video::kCols; ++c)
            written += !(video::grid().cells[r][c] == before.cells[r][c]);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(cell(kRow, kCol + 3).ch, '*');
    EXPECT_EQ(readBack(*line), "abcd");
}

}  // namespace
