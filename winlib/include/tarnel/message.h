// The notice: a modal window with one line of text.
#pragma once

#pragma GCC visibility push(default)

// A modal notice titled "Notice" with one line of printf-formatted text, closed by Escape only.
// The text is cut to 511 characters. The screen, cursor and v_color are as they were afterwards.
void message(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma GCC visibility pop
