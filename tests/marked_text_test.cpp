#include <cstring>
#include <string>

#include "screen_fixture.h"
#include "twindow.h"

namespace {

using MarkedText = ScreenTest;

struct MarkCase {
    const char* text;
    const char* shown;
    const char* attrs;  // 'h' highlight, 'l' normal, per column shown
};

const MarkCase kMarks[] = {
    {"~C~ancel", "Cancel", "hlllll"},
    {"plain", "plain", "lllll"},
    {"ab~cd", "abcd", "llhh"},
    {"a~~b", "ab", "ll"},
    {"~x~y~z~", "xyz", "hlh"},
    {"", "", ""},
    {"~~~~", "", ""},
};

TEST_F(MarkedText, DrawsTheMarkedPartHighlighted) {
    for (const MarkCase& m : kMarks) {
        video::reset();
        v_color = 0x5A;
        d_mark(4, 10, m.text, 0x20, 0x28);
        std::string shown = m.shown;
        EXPECT_EQ(text(4, 10, static_cast<int>(shown.size()) + 1), shown + " ") << m.text;
        std::string expected;
        for (const char* a = m.attrs; *a; ++a) expected += *a == 'h' ? "28" : "20";
        EXPECT_EQ(attrs(4, 10, static_cast<int>(shown.size())), expected) << m.text;
        EXPECT_EQ(markLen(m.text), shown.size()) << m.text;
        EXPECT_EQ(v_color, 0x5A) << m.text;
    }
}

TEST_F(MarkedText, FieldsAreCutAndPadded) {
    struct FieldCase {
        const char* str;
        short maxlen;
        const char* shown;  // the field and one cell after it
    };
    for (FieldCase f :
         {FieldCase{"abc", 5, "abc  ."}, FieldCase{"abcdef", 4, "abcd."}, FieldCase{"", 3, "   ."},
          FieldCase{"abc", 0, "."}, FieldCase{"abc", -2, "."}}) {
        video::reset();
        d_nchat(2, 0, '.', 0x07, 80, 1);
        v_color = 0x33;
        d_nstrat(2, 5, f.str, f.maxlen, 0x4F);
        std::string shown = f.shown;
        EXPECT_EQ(text(2, 5, static_cast<int>(shown.size())), shown) << f.str << "/" << f.maxlen;
        if (f.maxlen > 0) {
            EXPECT_EQ(attrs(2, 5 + f.maxlen - 1, 1), "4F");
        }
        EXPECT_EQ(v_color, 0x33);
    }
}

// Both write as the text writers do: at the right edge the text goes on at column 0 of the next
// row and the cursor ends after it; what falls left of the screen is dropped, and a start below
// or right of the screen writes nothing.
TEST_F(MarkedText, TextReachingTheRightEdgeGoesOnOnTheNextRow) {
    struct EdgeCase {
        const char* name;
        void (*write)();
        int row, col;
        const char* shown;
        const char* shown_attrs;
        int next_row, next_col;  // where the text goes on, and the cursor after it
        const char* rest;
        int cursor_row, cursor_col;
    };
    const EdgeCase kEdges[] = {
        {"d_mark at the edge", [] { d_mark(3, 77, "~A~bcde", 0x20, 0x28); }, 3, 77, "Abc", "282020",
         4, 0, "de.", 4, 2},
        {"d_nstrat at the edge", [] { d_nstrat(20, 78, "xyz", 5, 0x4F); }, 20, 78, "xy", "4F4F", 21,
         0, "z  .", 21, 3},
        {"d_mark left of the screen", [] { d_mark(6, -2, "~a~bcd", 0x20, 0x28); }, 6, 0, "cd.",
         "202007", 6, 2, "", 6, 2},
        {"d_nstrat left of the screen", [] { d_nstrat(7, -1, "ab", 3, 0x4F); }, 7, 0, "b .",
         "4F4F07", 7, 2, "", 7, 2},
    };
    for (const EdgeCase& e : kEdges) {
        video::reset();
        for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
        e.write();
        std::string shown = e.shown, rest = e.rest;
        EXPECT_EQ(text(e.row, e.col, static_cast<int>(shown.size())), shown) << e.name;
        EXPECT_EQ(attrs(e.row, e.col, static_cast<int>(shown.size())), e.shown_attrs) << e.name;
        EXPECT_EQ(text(e.next_row, e.next_col, static_cast<int>(rest.size())), rest) << e.name;
        EXPECT_EQ(cursor_row(), e.cursor_row) << e.name;
        EXPECT_EQ(cursor_col(), e.cursor_col) << e.name;
    }
    video::reset();
    for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
    const std::string before = text_dump();
    d_mark(25, 0, "below", 0x20, 0x28);
    d_mark(2, 80, "right", 0x20, 0x28);
    d_nstrat(-1, 0, "above", 5, 0x4F);
    EXPECT_EQ(text_dump(), before);
}

// The bottom-right cell takes its character without scrolling the screen (a text writer would
// scroll it under the window drawing there); the rest of the text has nowhere to go.
TEST_F(MarkedText, TextNeverScrollsTheScreenFromItsLastCell) {
    const struct {
        const char* name;
        void (*write)();
        const char* shown;
    } kCases[] = {
        {"d_nstrat", [] { d_nstrat(24, 77, "abcdef", 5, 0x4F); }, "abc"},
        {"d_mark", [] { d_mark(24, 78, "~x~yz", 0x20, 0x28); }, "xy"},
        {"d_mark from the last cell", [] { d_mark(24, 79, "q", 0x20, 0x28); }, "q"},
    };
    for (const auto& c : kCases) {
        video::reset();
        for (int r = 0; r < 25; ++r) d_nchat(r, 0, '0' + r % 10, 0x07, 80, 1);
        c.write();
        for (int r = 0; r < 24; ++r)
            EXPECT_EQ(text(r, 0, 80), std::string(80, static_cast<char>('0' + r % 10))) << c.name;
        std::string shown = c.shown;
        EXPECT_EQ(text(24, 80 - static_cast<int>(shown.size()), static_cast<int>(shown.size())),
                  shown)
            << c.name;
    }
}

}  // namespace

