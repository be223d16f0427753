// The input line and the number field: keys in, text, cursor and the cells written out; the
// buffer's growth and limits; the failures it must survive.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "stand_ins.h"
#include "twindow.h"

namespace {

// Tests one text field by sending it keystrokes and comparing its text, cursor and changed screen
// cells with expected values. The tables drive loops that rebuild the field for a case, send a key
// and check the result; the other tests follow longer sequences, such as growth, lack of memory or
// a second view. The fixture's helpers build a focused line, mark the screen to count writes and
// check the buffer's bookkeeping. Marks must be set after anything that draws, because drawing
// replaces them. The log of tones starts empty in a test and accumulates, so later checks expect
// the sum unless it is cleared.
const std::string kBeep = "sound2500 delay250 nosound delay50 ";

// A keystroke carries the character in its high byte and the scan code in its low byte: Ctrl+A is
// character 1, F1 is scan code 3B without a character.
constexpr keystroke kCtrlA = 0x0100;
constexpr keystroke kF1 = 0x003B;
// The cast to uchar keeps characters from 0x80 up from being sign-extended, so '\xFF' arrives as
// 255 and not as -1.
keystroke ch(char c) {
    return getkey(static_cast<uchar>(c), 0);
}

// A line in a window whose corner is at (5, 10); the field is on screen row 7 from column 12.
constexpr int kRow = 7;
// Window column 10 plus field column 2, as the row is 5 plus 2. Both must change together with the
// rectangles in make().
constexpr int kCol = 12;

// Fixture for a line in its window. Members of the line such as work, used, max and cursor are
// read and set directly, so the tests depend on them being accessible.
class InputLine : public ScreenTest {
  protected:
    void SetUp() override { ScreenTest::SetUp(); }
    // A failure that was armed but not reached would otherwise hit an allocation in the next test.
    void TearDown() override { alloc_failure::off(); }

    // The pauses and tones asked for, as "delay50 sound2500 nosound ".
    wintest::PauseToneStandIns standIns;

    // A focused line of `width` columns in a fresh window.
    TInputLine* make(const char* text, ushort max_len, int width = 30) {
        // The assignment replaces the window of an earlier call, so a line returned by that call
        // must not be used any more.
        win_ = std::make_unique<TWindow>(TRect(10, 5, 79, 20), "Edit", 0x1F);
        // The right edge is exclusive: a width of 30 gives columns 2 to 31 of the window. A
        // max_len of 0 asks for a buffer that grows; another value fixes its size in bytes,
        // terminator included.
        auto* line = new TInputLine(TRect(2, 2, static_cast<short>(2 + width), 2), text, max_len);
        win_->insert(line);
        // A line that got no buffer is not valid and is returned without the focus.
        if (line->valid) line->focusOn();
        return line;
    }

    // A missing buffer reads as an empty text, so a comparison fails cleanly instead of
    // dereferencing null.
    static std::string textOf(TInputLine& line) {
        return line.work ? std::string(reinterpret_cast<char*>(line.work)) : "";
    }

    // Gives every cell a mark attribute, so that the cells an edit writes can be counted.
    static video::Grid marked() {
        // The attribute 0x01 differs from the field's colours, so a cell rewritten with the same
        // character still counts. The grid is returned by value and stays a snapshot while the
        // screen changes.
        for (int r = 0; r < video::kRows; ++r) d_atrbat(r, 0, 0x01, video::kCols);
        return video::grid();
    }
    static int written_since(const video::Grid& before) {
        int n = 0;
        // Compares whole cells, not only characters: a redraw of "ac" in a field of 30 columns
        // counts 30, the blanks included.
        for (int r = 0; r < video::kRows; ++r)
            for (int c = 0; c < video::kCols; ++c)
                n += !(video::grid().cells[r][c] == before.cells[r][c]);
        return n;
    }

    // Typing a whole string, one key at a time.
    static void type(TInputLine& line, const std::string& s) {
        for (char c : s) {
            // key() takes its argument by reference and sets it to 0 when the line consumes it, so
            // it needs a variable. Whether the key was taken is ignored here.
            keystroke k = ch(c);
            line.key(k);
        }
    }

