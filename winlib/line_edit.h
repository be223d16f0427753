// The edit of an input line: its text, cursor and buffer, changed by one key at a time, apart
// from how the line shows them. It works on the line's own fields (they stay the line's public
// ones) and never draws: it says what changed, and the line paints that.
#pragma once

#include "twindow.h"

namespace tarnel {

class LineEdit {
  public:
    // The longest text a buffer whose size is a ushort can hold.
    static constexpr unsigned kLongestText = 0xFFFE;

    // What a key did.
    enum class Change {
        kNotMine,  // not an edit key: it goes on to the other views
        kNothing,  // taken, and nothing changed (a move at either end, no room)
        kMode,     // Insert: the other mode
        kCursor,   // the cursor moved
        kTyped,    // the characters from `from` on are new: to the end of the text when
                   // inserted, the one at `from` when overwritten
        kErased,   // the last character, at `from`, is gone
        kText,     // the text changed from `from` on
        kRefused,  // the text is as long as the fixed size allows
    };
    struct Result {
        Change change;
        int from;
    };

    // The text in `work` (`size` bytes, `used` of them with the terminator), `cursor` the
    // position of the cursor, `fixed` the fixed size or 0 for a buffer that grows.
    LineEdit(uchar*& work, ushort& size, ushort fixed, ushort& used, ushort& cursor)
        : work_(work), size_(size), fixed_(fixed), used_(used), cursor_(cursor) {}

    // A key on a field of `width` columns, which holds at most width - 1 characters.
    Result key(keystroke stroke, bool insertMode, int width);
    // The same in UTF-8 (use_utf8_text()): the field holds at most width - 1 cells, the moves and
    // deletions go over a whole character (a cluster: a base with its marks), a typed character
    // outside ASCII comes as kCharCode, and the fixed size counts bytes. Every change of the
    // text is kText.
    Result keyUtf8(keystroke stroke, bool insertMode, int width);
    // The text becomes `text`, the buffer growing for it if it grows at all; the cursor stays
    // unless it would stand past the end.
    void replace(const char* text);
    // A larger buffer with the same text; a size not larger changes nothing, and so does a
    // failed allocation.
    void resize(ushort newSize);

  private:
    Result type(uchar c, bool insertMode, int width);
    Result backspace();
    Result typeUtf8(const char* bytes, int n, bool insertMode, int width);
    // `count` bytes from `at` out of the text.
    void erase(int at, int count);
    char* text() { return reinterpret_cast<char*>(work_); }
    ushort end() const { return static_cast<ushort>(used_ - 1); }

    uchar*& work_;
    ushort& size_;
    ushort fixed_;
    ushort& used_;
    ushort& cursor_;
};

}  // namespace tarnel

// The kit's own names; the short spellings are for the kit's sources.
using tarnel::LineEdit;
