// The string helpers against a plain model on std::string, on arbitrary texts and positions
// within their preconditions, and at positions off the string, which change nothing. Each edit
// works in a heap block exactly as large as its precondition asks, so a write one byte too far is
// caught by the address sanitizer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "twindow.h"

namespace {

// A broken promise: say which, and crash so that the fuzzer keeps the input.
#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

// A text without NUL bytes.
std::string text(FuzzedDataProvider& in, std::size_t max) {
    std::string s = in.ConsumeRandomLengthString(max);
    for (char& c : s)
        if (c == '\0') c = '.';
    return s;
}

char fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first position where at least `need` characters of `sub` (all of it when shorter) match
// without regard to letter case; npos for an empty `sub`.
std::size_t model_find(const std::string& str, const std::string& sub, std::size_t need) {
    if (sub.empty()) return std::string::npos;
    if (need > sub.size()) need = sub.size();
    for (std::size_t i = 0; i < str.size(); ++i) {
        std::size_t k = 0;
        while (k < need && i + k < str.size() && fold(str[i + k]) == fold(sub[k])) ++k;
        if (k == need) return i;
    }
    return std::string::npos;
}

// A heap copy of `s` with room for `room` bytes in all, terminator included.
char* block(const std::string& s, std::size_t room) {
    char* b = static_cast<char*>(std::malloc(room));
    std::memcpy(b, s.c_str(), s.size() + 1);
    return b;
}

void check_find(char* got, char* str, std::size_t expected) {
    if (expected == std::string::npos)
        check(got == nullptr);
    else
        check(got == str + expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::string model = text(in, 64);
    for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0: {  // strins: 0 <= at <= length, room for length + 2
                int at = in.ConsumeIntegralInRange<int>(0, static_cast<int>(model.size()));
                char c = in.ConsumeIntegralInRange<char>(1, 127);
                if (in.ConsumeBool()) c = static_cast<char>(in.ConsumeIntegralInRange(128, 255));
                char* b = block(model, model.size() + 2);
                check(strins(b, at, c) == b);
                model.insert(static_cast<std::size_t>(at), 1, c);
                check(model == b);
                std::free(b);
                break;
            }
            case 1: {  // strdel: 0 <= at < length
                if (model.empty()) break;
                int at = in.ConsumeIntegralInRange<int>(0, static_cast<int>(model.size()) - 1);
                char* b = block(model, model.size() + 1);
                check(strdel(b, at) == b);
                model.erase(static_cast<std::size_t>(at), 1);
                check(model == b);
                std::free(b);
                break;
            }
            case 2: {  // strsub: 0 <= start <= length, room for both lengths + 1
                std::string add = text(in, 16);
                int start = in.ConsumeIntegralInRange<int>(0, static_cast<int>(model.size()));
                char* b = block(model, model.size() + add.size() + 1);
                check(strsub(b, add.c_str(), start) == b);
                model.insert(static_cast<std::size_t>(start), add);
                check(model == b);
                std::free(b);
                break;
            }
            case 3: {  // strfind
                std::string sub = text(in, 8);
                char* b = block(model, model.size() + 1);
                check_find(strfind(b, sub.c_str()), b, model_find(model, sub, sub.size()));
                check(model == b);
                std::free(b);
                break;
            }
            case 4: {  // strnfind: maxlen - 1 characters, at least one
                std::string sub = text(in, 8);
                int maxlen = in.ConsumeIntegralInRange(-2, 12);
                std::size_t need = maxlen <= 2 ? 1 : static_cast<std::size_t>(maxlen - 1);
                char* b = block(model, model.size() + 1);
                check_find(strnfind(b, sub.c_str(), maxlen), b, model_find(model, sub, need));
                check(model == b);
                std::free(b);
                break;
            }
            case 5: {  // strins and strdel at a position off the string: nothing changes
                int length = static_cast<int>(model.size());
                int at = in.ConsumeBool() ? in.ConsumeIntegralInRange(-40000, -1)
                                          : in.ConsumeIntegralInRange(length + 1, 40000);
                char* b = block(model, model.size() + 1);
                check(strins(b, at, 'x') == b);
                check(model == b);
                check(strdel(b, at) == b);
                check(model == b);
                if (length > 0) {
                    check(strdel(b, length) == b);  // the terminator is not a character
                    check(model == b);
                }
                std::free(b);
                break;
            }
        }
        if (model.size() > 200) model.resize(64);
    }
    return 0;
}
