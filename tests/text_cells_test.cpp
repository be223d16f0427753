// Cutting UTF-8 into clusters and measuring it in cells.
#include "text_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace {

using tarnel::text::Cluster;

// The clusters of a text as (bytes, width) pairs, for reading in a failure.
std::vector<std::pair<std::string, int>> clusters(const std::string& s) {
    std::vector<std::pair<std::string, int>> out;
    Cluster c;
    // Moves on by the bytes read, not by c.kept, which can be smaller for a long cluster.
    // next_cluster must return more than zero here, or the loop would not end.
    for (std::size_t at = 0; at < s.size();) {
        int n = tarnel::text::next_cluster(s.data() + at, s.size() - at, c);
        // A malformed piece is shown as U+FFFD, so the pairs hold valid UTF-8 whatever the input
        // was.
        out.emplace_back(std::string(c.malformed ? "\uFFFD" : std::string(c.bytes, c.kept)),
                         c.width);
        at += static_cast<std::size_t>(n);
    }
    return out;
}

struct WidthCase {
    const char* name;
    const char* text;
    // Cells and clusters are counted apart, since they differ both ways: a CJK character is one
    // cluster of two cells, a control one cluster of none.
    int cells;
    int clusters;
};

// In the malformed rows, a good start that is cut short counts as one piece (F0 9F 98 takes one
// cell), while in an overlong form, a surrogate or a value past U+10FFFF each byte is a piece of
// its own. The literal after E4 BD is split because the A would otherwise be read as another hex
// digit.
const WidthCase kWidths[] = {
    {"ASCII", "Setup", 5, 5},
    {"Greek", "Καλημέρα", 8, 8},
    {"Cyrillic", "Привет", 6, 6},
    {"CJK is two cells each", "你好", 4, 2},
    {"mixed caption", "Καλημέρα 你好", 13, 11},
    {"combining acute stays with its base", "e\u0301te\u0301", 3, 3},
    {"emoji", "\U0001F600", 2, 1},
    {"emoji joined into a family", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 2, 1},
    {"full-width letters", "\uFF21\uFF22", 4, 2},
    {"a mark with nothing before it takes a cell", "\u0301", 1, 1},
    {"controls take nothing", "a\tb\n", 2, 4},
    {"Hangul", "한국어", 6, 3},
    {"stray continuation byte", "a\x80z", 3, 3},
    {"sequence cut short keeps the byte that cut it",
     "\xE4\xBD"
     "A",
     2, 2},
    {"overlong form", "\xC0\xAF", 2, 2},
    {"surrogate", "\xED\xA0\x80", 3, 3},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 4, 4},
    {"cut at the end", "ab\xF0\x9F\x98", 3, 3},
};

class Widths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(Widths, CellsAndClusters) {
    const WidthCase& c = GetParam();
    // Called without a length, text_width goes up to the terminating null.
    EXPECT_EQ(tarnel::text::text_width(c.text), c.cells);
    EXPECT_EQ(clusters(c.text).size(), static_cast<std::size_t>(c.clusters));
}

INSTANTIATE_TEST_SUITE_P(TextCells, Widths, ::testing::ValuesIn(kWidths), case_name<WidthCase>);

TEST(TextCells, MalformedPiecesShowTheReplacementCharacterOneCellEach) {
    // FF can start no sequence, and C3 wants a continuation byte but meets z, so the four bytes
    // give four pieces.
    auto parts = clusters("a\xFF\xC3z");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1].first, "\uFFFD");
    EXPECT_EQ(parts[2].first, "\uFFFD");
    EXPECT_EQ(parts[3].first, "z");  // the byte that cut the sequence short is read again
}

TEST(TextCells, NothingPastTheGivenLengthIsRead) {
    const char text[] = "\xE4\xBD\xA0";  // 你, given only its first two bytes
    Cluster c;
    EXPECT_EQ(tarnel::text::next_cluster(text, 2, c), 2);  // the start of a sequence, cut short
    EXPECT_TRUE(c.malformed);
    // With a length of zero the bytes there must not count, though the text is not empty.
    EXPECT_EQ(tarnel::text::text_width(text, 0), 0);
}

TEST(TextCells, AClusterOfManyMarksKeepsItsStartAndSpansThemAll) {
    std::string text = "a";
    for (int i = 0; i < 100; ++i) text += "\u0301";
    text += "b";
    Cluster c;
    int n = tarnel::text::next_cluster(text.data(), text.size(), c);
    // One byte for the a and two for each of the 100 marks: the return value spans the whole
    // cluster even though only its start is kept.
    EXPECT_EQ(n, 201);
    EXPECT_EQ(c.width, 1);
    EXPECT_LE(c.kept, tarnel::text::kMaxClusterBytes);
    // After the one-byte a each mark takes two bytes, so an odd remainder would mean a mark cut in
    // half.
    EXPECT_EQ((c.kept - 1) % 2, 0);  // whole marks only
    // The long cluster takes one cell and the b another, which shows that reading goes on right
    // after the last mark.
    EXPECT_EQ(tarnel::text::text_width(text.c_str()), 2);
}

TEST(TextCells, FitLeavesAWideCharacterOutWholeRatherThanCutIt) {
    std::string text = "ab你好";
    // The result is in bytes, the limit in cells. "ab" fills 2 of the 3 cells and the next
    // character needs 2, so it stops at 2 bytes; with 4 cells its 3 bytes fit as well, giving 5.
    EXPECT_EQ(tarnel::text::fit_cells(text.data(), text.size(), 3), 2u);
    EXPECT_EQ(tarnel::text::fit_cells(text.data(), text.size(), 4), 5u);
    EXPECT_EQ(tarnel::text::fit_cells(text.data(), text.size(), 100), text.size());
    EXPECT_EQ(tarnel::text::fit_cells(text.data(), text.size(), 0), 0u);
}

TEST(TextCells, EncodeAndDecodeRoundTripEveryPlane) {
    // These take 1, 2, 3, 4 and 4 bytes in UTF-8, the last being the highest code point there is,
    // so a buffer of 4 holds any of them.
    for (char32_t c : {U'A', U'\u00E9', U'\u4F60', U'\U0001F600', U'\U0010FFFF'}) {
        char bytes[4];
        int n = tarnel::text::encode_char(c, bytes);
        char32_t back;
        bool malformed;
        EXPECT_EQ(tarnel::text::decode_char(bytes, static_cast<std::size_t>(n), back, malformed),
                  n);
        EXPECT_FALSE(malformed);
        EXPECT_EQ(back, c);
    }
    char bytes[4];
    EXPECT_EQ(tarnel::text::encode_char(0xD800, bytes), 3);  // no character: U+FFFD
    EXPECT_EQ(std::string(bytes, 3), "\uFFFD");
}

}  // namespace
