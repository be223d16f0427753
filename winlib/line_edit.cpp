// The input line's edits: moves, typing in both modes, deletion and the growing buffer.
#include "line_edit.h"

#include <cstring>
#include <new>

#include "cp437.h"
#include "keyboard.h"
#include "text_cells.h"
#include "ui_text.h"

namespace tarnel {

namespace {

// 64 bytes first, then doubling up to 1 KB, then 256 bytes at a time, never past 0xFFFF.
ushort grown(ushort size) {
    // The sum is taken in unsigned, so it cannot wrap before the cap: 0 gives 64, 512 gives 1024,
    // 1024 gives 1280 and 65400 gives 0xFFFF. At 0xFFFF the same size comes back, resize() then
    // does nothing, and the callers' second check finds no room.
    unsigned next = size < 64 ? 64u : size < 1024 ? 2u * size : size + 256u;
    return static_cast<ushort>(next > 0xFFFF ? 0xFFFF : next);
}

}  // namespace

// One byte is one character here, so moves step by 1. The cursor runs from 0 to end(), the index
// of the terminator, because used_ counts that byte too. A move or deletion with nowhere to go
// gives kNothing, not kNotMine: the key still counts as taken.
LineEdit::Result LineEdit::key(keystroke stroke, bool insertMode, int width) {
    using enum Change;
    switch (stroke) {
        case kbIns: return {kMode, cursor_};
        case kbLeft:
            if (cursor_ == 0) return {kNothing, cursor_};
            --cursor_;
            return {kCursor, cursor_};
        case kbHome: cursor_ = 0; return {kCursor, cursor_};
        case kbRight:
            if (cursor_ >= end()) return {kNothing, cursor_};
            ++cursor_;
            return {kCursor, cursor_};
        case kbEnd: cursor_ = end(); return {kCursor, cursor_};
        case kbBack: return backspace();
        case kbDel:
            if (cursor_ >= end()) return {kNothing, cursor_};
            strdel(text(), cursor_);
            --used_;
            return {kText, cursor_};
        default:
            // Backspace has its own case above; the other codes below 0x20 are handed back for the
            // other views.
            if (getkey_regular(stroke) < 0x20) return {kNotMine, cursor_};
            return type(getkey_regular(stroke), insertMode, width);
    }
}

LineEdit::Result LineEdit::backspace() {
    if (cursor_ == 0) return {Change::kNothing, cursor_};
    // At the end no text has to move: with "abc" and the cursor at 3, the c becomes the
    // terminator, used_ goes from 4 to 3 and `from` is 2.
    if (cursor_ == end()) {
        work_[cursor_ - 1] = 0;
        --cursor_;
        --used_;
        return {Change::kErased, cursor_};
    }
    // Inside the text only the character left of the cursor goes; the rest moves up.
    strdel(text(), cursor_ - 1);
    --cursor_;
    --used_;
    return {Change::kText, cursor_};
}

// A character that is turned away leaves text and cursor as they were, since the checks come
// before the first write. With a width of 10, nine characters make used_ 10 and the next is not
// taken, in overwrite mode either.
LineEdit::Result LineEdit::type(uchar c, bool insertMode, int width) {
    if (used_ >= width) return {Change::kNothing, cursor_};  // the field is full: no sound
    if (fixed_ == 0 && used_ >= size_) {
        resize(grown(size_));
        if (used_ >= size_) return {Change::kNothing, cursor_};  // no memory: as it was
    }
    if (fixed_ != 0 && used_ >= fixed_) return {Change::kRefused, cursor_};
    int at = cursor_;
    if (insertMode) {
        // The checks above left room for one more byte, which the shifted terminator needs.
        ++used_;
        strins(text(), cursor_, static_cast<char>(c));
    } else {
        // At the end the character lands on the terminator, so a new one is set behind it and the
        // text grows by one; elsewhere the length stays the same.
        if (cursor_ == end()) {
            work_[cursor_ + 1] = 0;
            ++used_;
        }
        work_[cursor_] = c;
    }
    ++cursor_;
    return {Change::kTyped, at};
}

LineEdit::Result LineEdit::keyUtf8(keystroke stroke, bool insertMode, int width) {
    using enum Change;
    const char* s = text();
    switch (stroke) {
        case kbIns: return {kMode, cursor_};
        case kbLeft:
            if (cursor_ == 0) return {kNothing, cursor_};
            cursor_ = static_cast<ushort>(ui_text::previous(s, cursor_));
            return {kCursor, cursor_};
        case kbHome: cursor_ = 0; return {kCursor, cursor_};
        case kbRight:
            if (cursor_ >= end()) return {kNothing, cursor_};
            cursor_ = static_cast<ushort>(cursor_ + ui_text::next(s + cursor_, end() - cursor_));
            return {kCursor, cursor_};
        case kbEnd: cursor_ = end(); return {kCursor, cursor_};
        case kbBack: {
            if (cursor_ == 0) return {kNothing, cursor_};
            // The start of the character before the cursor is both where the bytes are taken out
            // and where the cursor lands.
            int from = static_cast<int>(ui_text::previous(s, cursor_));
            erase(from, cursor_ - from);
            cursor_ = static_cast<ushort>(from);
            return {kText, cursor_};
        }
        case kbDel:
            if (cursor_ >= end()) return {kNothing, cursor_};
            erase(cursor_, static_cast<int>(ui_text::next(s + cursor_, end() - cursor_)));
            return {kText, cursor_};
        default: break;
    }
    char bytes[4];
    char32_t c = getkey_regular(stroke);
    if (stroke == getkey(0, kCharCode)) {
        c = kread_char();
    } else if (c >= 0x80) {
        // This has to come before the control check: byte 0x9B becomes U+00A2, the cent sign, but
        // unconverted it would count as a C1 control and be handed back.
        c = cp437::to_unicode(static_cast<uchar>(c));  // a code page byte a program posted
    }
    // Control characters (C0, DEL, C1) would not show as typed.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return {kNotMine, cursor_};
    return typeUtf8(bytes, text::encode_char(c, bytes), insertMode, width);
}

LineEdit::Result LineEdit::typeUtf8(const char* bytes, int n, bool insertMode, int width) {
    int length = end();
    // Overwriting takes the place of the character under the cursor.
    int replaced = !insertMode && cursor_ < length
                       ? static_cast<int>(ui_text::next(text() + cursor_, length - cursor_))
                       : 0;
    // As in code page 437, a full field takes nothing, not even over a character.
    int now = ui_text::cells(text(), length);
    // The cells the text would take afterwards: what it has, less the replaced character, plus the
    // new one. With a width of 10 and 8 cells in use, a character two cells wide would make 10,
    // over the limit of 9, and is not taken.
    int cells = now - ui_text::cells(text() + cursor_, replaced) + ui_text::cells(bytes, n);
    if (now >= width - 1 || cells > width - 1)
        return {Change::kNothing, cursor_};  // the field is full: no sound
    // This can be negative: one byte typed over a two-byte character gives -1, and the text gets
    // shorter.
    int grow = n - replaced;
    if (fixed_ == 0 && used_ + grow > size_) {
        resize(grown(size_));
        if (used_ + grow > size_) return {Change::kNothing, cursor_};  // no memory: as it was
    }
    if (fixed_ != 0 && used_ + grow > fixed_) return {Change::kRefused, cursor_};
    int at = cursor_;
    // The tail moves first, or the new bytes could overwrite it. The count comes from used_, so
    // the terminator moves along.
    std::memmove(work_ + at + n, work_ + at + replaced, used_ - at - replaced);
    std::memcpy(work_ + at, bytes, static_cast<std::size_t>(n));
    used_ = static_cast<ushort>(used_ + grow);
    cursor_ = static_cast<ushort>(at + n);
    return {Change::kText, at};
}

void LineEdit::erase(int at, int count) {
    // The caller passes a range that ends at or before end(), so the terminator moves with the
    // tail and the text stays terminated.
    std::memmove(work_ + at, work_ + at + count, used_ - at - count);
    used_ = static_cast<ushort>(used_ - count);
}

void LineEdit::replace(const char* str) {
    std::size_t length = strnlen(str, kLongestText);
    if (fixed_ == 0 && length + 1 > size_) resize(static_cast<ushort>(length + 1));
    // A fixed buffer, or one that could not grow, takes what fits beside the terminator, cut by
    // ui_text::cut rather than at a plain byte count.
    if (length > size_ - 1u) length = ui_text::cut(str, length, size_ - 1u);
    // memmove allows `str` to point into work_ itself.
    std::memmove(work_, str, length);
    work_[length] = 0;
    used_ = static_cast<ushort>(length + 1);
    if (cursor_ > length) cursor_ = static_cast<ushort>(length);
    // Never inside a character.
    cursor_ = static_cast<ushort>(ui_text::cut(text(), length, cursor_));
}

void LineEdit::resize(ushort newSize) {
    if (newSize <= size_) return;
    uchar* bigger = new (std::nothrow) uchar[newSize]();
    if (bigger == nullptr) return;
    // The old buffer is freed after its bytes are copied; the added bytes are zero from the () of
    // the new expression.
    if (work_) std::memcpy(bigger, work_, size_);
    delete[] work_;
    work_ = bigger;
    size_ = newSize;
}

}  // namespace tarnel
