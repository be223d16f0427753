/*
 * Cuts UTF-8 into characters, joins these into clusters and measures them in cells. decode_char()
 * is the base: next_cluster() calls it repeatedly and asks utf8proc where a cluster ends, and
 * text_width() and fit_cells() walk a text cluster by cluster. Bad input is never an error here:
 * it becomes U+FFFD and the walk goes on, since at least one byte is used whenever any is left.
 */
#include "text_cells.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

namespace tarnel::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

int decode_char(const char* text, std::size_t length, char32_t& c, bool& malformed) {
    if (length == 0) return 0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(text);
    std::uint8_t lead = in[0];
    malformed = false;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    int more;
    char32_t value;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past
    // U+10FFFF; the bytes after it are plain continuation bytes.
    std::uint8_t low = 0x80, high = 0xBF;
    // C0 and C1 could only start overlong forms and F5 to FF only values past U+10FFFF, so these
    // leads, like stray continuation bytes, end in the last branch as one malformed byte.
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
        more = 0;
        value = 0;
        malformed = true;
    }
    // For malformed input, the longest start of a valid sequence: the byte that broke it is
    // read again as the start of the next character.
    int used = 1;
    // Each continuation byte adds six bits: E2 82 AC starts with value 2, becomes 0x82 and then
    // 0x20AC, the euro sign. With E2 82 41 the loop stops at 41 with used at 2, so the two bytes
    // make one U+FFFD and 41 is decoded next as "A".
    for (int i = 1; i <= more && !malformed; ++i) {
        if (static_cast<std::size_t>(used) == length) {
            malformed = true;
            break;
        }
        std::uint8_t next = in[used];
        if (next < low || next > high) {
            malformed = true;
            break;
        }
        // The narrowed range holds for the second byte only; later bytes may be anything from 80
        // to BF.
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3F);
        ++used;
    }
    c = malformed ? kReplacement : value;
    return used;
}

int encode_char(char32_t c, char out[4]) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form, so replacing them first keeps
    // the output something decode_char() accepts.
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = kReplacement;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

int char_width(char32_t c) {
    // 0x7F is left out of the shortcut because DEL is a control of width 0, which the next line
    // catches.
    if (c < 0x7F) return c < 0x20 ? 0 : 1;  // the common case, without a table look-up
    if (is_control(c)) return 0;
    return utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

int next_cluster(const char* text, std::size_t length, Cluster& out) {
    char32_t c;
    bool malformed;
    int used = decode_char(text, length, c, malformed);
    if (used == 0) return 0;
    // These defaults already describe a malformed piece in full: one cell, all of its bytes kept,
    // U+FFFD as base.
    out = {text, used, used, c, 1, malformed, false};
    if (malformed) return used;
    if (is_control(c)) {
        out.width = 0;
        out.control = true;
        return used;
    }
    // A character of width 0 with nothing before it (a lone mark) still takes its cell.
    int width = char_width(c);
    out.width = width == 0 ? 1 : width;
    if (c < 0x80 &&
        (static_cast<std::size_t>(used) == length || static_cast<std::uint8_t>(text[used]) < 0x80))
        return used;  // plain ASCII followed by ASCII: nothing can join it
    // utf8proc keeps in the state what a pair of characters alone cannot tell, such as whether a
    // regional indicator is the first or second half of a flag. It starts at 0 for each cluster,
    // so four indicators in a row give two flags.
    utf8proc_int32_t state = 0;
    char32_t previous = c;
    std::size_t at = static_cast<std::size_t>(used);
    while (at < length) {
        char32_t next;
        bool bad;
        int n = decode_char(text + at, length - at, next, bad);
        if (bad || is_control(next) ||
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(next), &state))
            break;
        at += static_cast<std::size_t>(n);
        // kept moves only to ends of whole characters. With 31 bytes so far and a two-byte mark
        // next, at becomes 33 and kept stays 31, while length still counts the mark, so that the
        // caller steps over all of it.
        if (at <= static_cast<std::size_t>(kMaxClusterBytes)) out.kept = static_cast<int>(at);
        previous = next;
    }
    out.length = static_cast<int>(at);
    return out.length;
}

int text_width(const char* utf8, std::size_t length) {
    int cells = 0;
    Cluster cluster;
    for (std::size_t at = 0; at < length;) {
        int n = next_cluster(utf8 + at, length - at, cluster);
        cells += cluster.width;
        at += static_cast<std::size_t>(n);
    }
    return cells;
}

int text_width(const char* utf8) {
    return utf8 ? text_width(utf8, std::strlen(utf8)) : 0;
}

std::size_t fit_cells(const char* utf8, std::size_t length, int cells) {
    std::size_t at = 0;
    Cluster cluster;
    while (at < length) {
        int n = next_cluster(utf8 + at, length - at, cluster);
        // Stops at the first cluster that does not fit, even if a narrower one follows: for "a", a
        // wide character and "b" in 2 cells, only the 1 byte of "a" is counted. Clusters of width
        // 0 are still taken when no cells are left.
        if (cluster.width > cells) break;
        cells -= cluster.width;
        at += static_cast<std::size_t>(n);
    }
    return at;
}

}  // namespace tarnel::text
