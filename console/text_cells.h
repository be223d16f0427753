// UTF-8 text as the screen holds it: characters cut into clusters (a base character and the
// marks that stay with it) and measured in cells, with the widths of libutf8proc's Unicode
// table (the C library's wcwidth lags behind it).
//
// A cluster is what takes one or two cells: a base character with the combining marks, variation
// selectors and joined characters that follow it (Unicode's extended grapheme clusters, so an
// emoji sequence or a flag is one cluster). Each malformed piece of input (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a value past U+10FFFF) is a cluster
// of its own that shows U+FFFD, one cell wide, and never swallows the byte that cut it short.
// A control character (C0, DEL, C1) is a cluster alone of width 0; callers decide what it does.
#pragma once

#include <cstddef>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::text {

// The most of a cluster the screen keeps, in bytes of UTF-8: a cluster longer than that (a base
// with dozens of marks) keeps its first characters, up to a character boundary, and takes the
// same cells.
constexpr int kMaxClusterBytes = 32;

struct Cluster {
    const char* bytes;  // where it starts in the text
    int length;         // the bytes it spans in the text, all of its marks included
    int kept;           // the first bytes of it the screen keeps (at most kMaxClusterBytes)
    char32_t base;      // its first character; U+FFFD for a malformed piece
    int width;          // cells: 0 for a control character, otherwise 1 or 2
    bool malformed;     // a malformed piece, shown as U+FFFD
    bool control;       // a control character (width 0)
};

// The cells one character takes: 2 for the wide ones (East Asian wide and full-width, most
// emoji), 0 for marks and other characters that join the one before, and for controls; 1
// otherwise. An unassigned code point counts 1.
int char_width(char32_t c);

// Reads the cluster at the start of `text` (`length` bytes; nothing past them is read) into
// `out`; returns its length in bytes, 0 at the end of the text.
int next_cluster(const char* text, std::size_t length, Cluster& out);

// Whether the byte at `at` (< `length`) is ASCII with no mark after it: then it is a cluster of
// its own, one byte long, known without reading it as one (a control character is one too).
inline bool lone_ascii(const char* text, std::size_t length, std::size_t at) {
    auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return byte(at) < 0x80 && (at + 1 == length || byte(at + 1) < 0x80);
}

// The cells a whole text takes, clusters side by side, controls counted as 0; read up to the
// terminator, or exactly `length` bytes.
int text_width(const char* utf8);
int text_width(const char* utf8, std::size_t length);

// The number of bytes of `text` whose clusters fit in `cells` cells: a wide character that would
// need one cell more is left out whole.
std::size_t fit_cells(const char* utf8, std::size_t length, int cells);

// Decodes one character at the start of `text`: its length in bytes (1 to 4, at most `length`),
// 0 at the end; a malformed piece is 1 byte (or the bytes of a sequence that was cut short) and
// comes back as U+FFFD with `malformed` set.
int decode_char(const char* text, std::size_t length, char32_t& c, bool& malformed);

// `c` as UTF-8 into `out`; returns its length, 1 to 4 (U+FFFD for a value that is no character).
int encode_char(char32_t c, char out[4]);

}  // namespace tarnel::text

TARNEL_EXPORTED_END
