// The notice: drawn cell by cell over the screen, closed by Escape alone, the screen as it was
// afterwards; long texts, line feeds and every allocation failing in turn.
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "hooks.h"
#include "screen_fixture.h"
#include "script_keys.h"
#include "twindow.h"

namespace {

// Hands out one key per read and keeps the screen as it was at every read, so that a test can
// see what the notice showed while it waited; after the keys, a silence, then the end of input.
class WatchingKeys {
  public:
    explicit WatchingKeys(const std::string& keys) : script_{keys, ""} {}
    bool all_read() const { return source_.used_up(); }

    std::vector<video::Grid> seen;

  private:
    std::vector<std::string> script_;
    wintest::ScriptKeys source_{script_, wintest::ScriptKeys::Reads::kByte,
                                [this](int) { seen.push_back(video::grid()); }};
    hooks::ScopedKeySource keyboard_{&source_};
};

class Notice : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col)
                d_nchat(row, col, 'a' + (row + col) % 26, row % 7 + 1, 1, 1);
        loc(3, 4);
        setcursiz(0x000F);
        v_color = 0x4E;
        before = video::grid();
    }
    void TearDown() override { alloc_failure::off(); }

    // The screen `before` with the empty notice over it.
    video::Grid with_notice() const {
        video::Grid g = before;
        auto put = [&](int r, int c, int ch, int attr) {
            g.cells[r][c] = {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
        };
        for (int r = 8; r <= 16; ++r)
            for (int c = 20; c <= 60; ++c) put(r, c, ' ', 0x1F);
        for (int c = 20; c <= 60; ++c) put(8, c, 0xCD, 0x1F), put(16, c, 0xCD, 0x1F);
        for (int r = 8; r <= 16; ++r) put(r, 20, 0xBA, 0x1F), put(r, 60, 0xBA, 0x1F);
        put(8, 20, 0xC9, 0x1F), put(16, 20, 0xC8, 0x1F), put(8, 60, 0xBB, 0x1F);
        put(16, 60, 0xBC, 0x1F);
        const std::string title = "\xC4 Notice \xC4";
        for (int i = 0; i < 10; ++i) put(8, 35 + i, title[i], 0x1F);
        for (int c = 21; c <= 60; ++c) put(17, c, 0xB0, 0x01);
        for (int r = 9; r <= 17; ++r) put(r, 61, 0xB0, 0x01);
        return g;
    }
    static void put_text(video::Grid& g, int r, int c, const std::string& s) {
        for (char ch : s) g.cells[r][c++] = {static_cast<std::uint8_t>(ch), 0x1F};
    }
    static std::string row_text(const video::Grid& g, int r, int c, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(g.cells[r][c + i].ch);
        return out;
    }
    void expect_screen_as_before() const {
        EXPECT_TRUE(video::grid() == before) << text_dump();
        EXPECT_EQ(v_color, 0x4E);
    }

    video::Grid before{};
};

TEST_F(Notice, DrawnCellByCellAndGoneAfterEscape) {
    WatchingKeys keys("\r \tqZ\x1b");
    message("%d files copied to %s", 3, "C:\\TARNEL");
    EXPECT_TRUE(keys.all_read()) << "only Escape closes the notice";
    ASSERT_EQ(keys.seen.size(), 7u) << "one read per key, and the wait after Escape";
    video::Grid expected = with_notice();
    put_text(expected, 10, 22, "3 files copied to C:\\TARNEL");
    expected.cursor_row = keys.seen[0].cursor_row;
    expected.cursor_col = keys.seen[0].cursor_col;
    expected.cursor_shape = 0xFF00;
    for (std::size_t i = 0; i < 6; ++i) {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                ASSERT_EQ(keys.seen[i].cells[r][c], expected.cells[r][c])
                    << "read " << i << " row " << r << " col " << c;
        EXPECT_EQ(keys.seen[i].cursor_shape, 0xFF00) << "the cursor is hidden";
    }
    expect_screen_as_before();
}

TEST_F(Notice, EmptyTextShowsTheEmptyNotice) {
    WatchingKeys keys("\x1b");
    message("%s", "");
    ASSERT_FALSE(keys.seen.empty());
    video::Grid expected = with_notice();
    expected.cursor_row = keys.seen[0].cursor_row;
    expected.cursor_col = keys.seen[0].cursor_col;
    expected.cursor_shape = 0xFF00;
    EXPECT_TRUE(keys.seen[0] == expected);
    expect_screen_as_before();
}

