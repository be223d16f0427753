// What tbox writes for the script once the box is closed: the typed line, the chosen tag, the
// checked tags quoted ("a" "b c") or one a line with --separate-output.
#pragma once

#include <cstddef>

#include "command_line.h"

namespace tbox {

class Answer {
  public:
    Answer() = default;
    ~Answer() { delete[] bytes; }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    void append(const char* text);
    void append(const char* text, std::size_t count);
    const char* data() const { return bytes != nullptr ? bytes : ""; }
    std::size_t size() const { return length; }
    // An append found no memory: the answer is incomplete.
    bool failed() const { return failed_; }

  private:
    char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
    bool failed_ = false;
};

// The tags of the items `checked` marks, as whiptail writes them.
void checked_tags(const ListItem* items, const bool* checked, int count, bool separate_output,
                  Answer& answer);

}  // namespace tbox
