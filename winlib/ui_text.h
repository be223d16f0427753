// The texts a program hands the window library, measured and cut as the mode says: one cell per
// byte in code page 437, clusters and their cells in UTF-8 (use_utf8_text()). Every control and
// dialog measures through here, so the two modes differ in one place.
#pragma once

#include <cstddef>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::ui_text {

// Whether texts are UTF-8.
bool utf8();
// use_utf8_text(), and its undoing for tests that run both modes in one process.
void set_utf8(bool on);

// The cells `length` bytes of `s` take as the surface writes them (a control character one
// cell); the whole string up to its NUL; a null string is 0.
int cells(const char* s, std::size_t length);
int cells(const char* s);

// The bytes of `s` whose characters fit in `cells` cells (a wide one needing a cell more is left
// out whole).
std::size_t fit(const char* s, std::size_t length, int cells);

// The bytes of the character (in UTF-8 the cluster: a base and its marks) at the start of `s`;
// 0 at the end.
std::size_t next(const char* s, std::size_t length);
// Where the character that ends at `at` starts (0 stays 0).
std::size_t previous(const char* s, std::size_t at);

// The largest character boundary of `s` not past `bytes`: where a text can be cut.
std::size_t cut(const char* s, std::size_t length, std::size_t bytes);

// The byte at which cell `column` of the text lies (the end when the text is narrower): for a
// click in a field.
std::size_t at_column(const char* s, std::size_t length, int column);

}  // namespace tarnel::ui_text

TARNEL_EXPORTED_END
