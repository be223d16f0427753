// The command line's texts kept for the dialogs.
#include "screen_text.h"

#include <cstring>
#include <new>

#include "command_line.h"

namespace tbox {

ScreenTexts::~ScreenTexts() {
    for (int i = 0; i < count; ++i) delete[] texts[i];
    delete[] texts;
}

// Takes ownership of `text` even on failure, when it is freed here, so callers never free it. A
// null `text` means the caller's allocation failed, and is recorded as such.
const char* ScreenTexts::keep(char* text) {
    if (text == nullptr) {
        failed_ = true;
        return nullptr;
    }
    if (count == capacity) {
        int grown = capacity == 0 ? 16 : capacity * 2;
        char** bigger = new (std::nothrow) char*[grown];
        if (bigger == nullptr) {
            delete[] text;
            failed_ = true;
            return nullptr;
        }
        // Only the table of pointers moves; the texts stay where they are, so pointers handed out
        // earlier remain valid.
        if (count > 0) std::memcpy(bigger, texts, sizeof(char*) * static_cast<std::size_t>(count));
        delete[] texts;
        texts = bigger;
        capacity = grown;
    }
    texts[count++] = text;
    return text;
}

const char* ScreenTexts::take(const char* utf8, bool line_breaks) {
    if (utf8 == nullptr) return nullptr;
    char* broken = nullptr;
    if (line_breaks) {
        broken = with_line_breaks(utf8);
        if (broken == nullptr) {
            failed_ = true;
            return nullptr;
        }
        utf8 = broken;
    }
    const char* result = take(utf8, std::strlen(utf8));
    // The other take() has made its own copy, so this one goes whether or not that succeeded.
    delete[] broken;
    return result;
}

const char* ScreenTexts::take(const char* utf8, std::size_t length) {
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr) {
        // The length bounds the copy, not a terminator, so zero bytes inside are kept.
        std::memcpy(copy, utf8, length);
        copy[length] = 0;
    }
    return keep(copy);
}

// The copy is not entered in a ScreenTexts table: the caller owns it and frees it with delete[].
char* typed_text(const char* typed) {
    std::size_t length = std::strlen(typed);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr) std::memcpy(copy, typed, length + 1);
    return copy;
}

}  // namespace tbox
