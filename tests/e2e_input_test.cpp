// The input line and the number field as a user sees them: the demo window in a 25x80
// pseudo-terminal read through libvterm, edited with the terminal's own key sequences.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kDemo = KIT_BUILD_DIR "/tests/programs/input_demo";
// The text field: screen row 7, columns 14 to 53; the number field row 9, columns 14 to 21.
constexpr int kTextRow = 7;
constexpr int kNumberRow = 9;
constexpr int kCol = 14;

const char* kLeft = "\x1b[D";
const char* kHome = "\x1b[H";
const char* kEnd = "\x1b[F";
const char* kInsert = "\x1b[2~";
const char* kDelete = "\x1b[3~";
const char* kBackspace = "\x7f";

constexpr int kBlock = 1;
constexpr int kUnderline = 2;

class InputDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.start({{kDemo}}));
        ASSERT_TRUE(t.wait_text("Input Demo"));
        ASSERT_TRUE(shows(kTextRow, "", 0));
    }

    // The field's cells (the fields hold ASCII here).
    std::string field(int row, int width) {
        std::string out;
        for (int c = kCol; c < kCol + width; ++c) out += static_cast<char>(t.glyph(row, c));
        return out;
    }

    // The field holds `text` (padded to its width) and the cursor stands at `cursor` in it.
    bool shows(int row, const std::string& text, int cursor, int width = 40) {
        return field(row, width) == (text + std::string(width, ' ')).substr(0, width) &&
               t.cursor_row() == row && t.cursor_col() == kCol + cursor && t.cursor_visible();
    }

    // Sends a key and waits until the field shows the result.
    void key(const std::string& bytes, int row, const std::string& text, int cursor,
             int width = 40) {
        t.send(bytes);
        EXPECT_TRUE(t.wait_for([&] { return shows(row, text, cursor, width); }))
            << "after " << bytes << ": [" << field(row, width) << "] cursor " << t.cursor_row()
            << "," << t.cursor_col();
    }

    PtyTerminal t;
};

TEST_F(InputDemo, TypeMoveToggleEraseAndReadBack) {
    EXPECT_EQ(t.cursor_shape(), kUnderline) << "insert mode";
    key("hllo", kTextRow, "hllo", 4);
    key(kHome, kTextRow, "hllo", 0);
    key("\x1b[C", kTextRow, "hllo", 1);
    key("e", kTextRow, "hello", 2);
    EXPECT_EQ(dos_color(t.bg(kTextRow, kCol)), 3);
    EXPECT_EQ(dos_color(t.fg(kTextRow, kCol)), 15);

    key(kInsert, kTextRow, "hello", 2);
    EXPECT_TRUE(t.wait_for([&] { return t.cursor_shape() == kBlock; })) << "overwrite mode";
    key("X", kTextRow, "heXlo", 3);
    key(kInsert, kTextRow, "heXlo", 3);
    EXPECT_TRUE(t.wait_for([&] { return t.cursor_shape() == kUnderline; }));

    key(kEnd, kTextRow, "heXlo", 5);
    key(kBackspace, kTextRow, "heXl", 4);
    key(kLeft, kTextRow, "heXl", 3);
    key(kBackspace, kTextRow, "hel", 2);  // inside the text: only the character left of it
    key(kHome, kTextRow, "hel", 0);
    key(kDelete, kTextRow, "el", 0);

    // Tab to the number field: the text field turns dim and the number field takes the cursor.
    key("\t", kNumberRow, "42", 0, 8);
    EXPECT_EQ(dos_color(t.bg(kTextRow, kCol)), 3);
    EXPECT_EQ(dos_color(t.fg(kTextRow, kCol)), 0);
    key(kEnd, kNumberRow, "42", 2, 8);
    key(kBackspace, kNumberRow, "4", 1, 8);
    key("7", kNumberRow, "47", 2, 8);

    t.send("\r");  // not the fields': the button takes it
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_EQ(t.row(0).substr(0, 32), "command 1 text [el] number 47   ");
    EXPECT_TRUE(given_back(t));
}

TEST_F(InputDemo, NumberFieldBeepsWhenFull) {
    key("\t", kNumberRow, "42", 0, 8);
    key(kEnd, kNumberRow, "42", 2, 8);
    key("1234", kNumberRow, "421234", 6, 8);  // max_len 7: six characters
    std::size_t before = t.output().size();
    t.send("5");
    ASSERT_TRUE(t.wait_for([&] { return t.output().find('\a', before) != std::string::npos; }))
        << "the terminal bell stands for the tone";
    key(kHome, kNumberRow, "421234", 0, 8);
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.row(0).substr(0, 33), "command 0 text [] number 28018   ") << "421234 in 16 bits";
}

// Replies a terminal sends to queries that another program left unanswered, and a sequence
// longer than any key, never reach the field as text: only the letters between them are typed.
TEST_F(InputDemo, TerminalRepliesAreNotTyped) {
    key("a", kTextRow, "a", 1);
    std::string long_csi = "\x1b[";
    for (int i = 0; i < 20; ++i) long_csi += "1;";
    long_csi += "A";
    key("\x1b]11;rgb:0000/0000/0000\x1b\\"  // background colour, ended by ST
        "\x1b[?62;22c"                      // device attributes
        "b"
        "\x1bP1$r0m\x1b\\"  // a status string
        "\x1b]10;rgb:ffff/ffff/ffff\x07" +
            long_csi + "c",
        kTextRow, "abc", 3);
    // A reply that arrives in two pieces.
    t.send("\x1b]11;rgb:1234/");
    key("5678/9abc\x1b\\d", kTextRow, "abcd", 4);
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.row(0).substr(0, 31), "command 0 text [abcd] number 42") << t.row(0);
}

// The button's letter as the user reads it, in lower case, presses it once it has the focus;
// in the fields the same key is just typed.
TEST_F(InputDemo, TheButtonTakesItsLetter) {
    key("o", kTextRow, "o", 1);
    key("\t", kNumberRow, "42", 0, 8);
    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return !t.cursor_visible(); })) << "the button has the focus";
    t.send("o");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.row(0).substr(0, 31), "command 1 text [o] number 42   ");
}

}  // namespace
