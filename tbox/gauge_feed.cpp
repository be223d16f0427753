// The gauge's input protocol, a line at a time.
#include "gauge_feed.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "command_line.h"

namespace tbox {

// Blanks may come before the number but nothing after it, so "42 " is refused; on false `value` is
// left alone. A minus sign gives 0 whatever digits follow: "-5" becomes 0, while "250" becomes
// 100.
bool gauge_percent(const char* line, int& value) {
    const char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    long n = 0;
    // `n` stops growing once past 100, so no run of digits overflows it: "99999" stays at 999 and
    // is then cut to 100. The remaining digits are still stepped over for the end check below.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (n <= 100) n = n * 10 + (*p - '0');
    if (*p != 0) return false;
    value = negative ? 0 : n > 100 ? 100 : static_cast<int>(n);
    return true;
}

GaugeFeed::~GaugeFeed() {
    delete[] text;
}

void GaugeFeed::feed(const char* bytes, std::size_t count, Sink& sink) {
    for (std::size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == '\n') {
            line(sink);
            continue;
        }
        // At most kLineLimit bytes are stored, which leaves the last place of `current` for the
        // terminator; the rest of the line is dropped up to its line break.
        if (length < kLineLimit) current[length++] = c;
    }
}

void GaugeFeed::end(Sink& sink) {
    if (length > 0) line(sink);
    state = State::kLines;
}

void GaugeFeed::append_text(const char* bytes, std::size_t count) {
    // Made at the first text and reused by later blocks; without memory the piece is dropped.
    if (text == nullptr) {
        text = new (std::nothrow) char[kTextLimit + 1];
        if (text == nullptr) return;
    }
    std::size_t room = kTextLimit - textLength;
    if (count > room) count = room;
    std::memcpy(text + textLength, bytes, count);
    textLength += count;
    text[textLength] = 0;
}

namespace {

// The start of `from` that fits `size` bytes with its terminator: an overlong line is no
// percentage either way.
void copy_start(char* to, std::size_t size, const char* from) {
    std::size_t kept = std::min(std::strlen(from), size - 1);
    std::memcpy(to, from, kept);
    to[kept] = 0;
}

}  // namespace

void GaugeFeed::line(Sink& sink) {
    // A line from a file written on another system may end in a carriage return too.
    if (length > 0 && current[length - 1] == '\r') --length;
    current[length] = 0;
    length = 0;
    int value = 0;
    switch (state) {
        case State::kLines:
            if (std::strcmp(current, "XXX") == 0)
                state = State::kBlockPercent;
            else if (gauge_percent(current, value))
                sink.percent(value);
            return;
        case State::kBlockPercent:
            copy_start(blockPercent, sizeof blockPercent, current);
            textLength = 0;
            blockHasLine = false;
            if (text != nullptr) text[0] = 0;
            state = State::kBlockText;
            return;
        case State::kBlockText:
            if (std::strcmp(current, "XXX") != 0) {
                // A flag rather than `textLength` decides this, as the first line may be empty: ""
                // then "a" must give a break before the "a".
                if (blockHasLine) append_text("\n", 1);
                blockHasLine = true;
                append_text(current, std::strlen(current));
                return;
            }
            state = State::kLines;
            // The copy lives only for the call, so a sink that needs the text longer must take its
            // own. A block without text lines sends an empty text.
            if (char* shown = with_line_breaks(text != nullptr ? text : "")) {
                sink.text(shown);
                delete[] shown;
            }
            if (gauge_percent(blockPercent, value)) sink.percent(value);
            return;
    }
}

}  // namespace tbox
