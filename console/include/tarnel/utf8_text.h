// Text between UTF-8 (what the rest of a Linux program speaks) and code page 437 (what the
// screen, the window titles, the captions and the input lines hold).
//
// Both calls work like snprintf: at most `size` bytes are written to `out`, the terminator
// included (nothing at all when `size` is 0), and the result is the length the whole conversion
// needs, without the terminator, so a result of `size` or more means the text was cut. A UTF-8
// character is never cut in half. The input is read up to its terminator, or exactly `length`
// bytes for the forms that take a length (a zero byte there is converted like any other).
//
// UTF-8 to code page 437: a character the code page has no glyph for (the euro sign, Chinese,
// emoji) becomes '?', as does each malformed piece of input: a stray continuation byte, a
// sequence cut short (by the end of the input or by a byte that cannot continue it), an overlong
// form, a surrogate, or a value past U+10FFFF. Nothing past the end of the input is read.
//
// Code page 437 to UTF-8: each byte becomes the glyph the screen shows for it; 0xFF is the
// no-break space U+00A0. Control bytes (0x01-0x1F, 0x7F) stay themselves, so plain ASCII text,
// new lines and tabs included, comes back byte for byte.
#pragma once

#include <cstddef>

#pragma GCC visibility push(default)

std::size_t utf8_to_cp437(char* out, std::size_t size, const char* utf8);
std::size_t utf8_to_cp437(char* out, std::size_t size, const char* utf8, std::size_t length);

std::size_t cp437_to_utf8(char* out, std::size_t size, const char* cp437);
std::size_t cp437_to_utf8(char* out, std::size_t size, const char* cp437, std::size_t length);

#pragma GCC visibility pop
