// The command line's texts as the dialogs take them, and typed text back as the script reads it.
// Scripts write UTF-8 and tbox runs the kit's UTF-8 text mode (use_utf8_text()), so a text is
// taken as it is (a malformed piece shows as U+FFFD); each copy is kept until the program ends.
#pragma once

#include <cstddef>

namespace tbox {

class ScreenTexts {
  public:
    ScreenTexts() = default;
    ~ScreenTexts();
    ScreenTexts(const ScreenTexts&) = delete;
    ScreenTexts& operator=(const ScreenTexts&) = delete;

    // A screen copy of `utf8` (null stays null), with each "\n" of two characters turned into a
    // line break when `line_breaks`. Null, and failed() true, when the memory could not be had.
    const char* take(const char* utf8, bool line_breaks = false);
    // The same for `length` bytes that may hold anything (a file's content).
    const char* take(const char* utf8, std::size_t length);
    bool failed() const { return failed_; }

  private:
    const char* keep(char* text);

    char** texts = nullptr;
    int count = 0;
    int capacity = 0;
    bool failed_ = false;
};

// What was typed into a line, as the script reads it, in new char[]; null without memory.
char* typed_text(const char* screen);

}  // namespace tbox
