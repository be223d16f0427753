/*
 * Measures three strings, then joins them in a single allocation; none of them may be null, as
 * strlen reads each one first.
 */
#include "text_copy.h"

#include <cstring>
#include <new>

namespace tarnel {

char* copy_text(const char* text, const char* before, const char* after) {
    std::size_t head = std::strlen(before), body = std::strlen(text), tail = std::strlen(after);
    char* copy = new (std::nothrow) char[head + body + tail + 1];
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, before, head);
    std::memcpy(copy + head, text, body);
    // The extra byte brings the terminator along, even when `after` is empty.
    std::memcpy(copy + head + body, after, tail + 1);
    return copy;
}

}  // namespace tarnel
