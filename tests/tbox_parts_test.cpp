// The parts of tbox that draw nothing: the gauge's input protocol in any pieces, NEWT_COLORS on
// the palette, and the answer as scripts read it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "answer.h"
#include "gauge_feed.h"
#include "newt_colors.h"

namespace {

// What the feed asked for, as "p50" and "t<text>" entries.
struct Recorder : tbox::GaugeFeed::Sink {
    // Entries stay in call order, since the cases also pin that a block's text comes before its
    // percentage.
    std::vector<std::string> seen;
    // (Appended rather than "p" + std::to_string(): g++ 12 at -O3 with Debian's flags takes that
    // for an overlapping memcpy, -Werror=restrict.)
    void percent(int value) override {
        seen.push_back(std::string("p").append(std::to_string(value)));
    }
    void text(const char* text) override { seen.push_back(std::string("t") + text); }
};

// Runs the input through a new feed, at most `piece` bytes a call: 9 bytes in pieces of 4 go in as
// 4, 4 and 1. `piece` must be above zero, or the loop never moves on.
std::vector<std::string> fed(const std::string& input, std::size_t piece) {
    tbox::GaugeFeed feed;
    Recorder r;
    for (std::size_t at = 0; at < input.size(); at += piece)
        feed.feed(input.data() + at, std::min(piece, input.size() - at), r);
    // Without end() the feed could not know that a last line with no break is finished; "10\n77"
    // expects p77 from it.
    feed.end(r);
    return r.seen;
}

TEST(TBoxGaugeFeed, PercentagesAndBlocksInAnyPieces) {
    struct {
        const char* name;
        std::string input;
        // The expected calls in order. A line that is no plain number adds no entry, so "50%" and
        // "5 0" leave no trace in the list.
        std::vector<std::string> seen;
    } cases[] = {
        {"percent lines", "10\n50\n100\n", {"p10", "p50", "p100"}},
        {"kept between 0 and 100", "150\n-5\n+7\n 42\n", {"p100", "p0", "p7", "p42"}},
        {"other lines passed over", "abc\n50%\n\n5 0\n60\n", {"p60"}},
        {"a block sets the text, then the percentage",
         "XXX\n70\nCopying\nfile two\nXXX\n",
         {"tCopying\nfile two", "p70"}},
        {"a block's \\n and an empty first line", "XXX\n5\n\nA\\nB\nXXX\n", {"t\nA\nB", "p5"}},
        {"a block without a number still sets the text", "XXX\nsoon\nText\nXXX\n", {"tText"}},
        {"an empty block", "XXX\n20\nXXX\n", {"t", "p20"}},
        {"carriage returns", "30\r\nXXX\r\n40\r\nT\r\nXXX\r\n", {"p30", "tT", "p40"}},
        {"the last line without its break", "10\n77", {"p10", "p77"}},
        {"a block the input ends in is lost", "10\nXXX\n90\nhalf", {"p10"}},
        {"XXX only as a whole line", "XXXX\n XXX\n33\n", {"p33"}},
    };
    // Pieces of 1 put a call boundary between all the bytes, so "XXX", "\r\n" and the two
    // characters of a written \n are each split; 4096 is longer than any case here and gives the
    // whole input in one call.
    for (const auto& k : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}})
            EXPECT_EQ(fed(k.input, piece), k.seen) << k.name << ", pieces of " << piece;
}

TEST(TBoxGaugeFeed, LongLinesAndTextsAreCutNotGrown) {
    // A line three times the limit is dropped whole: were its tail taken for a new line, or the
    // break after it lost, the 50 that follows would not come out alone.
    std::string long_line(3 * tbox::GaugeFeed::kLineLimit, 'a');
    EXPECT_TRUE(fed(long_line + "\n50\n", 4096) == std::vector<std::string>{"p50"});
    std::string block = "XXX\n1\n";
    // Forty lines of 4001 bytes make 160,040 bytes of text, so with pieces of 8192 the block is
    // spread over 20 calls.
    for (int i = 0; i < 40; ++i) block += std::string(4000, 'a') + "\n";
    block += "XXX\n";
    auto seen = fed(block, 8192);
    ASSERT_EQ(seen.size(), 2u);
    // The 1 is the "t" that Recorder puts before the text; the text itself stops at exactly
    // kTextLimit bytes.
    EXPECT_EQ(seen[0].size(), 1 + tbox::GaugeFeed::kTextLimit);
    // Cutting the text must not lose the closing XXX, or the percentage held back until then would
    // never be sent.
    EXPECT_EQ(seen[1], "p1");
}

