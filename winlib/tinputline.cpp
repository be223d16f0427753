// The input line and the number field as views: the focus, the keys handed to the edit
// (line_edit.h), and painting only the cells an edit changed.
#include "tinputline.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "line_edit.h"
#include "palette.h"
#include "pause_tone.h"
#include "surface.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"
#include "view_mouse.h"
#include "window.h"

char cnvt[40];

namespace {

constexpr std::uint16_t kInsertCursor = 0x0E0F;
constexpr std::uint16_t kOverwriteCursor = 0x000F;
constexpr ushort kEmptyBufferSize = 20;

constexpr unsigned kBeepHz = 2500;
constexpr unsigned kBeepMs = 250;
constexpr unsigned kAfterBeepMs = 50;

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

// The edit of the line's own text.
LineEdit edit(TInputLine& line) {
    return LineEdit(line.work, line.max, line.maxlen, line.used, line.cursor);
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
    std::size_t length = text ? strnlen(text, LineEdit::kLongestText) : 0;
    max = max_len != 0 ? max_len : text ? static_cast<ushort>(length + 1) : kEmptyBufferSize;
    work = new (std::nothrow) uchar[max]();
    if (work == nullptr) return;
    valid = 1;
    edit(*this).replace(text ? text : "");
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
    uchar attr = isFocus ? palette().inputLineFocused : palette().inputLineNormal;
    if (mask == 0) {
        Surface(*this, offset).field(rect.top, rect.left, text, w, attr);
    } else if (tarnel::ui_text::utf8()) {
        // One mask cell for each character, a cluster with its marks.
        Surface on(*this, offset);
        int shown = 0;
        for (std::size_t at = 0, length = std::strlen(text); at < length && shown < w; ++shown)
            at += tarnel::ui_text::next(text + at, length - at);
        on.run(rect.top, rect.left, mask, attr, shown);
        on.run(rect.top, rect.left + shown, ' ', attr, w - shown);
    } else {
        // The field's cells as field() writes them, a mask in place of each character.
        std::uint8_t saved = v_color;
        v_color = attr;
        Surface::Text cells = Surface(*this, offset).textAt(rect.top, rect.left);
        for (int i = 0, length = static_cast<int>(std::strlen(text)); i < w; ++i)
            cells.put(i < length ? mask : ' ');
        v_color = saved;
    }
    drawCursor();
}

// Where the text writers put the field's cell `at`: a field that reaches the right edge goes on
// in the next row, as draw() shows it (in UTF-8 it stops at the edge).
void TInputLine::cellOf(int at, int& row, int& col) {
    Surface window = Surface::of(*this);
    row = window.row(rect.top);
    col = window.column(rect.left + at);
    if (tarnel::ui_text::utf8()) {
        if (col >= video::screen_cols()) col = video::screen_cols() - 1;
    } else if (col >= video::screen_cols()) {
        row += col / video::screen_cols();
        col %= video::screen_cols();
    }
}

void TInputLine::drawCursor() {
    if (parent == nullptr) return;
    int row, col;
    cellOf(cursorColumn(), row, col);
    Surface().cursor(row, col);
}

void TInputLine::paintCells(int at, const uchar* cells, int count, bool text) {
    int row, col;
    cellOf(at, row, col);
    v_color = palette().inputLineFocused;
    if (text && mask != 0) {
        Surface::Text run = Surface::inScreenCells(*this).textAt(row, col);
        for (int i = 0; i < count; ++i) run.put(mask);
    } else {
        Surface::inScreenCells(*this).textAt(row, col).put(cells, count);
    }
    drawCursor();
}

// The field's cell the cursor is in: the cells before it (a mask cell for each character when
// masked) in UTF-8, its byte position in code page 437.
int TInputLine::cursorColumn() const {
    if (!tarnel::ui_text::utf8() || work == nullptr) return cursor;
    const char* text = reinterpret_cast<const char*>(work);
    if (mask == 0) return tarnel::ui_text::cells(text, cursor);
    int characters = 0;
    for (std::size_t at = 0; at < cursor; ++characters) {
        std::size_t n = tarnel::ui_text::next(text + at, cursor - at);
        if (n == 0) break;
        at += n;
    }
    return characters;
}

// The byte a click on the field's cell `column` puts the cursor at.
int TInputLine::byteAtColumn(int column) const {
    int last = used - 1;
    if (!tarnel::ui_text::utf8()) return column < last ? column : last;
    const char* text = reinterpret_cast<const char*>(work);
    if (mask == 0) return static_cast<int>(tarnel::ui_text::at_column(text, last, column));
    std::size_t at = 0;
    for (int i = 0; i < column && at < std::size_t(last); ++i)
        at += tarnel::ui_text::next(text + at, last - at);
    return static_cast<int>(at);
}

void TInputLine::key(keystroke& stroke) {
    if (!isFocus || work == nullptr) return;
    LineEdit::Result done = tarnel::ui_text::utf8() ? edit(*this).keyUtf8(stroke, insert, width())
                                                    : edit(*this).key(stroke, insert, width());
    switch (done.change) {
        case LineEdit::Change::kNotMine: return;
        case LineEdit::Change::kNothing: break;
        case LineEdit::Change::kMode:
            insert = !insert;
            setcursiz(insert ? kInsertCursor : kOverwriteCursor);
            break;
        case LineEdit::Change::kCursor: drawCursor(); break;
        case LineEdit::Change::kText: redraw(); break;
        case LineEdit::Change::kRefused:
            pause_tone::tone(kBeepHz);
            pause_tone::pause(kBeepMs);
            pause_tone::stop_tone();
            pause_tone::pause(kAfterBeepMs);
            break;
        case LineEdit::Change::kErased:
            if (parent == nullptr) break;
            // A character behind the field's width was never shown: nothing to blank.
            if (done.from < width()) {
                static const uchar kBlank = ' ';
                paintCells(done.from, &kBlank, 1, false);
            } else {
                drawCursor();
            }
            break;
        case LineEdit::Change::kTyped:
            v_color = palette().inputLineFocused;
            if (parent == nullptr) break;
            // Insert mode shows the typed character and the rest of the text behind it.
            paintCells(done.from, work + done.from, insert ? used - 1 - done.from : 1, true);
            break;
    }
    stroke = 0;
}

void TInputLine::getData(uchar* str, ushort max_len) {
    const char* text = work ? reinterpret_cast<const char*>(work) : "";
    std::size_t length = std::strlen(text);
    if (max_len != 0 && length > max_len && tarnel::ui_text::utf8()) {
        // Cut where a character ends, the rest zero bytes.
        std::size_t kept = tarnel::ui_text::cut(text, length, max_len);
        std::memcpy(str, text, kept);
        std::memset(str + kept, 0, max_len - kept);
    } else if (max_len != 0) {
        std::strncpy(reinterpret_cast<char*>(str), text, max_len);
    } else {
        std::memcpy(str, text, std::strlen(text) + 1);
    }
}

void TInputLine::setData(const uchar* str) {
    if (work == nullptr) return;
    edit(*this).replace(reinterpret_cast<const char*>(str));
    if (!isVisible) return;
    // A program may change a line that does not have the focus while another one does (from a
    // timer): the cursor stays in the field being typed in.
    const video::Grid& screen = video::grid();
    int row = screen.cursor_row, col = screen.cursor_col;
    redraw();
    if (!isFocus) loc(row, col);
}

void TInputLine::resize(ushort newlen) {
    edit(*this).resize(newlen);
}

TMaskedInput::TMaskedInput(const TRect& box, const char* text, ushort max_len, uchar maskChar)
    : TInputLine(box, text, max_len) {
    // A control character would act on the screen rather than show.
    mask = maskChar >= 0x20 ? maskChar : '*';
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

truth TInputLine::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick || work == nullptr) return 0;
    if (!within(event, rect.left, rect.top, rect.right - 1, rect.top)) return 0;
    if (parent != nullptr && parent->theFocus() != this) parent->setFocus(this);
    cursor = static_cast<ushort>(byteAtColumn(event.x - rect.left));
    drawCursor();
    return 1;
}
