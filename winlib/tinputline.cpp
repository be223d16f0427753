// The input line and the number field: editing the text in its buffer, growing the buffer, and
// painting only the cells an edit changes.
#include <cstdio>
#include <cstring>
#include <new>

#include "pause_tone.h"
#include "twindow.h"
#include "video.h"

char cnvt[40];

namespace {

constexpr std::uint16_t kInsertCursor = 0x0E0F;
constexpr std::uint16_t kOverwriteCursor = 0x000F;
constexpr ushort kEmptyBufferSize = 20;
// The longest text a buffer whose size is a ushort can hold.
constexpr std::size_t kLongestText = 0xFFFE;

constexpr unsigned kBeepHz = 2500;
constexpr unsigned kBeepMs = 250;
constexpr unsigned kAfterBeepMs = 50;

// 64 bytes first, then doubling up to 1 KB, then 256 bytes at a time, never past 0xFFFF.
ushort grown(ushort size) {
    unsigned next = size < 64 ? 64u : size < 1024 ? 2u * size : size + 256u;
    return static_cast<ushort>(next > 0xFFFF ? 0xFFFF : next);
}

// `number` as a 16-bit signed decimal into cnvt.
const char* to_cnvt(ushort number) {
    std::snprintf(cnvt, sizeof cnvt, "%d", static_cast<short>(number));
    return cnvt;
}

// White space, an optional sign, then digits; the low 16 bits of the value, signed.
int from_text(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    unsigned value = 0;  // wraps: only the low 16 bits are kept anyway
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + unsigned(*text - '0');
    if (negative) value = 0u - value;
    return static_cast<short>(static_cast<ushort>(value & 0xFFFF));
}

}  // namespace

TInputLine::TInputLine(const TRect& box, const char* text, ushort max_len)
    : rect(box),
      work(nullptr),
      max(0),
      maxlen(max_len),
      used(0),
      cursor(0),
      isFocus(0),
      insert(1),
      isVisible(0) {
    std::size_t length = text ? strnlen(text, kLongestText) : 0;
    max = max_len != 0 ? max_len : text ? static_cast<ushort>(length + 1) : kEmptyBufferSize;
    work = new (std::nothrow) uchar[max]();
    if (work == nullptr) return;
    valid = 1;
    if (length > max - 1u) length = max - 1u;
    if (length > 0) std::memcpy(work, text, length);
    work[length] = 0;
    used = static_cast<ushort>(length + 1);
}

TInputLine::~TInputLine() {
    delete[] work;
    work = nullptr;
}

int TInputLine::width() const {
    int w = rect.right - rect.left;
    return w < 0 ? 0 : w;
}

void TInputLine::redraw() {
    if (parent) draw(parent->position());
}

truth TInputLine::focusOn() {
    isFocus = 1;
    redraw();
    setcursiz(insert ? kInsertCursor : kOverwriteCursor);
    return 1;
}

void TInputLine::focusOff() {
    isFocus = 0;
    redraw();
    setcursiz(video::kHiddenCursor);
}

void TInputLine::draw(const TPoint& offset) {
    isVisible = 1;
    const char* text = work ? reinterpret_cast<const char*>(work) : "";
    int w = width() > 0x7FFF ? 0x7FFF : width();
    d_nstrat(static_cast<short>(offset.y + rect.top), static_cast<short>(offset.x + rect.left),
             text, static_cast<short>(w), isFocus ? clInputLineFocused : clInputLineNormal);
    drawCursor();
}

void TInputLine::drawCursor() {
    if (parent == nullptr) return;
    TPoint p = parent->position();
    int row = p.y + rect.top;
    int col = p.x + rect.left + cursor;
    // Where the text writers put that cell: a field that reaches the right edge goes on in the
    // next row, as draw() shows it.
    if (col >= video::kCols) {
        row += col / video::kCols;
        col %= video::kCols;
    }
    loc(row, col);
}

void TInputLine::key(keystroke& stroke) {
    if (!isFocus || work == nullptr) return;
    switch (stroke) {
        case kbIns:
            insert = !insert;
            setcursiz(insert ? kInsertCursor : kOverwriteCursor);
            break;
        case kbLeft:
            if (cursor > 0) {
                --cursor;
                drawCursor();
            }
            break;
        case kbHome:
            cursor = 0;
            drawCursor();
            break;
        case kbRight:
            if (cursor < used - 1) {
                ++cursor;
                drawCursor();
            }
            break;
        case kbEnd:
            cursor = static_cast<ushort>(used - 1);
            drawCursor();
            break;
        case kbBack: backspace(); break;
        case kbDel:
            if (cursor < used - 1) {
                strdel(reinterpret_cast<char*>(work), cursor);
                --used;
                redraw();
            }
            break;
        default:
            if (getkey_regular(stroke) < 0x20) return;  // not ours: the other views see it
            type(getkey_regular(stroke));
            break;
    }
    stroke = 0;
}

