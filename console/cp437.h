// Code page 437: the byte of the PC text screen and the Unicode glyph a terminal shows for it.
#pragma once

#include <cstdint>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::cp437 {

// The glyph shown for a screen byte. 0x00 and 0xFF (a no-break space on the PC) come back as a
// plain space; 0x01-0x1F and 0x7F are their PC symbols, never control characters.
char32_t to_unicode(std::uint8_t byte);

// The glyph of `byte` (as to_unicode gives it) in UTF-8, written to `out`; returns its length,
// 1 to 3 bytes.
int to_utf8(std::uint8_t byte, char out[3]);

// The byte whose glyph is `glyph`, or -1 when the code page has none. Plain ASCII maps to itself;
// the no-break space maps to 0xFF.
int from_unicode(char32_t glyph);

}  // namespace tarnel::cp437

// The kit's own namespace; the short name is for the kit's sources.
namespace cp437 = tarnel::cp437;

TARNEL_EXPORTED_END