TEST_F(Notice, LongTextRunsOverTheFrameAndLineFeedGoesToColumnZero) {
    const std::string long_text = "A text of forty-five characters, 0123456789.";
    {
        WatchingKeys keys("\x1b");
        message("%s", long_text.c_str());
        ASSERT_FALSE(keys.seen.empty());
        int n = static_cast<int>(long_text.size());
        EXPECT_EQ(row_text(keys.seen[0], 10, 22, n), long_text);
        EXPECT_EQ(keys.seen[0].cells[10][60].ch, long_text[38]) << "over the frame";
        EXPECT_EQ(keys.seen[0].cells[10][61].ch, long_text[39]) << "over the shadow";
        EXPECT_EQ(keys.seen[0].cells[10][21 + n].attr, 0x1F) << "beyond, in the notice's colour";
    }
    // Nothing of it stays outside the window's saved area either.
    expect_screen_as_before();

    WatchingKeys keys("\x1b");
    message("one\ntwo");
    ASSERT_FALSE(keys.seen.empty());
    EXPECT_EQ(row_text(keys.seen[0], 10, 22, 4), "one ");
    EXPECT_EQ(row_text(keys.seen[0], 11, 0, 3), "two");
    EXPECT_EQ(keys.seen[0].cells[11][0].attr, 0x1F);
    expect_screen_as_before();
}

// The longest text that stays inside the saved area (40 cells, up to the shadow's column) needs
// no more; one more character, and without room to keep the whole screen it stays behind.
TEST_F(Notice, TextPastTheSavedAreaWithoutRoomToKeepTheScreen) {
    {
        WatchingKeys keys("\x1b");
        alloc_failure::fail_at(5);
        message("%s", std::string(40, 'w').c_str());
        alloc_failure::off();
        ASSERT_FALSE(keys.seen.empty());
        EXPECT_TRUE(keys.seen[0].cells[8][20] == before.cells[8][20])
            << "the 5th allocation was the window's own save: nothing drawn";
    }
    expect_screen_as_before();
    {
        // The 6th: the whole screen, kept at the first cell written past the saved area.
        WatchingKeys keys("\x1b");
        alloc_failure::fail_at(6);
        message("%s", std::string(41, 'w').c_str());
        alloc_failure::off();
        ASSERT_FALSE(keys.seen.empty()) << "the notice still runs";
        EXPECT_EQ(keys.seen[0].cells[10][62].ch, 'w');
    }
    EXPECT_EQ(cell(10, 62).ch, 'w');
    EXPECT_TRUE(cell(10, 61) == before.cells[10][61]);
}

TEST_F(Notice, TextLongerThanTheBufferIsCut) {
    std::string huge;
    for (int i = 0; i < 700; ++i) huge += static_cast<char>('a' + i % 26);
    WatchingKeys keys("\x1b");
    message("%s", huge.c_str());
    ASSERT_FALSE(keys.seen.empty());
    // The text runs on from row 10, column 22, wrapping at the screen's edge: character i at
    // cell 822 + i. The 511th (index 510) is the last one shown.
    const video::Grid& shown = keys.seen[0];
    EXPECT_EQ(shown.cells[16][52].ch, huge[510]);
    EXPECT_EQ(shown.cells[16][53].ch, 0xCD) << "the frame, not the 512th character";
    // The whole screen comes back, the rows the text ran into beside the window too.
    expect_screen_as_before();
}

// The allocations in the order message makes them: the window's view list, its title, the static
// text, the text's copy, the saved screen area.
TEST_F(Notice, EachAllocationFailingInTurn) {
    enum Outcome { kRefuses, kWithoutText, kWithText, kUndrawn };
    const struct {
        int n;
        Outcome outcome;
    } kCases[] = {
        {1, kWithText},     // the list grows on the first insert instead
        {2, kRefuses},      // title copy
        {3, kWithoutText},  // the static text itself
        {4, kRefuses},      // the text's copy
        {5, kUndrawn},      // no saved area: nothing drawn, the loop still runs
        {6, kWithText},
    };
    for (const auto& k : kCases) {
        video::Grid start = video::grid();
        WatchingKeys keys("x\x1b");
        alloc_failure::fail_at(k.n);
        message("Hello");
        alloc_failure::off();
        if (k.outcome == kRefuses) {
            EXPECT_TRUE(keys.seen.empty()) << k.n << ": no key read";
        } else {
            ASSERT_TRUE(keys.all_read()) << k.n;
            const video::Grid& shown = keys.seen[0];
            std::string hello = row_text(shown, 10, 22, 5);
            if (k.outcome == kUndrawn) {
                EXPECT_EQ(hello, row_text(start, 10, 22, 5)) << k.n;
            } else {
                EXPECT_EQ(shown.cells[8][20].ch, 0xC9) << k.n << ": the frame is drawn";
                EXPECT_EQ(hello, k.outcome == kWithText ? "Hello" : "     ") << k.n;
            }
        }
        EXPECT_TRUE(video::grid() == start) << k.n;
    }
}

}  // namespace
