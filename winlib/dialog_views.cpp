// The views of the ready-made dialogs.
#include "dialog_views.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "line_edit.h"
#include "menu_keys.h"
#include "surface.h"
#include "terminal_screen.h"
#include "text_copy.h"
#include "ui_text.h"
#include "video.h"

namespace tarnel::dialog {

namespace {

constexpr int kTrack = 0xB0;      // light shade
constexpr int kThumb = 0xDB;      // full block
constexpr int kCheckMark = 0xFB;  // as the check box shows it
constexpr int kBullet = 0x07;     // as the radio entries show it
constexpr int kMarkColumns = 4;   // "[x] "
constexpr int kColumnGap = 2;     // between the tag and the text

// Each cell of a text of `n` bytes written as its glyph (a tab, a control character as what it
// shows, never acted on), then spaces to `width`; cut at `width`.
void paintGlyphs(const Surface& on, int y, int x, const char* s, int n, int width, int attr) {
    // One byte is one cell here, so column and i advance together.
    int column = 0;
    for (int i = 0; i < n && column < width; ++i, ++column) {
        uchar c = static_cast<uchar>(s[i]);
        on.run(y, x + column, c == '\t' || c == '\r' ? ' ' : c, attr, 1);
    }
    if (column < width) on.run(y, x + column, ' ', attr, width - column);
}

// The same for a text in the program's UTF-8: its characters cut to `width` cells (a wide one
// cut in half shows a space there).
void paintCells(const Surface& on, int y, int x, const char* s, int n, int width, int attr) {
    if (!ui_text::utf8()) {
        paintGlyphs(on, y, x, s, n, width, attr);
        return;
    }
    int column = 0;
    for (int i = 0; i < n && column < width;) {
        // These two are drawn as a blank here, so a piece handed to utf8 below never holds one.
        if (s[i] == '\t' || s[i] == '\r') {
            on.run(y, x + column++, ' ', attr, 1);
            ++i;
            continue;
        }
        int piece = i;
        while (piece < n && s[piece] != '\t' && s[piece] != '\r') ++piece;
        int used = on.utf8(y, x + column, s + i, std::size_t(piece - i), attr, width - column);
        // The min keeps column from passing width, so the fill after the loop gets no negative
        // length. When a piece is cut, column reaches width and the loop ends, so skipping to the
        // piece's end loses nothing visible.
        column += std::min(used, width - column);
        i = piece;
    }
    if (column < width) on.run(y, x + column, ' ', attr, width - column);
}

}  // namespace

// The thumb's row is the first shown line scaled to the bar. With 5 rows showing 5 of 20 lines,
// first runs from 0 to 15: 7 gives 7 * 4 / 15 = 1, and 15 gives 4, the bottom row.
void paint_scroll_bar(const Surface& on, int y, int x, int rows, int first, int shown, int total) {
    int attr = palette().listBoxNormal;
    if (rows < 1) return;
    if (total <= shown) {
        // When everything fits the column is blanked, which also removes a bar painted there
        // before.
        on.runDown(y, x, ' ', attr, rows);
        return;
    }
    on.runDown(y, x, kTrack, attr, rows);
    int last = total - shown;
    // The product is taken in long long because first times rows could overflow an int.
    int at = last > 0 ? static_cast<int>(static_cast<long long>(first) * (rows - 1) / last) : 0;
    on.run(y + std::clamp(at, 0, rows - 1), x, kThumb, attr, 1);
}

// The text block.

TextBlock::TextBlock(const char* source, int atRow, int atColumn, int columns, int shownRows,
                     bool scroll)
    : top(atRow), left(atColumn), width(columns), rows(shownRows), scrolls(scroll) {
    // The block keeps its own copy, since the wrapped lines are only offsets into the text.
    text = copy_text(source != nullptr ? source : "");
    if (text == nullptr) return;
    count = wrap_text(text, width, nullptr);
    if (scrolls && count > rows && width > 1) {
        // The last column shows the position.
        --width;
        // The narrower width can break the text into more rows, so it is counted again before the
        // array is sized.
        count = wrap_text(text, width, nullptr);
    }
    // At least one entry even for an empty text; a null array then means only that the allocation
    // failed. An early return leaves valid unset.
    lines = new (std::nothrow) Line[count > 0 ? count : 1];
    if (lines == nullptr) return;
    wrap_text(text, width, lines);
    valid = 1;
}

// Both new arrays are built before the old ones are freed, so a failed allocation returns false
// with the old text still in place. The text is wrapped to the width settled in the constructor,
// and showing starts again at its first row.
bool TextBlock::replace(const char* source) {
    char* copy = copy_text(source != nullptr ? source : "");
    if (copy == nullptr) return false;
    int n = wrap_text(copy, width, nullptr);
    Line* rowsOf = new (std::nothrow) Line[n > 0 ? n : 1];
    if (rowsOf == nullptr) {
        delete[] copy;
        return false;
    }
    wrap_text(copy, width, rowsOf);
    delete[] text;
    delete[] lines;
    text = copy;
    lines = rowsOf;
    count = n;
    first = 0;
    if (Surface::showing(*this)) paint();
    return true;
}

TextBlock::~TextBlock() {
    delete[] text;
    delete[] lines;
}

void TextBlock::draw(const TPoint& offset) {
    (void)offset;
    // Until this is set, paint does nothing, so a change made before the first draw cannot reach
    // the screen.
    drawn = true;
    paint();
}

void TextBlock::paint() {
    if (!drawn || lines == nullptr) return;
    Surface on = Surface::of(*this);
    int attr = parent != nullptr ? parent->getColor() : palette().windowDialog;
    for (int r = 0; r < rows; ++r) {
        // Rows after the last line are blanked, so that a shorter text put in by replace leaves
        // nothing of the old one.
        int index = first + r;
        if (index < count)
            paintCells(on, top + r, left, text + lines[index].start, lines[index].length, width,
                       attr);
        else
            on.run(top + r, left, ' ', attr, width);
    }
    if (scrolling()) paint_scroll_bar(on, top, left + width, rows, first, rows, count);
}

void TextBlock::scrollTo(int row) {
    // With 20 lines and 5 rows the last position is 15; a text that fits has only position 0.
    // Callers may therefore pass any row.
    row = std::clamp(row, 0, std::max(count - rows, 0));
    if (row == first) return;
    first = row;
    if (Surface::showing(*this)) paint();
}

// Keys are taken only while there is something to scroll, and a taken key is set to 0. Others stay
// as they are for the other views.
void TextBlock::key(keystroke& stroke) {
    if (!scrolling()) return;
    if (stroke == kbUp) {
        scrollTo(first - 1);
    } else if (stroke == kbDown) {
        scrollTo(first + 1);
    } else if (stroke == kbPgUp) {
        scrollTo(first - rows);
    } else if (stroke == kbPgDn) {
        scrollTo(first + rows);
    } else if (stroke == kbHome) {
        scrollTo(0);
    } else if (stroke == kbEnd) {
        // One past the last line on purpose: scrollTo brings it back to the last full page.
        scrollTo(count);
    } else {
        return;
    }
    stroke = 0;
}

// The test on the right includes column left + width, where the bar stands. Any event inside is
// reported as taken, though only the wheel moves the text, by three rows.
truth TextBlock::mouse(const TMouse& event) {
    if (!scrolling() || event.x < left || event.x > left + width || event.y < top ||
        event.y >= top + rows)
        return 0;
    if (event.kind == TMouse::kWheelUp) scrollTo(first - 3);
    if (event.kind == TMouse::kWheelDown) scrollTo(first + 3);
    return 1;
}

// The list.

ListView::ListView(const TRect& box, Kind kind, const TDialogItem* items, int count, bool* states,
                   const TDialogOptions& options)
    : rect(box),
      kind(kind),
      items(items),
      count(count),
      states(states),
      showTags(!options.noTags || options.noItem),
      showTexts(!options.noItem) {
    // The widest tag of the whole list, not just of the rows in view, so the texts do not shift
    // sideways while scrolling.
    for (int i = 0; i < count; ++i) tagWidth = std::max(tagWidth, text_cells(items[i].tag));
    if (options.defaultItem != nullptr) {
        for (int i = 0; i < count; ++i) {
            // The first item whose tag matches wins; without a match the cursor stays where it
            // was.
            if (items[i].tag != nullptr && std::strcmp(items[i].tag, options.defaultItem) == 0) {
                cursor = i;
                break;
            }
        }
    }
    // Puts the default item on the bottom row if it is not on the first page. With 5 rows, 10
    // items and cursor 7, first is 3 and rows 3 to 7 show; cursor 2 gives -2, raised to 0.
    first = std::clamp(cursor - rowCount() + 1, 0, std::max(count - rowCount(), 0));
    valid = 1;
}

int ListView::naturalWidth(Kind kind, const TDialogItem* items, int count,
                           const TDialogOptions& options) {
    // The same rule as in the constructor: noItem brings the tags back even when noTags is set, so
    // a row always has one of the two.
    bool tags = !options.noTags || options.noItem, texts = !options.noItem;
    int tagWidth = 0, textWidth = 0;
    for (int i = 0; i < count; ++i) {
        tagWidth = std::max(tagWidth, text_cells(items[i].tag));
        textWidth = std::max(textWidth, text_cells(items[i].text));
    }
    // A check list with tags of 4 cells and texts of 10 needs 4 + 4 + 2 + 10 = 20, and 23 with the
    // three columns added below.
    int width = (kind == kMenu ? 0 : kMarkColumns) + (tags ? tagWidth : 0) +
                (tags && texts ? kColumnGap : 0) + (texts ? textWidth : 0);
    return 1 + width + 1 + 1;  // a blank column on either side, and the position
}

// A typed letter is matched against what the row shows first: the tag, or the text when tags are
// hidden. A null string counts as empty.
const char* ListView::firstWord(int index) const {
    const char* s = showTags ? items[index].tag : items[index].text;
    return s != nullptr ? s : "";
}

int ListView::findLetter(uchar letter) const {
    return item_starting_with(letter, cursor, count, [this](int i) { return firstWord(i); });
}

void ListView::paintRow(int index) {
    int y = rect.top + index - first;
    // Rows out of view are skipped here, so callers can pass an index without checking it.
    if (index < first || index >= first + rowCount()) return;
    Surface on = Surface::of(*this);
    int width = textColumns();
    bool highlighted = index == cursor;
    int attr = highlighted ? palette().listBoxCursor : palette().listBoxNormal;
    if (index >= count) {
        on.run(y, rect.left, ' ', palette().listBoxNormal, width);
        return;
    }
    // The row as its cells: a blank, the mark, the tag padded to its column, the text.
    int x = 0;
    // Writes at most the room left and moves x by the cells used, so x never passes width and
    // later parts of a long row drop out.
    auto put = [&](const char* s, int n) {
        int room = width - x;
        if (room <= 0 || n <= 0) return;
        int cells = text_cells(s, n);
        paintCells(on, y, rect.left + x, s, n, std::min(cells, room), attr);
        x += std::min(cells, room);
    };
    // Fills with blanks up to a column and never steps back; if x is already there, nothing
    // happens.
    auto pad = [&](int until) {
        if (until > width) until = width;
        if (until > x) on.run(y, rect.left + x, ' ', attr, until - x);
        if (until > x) x = until;
    };
    pad(1);
    if (kind != kMenu) {
        char mark[kMarkColumns + 1] = "[ ] ";
        // Four bytes are copied, which leaves the closing NUL in place.
        if (kind == kRadio) std::memcpy(mark, "( ) ", kMarkColumns);
        if (states[index]) mark[1] = static_cast<char>(kind == kRadio ? kBullet : kCheckMark);
        // The kit's own glyphs, in either mode.
        int room = std::min(kMarkColumns, width - x);
        if (room > 0) paintGlyphs(on, y, rect.left + x, mark, kMarkColumns, room, attr);
        x += std::max(room, 0);
    }
    int start = x;
    if (showTags) {
        const char* tag = items[index].tag != nullptr ? items[index].tag : "";
        put(tag, static_cast<int>(std::strlen(tag)));
        // Padding to the widest tag lines the texts up. For a check list start is 5, so with tags
        // of 4 cells each text begins at column 11.
        if (showTexts) pad(start + tagWidth + kColumnGap);
    }
    if (showTexts && items[index].text != nullptr)
        put(items[index].text, static_cast<int>(std::strlen(items[index].text)));
    // The blanks carry the row's attribute, so the highlight reaches the edge and older text is
    // wiped.
    pad(width);
}

void ListView::paint() {
    if (!drawn) return;
    // Runs over all rows of the box, including those past the last item, which paintRow blanks.
    for (int r = 0; r < rowCount(); ++r) paintRow(first + r);
    if (count > rowCount())
        paint_scroll_bar(Surface::of(*this), rect.top, rect.left + columns() - 1, rowCount(), first,
                         rowCount(), count);
}

void ListView::draw(const TPoint& offset) {
    (void)offset;
    drawn = true;
    paint();
}

truth ListView::focusOn() {
    // No repaint is needed: the rows look the same with and without the focus, which only decides
    // the keys taken in key.
    focused = true;
    return 1;
}

void ListView::focusOff() {
    focused = false;
}

// The bar to `index`: two rows repainted while it stays in view, the page when it scrolls (by
// as little as keeps the bar in view).
void ListView::moveTo(int index) {
    if (count == 0) return;
    // Keys and the wheel pass targets such as cursor - 1 or cursor + page unchecked; they stop at
    // the ends here.
    index = std::clamp(index, 0, count - 1);
    int old = cursor;
    cursor = index;
    int newFirst = first;
    if (cursor < first) newFirst = cursor;
    // With 5 rows from 3, moving to item 8 makes first 4, and moving to item 1 makes it 1.
    if (cursor >= first + rowCount()) newFirst = cursor - rowCount() + 1;
    if (!drawn || !Surface::showing(*this)) {
        // Not on the screen now: only the position is kept, and the next draw shows it.
        first = newFirst;
        return;
    }
    if (newFirst != first) {
        first = newFirst;
        paint();
    } else if (old != cursor) {
        paintRow(old);
        paintRow(cursor);
    }
}

// Writes straight into the states array given to the constructor. A check entry flips; a radio
// entry is set and the others are cleared, so choosing the one already set changes nothing. A menu
// has no states to touch.
void ListView::toggle(int index) {
    if (kind == kMenu || index < 0 || index >= count) return;
    if (kind == kCheck) {
        states[index] = !states[index];
        if (drawn && Surface::showing(*this)) paintRow(index);
        return;
    }
    for (int i = 0; i < count; ++i) {
        bool on = i == index;
        if (states[i] == on) continue;
        states[i] = on;
        if (drawn && Surface::showing(*this)) paintRow(i);
    }
}

void ListView::key(keystroke& stroke) {
    // One row less than the page, so a row of the old page stays in view; a list of one row still
    // moves by 1.
    int page = std::max(rowCount() - 1, 1);
    if (stroke == kbUp) {
        moveTo(cursor - 1);
    } else if (stroke == kbDown) {
        moveTo(cursor + 1);
    } else if (stroke == kbPgUp) {
        moveTo(cursor - page);
    } else if (stroke == kbPgDn) {
        moveTo(cursor + page);
    } else if (stroke == kbHome) {
        moveTo(0);
    } else if (stroke == kbEnd) {
        moveTo(count - 1);
    } else if (!focused) {
        return;
    } else if (stroke == kbEnter || stroke == kbLineFeed) {
        if (parent != nullptr) parent->close(kCommandOk);
    } else if (stroke == kbSpace && kind != kMenu) {
        toggle(cursor);
    } else if (typed_letter(stroke) != 0) {
        int found = findLetter(typed_letter(stroke));
        if (found < 0) return;  // left to the buttons' hotkeys
        moveTo(found);
    } else {
        return;
    }
    stroke = 0;
}

truth ListView::mouse(const TMouse& event) {
    if (event.x < rect.left || event.x >= rect.right || event.y < rect.top || event.y > rect.bottom)
        return 0;
    if (event.kind == TMouse::kWheelUp || event.kind == TMouse::kWheelDown) {
        // The wheel moves the bar one item, and the page scrolls only when the bar leaves it.
        moveTo(cursor + (event.kind == TMouse::kWheelUp ? -1 : 1));
        return 1;
    }
    int index = first + event.y - rect.top;
    // A click on the blank rows under the last item is taken but does nothing.
    if (index >= count) return 1;
    if (parent != nullptr && parent->theFocus() != this) parent->setFocus(this);
    // Asked on each click, so that the stored last click stays up to date. Only a menu acts on the
    // answer; in the other lists each click toggles its entry.
    bool again = double_click(lastClick, lastClickRow, index);
    moveTo(index);
    if (kind != kMenu) {
        toggle(index);
    } else if (again && parent != nullptr) {
        parent->close(kCommandOk);
    }
    return 1;
}

// The scrolling line.

namespace {
constexpr std::uint16_t kInsertCursor = 0x0E0F;  // as the input line shows its modes
constexpr std::uint16_t kOverwriteCursor = 0x000F;
// No limit of the field's width: the edit stops only where a buffer's size must.
constexpr int kNoWidthLimit = LineEdit::kLongestText + 1;
}  // namespace

ScrollingLine::ScrollingLine(int atRow, int atColumn, int columns, const char* given,
                             uchar maskChar)
    : row(atRow), left(atColumn), width(std::max(columns, 1)), mask(maskChar) {
    std::size_t length = given != nullptr ? strnlen(given, LineEdit::kLongestText) : 0;
    // Room for the text and its NUL; a null text gives a buffer of one byte.
    size = static_cast<ushort>(length + 1);
    work = new (std::nothrow) uchar[size]();
    if (work == nullptr) return;
    LineEdit(work, size, 0, used, cursor).replace(given != nullptr ? given : "");
    // Typing goes on after the text given.
    cursor = static_cast<ushort>(used - 1);
    follow();
    valid = 1;
}

// Needs at to be no less than first. Under a mask characters are counted instead of cells, because
// each one shows as a single mask cell: two characters of two bytes each give 2, not 4.
int ScrollingLine::columnOf(int at) const {
    if (!ui_text::utf8()) return at - first;
    const char* s = text() + first;
    std::size_t length = static_cast<std::size_t>(at - first);
    if (mask == 0) return ui_text::cells(s, length);
    int characters = 0;
    for (std::size_t i = 0; i < length; ++characters) {
        std::size_t n = ui_text::next(s + i, length - i);
        // A step of 0 would keep the loop from ending.
        if (n == 0) break;
        i += n;
    }
    return characters;
}

// The reverse of columnOf: a column becomes the byte where its character starts. A column after
// the text gives the end, so a click there puts the cursor behind the last character.
int ScrollingLine::byteAt(int column) const {
    int last = used - 1;
    if (!ui_text::utf8()) return std::min(first + column, last);
    const char* s = text() + first;
    std::size_t length = static_cast<std::size_t>(last - first);
    if (mask == 0) return first + static_cast<int>(ui_text::at_column(s, length, column));
    std::size_t at = 0;
    for (int i = 0; i < column && at < length; ++i) at += ui_text::next(s + at, length - at);
    return first + static_cast<int>(at);
}

// Must run after the cursor or text changes and before painting. With a width of 10 and the cursor
// after 12 characters of one cell, first goes to 3, which puts the cursor in column 9, the last
// one. A cursor left of first pulls first back to it.
bool ScrollingLine::follow() {
    int before = first;
    if (cursor < first) first = cursor;
    // The part shown starts a character later until the cursor's cell is in the field.
    while (first < cursor && columnOf(cursor) >= width) {
        // Steps by whole characters, so the part shown never begins inside one; the next line
        // forces at least one byte, so the loop ends.
        std::size_t n = ui_text::utf8() ? ui_text::next(text() + first, cursor - first) : 1;
        first += n > 0 ? static_cast<int>(n) : 1;
    }
    return first != before;
}

void ScrollingLine::draw(const TPoint& offset) {
    (void)offset;
    drawn = true;
    paint();
}

void ScrollingLine::paint() {
    if (!drawn || work == nullptr || !Surface::showing(*this)) return;
    Surface on = Surface::of(*this);
    int attr = focused ? palette().inputLineFocused : palette().inputLineNormal;
    int length = used - 1;
    if (ui_text::utf8() && mask == 0) {
        on.field(row, left, text() + first, width, attr);
    } else if (ui_text::utf8()) {
        // With a mask columnOf counts characters, so this many mask cells are drawn and the rest
        // of the field is blanked.
        int shown = std::min(columnOf(length), width);
        on.run(row, left, mask, attr, shown);
        on.run(row, left + shown, ' ', attr, width - shown);
    } else {
        for (int x = 0; x < width; ++x) {
            int at = first + x;
            int ch = at < length ? (mask != 0 ? mask : work[at]) : ' ';
            on.run(row, left + x, ch, attr, 1);
        }
    }
    placeCursor();
}

void ScrollingLine::placeCursor() {
    if (focused && Surface::showing(*this))
        Surface::of(*this).cursor(row, left + std::min(columnOf(cursor), width - 1));
}

truth ScrollingLine::focusOn() {
    // Set before paint, which picks the colours by it and places the cursor only when it is set.
    focused = true;
    paint();
    setcursiz(insertMode ? kInsertCursor : kOverwriteCursor);
    return 1;
}

void ScrollingLine::focusOff() {
    focused = false;
    paint();
    setcursiz(video::kHiddenCursor);
}

void ScrollingLine::key(keystroke& stroke) {
    if (!focused || work == nullptr) return;
    // The editor works on this view's own buffer, length and cursor, so nothing has to be copied
    // back.
    LineEdit edit(work, size, 0, used, cursor);
    LineEdit::Result done = ui_text::utf8() ? edit.keyUtf8(stroke, insertMode, kNoWidthLimit)
                                            : edit.key(stroke, insertMode, kNoWidthLimit);
    // A key the editor does not use keeps its value, so other views can act on it.
    if (done.change == LineEdit::Change::kNotMine) return;
    stroke = 0;
    if (done.change == LineEdit::Change::kMode) {
        // Switching between insert and overwrite changes no text, so a new cursor shape is enough.
        insertMode = !insertMode;
        setcursiz(insertMode ? kInsertCursor : kOverwriteCursor);
        return;
    }
    // The cells change from the edit on, or all of them when the part shown moved.
    follow();
    paint();
}

truth ScrollingLine::mouse(const TMouse& event) {
    if (event.kind != TMouse::kClick || work == nullptr || event.y != row || event.x < left ||
        event.x >= left + width)
        return 0;
    // Taking the focus comes first, as focusOn paints the cursor at its old place; the new place
    // is set after it.
    if (parent != nullptr && parent->theFocus() != this) parent->setFocus(this);
    cursor = static_cast<ushort>(byteAt(event.x - left));
    placeCursor();
    return 1;
}

// The buttons' keys.

ButtonKeys::ButtonKeys(TView* const* given, int n) : count(std::min(n, kMost)) {
    for (int i = 0; i < count; ++i) buttons[i] = given[i];
    valid = 1;
}

// Acts only when one of the listed buttons has the focus; otherwise the arrow is left for other
// views. At either end the key is still taken but the focus stays, so it does not wrap: with three
// buttons, Right on the third does nothing.
void ButtonKeys::key(keystroke& stroke) {
    if ((stroke != kbLeft && stroke != kbRight) || parent == nullptr) return;
    TView* focused = parent->theFocus();
    for (int i = 0; i < count; ++i) {
        if (buttons[i] != focused) continue;
        int next = stroke == kbLeft ? i - 1 : i + 1;
        if (next >= 0 && next < count) parent->setFocus(buttons[next]);
        stroke = 0;
        return;
    }
}

// The top line and the backtitle.

void PlainTop::draw(const TPoint& offset) {
    Surface on(*this, offset);
    int attr = parent != nullptr ? parent->getColor() : palette().windowDialog;
    // Columns 1 to width - 2 are drawn, so the corners at both ends stay; a width of 2 or less has
    // nothing between them.
    if (width > 2) on.run(0, 1, 0xCD, attr, width - 2);
}

Backtitle::Backtitle(const char* given) : text(copy_text(given != nullptr ? given : "")) {
    if (text != nullptr) valid = 1;
}

void Backtitle::draw(const TPoint& offset) {
    if (text == nullptr) return;
    // Drawn in the screen's own cells, so the title is on the top row wherever the window stands.
    Surface screen = Surface::inScreenCells(*this);
    (void)offset;
    int attr = parent != nullptr ? parent->getColor() : palette().windowDialog;
    int cols = screen_size().cols;
    paintCells(screen, 0, 0, " ", 1, 1, attr);
    // With the blank in column 0 this fills the row: the text is cut or padded to cols - 1 cells.
    paintCells(screen, 0, 1, text, static_cast<int>(std::strlen(text)), cols - 1, attr);
}

// A new screen size.

void Replace::key(keystroke& stroke) {
    // A change of size arrives as a keystroke with character 0 and the code kResizeCode; all
    // others pass by.
    if (stroke != getkey(0, kResizeCode) || parent == nullptr) return;
    ScreenSize screen = screen_size();
    TRect& r = parent->rect;
    // Both edges belong to the window, hence the + 1.
    int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
    int reserved = backtitle ? 1 : 0;
    // Centred as arrange does it, but with the size kept: 40 columns on a screen of 100 start at
    // 30. A window larger than the screen starts at 0, so its top left corner stays in view.
    int left = topLeft ? 0 : std::max((screen.cols - width) / 2, 0);
    int top = reserved + (topLeft ? 0 : std::max((screen.rows - reserved - height) / 2, 0));
    // The window moves by steps of at most a signed byte.
    int dx = std::clamp(left - r.left, -128, 127), dy = std::clamp(top - r.top, -128, 127);
    if (dx != 0 || dy != 0)
        parent->moveDialog(static_cast<signed char>(dx), static_cast<signed char>(dy));
    stroke = 0;
}

// The viewer.

void PositionedViewer::draw(const TPoint& offset) {
    TTextViewer::draw(offset);
    // The bar is painted after the base class has drawn the text.
    paintPosition();
}

void PositionedViewer::key(keystroke& stroke) {
    // The base class may or may not use the key, so the first line is compared before and after,
    // and the bar is repainted only if it moved.
    int before = topLine();
    TTextViewer::key(stroke);
    if (topLine() != before) paintPosition();
}

truth PositionedViewer::mouse(const TMouse& event) {
    int before = topLine();
    truth taken = TTextViewer::mouse(event);
    if (topLine() != before) paintPosition();
    return taken;
}

void PositionedViewer::paintPosition() {
    if (!Surface::showing(*this)) return;
    int rows = rect.bottom - rect.top + 1;
    paint_scroll_bar(Surface::of(*this), rect.top, rect.right, rows, topLine(), rows, lineCount());
}

}  // namespace tarnel::dialog
