// The input line's edits: moves, typing in both modes, deletion and the growing buffer.
#include "line_edit.h"

#include <cstring>
#include <new>

namespace tarnel {

namespace {

// 64 bytes first, then doubling up to 1 KB, then 256 bytes at a time, never past 0xFFFF.
ushort grown(ushort size) {
    unsigned next = size < 64 ? 64u : size < 1024 ? 2u * size : size + 256u;
    return static_cast<ushort>(next > 0xFFFF ? 0xFFFF : next);
}

}  // namespace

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
            if (getkey_regular(stroke) < 0x20) return {kNotMine, cursor_};
            return type(getkey_regular(stroke), insertMode, width);
    }
}

LineEdit::Result LineEdit::backspace() {
    if (cursor_ == 0) return {Change::kNothing, cursor_};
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

LineEdit::Result LineEdit::type(uchar c, bool insertMode, int width) {
    if (used_ >= width) return {Change::kNothing, cursor_};  // the field is full: no sound
    if (fixed_ == 0 && used_ >= size_) {
        resize(grown(size_));
        if (used_ >= size_) return {Change::kNothing, cursor_};  // no memory: as it was
    }
    if (fixed_ != 0 && used_ >= fixed_) return {Change::kRefused, cursor_};
    int at = cursor_;
    if (insertMode) {
        ++used_;
        strins(text(), cursor_, static_cast<char>(c));
    } else {
        if (cursor_ == end()) {
            work_[cursor_ + 1] = 0;
            ++used_;
        }
        work_[cursor_] = c;
    }
    ++cursor_;
    return {Change::kTyped, at};
}

void LineEdit::replace(const char* str) {
    std::size_t length = strnlen(str, kLongestText);
    if (fixed_ == 0 && length + 1 > size_) resize(static_cast<ushort>(length + 1));
    if (length > size_ - 1u) length = size_ - 1u;
    std::memmove(work_, str, length);
    work_[length] = 0;
    used_ = static_cast<ushort>(length + 1);
    if (cursor_ > length) cursor_ = static_cast<ushort>(length);
}

void LineEdit::resize(ushort newSize) {
    if (newSize <= size_) return;
    uchar* bigger = new (std::nothrow) uchar[newSize]();
    if (bigger == nullptr) return;
    if (work_) std::memcpy(bigger, work_, size_);
    delete[] work_;
    work_ = bigger;
    size_ = newSize;
}

}  // namespace tarnel