// Whether the `count` cells from field position `at` on lie on the screen, short of its
// bottom-right cell: then the text writers put them where draw() shows them and scroll nothing.
bool TInputLine::writable(int at, int count) const {
    if (parent == nullptr) return false;
    TPoint p = parent->position();
    int row = p.y + rect.top;
    int col = p.x + rect.left + at;
    if (row < 0 || col < 0) return false;
    long last = long(row) * video::kCols + col + count - 1;
    return last < long(video::kRows) * video::kCols - 1;
}

// One cell of the field in the focused look, for a field that lies partly off the screen: the
// screen layer clips it, and it never scrolls.
void TInputLine::putCell(int at, uchar c) {
    TPoint p = parent->position();
    int row = p.y + rect.top;
    int col = p.x + rect.left + at;
    if (col < 0) return;
    d_nchat(row + col / video::kCols, col % video::kCols, c, clInputLineFocused, 1, 1);
}

void TInputLine::backspace() {
    if (cursor == 0) return;
    if (cursor == used - 1) {
        // The hardware cursor first where it belongs: a view that redrew itself after the last
        // key (a radio entry's hotkey in a group without a frame) may have left it elsewhere.
        drawCursor();
        work[cursor - 1] = 0;
        --cursor;
        --used;
        if (parent == nullptr) return;
        v_color = clInputLineFocused;
        // A character behind the field's width was never shown: nothing to blank, and "\b \b"
        // would blank whatever stands beside the field.
        if (cursor < width()) {
            if (writable(cursor, 1)) {
                d_str("\b \b");
                return;
            }
            putCell(cursor, ' ');
        }
        drawCursor();
        return;
    }
    // Inside the text only the character left of the cursor goes; the rest moves up.
    strdel(reinterpret_cast<char*>(work), cursor - 1);
    --cursor;
    --used;
    redraw();
}

void TInputLine::type(uchar c) {
    if (used >= width()) return;  // the field is full: dropped without a sound
    if (maxlen == 0 && used >= max) {
        resize(grown(max));
        if (used >= max) return;  // no memory: dropped, the text as it was
    }
    if (maxlen != 0 && used >= maxlen) {
        sound(kBeepHz);
        delay(kBeepMs);
        nosound();
        delay(kAfterBeepMs);
        return;
    }
    // The writes go to the hardware cursor, so it is put on the field's cursor first (see
    // backspace()).
    drawCursor();
    int at = cursor;
    v_color = clInputLineFocused;
    if (insert) {
        ++used;
        strins(reinterpret_cast<char*>(work), cursor, static_cast<char>(c));
        ++cursor;
    } else {
        if (cursor == used - 1) {
            work[cursor + 1] = 0;
            ++used;
        }
        work[cursor] = c;
        ++cursor;
    }
    if (parent == nullptr) return;
    // Insert mode shows the typed character and the rest of the text shifted behind it.
    int count = insert ? static_cast<int>(std::strlen(reinterpret_cast<char*>(work) + at)) : 1;
    if (writable(at, count)) {
        d_ch(c);
        if (insert) {
            d_str(reinterpret_cast<const char*>(work) + cursor);
            drawCursor();
        }
        return;
    }
    for (int i = 0; i < count; ++i) putCell(at + i, work[at + i]);
    drawCursor();
}

void TInputLine::getData(uchar* str, ushort max_len) {
    const char* text = work ? reinterpret_cast<const char*>(work) : "";
    if (max_len != 0) {
        std::strncpy(reinterpret_cast<char*>(str), text, max_len);
    } else {
        std::memcpy(str, text, std::strlen(text) + 1);
    }
}

void TInputLine::setData(const uchar* str) {
    if (work == nullptr) return;
    const char* text = reinterpret_cast<const char*>(str);
    std::size_t length = strnlen(text, kLongestText);
    if (maxlen == 0 && length + 1 > max) resize(static_cast<ushort>(length + 1));
    if (length > max - 1u) length = max - 1u;
    std::memmove(work, text, length);
    work[length] = 0;
    used = static_cast<ushort>(length + 1);
    if (cursor > length) cursor = static_cast<ushort>(length);
    if (isVisible) redraw();
}

void TInputLine::resize(ushort newlen) {
    if (newlen <= max) return;
    uchar* bigger = new (std::nothrow) uchar[newlen]();
    if (bigger == nullptr) return;
    if (work) std::memcpy(bigger, work, max);
    delete[] work;
    work = bigger;
    max = newlen;
}

TNumberInput::TNumberInput(const TRect& box, ushort number, ushort max_len)
    : TInputLine(box, to_cnvt(number), max_len) {}

int TNumberInput::getData() {
    TInputLine::getData(reinterpret_cast<uchar*>(cnvt), sizeof cnvt);
    cnvt[sizeof cnvt - 1] = '\0';  // a longer text is read in its first 39 characters
    return from_text(cnvt);
}

void TNumberInput::setData(ushort set) {
    TInputLine::setData(reinterpret_cast<const uchar*>(to_cnvt(set)));
}
