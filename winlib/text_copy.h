// The strings the views keep: their own copy of the caller's text, with what they draw around it.
#pragma once

namespace tarnel {

// `before`, `text` and `after` one after the other in a new array (new (std::nothrow)[]), which
// the caller frees with delete[]; null when it cannot be had.
char* copy_text(const char* text, const char* before = "", const char* after = "");

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::copy_text;
