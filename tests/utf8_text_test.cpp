#include "utf8_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
};

// UTF-8 in, code page 437 out.
const Case kToCp437[] = {
    {"ASCII stays", "Hello, world", "Hello, world"},
    {"controls stay", "a\tb\nc\x1b\x7f", "a\tb\nc\x1b\x7f"},
    {"two-byte letters", "Gr\u00f6\u00dfe",
     "Gr\x94\xe1"
     "e"},
    {"three-byte glyphs", "\u2554\u2550\u2557\u2591\u263a", "\xc9\xcd\xbb\xb0\x01"},
    {"no-break space", "\u00a0", "\xff"},
    {"the kernel's triangles", "\u25b6\u25c0", "\x10\x11"},
    {"no glyph: euro sign", "Gr\u00f6\u00dfe \u20ac",
     "Gr\x94\xe1"
     "e ?"},
    {"no glyph: CJK", "\u4e2d\u6587", "??"},
    {"four-byte: emoji", "a\U0001F600b", "a?b"},
    {"four-byte: highest", "\U0010FFFF", "?"},
    {"stray continuation bytes",
     "a\x80\xbf"
     "b",
     "a??b"},
    {"lead bytes that start nothing", "\xc0\xc1\xf5\xff", "????"},
    {"overlong slash", "\xc0\xaf", "??"},
    {"overlong three-byte", "\xe0\x80\xaf", "???"},
    {"overlong four-byte", "\xf0\x80\x80\xaf", "????"},
    {"surrogate", "\xed\xa0\x80", "???"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "????"},
    {"cut short at the end", "ab\xe2\x82", "ab?"},
    {"four-byte cut short at the end", "\xf0\x9f\x98", "?"},
    {"cut short by a new character",
     "\xe2\x82"
     "A\xc3"
     "\xc3\xa9",
     "?A?\x82"},
};

TEST(Utf8ToCp437, Table) {
    for (const Case& c : kToCp437) {
        char out[64];
        std::size_t n = utf8_to_cp437(out, sizeof out, c.utf8.c_str());
        EXPECT_EQ(n, c.cp437.size()) << c.name;
        EXPECT_EQ(std::string(out), c.cp437) << c.name;
    }
}

// Exactly the input's bytes in a buffer of their own size, no terminator: the sanitizers report
// any read past it.
TEST(Utf8ToCp437, ReadsNothingPastTheGivenLength) {
    for (const Case& c : kToCp437) {
        std::unique_ptr<char[]> exact(new char[c.utf8.size()]);
        std::memcpy(exact.get(), c.utf8.data(), c.utf8.size());
        char out[64];
        std::size_t n = utf8_to_cp437(out, sizeof out, exact.get(), c.utf8.size());
        EXPECT_EQ(std::string(out, n), c.cp437) << c.name;
    }
    char out[8];
    EXPECT_EQ(utf8_to_cp437(out, sizeof out, "a\0b", 3), 3u);
    EXPECT_EQ(std::memcmp(out, "a\0b", 4), 0);
}

// Code page 437 out of every byte and back: the same bytes.
TEST(Cp437ToUtf8, EveryByteComesBack) {
    char all[255];
    for (int i = 1; i < 256; ++i) all[i - 1] = static_cast<char>(i);
    char utf8[1024];
    std::size_t n = cp437_to_utf8(utf8, sizeof utf8, all, sizeof all);
    ASSERT_LT(n, sizeof utf8);
    char back[256];
    ASSERT_EQ(utf8_to_cp437(back, sizeof back, utf8), sizeof all);
    EXPECT_EQ(std::memcmp(back, all, sizeof all), 0);
}

TEST(Cp437ToUtf8, Table) {
    const Case cases[] = {
        {"ASCII stays", "Ada Lovelace", "Ada Lovelace"},
        {"controls stay", "\t\n\x7f", "\t\n\x7f"},
        {"letters", "Gr\u00f6\u00dfe",
         "Gr\x94\xe1"
         "e"},
        {"box and blocks", "\u2554\u2550\u2591\u2588", "\xc9\xcd\xb0\xdb"},
        {"no-break space", "\u00a0", "\xff"},
    };
    for (const Case& c : cases) {
        char out[64];
        std::size_t n = cp437_to_utf8(out, sizeof out, c.cp437.c_str());
        EXPECT_EQ(n, c.utf8.size()) << c.name;
        EXPECT_EQ(std::string(out), c.utf8) << c.name;
    }
}

// A short buffer: the text is cut before the first character that does not fit whole, the
// result is always terminated, and the call tells how long the whole text is.
TEST(BoundedOutput, CutWholeAndTerminated) {
    struct Cut {
        std::size_t size;
        const char* utf8;
    };
    // "Größe" from code page 437: G r ö(2 bytes) ß(2 bytes) e, 7 bytes.
    const char* text =
        "Gr\x94\xe1"
        "e";
    const Cut cuts[] = {{1, ""},
                        {2, "G"},
                        {3, "Gr"},
                        {4, "Gr"},
                        {5, "Gr\u00f6"},
                        {6, "Gr\u00f6"},
                        {7, "Gr\u00f6\u00df"},
                        {8, "Gr\u00f6\u00dfe"}};
    for (const Cut& cut : cuts) {
        char out[16];
        std::memset(out, 'X', sizeof out);
        EXPECT_EQ(cp437_to_utf8(out, cut.size, text), 7u) << cut.size;
        EXPECT_STREQ(out, cut.utf8) << cut.size;
        EXPECT_EQ(out[cut.size], 'X') << "wrote past the buffer of " << cut.size;
    }
    char out[4];
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(utf8_to_cp437(out, 3, "Gr\u00f6\u00dfe"), 5u);
    EXPECT_STREQ(out, "Gr");
    EXPECT_EQ(out[3], 'X');
    // No room at all: nothing is written, not even the terminator.
    EXPECT_EQ(utf8_to_cp437(out, 0, "abc"), 3u);
    EXPECT_EQ(cp437_to_utf8(out, 0, "abc"), 3u);
    EXPECT_EQ(out[0], 'G');
}

TEST(BoundedOutput, NullInputIsEmpty) {
    char out[4] = "abc";
    EXPECT_EQ(utf8_to_cp437(out, sizeof out, nullptr), 0u);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "abc");
    EXPECT_EQ(cp437_to_utf8(out, sizeof out, nullptr), 0u);
    EXPECT_STREQ(out, "");
}

}  // namespace
