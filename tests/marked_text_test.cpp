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

TEST_F(MarkedText, CaptionsRunningOffTheScreenAreClipped) {
    d_mark(3, 76, "~O~verflow", 0x20, 0x28);
    EXPECT_EQ(text(3, 76, 4), "Over");
    EXPECT_EQ(text(4, 0, 4), "    ") << "a caption never wraps onto the next row";
    d_nstrat(20, 78, "xyz", 5, 0x4F);
    EXPECT_EQ(text(20, 78, 2), "xy");
    EXPECT_EQ(text(21, 0, 3), "   ");
}

}  // namespace
