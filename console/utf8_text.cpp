/*
 * Converts text between UTF-8 and code page 437, one character or byte at a time. Each converted
 * piece goes through Output, which writes what fits and counts everything, so both directions
 * share the same rules for a short buffer. The result is the full length without the terminator,
 * as with snprintf: a value of size or more means that the text was cut.
 */
#include "utf8_text.h"

#include <cstdint>
#include <cstring>

#include "cp437.h"
#include "text_cells.h"

namespace {

std::uint8_t cp437_byte(char32_t c) {
    if (c < 0x20 || c == 0x7F) return static_cast<std::uint8_t>(c);  // controls stay themselves
    int byte = cp437::from_unicode(c);
    // A character with no place in the code page becomes one question mark, as a malformed piece
    // does in utf8_to_cp437().
    return byte < 0 ? '?' : static_cast<std::uint8_t>(byte);
}

// Writes pieces of output while they fit whole, leaving room for the terminator; counts them all.
class Output {
  public:
    Output(char* out, std::size_t size) : out_(out), size_(size) {}
    void add(const char* bytes, std::size_t count) {
        // The two counts are equal only until a piece is dropped, so the output is always an
        // unbroken beginning of the text. With size 4 and pieces of 2, 3 and 1 bytes, the first is
        // written, the second does not fit, and the third is left out although it would. The
        // strict comparison keeps a byte for the terminator.
        if (written_ == needed_ && size_ > 0 && needed_ + count < size_) {
            std::memcpy(out_ + written_, bytes, count);
            written_ += count;
        }
        needed_ += count;
    }
    std::size_t finish() {
        // With a size of 0 nothing is written at all, so a call can be made just to learn the
        // length.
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
    for (std::size_t at = 0; at < length;) {
        char32_t c;
        bool malformed;
        int used = tarnel::text::decode_char(utf8 + at, length - at, c, malformed);
        char byte = static_cast<char>(malformed ? '?' : cp437_byte(c));
        output.add(&byte, 1);
        at += static_cast<std::size_t>(used);
    }
    return output.finish();
}

std::size_t utf8_to_cp437(char* out, std::size_t size, const char* utf8) {
    // A null text is taken as an empty one: the length is 0 and the loop never reads the pointer.
    return utf8_to_cp437(out, size, utf8, utf8 ? std::strlen(utf8) : 0);
}

std::size_t cp437_to_utf8(char* out, std::size_t size, const char* cp437_text, std::size_t length) {
    Output output(out, size);
    for (std::size_t at = 0; at < length; ++at) {
        auto byte = static_cast<std::uint8_t>(cp437_text[at]);
        char bytes[3];
        std::size_t count;
        // Control bytes pass through unchanged, matching cp437_byte(), so line breaks and tabs
        // survive both directions.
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
