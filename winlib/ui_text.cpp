// The mode's flag and the measures that follow it.
#include "ui_text.h"

#include <cstring>

#include "keyboard.h"
#include "text_cells.h"
#include "text_mode.h"

namespace tarnel::ui_text {

namespace {

// Process-wide and off at the start, so a byte counts as one cell until set_utf8(true) runs.
bool g_utf8 = false;

// The cells a cluster takes as the screen writes it: a control character shows its glyph.
int cluster_cells(const text::Cluster& c) {
    return c.control ? 1 : c.width;
}

}  // namespace

bool utf8() {
    return g_utf8;
}

void set_utf8(bool on) {
    g_utf8 = on;
    // The key reader is switched in the same call, so typed and measured text change mode
    // together.
    kread_unicode(on);
}

int cells(const char* s, std::size_t length) {
    if (s == nullptr) return 0;
    if (!g_utf8) return static_cast<int>(length);
    int total = 0;
    text::Cluster c;
    for (std::size_t at = 0; at < length;) {
        if (text::lone_ascii(s, length, at)) {  // one cell, a control's glyph too
            ++at;
            ++total;
            continue;
        }
        at += static_cast<std::size_t>(text::next_cluster(s + at, length - at, c));
        total += cluster_cells(c);
    }
    return total;
}

int cells(const char* s) {
    return s != nullptr ? cells(s, std::strlen(s)) : 0;
}

// Stops before the first cluster that would pass the room and never splits it: with room 3, "a你好"
// uses 1 + 2 cells and gives 4 bytes.
std::size_t fit(const char* s, std::size_t length, int room) {
    if (room <= 0 || s == nullptr) return 0;
    if (!g_utf8) return length < static_cast<std::size_t>(room) ? length : std::size_t(room);
    int used = 0;
    text::Cluster c;
    std::size_t at = 0;
    while (at < length) {
        if (text::lone_ascii(s, length, at)) {  // one cell, a control's glyph too
            if (used + 1 > room) break;
            ++used;
            ++at;
            continue;
        }
        int n = text::next_cluster(s + at, length - at, c);
        if (used + cluster_cells(c) > room) break;
        used += cluster_cells(c);
        at += static_cast<std::size_t>(n);
    }
    return at;
}

std::size_t next(const char* s, std::size_t length) {
    if (length == 0) return 0;
    if (!g_utf8) return 1;
    text::Cluster c;
    return static_cast<std::size_t>(text::next_cluster(s, length, c));
}

// In UTF-8 the clusters are found going forward, so this walks from the start of the text and
// remembers where the last one began; the cost grows with `at`.
std::size_t previous(const char* s, std::size_t at) {
    if (at == 0) return 0;
    if (!g_utf8) return at - 1;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < at;) {
        start = pos;
        std::size_t n = next(s + pos, at - pos);
        // A step of zero would otherwise loop for ever.
        if (n == 0) break;
        pos += n;
    }
    return start;
}

std::size_t cut(const char* s, std::size_t length, std::size_t bytes) {
    if (bytes >= length) return length;
    if (!g_utf8) return bytes;
    std::size_t pos = 0;
    while (pos < bytes) {
        // Measured against the whole text, not just up to `bytes`, so a cluster crossing the limit
        // is seen entire and left out: "a你" cut at 3 gives 1.
        std::size_t n = next(s + pos, length - pos);
        if (n == 0 || pos + n > bytes) break;
        pos += n;
    }
    return pos;
}

std::size_t at_column(const char* s, std::size_t length, int column) {
    if (column <= 0) return 0;
    if (!g_utf8) return static_cast<std::size_t>(column) < length ? std::size_t(column) : length;
    int used = 0;
    text::Cluster c;
    std::size_t at = 0;
    while (at < length) {
        int n = text::next_cluster(s + at, length - at, c);
        used += cluster_cells(c);
        // A column in the right half of a wide character gives that character's start: in "你a",
        // column 1 gives byte 0 and column 2 gives byte 3.
        if (used > column) break;
        at += static_cast<std::size_t>(n);
    }
    return at;
}

}  // namespace tarnel::ui_text

void use_utf8_text() {
    tarnel::ui_text::set_utf8(true);
}

bool utf8_text_used() {
    return tarnel::ui_text::utf8();
}