TEST(TBoxColours, NewtNamesOntoThePalette) {
    // An attribute byte has the background in its high four bits and the foreground in the low
    // four. Newt writes foreground,background, and a side left empty keeps the bits that were
    // there.
    tbox::Colours c = {kBluePalette, 0x07};
    tbox::apply_newt_colors(
        "root=,blue:window=black,lightgray;actbutton=yellow,red\tlistbox=,cyan "
        "actsellistbox=white,brown\nentry=color0,color3 fullscale=,green emptyscale=,gray "
        "textbox=brightcyan,",
        c);
    // Only the background is given: blue is 1, so 0x07 becomes 0x17 and the foreground 7 stays.
    EXPECT_EQ(c.root, 0x17);
    EXPECT_EQ(c.palette.windowDialog, 0x70);
    // Yellow is 14 and red is 4, which gives 0x4E.
    EXPECT_EQ(c.palette.buttonFocusedText, 0x4E);
    EXPECT_EQ(c.palette.buttonFocusedHotkey >> 4, 4) << "a hotkey keeps its letter's colour";
    EXPECT_EQ(c.palette.buttonFocusedHotkey & 0x0F, kBluePalette.buttonFocusedHotkey & 0x0F);
    EXPECT_EQ(c.palette.listBoxNormal, (0x30 | (kBluePalette.listBoxNormal & 0x0F)));
    EXPECT_EQ(c.palette.listBoxCursor, 0x6F);
    // ANSI numbers its colours with red as bit 0, the PC with blue as bit 0, so color3 (red and
    // green) has to become 6 and not 3.
    EXPECT_EQ(c.palette.inputLineFocused, 0x60) << "color3 is ANSI yellow, the PC's brown";
    // The full part of the gauge takes its background colour for both halves, green on green.
    EXPECT_EQ(c.palette.gaugeFilled, 0x22);
    EXPECT_EQ(c.palette.gaugeEmpty >> 4, 8);
    // The mirror of root: a foreground with nothing after the comma, so the old background bits
    // stay.
    EXPECT_EQ(c.palette.textViewerNormal, ((kBluePalette.textViewerNormal & 0xF0) | 0x0B));
}

TEST(TBoxColours, WhatHasNoPlaceChangesNothing) {
    // Each string has a different defect: no entries at all, names with no counterpart here, a
    // missing comma, both colours empty, unknown colour names, numbers past color15, no name
    // before the sign, and a name in capitals.
    const char* ignored[] = {
        "",
        "   ;;::",
        "border=red,blue title=red,blue shadow=red,blue helpline=red,blue roottext=red,blue",
        "window",
        "window=red",
        "window=,",
        "window=pink,purple",
        "window=color16,color99",
        "=red,blue",
        "WINDOW=red,blue",
    };
    for (const char* setting : ignored) {
        tbox::Colours c = {kBluePalette, 0x07};
        tbox::apply_newt_colors(setting, c);
        // Comparing the whole structure also catches a setting that lands in some field the test
        // does not name.
        EXPECT_EQ(std::memcmp(&c.palette, &kBluePalette, sizeof(TPalette)), 0) << setting;
        EXPECT_EQ(c.root, 0x07) << setting;
    }
    tbox::Colours c = {kBluePalette, 0x07};
    // Red (4) on blue (1) is 0x14. Case is ignored for the colours only; "WINDOW" above is not
    // recognised.
    tbox::apply_newt_colors("window=RED,Blue", c);
    EXPECT_EQ(c.palette.windowDialog, 0x14) << "colour names in any case";
}

TEST(TBoxAnswer, CheckedTagsQuotedOrOneALine) {
    tbox::ListItem items[] = {{"a", "A", false}, {"b c", "B", false}, {"d", "D", false}};
    bool checked[] = {true, true, false};
    tbox::Answer quoted, lines, none;
    // The 3 is the length of both arrays, and the flag after it picks the form: false for quoted
    // tags on one line, true for one tag a line.
    tbox::checked_tags(items, checked, 3, false, quoted);
    tbox::checked_tags(items, checked, 3, true, lines);
    bool nothing[] = {false, false, false};
    tbox::checked_tags(items, nothing, 3, false, none);
    // A space stands between tags and none after the last, while in the other form each tag, the
    // last included, ends with a line break and "b c" needs no quotes.
    EXPECT_EQ(std::string(quoted.data(), quoted.size()), "\"a\" \"b c\"");
    EXPECT_EQ(std::string(lines.data(), lines.size()), "a\nb c\n");
    EXPECT_EQ(none.size(), 0u);
    // With no tag checked, data() must still give a terminated string and not null.
    EXPECT_STREQ(none.data(), "");
}

}  // namespace
