// The UTF-8 and code page 437 conversions on arbitrary bytes, each input in a heap block of its
// exact size and each output in one of the size given, so that a read past the input or a write
// past the output is caught by the address sanitizer. A cut result is a prefix of the whole one,
// and code page 437 text comes back from its UTF-8 byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "utf8_text.h"

namespace {

#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

using Convert = std::size_t (*)(char*, std::size_t, const char*, std::size_t);

// `convert` on `in` into `size` bytes; the whole result (a buffer large enough) and the cut one.
void both(Convert convert, const std::string& in, std::size_t size, std::string& whole,
          std::string& cut) {
    std::vector<char> exact(in.begin(), in.end());
    const char* text = exact.empty() ? "" : exact.data();
    std::size_t needed = convert(nullptr, 0, text, in.size());
    std::vector<char> big(needed + 1);
    check(convert(big.data(), big.size(), text, in.size()) == needed);
    whole.assign(big.data(), needed);
    char* small = size ? static_cast<char*>(std::malloc(size)) : nullptr;
    check(convert(small, size, text, in.size()) == needed);
    if (small != nullptr) {
        // Terminated, within the buffer, and the start of the whole result.
        std::size_t length = std::strlen(small);
        check(length < size);
        check(length <= needed);
        cut.assign(small, length);
        check(whole.compare(0, length, cut) == 0);
        std::free(small);
    }
}

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::size_t room = in.ConsumeIntegralInRange<std::size_t>(0, 64);
    std::string text = in.ConsumeRemainingBytesAsString();

    std::string cp437, cut;
    both(utf8_to_cp437, text, room, cp437, cut);
    // One code page byte per character: never more bytes than went in.
    check(cp437.size() <= text.size());

    std::string utf8;
    both(cp437_to_utf8, text, room, utf8, cut);
    // A cut never splits a character.
    check(cut.size() == utf8.size() || !continuation(utf8[cut.size()]));
    std::string back, ignored;
    both(utf8_to_cp437, utf8, 0, back, ignored);
    check(back == text);

    // The forms for terminated strings read up to the first NUL byte.
    std::string terminated = text.substr(0, text.find('\0'));
    std::vector<char> out(2 * room + 1, 'x');
    check(utf8_to_cp437(out.data(), room, terminated.c_str()) ==
          utf8_to_cp437(nullptr, 0, terminated.data(), terminated.size()));
    check(cp437_to_utf8(out.data(), room, terminated.c_str()) ==
          cp437_to_utf8(nullptr, 0, terminated.data(), terminated.size()));
    return 0;
}
