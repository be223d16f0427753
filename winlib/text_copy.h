// The strings the views keep: their own copy of the caller's text, with what they draw around it.
#pragma once

// `before`, `text` and `after` one after the other in a new array (new (std::nothrow)[]), which
// the caller frees with delete[]; null when it cannot be had.
char* copy_text(const char* text, const char* before = "", const char* after = "");
