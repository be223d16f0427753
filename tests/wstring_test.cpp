// The string helpers, one table: the edits on buffers with no byte to spare, and the searches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "twindow.h"

namespace {

enum class Op { Ins, Del, Sub, Find, NFind };

struct StringCase {
    Op op;
    const char* text;
    const char* arg;  // the character to insert, the string to put in, or the pattern
    int n;            // position, or maxlen
    const char* edited;
    int found;  // offset of the match, -1 for none
};

const StringCase kCases[] = {
    {Op::Ins, "", "x", 0, "x", 0},
    {Op::Ins, "abc", "d", 3, "abcd", 0},
    {Op::Ins, "abc", "x", 0, "xabc", 0},
    {Op::Ins, "abc", "x", 1, "axbc", 0},
    {Op::Ins, "abc", "x", 4, "abc", 0},
    {Op::Ins, "abc", "x", -1, "abc", 0},
    {Op::Del, "abc", "", 2, "ab", 0},
    {Op::Del, "abc", "", 0, "bc", 0},
    {Op::Del, "a", "", 0, "", 0},
    {Op::Del, "abc", "", 3, "abc", 0},
    {Op::Del, "abc", "", -1, "abc", 0},
    {Op::Del, "", "", 0, "", 0},
    {Op::Sub, "xy", "abc", 1, "xabcy", 0},
    {Op::Sub, "xy", "abc", 0, "abcxy", 0},
    {Op::Sub, "xy", "abc", 2, "xyabc", 0},
    {Op::Sub, "", "abc", 0, "abc", 0},
    {Op::Sub, "xy", "", 1, "xy", 0},
    {Op::Sub, "xy", "abc", 3, "xy", 0},
    {Op::Sub, "xy", "abc", -1, "xy", 0},
    {Op::Find, "Notice", "TIC", 0, nullptr, 2},
    {Op::Find, "aab", "ab", 0, nullptr, 1},
    {Op::Find, "xaxab", "ab", 0, nullptr, 3},
    {Op::Find, "ab", "abc", 0, nullptr, -1},
    {Op::Find, "abc", "", 0, nullptr, -1},
    {Op::Find, "", "a", 0, nullptr, -1},
    {Op::Find, "", "", 0, nullptr, -1},
    {Op::Find, "abcabc", "CA", 0, nullptr, 2},
    {Op::Find, "say \"ab\" now", "ab", 0, nullptr, 5},  // quoted text is searched too
    {Op::Find, "[@", "{`", 0, nullptr, -1},             // only a to z fold
    {Op::Find, "x\x84y", "\x8E", 0, nullptr, -1},       // nor do bytes from 0x80 up
    {Op::Find, "x\x84y", "\x84Y", 0, nullptr, 1},
    {Op::NFind, "abX", "abc", 3, nullptr, 0},
    {Op::NFind, "abX", "abc", 4, nullptr, -1},
    {Op::NFind, "aXab", "abc", 3, nullptr, 2},  // the count starts again at each place
    {Op::NFind, "zzA", "abc", 2, nullptr, 2},
    {Op::NFind, "zzA", "abc", 0, nullptr, 2},
    {Op::NFind, "zzA", "abc", -5, nullptr, 2},
    {Op::NFind, "xab", "ab", 10, nullptr, 1},
    {Op::NFind, "xa", "ab", 10, nullptr, -1},
    {Op::NFind, "abc", "", 3, nullptr, -1},
};

const char* name(Op op) {
    static const char* const kNames[] = {"strins", "strdel", "strsub", "strfind", "strnfind"};
    return kNames[static_cast<int>(op)];
}

TEST(StringHelpers, Table) {
    for (const StringCase& k : kCases) {
        std::string label = std::string(name(k.op)) + "(\"" + k.text + "\", \"" + k.arg + "\", " +
                            std::to_string(k.n) + ")";
        // Exactly the room the result needs, on the heap, so that a byte too far is caught.
        std::size_t room = std::strlen(k.text) + 1 + (k.op == Op::Ins ? 1 : 0) +
                           (k.op == Op::Sub ? std::strlen(k.arg) : 0);
        std::vector<char> before(room, '#');
        std::memcpy(before.data(), k.text, std::strlen(k.text) + 1);
        char* buffer = new char[room];
        std::memcpy(buffer, before.data(), room);
        char* result = nullptr;
        switch (k.op) {
            case Op::Ins: result = strins(buffer, k.n, k.arg[0]); break;
            case Op::Del: result = strdel(buffer, k.n); break;
            case Op::Sub: result = strsub(buffer, k.arg, k.n); break;
            case Op::Find: result = strfind(buffer, k.arg); break;
            case Op::NFind: result = strnfind(buffer, k.arg, k.n); break;
        }
        if (k.edited) {
            EXPECT_EQ(result, buffer) << label;
            EXPECT_EQ(std::string(buffer), k.edited) << label;
            if (std::strcmp(k.text, k.edited) == 0) {
                EXPECT_EQ(std::memcmp(buffer, before.data(), room), 0) << label << ": wrote";
            }
        } else {
            EXPECT_EQ(result ? static_cast<int>(result - buffer) : -1, k.found) << label;
            EXPECT_EQ(std::memcmp(buffer, before.data(), room), 0) << label << ": wrote";
        }
        delete[] buffer;
    }
}

TEST(StringHelpers, EditsNest) {
    char text[16] = "bd";
    EXPECT_STREQ(strins(strins(strdel(text, 1), 1, 'c'), 0, 'a'), "abc");
}

}  // namespace
