// The answer written for the script.
#include "answer.h"

#include <cstring>
#include <new>

namespace tbox {

// Collects the script's answer in a zero-ended heap buffer that doubles as it fills, with
// checked_tags adding the marked tags; once an allocation fails, later appends are dropped and
// failed() tells the caller.
void Answer::append(const char* text) {
    append(text, std::strlen(text));
}

void Answer::append(const char* text, std::size_t count) {
    if (failed_ || count == 0) return;
    // The 1 is for the closing zero, which length leaves out: with 60 bytes held, 10 more need 71,
    // so 64 doubles to 128.
    if (length + count + 1 > capacity) {
        std::size_t grown = capacity == 0 ? 64 : capacity;
        while (grown < length + count + 1) grown *= 2;
        char* bigger = new (std::nothrow) char[grown];
        if (bigger == nullptr) {
            failed_ = true;
            return;
        }
        if (length > 0) std::memcpy(bigger, bytes, length);
        delete[] bytes;
        bytes = bigger;
        capacity = grown;
    }
    std::memcpy(bytes + length, text, count);
    length += count;
    bytes[length] = 0;
}

void checked_tags(const ListItem* items, const bool* checked, int count, bool separate_output,
                  Answer& answer) {
    bool first = true;
    for (int i = 0; i < count; ++i) {
        if (!checked[i]) continue;
        if (separate_output) {
            answer.append(items[i].tag);
            answer.append("\n");
            continue;
        }
        // The space goes before a tag, so none trails.
        if (!first) answer.append(" ");
        answer.append("\"");
        answer.append(items[i].tag);
        answer.append("\"");
        first = false;
    }
}

}  // namespace tbox
