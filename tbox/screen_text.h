// The command line's texts as the screen takes them, and typed text back as the script reads it.
// Scripts write UTF-8; the screen holds code page 437, so each text is converted once and kept
// until the program ends.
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

// What the screen holds (typed into a line) as UTF-8, in new char[]; null without memory.
char* typed_text(const char* screen);

}  // namespace tbox