namespace {

// Every control writes its text through the same writer: one that reaches the screen's
// bottom-right cell puts its character there and scrolls nothing, whichever control it is.
TEST_F(MarkedText, NoControlScrollsTheScreenFromItsLastCell) {
    const struct {
        const char* name;
        void (*draw)();
        unsigned char last;
    } kCases[] = {
        {"static text", [] { TStatic(TPoint(78, 24), "xyz").draw(TPoint(0, 0)); }, 'y'},
        {"check box mark",
         [] {
             TCheckBox box(TPoint(78, 24), "c", getkey('c', 0));
             box.draw(TPoint(0, 0));
             box.setState(1);
         },
         0xFB},
        {"frame title's bracket",
         [] { TFrame(TRect(60, 24, 79, 24), "abcdefghijkl").draw(TPoint(0, 0)); }, 0xC4},
        {"window title's block",
         [] { TWindow(TRect(40, 24, 79, 24), std::string(38, 't').c_str(), 0x1F).draw(); }, 0xC4},
        {"list box item",
         [] {
             TListBox list(TRect(70, 24, 75, 24));
             char* item = new char[12];
             std::memcpy(item, "0123456789!", 12);
             list.insert(item);
             list.draw(TPoint(0, 0));
         },
         '9'},
    };
    for (const auto& c : kCases) {
        video::reset();
        for (int r = 0; r < 25; ++r) d_nchat(r, 0, '0' + r % 10, 0x07, 80, 1);
        c.draw();
        for (int r = 0; r < 24; ++r)
            ASSERT_EQ(text(r, 0, 80), std::string(80, static_cast<char>('0' + r % 10))) << c.name;
        EXPECT_EQ(cell(24, 79).ch, c.last) << c.name;
    }
}

}  // namespace