    // The line's invariants, and the field showing the text cut to its width.
    static void expect_sound(TInputLine& line, const std::string& label) {
        // A fatal assertion leaves only this helper, not the calling test; it keeps strlen() from
        // reading a null buffer.
        ASSERT_NE(line.work, nullptr) << label;
        std::size_t length = std::strlen(reinterpret_cast<char*>(line.work));
        // used counts the terminator: "abc" has used 4, and the cursor may stand at 0 to 3, where
        // 3 is behind the last character.
        EXPECT_EQ(line.used, length + 1) << label;
        EXPECT_LE(line.used, line.max) << label;
        EXPECT_LE(line.cursor, line.used - 1) << label;
        // A maxlen of 0 marks a growing buffer, whose max may change. A fixed one must keep the
        // size it was given.
        if (line.maxlen != 0) {
            EXPECT_EQ(line.max, line.maxlen) << label;
        }
    }

    // Holds the window of the latest make() call, so that the line returned stays usable until the
    // next call or the end of the test.
    std::unique_ptr<TWindow> win_;
};

// One key pressed in a given state, and the state expected afterwards. The strings are plain
// pointers, so what they point to must outlive the table.
struct KeyCase {
    const char* name;
    const char* text;
    ushort cursor;
    // The mode before the key: true inserts, false overwrites.
    bool insert;
    keystroke key;
    const char* after;
    ushort cursor_after;
    int cells;  // screen cells the key wrote
    // True if key() set the stroke to 0; false if it left the key for other views.
    bool consumed;
};

// The longest text that typing can produce in 30 columns, since one column stays free for the
// cursor. These strings must be defined before kKeys, which stores pointers into them during its
// own initialization.
const std::string k29(29, 'a');
// Five characters more than the field shows. The visible part is only 'b', so a wrongly shown tail
// would be noticed.
const std::string k35 = std::string(30, 'b') + "cdefg";
const std::string k34 = k35.substr(0, 34);

// The cell counts tell the ways of drawing apart. Typing 'x' at 1 in "abc" writes the new
// character and the shifted "bc", 3 cells; Backspace at the end blanks 1; Backspace inside and a
// Delete that removes something redraw the 30 columns. Moving the cursor or dropping a key writes
// 0.
const KeyCase kKeys[] = {
    {"Insert flips the mode", "abc", 1, true, kbIns, "abc", 1, 0, true},
    {"Insert back", "abc", 1, false, kbIns, "abc", 1, 0, true},
    {"Left", "abc", 2, true, kbLeft, "abc", 1, 0, true},
    {"Left at 0", "abc", 0, true, kbLeft, "abc", 0, 0, true},
    {"Home", "abc", 3, true, kbHome, "abc", 0, 0, true},
    {"Right", "abc", 1, true, kbRight, "abc", 2, 0, true},
    {"Right behind the last", "abc", 3, true, kbRight, "abc", 3, 0, true},
    {"End", "abc", 0, true, kbEnd, "abc", 3, 0, true},
    {"End of nothing", "", 0, true, kbEnd, "", 0, 0, true},
    {"Backspace at the end blanks one cell", "abc", 3, true, kbBack, "ab", 2, 1, true},
    {"Backspace of the only character", "a", 1, false, kbBack, "", 0, 1, true},
    {"Backspace at 0", "abc", 0, true, kbBack, "abc", 0, 0, true},
    {"Backspace inside removes the left one", "abc", 1, true, kbBack, "bc", 0, 30, true},
    {"Backspace inside, overwrite mode", "abcd", 3, false, kbBack, "abd", 2, 30, true},
    {"Delete redraws", "abc", 1, true, kbDel, "ac", 1, 30, true},
    {"Delete at 0", "abc", 0, false, kbDel, "bc", 0, 30, true},
    {"Delete behind the last", "abc", 3, true, kbDel, "abc", 3, 0, true},
    {"type at the end", "abc", 3, true, ch('d'), "abcd", 4, 1, true},
    {"type into nothing", "", 0, true, ch('x'), "x", 1, 1, true},
    {"type inside shifts the rest", "abc", 1, true, ch('x'), "axbc", 2, 3, true},
    {"type at 0", "abc", 0, true, kbSpace, " abc", 1, 4, true},
    {"0x7F is a character", "", 0, true, ch('\x7F'), "\x7F", 1, 1, true},
    {"0xFF is a character", "ab", 2, true, ch('\xFF'), "ab\xFF", 3, 1, true},
    {"overwrite inside", "abc", 1, false, ch('x'), "axc", 2, 1, true},
    {"overwrite at the end lengthens", "abc", 3, false, ch('d'), "abcd", 4, 1, true},
    {"full field: dropped", k29.c_str(), 29, true, ch('x'), k29.c_str(), 29, 0, true},
    {"full field, overwrite: dropped", k29.c_str(), 3, false, ch('x'), k29.c_str(), 3, 0, true},
    {"full field: Backspace", k29.c_str(), 29, true, kbBack, k29.c_str() + 1, 28, 1, true},
    {"over-long: End goes past the field", k35.c_str(), 0, true, kbEnd, k35.c_str(), 35, 0, true},
    {"over-long: Right past the field", k35.c_str(), 34, true, kbRight, k35.c_str(), 35, 0, true},
    {"over-long: typing dropped", k35.c_str(), 2, true, ch('x'), k35.c_str(), 2, 0, true},
    // The removed character was not on the screen: nothing outside the field is blanked.
    {"over-long: Backspace at the end", k35.c_str(), 35, true, kbBack, k34.c_str(), 34, 0, true},
    {"Enter goes on", "abc", 1, true, kbEnter, "abc", 1, 0, false},
    {"line feed goes on", "abc", 1, true, kbLineFeed, "abc", 1, 0, false},
    {"Ctrl+A goes on", "abc", 1, true, kCtrlA, "abc", 1, 0, false},
    {"Up goes on", "abc", 1, true, kbUp, "abc", 1, 0, false},
    {"F1 goes on", "abc", 1, true, kF1, "abc", 1, 0, false},
};

TEST_F(InputLine, KeyTable) {
    for (const KeyCase& k : kKeys) {
        video::reset();
        TInputLine& line = *make(k.text, 0);
        line.cursor = k.cursor;
        line.insert = k.insert;
        line.focusOn();  // the cursor and its shape as they would be
        // Taken after focusOn(), which draws the field and would wipe out the marks.
        video::Grid before = marked();
        // A copy, because key() clears a consumed stroke and the table is constant.
        keystroke stroke = k.key;
        line.key(stroke);
        EXPECT_EQ(textOf(line), k.after) << k.name;
        EXPECT_EQ(line.cursor, k.cursor_after) << k.name;
        EXPECT_EQ(written_since(before), k.cells) << k.name;
        EXPECT_EQ(stroke == 0, k.consumed) << k.name;
        expect_sound(line, k.name);
        // Pads the expected text with blanks and cuts it to the 30 columns: "ab" must be followed
        // by 28 blanks, and of k35 only the 30 'b' show.
        EXPECT_EQ(text(kRow, kCol, 30), (k.after + std::string(30, ' ')).substr(0, 30)) << k.name;
        if (k.cursor_after + kCol < video::kCols) {
            EXPECT_EQ(cursor_row(), kRow) << k.name;
            EXPECT_EQ(cursor_col(), kCol + k.cursor_after) << k.name;
        }
        // Insert inverts the mode and other keys keep it: true != true gives false, true != false
        // gives true.
        bool insert_after = k.insert != (k.key == kbIns);
        // The cursor shape shows the mode: 0x0E0F while inserting, 0x000F while overwriting.
        EXPECT_EQ(getcursiz(), insert_after ? 0x0E0F : 0x000F) << k.name;
        // Only the edits that write single cells are checked for the colour they leave set; a
        // count of 30 means a full redraw.
        if (k.cells > 0 && k.cells < 30) {
            EXPECT_EQ(v_color, clInputLineFocused) << k.name << ": left in the typing colour";
        }
        // Even the keys dropped because the field is full make no sound; the beep belongs to a
        // full buffer of fixed size.
        EXPECT_EQ(standIns.log, "") << k.name;
    }
}

// Every key at both ends of empty, full and over-long texts, in both modes, in buffers of
// exactly their size, fixed and growing: nothing may be written past the buffer (the sanitizer
// builds catch that) and the line stays consistent.
TEST_F(InputLine, NoKeyWritesPastTheBuffer) {
    const keystroke keys[] = {kbIns,   kbLeft,  kbHome,     kbRight, kbEnd, kbBack, kbDel,
                              ch('x'), kbSpace, ch('\xFF'), kbEnter, kbUp,  kF1};
    const std::string texts[] = {"", k29, k35};
    for (const std::string& text : texts) {
        // The second size leaves no spare byte: 1 for the empty text, 30 for k29 and 36 for k35.
        for (ushort max_len : {ushort(0), static_cast<ushort>(text.size() + 1)}) {
            for (bool at_end : {false, true}) {
                for (bool insert : {true, false}) {
                    for (keystroke key : keys) {
                        video::reset();
                        TInputLine& line = *make(text.c_str(), max_len);
                        line.insert = insert;
                        line.cursor = at_end ? static_cast<ushort>(text.size()) : 0;
                        std::string label = "text of " + std::to_string(text.size()) + " max_len " +
                                            std::to_string(max_len) + " key " +
                                            std::to_string(key) + (at_end ? " end" : " start");
                        // Repeating the key also tries it on the state it has just produced, for
                        // instance a second character after the buffer grew, or Backspace on a
                        // line that is already shorter.
                        for (int again = 0; again < 3; ++again) {
                            keystroke stroke = key;
                            line.key(stroke);
                        }
                        expect_sound(line, label);
                    }
                }
            }
        }
    }
}

// A field that runs past the right edge goes on in the next row when drawn; the edits that
// write single cells must land in the same places, and the cursor with them.
TEST_F(InputLine, EditsLandWhereADrawPutsThem) {
    // The field starts at column 62, so 18 of its 30 columns fit in row 7 and the other 12
    // continue at the start of row 8.
    TWindow win(TRect(60, 5, 79, 20), "Edit", 0x1F);
    auto* line = new TInputLine(TRect(2, 2, 32, 2), "0123456789abcdefghij", 0);
    win.insert(line);
    line->focusOn();
    // The keys work around the row break: End puts the cursor at 20, behind the 18 cells of row 7.
    // 'x' goes in before 'j', then 'y' overwrites that 'j' after Insert, and the last two
    // Backspaces remove 'z' and 'k'.
    const keystroke keys[] = {kbEnd, ch('k'), ch('l'), kbBack,  kbLeft, kbLeft, ch('x'),
                              kbIns, ch('y'), kbEnd,   ch('z'), kbBack, kbBack};
    for (keystroke key : keys) {
        keystroke stroke = key;
        line->key(stroke);
        // Counts cells from the start of row 7: cursor 20 gives 82, which is row 8, column 2.
        int cell = 62 + line->cursor;
        EXPECT_EQ(cursor_row(), 7 + cell / video::kCols) << "after key " << key;
        EXPECT_EQ(cursor_col(), cell % video::kCols) << "after key " << key;
        // The cursor is checked before this point because the full draw below may move it. The
        // draw must then leave the text exactly as the edit did.
        const std::string edited = text_dump();
        line->draw(win.position());
        EXPECT_EQ(text_dump(), edited) << "after key " << key;
    }
    EXPECT_EQ(textOf(*line), "0123456789abcdefghixy");
    EXPECT_EQ(text(7, 62, 18), "0123456789abcdefgh");
    EXPECT_EQ(text(8, 0, 13), "ixy          ");
}

// A field that lies partly off the screen (past its bottom-right corner, below it, left of it):
// the edits write only the field's own cells that are on the screen, and never scroll it.
TEST_F(InputLine, EditsOffTheScreenWriteNothingElse) {
    // The first field starts at row 24, column 52, and has 28 columns before the right edge. The
    // second is on row 26. The third starts at column -5, so its first 5 columns are cut off and
    // 15 remain.
    const struct {
        const char* name;
        TRect window, field;
    } layouts[] = {
        {"past the bottom-right corner", TRect(50, 20, 79, 24), TRect(2, 4, 42, 4)},
        {"below the screen", TRect(10, 20, 60, 24), TRect(2, 6, 22, 6)},
        {"left of the screen", TRect(0, 5, 40, 15), TRect(-5, 2, 15, 2)},
    };
    const keystroke keys[] = {kbLeft,  kbIns,  ch('d'), kbEnd, kbBack, kbBack,
                              ch('e'), kbHome, ch('f'), kbIns, ch('g')};
    for (const auto& layout : layouts) {
        video::reset();
        TWindow win(layout.window, "Edit", 0x1F);
        auto* line = new TInputLine(layout.field, nullptr, 0);
        win.insert(line);
        win.draw();
        line->focusOn();
        // The screen cells of the field, as draw() places them.
        std::vector<bool> field(video::kRows * video::kCols, false);
        int row = layout.window.top + layout.field.top;
        int col = layout.window.left + layout.field.left;
        for (int i = 0; i < layout.field.right - layout.field.left; ++i) {
            int cell = row * video::kCols + col + i;
            // The test of the column is needed besides that of the cell: in row 7, column -5 would
            // give cell 555, which is a valid index but lies at the end of row 6.
            if (col + i >= 0 && row >= 0 && cell < video::kRows * video::kCols) field[cell] = true;
        }
        // The window and the focused field are already drawn, so differences from here on come
        // from the edits.
        const video::Grid before = video::grid();
        // Also notices scrolling, since that would move the window's cells outside the field.
        auto outside_unchanged = [&] {
            for (int r = 0; r < video::kRows; ++r)
                for (int c = 0; c < video::kCols; ++c)
                    if (!field[r * video::kCols + c] &&
                        !(video::grid().cells[r][c] == before.cells[r][c]))
                        return false;
            return true;
        };
        std::string typed = "0123456789abcdefghijklmnopqrstuvwxyz";
        // One character at a time, so that a failure names the first one that wrote outside. The
        // 36 characters fit the field of 40 columns; the two of 20 columns take 19 and drop the
        // rest.
        for (std::size_t i = 0; i < typed.size(); ++i) {
            type(*line, typed.substr(i, 1));
            ASSERT_TRUE(outside_unchanged()) << layout.name << ": typing " << typed[i];
        }
        for (keystroke key : keys) {
            keystroke stroke = key;
            line->key(stroke);
            ASSERT_TRUE(outside_unchanged()) << layout.name << ": key " << key;
        }
        expect_sound(*line, layout.name);
    }
}

// A radio group without a frame keeps the focus where it is but redraws its entries on its
// hotkey, which leaves the hardware cursor behind the entry it drew. The next edit must still
// land in the field.
TEST_F(InputLine, EditsLandInTheFieldAfterAnotherViewMovedTheCursor) {
    constexpr keystroke kF2 = 0x003C, kF3 = 0x003D;
    TWindow win(TRect(10, 5, 79, 20), "Edit", 0x1F);
    auto* line = new TInputLine(TRect(2, 2, 32, 2), "ab", 0);
    auto* group = new TRadioButtons(TRect(2, 5, 20, 6));
    group->insert(new TRadioItem("~A~lpha", kF2, group));
    group->insert(new TRadioItem("~B~eta", kF3, group));
    win.insert(line);
    win.insert(group);
    win.draw();
    win.setFocus(line);
    // The key is passed by value, so the line can clear it without touching the caller's. The
    // group gets it only if the line left it nonzero, as it does with F2 and F3.
    auto press = [&](keystroke key) {  // offered as the window offers it: the focus first
        line->key(key);
        if (key != 0) group->key(key);
    };
    press(kbEnd);
    // The entries' captions, behind their marks.
    auto captions = [&] { return text(10, 15, 8) + "|" + text(11, 15, 8); };
    // Taken before the steps; an edit written at the place where the group left the cursor would
    // spoil these captions.
    const std::string radios = captions();
    // Each step lets the group draw first and then edits. The first Insert switches to
    // overwriting, so after Left the 'e' replaces 'd' and gives "abe"; the second switches back,
    // so 'x' at 0 is inserted and gives "xabe".
    const struct {
        keystroke hotkey, key;
        const char* shown;
        int cursor;
    } steps[] = {
        {kF3, ch('c'), "abc", 3}, {kF2, kbBack, "ab", 2},  {kF3, kbIns, "ab", -1},
        {kF2, ch('d'), "abd", 3}, {kF3, kbLeft, "abd", 2}, {kF2, ch('e'), "abe", 3},
        {kF3, kbIns, "abe", -1},  {kF2, kbHome, "abe", 0}, {kF3, ch('x'), "xabe", 1},
    };
    for (const auto& step : steps) {
        press(step.hotkey);
        press(step.key);
        std::string label = "key " + std::to_string(step.key);
        EXPECT_EQ(text(kRow, kCol, 6), (step.shown + std::string(6, ' ')).substr(0, 6)) << label;
        if (step.cursor >= 0) {  // Insert only changes the shape
            EXPECT_EQ(cursor_row(), kRow) << label;
            EXPECT_EQ(cursor_col(), kCol + step.cursor) << label;
        }
        EXPECT_EQ(captions(), radios) << label << ": the entries keep their text";
    }
    EXPECT_EQ(textOf(*line), "xabe");
}

TEST_F(InputLine, GrowingBufferStartsAt20AndGrowsTo64) {
    TInputLine& empty = *make(nullptr, 0);
    EXPECT_EQ(empty.max, 20);
    EXPECT_EQ(textOf(empty), "");
    // 19 characters and the terminator fill the 20 bytes exactly; the next character needs a 21st
    // and triggers the growth.
    type(empty, std::string(19, 'a'));
    EXPECT_EQ(empty.max, 20);
    type(empty, "b");
    EXPECT_EQ(empty.max, 64);
    EXPECT_EQ(textOf(empty), std::string(19, 'a') + "b");

    TInputLine& five = *make("hello", 0);
    // A line made with a text starts with just enough room for it, 5 characters and the
    // terminator, so the first typed character already grows it.
    EXPECT_EQ(five.max, 6);
    five.cursor = 5;
    type(five, "!");
    EXPECT_EQ(five.max, 64);
    EXPECT_EQ(textOf(five), "hello!");
    EXPECT_EQ(standIns.log, "");
}

TEST_F(InputLine, GrowthDoublesToOneKilobyteThenAdds256) {
    // The width of 2000 keeps the limit of the field out of the way, so that only the buffer
    // decides.
    TInputLine& line = *make(nullptr, 0, 2000);
    std::vector<int> sizes = {line.max};
    for (int i = 0; i < 1600; ++i) {
        type(line, std::string(1, static_cast<char>('a' + i % 26)));
        if (line.max != sizes.back()) sizes.push_back(line.max);
    }
    // 1600 characters need 1601 bytes: 1536 is too small, so the last step is to 1792.
    EXPECT_EQ(sizes, (std::vector<int>{20, 64, 128, 256, 512, 1024, 1280, 1536, 1792}));
    EXPECT_EQ(line.used, 1601);
    // Position 1590 holds 'a' + 1590 % 26, which is 'a' + 4 or 'e', and the text runs on to 'n' at
    // 1599.
    EXPECT_EQ(textOf(line).substr(1590), "efghijklmn");
}

TEST_F(InputLine, FixedSizeBeepsAndTheFieldWidthDropsSilently) {
    // A field of 10 columns holds 9 characters; the 10th is dropped without a sound.
    TInputLine& wide_buffer = *make(nullptr, 50, 10);
    type(wide_buffer, "0123456789");
    EXPECT_EQ(textOf(wide_buffer), "012345678");
    EXPECT_EQ(standIns.log, "");

    // max_len 5 holds 4; the 5th beeps: 2500 Hz for 250 ms, then 50 ms of silence.
    TInputLine& small = *make(nullptr, 5, 10);
    type(small, "abcd");
    EXPECT_EQ(standIns.log, "");
    video::Grid before = marked();
    type(small, "e");
    EXPECT_EQ(standIns.log, kBeep);
    EXPECT_EQ(textOf(small), "abcd");
    // The refused character leaves the screen alone, too.
    EXPECT_EQ(written_since(before), 0);
    small.insert = 0;
    small.cursor = 1;
    type(small, "x");  // replacing a character of a full buffer beeps as well
    EXPECT_EQ(textOf(small), "abcd");
    EXPECT_EQ(standIns.log, kBeep + kBeep);

    // Forgets the two beeps so far, so that the next check counts only its own.
    standIns.log.clear();
    // A buffer of one byte has room for the terminator only, so both characters are refused with a
    // beep.
    TInputLine& none = *make(nullptr, 1, 10);
    type(none, "ab");
    EXPECT_EQ(textOf(none), "");
    EXPECT_EQ(standIns.log, kBeep + kBeep);
}

TEST_F(InputLine, ConstructorCutsTheTextToTheBuffer) {
    // Four bytes hold three characters and the terminator. The cursor starts at 0 in insert mode,
    // not behind the text.
    TInputLine& line = *make("abcdefgh", 4);
    EXPECT_EQ(line.max, 4);
    EXPECT_EQ(textOf(line), "abc");
    EXPECT_EQ(line.used, 4);
    EXPECT_EQ(line.cursor, 0);
    EXPECT_TRUE(line.insert);
}

TEST_F(InputLine, NoMemoryToGrowDropsTheCharacter) {
    TInputLine& line = *make("hello", 0);
    video::Grid before = marked();
    // Armed only after the line exists with its 6 full bytes, so the failure hits the growth and
    // not the construction.
    alloc_failure::fail_at(1);
    type(line, "x");
    EXPECT_EQ(textOf(line), "hello");
    EXPECT_EQ(line.max, 6);
    EXPECT_EQ(line.cursor, 0);
    EXPECT_EQ(written_since(before), 0);
    EXPECT_EQ(standIns.log, "");
    // The failure happens once. The cursor is still at 0, so 'y' goes in front of the text.
    type(line, "y");  // memory again: typed
    EXPECT_EQ(textOf(line), "yhello");
    EXPECT_EQ(line.max, 64);
}

TEST_F(InputLine, NoMemoryForTheBufferMakesTheWindowRefuse) {
    TWindow win(TRect(10, 5, 79, 20), "Edit", 0x1F);
    alloc_failure::fail_at(1);
    auto* line = new TInputLine(TRect(2, 2, 12, 2), "abc", 0);
    win.insert(line);
    EXPECT_FALSE(line->valid);
    // One invalid line makes the whole window invalid, and execute() then returns 0 without
    // reading the scripted keys.
    EXPECT_FALSE(win.isValid());
    ScriptedKeys keys;
    keys.then("x\r");
    EXPECT_EQ(win.execute(), 0);
    EXPECT_EQ(keys.reads(), 0);
}

TEST_F(InputLine, FocusLooksAndShapes) {
    // Builds its own window, because make() would already focus the line, and this test starts
    // with one that is neither drawn nor focused.
    TWindow win(TRect(10, 5, 79, 20), "Edit", 0x1F);
    auto* line = new TInputLine(TRect(2, 2, 12, 2), "abc", 0);
    win.insert(line);
    keystroke stroke = ch('x');
    line->key(stroke);
    EXPECT_EQ(stroke, ch('x')) << "keys without the focus are not taken";
    EXPECT_FALSE(line->isVisible);
    line->draw(win.position());
    EXPECT_TRUE(line->isVisible);
    EXPECT_EQ(text(kRow, kCol, 10), "abc       ");
    EXPECT_EQ(attrs(kRow, kCol, 10), "30303030303030303030");
    // focusOn() redraws by itself: the attributes change from 30 to 3F without a call of draw().
    EXPECT_TRUE(line->focusOn());
    EXPECT_EQ(attrs(kRow, kCol, 10), "3F3F3F3F3F3F3F3F3F3F");
    EXPECT_EQ(getcursiz(), 0x0E0F);
    stroke = kbIns;
    line->key(stroke);
    EXPECT_EQ(getcursiz(), 0x000F);
    line->focusOff();
    // Without the focus the shape is 0xFF00 in either mode; the mode itself stays in the line and
    // returns with the next focusOn().
    EXPECT_EQ(getcursiz(), 0xFF00);
    EXPECT_EQ(attrs(kRow, kCol, 10), "30303030303030303030");
    line->focusOn();
    EXPECT_EQ(getcursiz(), 0x000F) << "the mode survives the focus";
}

TEST_F(InputLine, SetDataAndGetData) {
    TInputLine& fixed = *make("abc", 6);
    fixed.cursor = 3;
    // The 6 bytes take 5 of the 10 characters. The cursor at 3 still lies inside the new text and
    // is not moved.
    fixed.setData(reinterpret_cast<const uchar*>("0123456789"));
    EXPECT_EQ(textOf(fixed), "01234");
    EXPECT_EQ(fixed.cursor, 3) << "the cursor stays";
    EXPECT_EQ(text(kRow, kCol, 6), "01234 ") << "a drawn line redraws";
    fixed.setData(reinterpret_cast<const uchar*>("z"));
    EXPECT_EQ(fixed.cursor, 1) << "behind the last character of a shorter text";
    EXPECT_EQ(fixed.used, 2);

    uchar out[8];
    // The filler shows exactly how many bytes getData() writes.
    std::memset(out, '#', sizeof out);
    // A size larger than the text is filled up with zeros: 'z' and three zeros for 4, and nothing
    // behind them.
    fixed.getData(out, 4);
    EXPECT_EQ(std::memcmp(out, "z\0\0\0####", 8), 0);
    fixed.setData(reinterpret_cast<const uchar*>("abcde"));
    std::memset(out, '#', sizeof out);
    fixed.getData(out, 3);
    EXPECT_EQ(std::memcmp(out, "abc#####", 8), 0) << "cut without a terminator";
    std::memset(out, '#', sizeof out);
    // A size of 0 means no limit: the whole text and its terminator are copied, 6 bytes here, so
    // the caller's buffer must be large enough.
    fixed.getData(out, 0);
    EXPECT_EQ(std::memcmp(out, "abcde\0##", 8), 0);

    TInputLine& growing = *make("ab", 0);
    growing.setData(reinterpret_cast<const uchar*>("0123456789"));
    // Setting a text enlarges the buffer to exactly what it needs, 10 characters and the
    // terminator, not to the 64 that typing would give.
    EXPECT_EQ(growing.max, 11);
    EXPECT_EQ(textOf(growing), "0123456789");
    alloc_failure::fail_at(1);
    // Needs 17 bytes. When they can't be had the old buffer stays in use, and the new text is cut
    // to its 10 characters.
    growing.setData(reinterpret_cast<const uchar*>("0123456789abcdef"));
    EXPECT_EQ(growing.max, 11);
    EXPECT_EQ(textOf(growing), "0123456789") << "cut to the old buffer";

    // Never drawn: only the text changes.
    video::reset();
    const std::string blank = text_dump();
    TWindow other(TRect(10, 5, 79, 20), "Edit", 0x1F);
    auto* hidden = new TInputLine(TRect(2, 2, 12, 2), "ab", 0);
    other.insert(hidden);
    hidden->setData(reinterpret_cast<const uchar*>("xyz"));
    EXPECT_EQ(textOf(*hidden), "xyz");
    EXPECT_EQ(text_dump(), blank);
}

// The program changes the other of two lines while the user types in one (from a timer, say):
// the changed field shows the text, and the cursor stays in the field being typed in.
TEST_F(InputLine, SetDataOnALineWithoutTheFocusLeavesTheCursorInTheFocusedOne) {
    TInputLine& typing = *make("abc", 0);
    typing.cursor = 2;
    auto* other = new TInputLine(TRect(2, 4, 20, 4), "old", 0);
    win_->insert(other);
    other->draw(win_->position());
    // Drawing the other line may have moved the hardware cursor, so it is put back before the call
    // under test.
    typing.drawCursor();
    other->setData(reinterpret_cast<const uchar*>("new text"));
    EXPECT_EQ(text(kRow + 2, kCol, 9), "new text ");
    EXPECT_EQ(video::grid().cursor_row, kRow);
    EXPECT_EQ(video::grid().cursor_col, kCol + 2);
    // The new text is long enough for the cursor at 2 to stay, and the redraw must leave the
    // hardware cursor there.
    typing.setData(reinterpret_cast<const uchar*>("abcd"));
    EXPECT_EQ(video::grid().cursor_col, kCol + 2) << "the focused line's own cursor";
}

TEST_F(InputLine, ResizeOnlyEnlarges) {
    TInputLine& line = *make("abc", 0);
    uchar* before = line.work;
    // Asking for the current size or less must not move the buffer, which the unchanged pointer
    // shows.
    line.resize(4);
    line.resize(2);
    EXPECT_EQ(line.work, before);
    EXPECT_EQ(line.max, 4);
    // Enlarging keeps the text and used; only max changes.
    line.resize(100);
    EXPECT_EQ(line.max, 100);
    EXPECT_EQ(textOf(line), "abc");
    EXPECT_EQ(line.used, 4);
}

TEST_F(InputLine, EnterReachesTheButton) {
    ScriptedKeys keys;
    // The escape sequence is the Left arrow: after "ab" the cursor goes back to 1, and 'c' lands
    // between the two letters.
    keys.then(
        "ab\x1b[D"
        "c\r");
    TWindow win(TRect(10, 5, 60, 15), "Edit", 0x1F);
    auto* line = new TInputLine(TRect(2, 2, 22, 2), nullptr, 0);
    win.insert(line);
    win.insert(new TPushButton(TRect(2, 5, 12, 6), "~O~k", getkey('O', 0), 1, 7));
    // The line leaves Enter unconsumed, so it reaches the button, whose command 7 ends execute()
    // and is returned.
    EXPECT_EQ(win.execute(), 7);
    EXPECT_EQ(textOf(*line), "acb");
}

// A text placed in the number field and the value read back from it.
struct NumberCase {
    const char* text;
    int value;
};

// The value wraps to 16 bits with a sign: 70000 - 65536 is 4464, 32768 becomes -32768, and -32769
// becomes 32767. Reading stops at the first character that doesn't belong to the number, and a
// text without digits gives 0.
const NumberCase kNumbers[] = {
    {"12abc", 12},
    {"abc", 0},
    {"70000", 4464},
    {"-1", -1},
    {"  +7", 7},
    {"", 0},
    {"-", 0},
    {"32768", -32768},
    {"65536", 0},
    {"-32769", 32767},
    // Only the first 39 characters are read.
    {"000000000000000000000000000000000000001234", 1},
};

TEST_F(InputLine, NumberField) {
    TWindow win(TRect(10, 5, 79, 20), "Edit", 0x1F);
    // The starting value wraps in the same way, so 65535 is shown as "-1".
    auto* number = new TNumberInput(TRect(2, 2, 70, 2), 65535, 0);
    win.insert(number);
    EXPECT_EQ(textOf(*number), "-1");
    EXPECT_EQ(number->getData(), -1);
    for (const NumberCase& k : kNumbers) {
        // The number field has its own setData() for integers, which hides the one for text; the
        // qualified name reaches the latter.
        number->TInputLine::setData(reinterpret_cast<const uchar*>(k.text));
        EXPECT_EQ(number->getData(), k.value) << k.text;
    }
    number->setData(32768);
    EXPECT_EQ(textOf(*number), "-32768");
    number->setData(42);
    EXPECT_EQ(textOf(*number), "42");
    EXPECT_EQ(number->getData(), 42);
    // The limit in bytes applies to digits as well: 4 bytes keep "123" of 12345.
    TNumberInput fixed(TRect(0, 0, 10, 0), 12345, 4);
    EXPECT_EQ(textOf(fixed), "123");
}

}  // namespace
