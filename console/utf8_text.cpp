#include "utf8_text.h"

#include <cstdint>
#include <cstring>

#include "cp437.h"

namespace {

constexpr char32_t kMalformed = 0xFFFFFFFF;

// The first character of `in` (`length` bytes, at least 1). `used` is how many bytes it took:
// for malformed input the longest start of a valid sequence, at least one byte, so that the
// byte that broke it is read again as the start of the next character.
char32_t decode(const std::uint8_t* in, std::size_t length, std::size_t& used) {
    std::uint8_t lead = in[0];
    used = 1;
    if (lead < 0x80) return lead;
    int more;
    char32_t value;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past
    // U+10FFFF; the bytes after it are plain continuation bytes.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kMalformed;
    }
    for (int i = 1; i <= more; ++i) {
        if (used == length) return kMalformed;
        std::uint8_t next = in[used];
        if (next < low || next > high) return kMalformed;
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3F);
        ++used;
    }
    return value;
}

std::uint8_t cp437_byte(char32_t c) {
    if (c < 0x20 || c == 0x7F) return static_cast<std::uint8_t>(c);  // controls stay themselves
    int byte = cp437::from_unicode(c);
    return byte < 0 ? '?' : static_cast<std::uint8_t>(byte);
}

// Writes pieces of output while they fit whole, leaving room for the terminator; counts them all.
class Output {
  public:
    Output(char* out, std::size_t size) : out_(out), size_(size) {}
    void add(const char* bytes, std::size_t count) {
        if (written_ == needed_ && size_ > 0 && needed_ + count < size_) {
            std::memcpy(out_ + written_, bytes, count);
            written_ += count;
        }
        needed_ += count;
    }
    std::size_t finish() {
        if (size_ > 0) out_[written_] = '\0';
        return needed_;
    }

  private:
    char* out_;
    std::size_t size_;
    std::size_t written_ = 0;  // stops growing at the first piece that does not fit
    std::size_t needed_ = 0;
};

}  // namespace

std::size_t utf8_to_cp437(char* out, std::size_t size, const char* utf8, std::size_t length) {
    Output output(out, size);
    const auto* in = reinterpret_cast<const std::uint8_t*>(utf8);
    for (std::size_t at = 0; at < length;) {
        std::size_t used;
        char32_t c = decode(in + at, length - at, used);
        char byte = static_cast<char>(c == kMalformed ? '?' : cp437_byte(c));
        output.add(&byte, 1);
        at += used;
    }
    return output.finish();
}

std::size_t utf8_to_cp437(char* out, std::size_t size, const char* utf8) {
    return utf8_to_cp437(out, size, utf8, utf8 ? std::strlen(utf8) : 0);
}

std::size_t cp437_to_utf8(char* out, std::size_t size, const char* cp437_text, std::size_t length) {
    Output output(out, size);
    for (std::size_t at = 0; at < length; ++at) {
        auto byte = static_cast<std::uint8_t>(cp437_text[at]);
        char bytes[3];
        std::size_t count;
        if (byte < 0x20 || byte == 0x7F) {
            bytes[0] = static_cast<char>(byte);
            count = 1;
        } else if (byte == 0xFF) {
            bytes[0] = '\xC2';  // U+00A0, the no-break space the PC had there
            bytes[1] = '\xA0';
            count = 2;
        } else {
            count = static_cast<std::size_t>(cp437::to_utf8(byte, bytes));
        }
        output.add(bytes, count);
    }
    return output.finish();
}

std::size_t cp437_to_utf8(char* out, std::size_t size, const char* cp437_text) {
    return cp437_to_utf8(out, size, cp437_text, cp437_text ? std::strlen(cp437_text) : 0);
}
