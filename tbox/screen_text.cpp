// Texts converted between the command line's UTF-8 and the screen's code page.
#include "screen_text.h"

#include <cstring>
#include <new>

#include "command_line.h"
#include "utf8_text.h"

namespace tbox {

ScreenTexts::~ScreenTexts() {
    for (int i = 0; i < count; ++i) delete[] texts[i];
    delete[] texts;
}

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
    delete[] broken;
    return result;
}

const char* ScreenTexts::take(const char* utf8, std::size_t length) {
    std::size_t size = utf8_to_cp437(nullptr, 0, utf8, length) + 1;
    char* screen = new (std::nothrow) char[size];
    if (screen != nullptr) utf8_to_cp437(screen, size, utf8, length);
    return keep(screen);
}

char* typed_text(const char* screen) {
    std::size_t size = cp437_to_utf8(nullptr, 0, screen) + 1;
    char* utf8 = new (std::nothrow) char[size];
    if (utf8 != nullptr) cp437_to_utf8(utf8, size, screen);
    return utf8;
}

}  // namespace tbox
