// The ready-made dialogs: each built as a window from its content, run, and taken away.
#include "dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "dialog_layout.h"
#include "dialog_views.h"
#include "surface.h"
#include "text_copy.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"

using namespace tarnel::dialog;

namespace {

// Sizes the caption, hotkey and command arrays of Dialog; setButtons() cuts longer lists to it, so
// a dialog with a third button needs this raised first.
constexpr int kMostButtons = 2;
constexpr int kButtonGap = 3;
constexpr int kInputMinWidth = 30;

struct ButtonSpec {
    const char* label;
    word command;
};

// A caption with its hotkey marked: the label as it is when it marks one itself, else with
// "~" around its first letter that no earlier button took. `taken` collects the letters.
char* markedCaption(const char* label, char* taken, keystroke& hotkey) {
    hotkey = 0;
    auto upperOf = [](uchar c) {
        return c >= 'a' && c <= 'z' ? static_cast<uchar>(c - 'a' + 'A') : c;
    };
    // Appends one letter and a new terminator, so `taken` stays a C string that strchr() can
    // search. The caller's buffer must have room for one letter per button and the terminator.
    auto take = [&](uchar upper) {
        std::size_t n = std::strlen(taken);
        taken[n] = static_cast<char>(upper);
        taken[n + 1] = '\0';
    };
    // A label that marks its own hotkey keeps it even when an earlier button took that letter. A
    // first "~" with nothing after it is no mark, and the search below goes on.
    if (const char* tilde = std::strchr(label, '~'); tilde != nullptr && tilde[1] != '\0') {
        hotkey = getkey_anycase(static_cast<uchar>(tilde[1]));
        take(upperOf(static_cast<uchar>(tilde[1])));
        return copy_text(label);
    }
    for (int i = 0; label[i] != '\0'; ++i) {
        uchar c = static_cast<uchar>(label[i]);
        uchar upper = upperOf(c);
        bool letter = (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9');
        // After "Ok" has taken O, a label "Options" passes over its O and becomes "O~p~tions".
        // Letters are compared in upper case, so "o" and "O" count as the same one; bytes outside
        // A-Z, a-z and 0-9 are never picked.
        if (!letter || std::strchr(taken, upper) != nullptr) continue;
        take(upper);
        hotkey = getkey_anycase(c);
        // Three bytes more than the label's length: two tildes and the terminator.
        char* caption = new (std::nothrow) char[std::strlen(label) + 3];
        if (caption == nullptr) return nullptr;
        std::memcpy(caption, label, i);
        caption[i] = '~';
        caption[i + 1] = label[i];
        caption[i + 2] = '~';
        std::strcpy(caption + i + 3, label + i + 1);
        return caption;
    }
    // No free letter or digit was found: the caption stays unmarked and the hotkey stays 0.
    return copy_text(label);
}

// The face of a button for `caption`: `pad` blank cells before its visible letters (two, four
// for full buttons) and as many after, or one more where the button's centring, which counts the
// tildes, cannot make both sides alike.
int faceWidth(const char* caption, bool full) {
    // For "~O~k" on a flat button, 4 cells with 2 visible, `width` is 2 * 1 + 2 * 2 = 6 and the
    // face 7 columns: two blanks, the letters, three blanks.
    int pad = full ? 4 : 2;
    int length = tarnel::ui_text::cells(caption), shown = markLen(caption);
    // The caption starts at 1 + width / 2 - length / 2: `pad` for this width.
    int width = 2 * (pad - 1) + 2 * (length / 2);
    // `width` is even up to here, so one more leaves width / 2, and with it the caption's start,
    // unchanged; the extra blank lands on the right.
    if (width + 1 - pad - shown < pad) ++width;
    // `width` is the distance from the left to the right column; the number of columns is one
    // more, which addButtons() takes back with `x + face - 1`.
    return width + 1;
}

// Everything a dialog is made of, built into one window and run.
class Dialog {
  public:
    Dialog(const char* text, const TDialogOptions& options) : text(text), options(options) {}
    // The window owns the views inserted into it, so deleting it takes them along. The captions
    // belong to this object and are freed after the buttons made from them.
    ~Dialog() {
        delete window;
        for (char* caption : captions) delete[] caption;
    }
    // A copy would delete the same window and captions a second time.
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The buttons, left to right; the first is the one focused unless said otherwise.
    bool setButtons(const ButtonSpec* wanted, int count) {
        buttonCount = std::min(count, kMostButtons);
        // Room for one letter per button and the terminator, with some to spare.
        char taken[kMostButtons * 2 + 2] = "";
        for (int i = 0; i < buttonCount; ++i) {
            captions[i] = markedCaption(wanted[i].label, taken, hotkeys[i]);
            // Captions made so far stay in `captions` for the destructor to free.
            if (captions[i] == nullptr) return false;
            commands[i] = wanted[i].command;
        }
        return true;
    }
    int buttonsWidth() const {
        if (buttonCount == 0) return 0;
        // With "~O~k" (7 columns) and "~C~ancel" (11) on flat buttons this gives 3 + 1 + 7 + 11 =
        // 22.
        int width = kButtonGap * (buttonCount - 1) + 1;  // the last one's shadow column
        for (int i = 0; i < buttonCount; ++i) width += faceWidth(captions[i], options.fullButtons);
        return width;
    }
    // A flat button's box is one row high and a second row is set aside below it; the box of a
    // full button spans all four rows.
    int buttonRows() const { return buttonCount == 0 ? 0 : options.fullButtons ? 4 : 2; }

    // Sizes the window for a middle part of `content` (buttons filled in here).
    bool open(Content content) {
        // The measures come from the captions, so setButtons() must have run before; a dialog that
        // skips it, such as the gauge, gets a width and height of 0 here.
        content.buttonsWidth = buttonsWidth();
        content.buttonRows = buttonRows();
        layout = arrange(text, content, options);
        uchar color = options.color != 0 ? options.color : palette().windowDialog;
        // TRect holds the last column and row inside the box, not the ones after it, hence the -
        // 1.
        TRect box(static_cast<short>(layout.left), static_cast<uchar>(layout.top),
                  static_cast<short>(layout.left + layout.width - 1),
                  static_cast<uchar>(layout.top + layout.height - 1));
        window = new (std::nothrow) TWindow(box, options.title, color);
        if (window == nullptr) return false;
        if (options.title == nullptr && !add(new (std::nothrow) PlainTop(layout.width)))
            return false;
        if (options.backtitle != nullptr && !add(new (std::nothrow) Backtitle(options.backtitle)))
            return false;
        if (!add(new (std::nothrow) Replace(options.topLeft, options.backtitle != nullptr)))
            return false;
        // Text scrolls only in a dialog without a middle part: a list moves its bar on the same
        // arrow and page keys whoever has the focus, so both would answer one key.
        bool scrolls = options.scrollText && content.middleRows == 0;
        // `textBlock` stays null when the layout left no row for text, and TGaugeDialog::setText()
        // checks for that.
        if (layout.textRows == 0) return true;
        textBlock = new (std::nothrow)
            TextBlock(text, kMargin, kMargin, layout.textWidth, layout.textRows, scrolls);
        return add(textBlock);
    }

    // A view into the window; false (the view deleted) when it is null or could not complete.
    bool add(TView* view) {
        // The caller gives the view up in either case: without a window it is deleted here, and
        // once inserted it goes with the window, even if it turns out not valid. A failed add()
        // therefore needs no cleanup by the caller.
        if (view == nullptr || window == nullptr) {
            delete view;
            return false;
        }
        window->insert(view);
        return view->valid != 0;
    }

    bool addButtons() {
        // Needs the layout from open(). The shadow column counts as part of the row being centred:
        // in a window 40 wide, buttons of 22 start at column 9.
        int x = (layout.width - buttonsWidth()) / 2;
        TView* made[kMostButtons] = {};
        for (int i = 0; i < buttonCount; ++i) {
            int face = faceWidth(captions[i], options.fullButtons);
            int rows = options.fullButtons ? 3 : 0;
            TRect box(static_cast<short>(x), static_cast<uchar>(layout.buttonTop),
                      static_cast<short>(x + face - 1),
                      static_cast<uchar>(layout.buttonTop + rows));
            made[i] = new (std::nothrow) TPushButton(box, captions[i], hotkeys[i], 0, commands[i]);
            if (!add(made[i])) return false;
            x += face + kButtonGap;
        }
        // The buttons are the views inserted last at this point, so the first one's index is the
        // count less their number. This must come before ButtonKeys is added, which would shift
        // the result by one.
        firstButton = window->items.getCount() - buttonCount;
        // A single button has no neighbour to move to, so it gets no ButtonKeys.
        return buttonCount < 2 || add(new (std::nothrow) ButtonKeys(made, buttonCount));
    }

    // Runs the window with the focus search starting at view `focusFirst` (or the first one).
    TDialogAnswer run(int focusFirst = 0) {
        // Catches a window that was built but could not complete, before it takes any input.
        if (window == nullptr || !window->isValid()) return daNoMemory;
        window->focus = static_cast<word>(focusFirst);
        word command = window->execute();
        if (command == kCommandOk) return daOk;
        if (command == kCommandCancel) return daCancel;
        // Any other closing command, including the 0 of Escape, counts as Escape.
        return daEscape;
    }

    // Not copied: the caller's text must last at least until open() has handed it to the
    // TextBlock, which keeps its own copy.
    const char* text;
    // A reference, so the options must outlive this object; changes made to them before open()
    // take effect there.
    const TDialogOptions& options;
    Layout layout{};
    TWindow* window = nullptr;
    // Owned by the window; never delete it through this pointer.
    TextBlock* textBlock = nullptr;
    int buttonCount = 0;
    int firstButton = 0;
    char* captions[kMostButtons] = {};
    keystroke hotkeys[kMostButtons] = {};
    word commands[kMostButtons] = {};
};

const char* label(const char* given, const char* standard) {
    return given != nullptr ? given : standard;
}

}  // namespace

TDialogAnswer message_dialog(const char* text, const TDialogOptions& options) {
    Dialog d(text, options);
    ButtonSpec ok[] = {{label(options.okLabel, "Ok"), kCommandOk}};
    // The order is fixed: open() measures the captions that setButtons() makes, and addButtons()
    // places them by the layout that open() computes. The first failure skips the rest, and the
    // destructor frees what was built.
    if (!d.setButtons(ok, 1) || !d.open(Content{}) || !d.addButtons()) return daNoMemory;
    TDialogAnswer answer = d.run();
    // Only Escape and the button end it: a Cancel is not there to be had.
    return answer;
}

TDialogAnswer yesno_dialog(const char* text, const TDialogOptions& options) {
    Dialog d(text, options);
    ButtonSpec buttons[] = {{label(options.yesLabel, "Yes"), kCommandOk},
                            {label(options.noLabel, "No"), kCommandCancel}};
    if (!d.setButtons(buttons, 2) || !d.open(Content{}) || !d.addButtons()) return daNoMemory;
    // The second button sits one index after the first. For Yes the search starts at view 0 and
    // finds the first view that takes the focus.
    return d.run(options.defaultNo ? d.firstButton + 1 : 0);
}

TDialogAnswer info_dialog(const char* text, const TDialogOptions& options) {
    Dialog d(text, options);
    // The window is never executed, so the validity check that run() makes has to be made here.
    if (!d.open(Content{}) || !d.window->isValid()) return daNoMemory;
    // Drawn and left: the window goes, what it drew stays until the program draws over it.
    std::uint8_t color = v_color;
    unsigned char cursor[16];
    fpu_scrnd(0, 0, 0, 0, cursor);  // the cursor's place and shape
    d.window->draw();
    fpo_scrnd(cursor);
    v_color = color;
    video::flush();
    return daOk;
}

namespace {

TDialogAnswer lineDialog(const char* text, const char* initial, TDialogText& answer,
                         const TDialogOptions& options, bool masked) {
    Dialog d(text, options);
    ButtonSpec buttons[] = {{label(options.okLabel, "Ok"), kCommandOk},
                            {label(options.cancelLabel, "Cancel"), kCommandCancel}};
    Content line;
    // One cell beyond the initial text leaves room for the cursor after it. An initial text of 10
    // cells asks for 11 and gets 30; a long one stops at kAutoTextWidth and scrolls sideways in
    // the field.
    line.middleWidth = std::max(kInputMinWidth, std::min(text_cells(initial) + 1, kAutoTextWidth));
    line.middleRows = line.middleMinRows = 2;  // the line and a blank row
    if (!d.setButtons(buttons, options.noCancel ? 1 : 2) || !d.open(line)) return daNoMemory;
    auto* input = new (std::nothrow) ScrollingLine(
        d.layout.middleTop, kMargin, d.layout.width - 2 * kMargin, initial, masked ? '*' : 0);
    // Taken before the line is inserted, so it is the index the line will get; run() starts the
    // focus search there, ahead of the buttons.
    int inputIndex = d.window->items.getCount();
    if (!d.add(input) || !d.addButtons()) return daNoMemory;
    TDialogAnswer result = d.run(inputIndex);
    if (result != daOk) return result;
    // The line's buffer is deleted with the window when `d` goes out of scope, so the text must be
    // copied out first. `answer` changes only after Ok and a successful copy.
    char* typed = copy_text(input->text());
    if (typed == nullptr) return daNoMemory;
    // Hands the copy over; it must not be deleted here.
    answer.adopt(typed);
    return daOk;
}

// The list dialogs: the text, the list, Ok and (unless told not to) Cancel.
TDialogAnswer listDialog(const char* text, const TDialogItem* items, int count, bool* states,
                         ListView::Kind kind, int& cursor, const TDialogOptions& options) {
    if (items == nullptr || count <= 0) return daBadInput;
    Dialog d(text, options);
    ButtonSpec buttons[] = {{label(options.okLabel, "Ok"), kCommandOk},
                            {label(options.cancelLabel, "Cancel"), kCommandCancel}};
    Content list;
    int wanted = options.listHeight > 0 ? options.listHeight : count;
    // The list spans the blank columns beside the text as well.
    list.middleWidth = ListView::naturalWidth(kind, items, count, options) - 2;
    list.middleRows = wanted + 1;  // and a blank row
    // At the least, one row of items and the blank row.
    list.middleMinRows = 2;
    // A height the caller gave is kept; otherwise the list may take more room.
    list.middleGrows = options.listHeight <= 0;
    if (!d.setButtons(buttons, options.noCancel ? 1 : 2) || !d.open(list)) return daNoMemory;
    // Leaves out the blank row and never shows more rows than items: 20 items with 11 middle rows
    // give 10 rows, and the list scrolls; 5 items give at most 5.
    int rows = std::min(d.layout.middleRows - 1, count > 0 ? std::max(count, 1) : 1);
    if (options.listHeight > 0) rows = std::min(rows, options.listHeight);
    rows = std::max(rows, 1);
    // ListView counts its columns as right minus left, here layout.width - 2 * kMargin + 2, two
    // more than the space between the margins.
    TRect box(kMargin - 1, static_cast<uchar>(d.layout.middleTop),
              static_cast<short>(d.layout.width - kMargin + 1),
              static_cast<uchar>(d.layout.middleTop + rows - 1));
    auto* view = new (std::nothrow) ListView(box, kind, items, count, states, options);
    int listIndex = d.window->items.getCount();
    if (!d.add(view) || !d.addButtons()) return daNoMemory;
    TDialogAnswer result = d.run(listIndex);
    // Read while `d` still holds the view. The view changes `states` as the user works, so on
    // Cancel or Escape they may differ from the start; callers that care pass a working copy.
    if (result == daOk) cursor = view->current();
    return result;
}

}  // namespace

TDialogAnswer input_dialog(const char* text, const char* initial, TDialogText& answer,
                           const TDialogOptions& options) {
    return lineDialog(text, initial, answer, options, false);
}

TDialogAnswer password_dialog(const char* text, const char* initial, TDialogText& answer,
                              const TDialogOptions& options) {
    return lineDialog(text, initial, answer, options, true);
}

TDialogAnswer menu_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                          const TDialogOptions& options) {
    int cursor = 0;
    TDialogAnswer result =
        listDialog(text, items, count, nullptr, ListView::kMenu, cursor, options);
    // `chosen` keeps the caller's value unless Ok ended the dialog.
    if (result == daOk) chosen = cursor;
    return result;
}

TDialogAnswer checklist_dialog(const char* text, const TDialogItem* items, int count, bool* checked,
                               const TDialogOptions& options) {
    // Checked here as well as in listDialog(), because the loop below reads the items before that
    // call.
    if (items == nullptr || count <= 0 || checked == nullptr) return daBadInput;
    // A working copy, so that Cancel and Escape leave `checked` as it was.
    bool* states = new (std::nothrow) bool[count];
    if (states == nullptr) return daNoMemory;
    for (int i = 0; i < count; ++i) states[i] = items[i].on;
    int cursor = 0;
    TDialogAnswer result =
        listDialog(text, items, count, states, ListView::kCheck, cursor, options);
    if (result == daOk) std::copy(states, states + count, checked);
    delete[] states;
    return result;
}

TDialogAnswer radiolist_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                               const TDialogOptions& options) {
    if (items == nullptr || count <= 0) return daBadInput;
    bool* states = new (std::nothrow) bool[count];
    if (states == nullptr) return daNoMemory;
    // One item on at most: the first of those the caller marked.
    bool seen = false;
    // Marks of off, on, on become off, on, off: `seen` blocks those after the first.
    for (int i = 0; i < count; ++i) {
        states[i] = items[i].on && !seen;
        seen = seen || items[i].on;
    }
    int cursor = 0;
    TDialogAnswer result =
        listDialog(text, items, count, states, ListView::kRadio, cursor, options);
    if (result == daOk) {
        // Stays -1 when Ok was chosen with no item on, so a caller must test for it before using
        // it as an index.
        chosen = -1;
        for (int i = 0; i < count; ++i)
            if (states[i]) chosen = i;
    }
    delete[] states;
    return result;
}

TDialogAnswer text_dialog(const char* text, const TDialogOptions& options) {
    if (text == nullptr) text = "";
    // No text block is made for this dialog; the text goes to the viewer in the middle part
    // instead.
    Dialog d(nullptr, options);
    ButtonSpec ok[] = {{label(options.okLabel, "Ok"), kCommandOk}};
    int lines = 1;
    // A newline at the very end starts no further line: "a\nb\n" counts 2, while "a\n\nb" counts
    // 3. The ++s steps past the newline just found, without which the loop would find it again.
    for (const char* s = text; (s = std::strchr(s, '\n')) != nullptr; ++s)
        if (s[1] != '\0') ++lines;
    Content viewer;
    viewer.middleWidth = widest_line(text) + 1;  // and the position column
    viewer.middleRows = lines + 1;
    viewer.middleMinRows = 2;
    viewer.middleGrows = true;
    if (!d.setButtons(ok, 1) || !d.open(viewer)) return daNoMemory;
    // The last middle row stays blank above the buttons; at least one row is left for the viewer.
    int rows = std::max(d.layout.middleRows - 1, 1);
    TRect box(kMargin, static_cast<uchar>(d.layout.middleTop),
              static_cast<short>(d.layout.width - kMargin - 1),
              static_cast<uchar>(d.layout.middleTop + rows - 1));
    if (!d.add(new (std::nothrow) PositionedViewer(box, text)) || !d.addButtons())
        return daNoMemory;
    return d.run();
}

TDialogAnswer textfile_dialog(const char* path, const TDialogOptions& options) {
    // Binary mode, so the bytes come in as they are in the file. When opening fails, errno still
    // holds the reason on return.
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) return daBadInput;
    // Read whole, growing by doubling.
    std::size_t size = 0, room = 4096;
    char* text = new (std::nothrow) char[room];
    while (text != nullptr) {
        // One byte is always held back for the terminator: the first pass reads up to 4095 bytes
        // into 4096, and a full read doubles the room to 8192.
        size += std::fread(text + size, 1, room - 1 - size, file);
        // A short read means the end of the file or an error; ferror() below tells which.
        if (size < room - 1) break;
        // If this fails, the old block is still freed and `text` becomes null, which ends the loop
        // and leads to daNoMemory after the file is closed.
        char* bigger = new (std::nothrow) char[room * 2];
        if (bigger != nullptr) std::memcpy(bigger, text, size);
        delete[] text;
        text = bigger;
        room *= 2;
    }
    bool failed = std::ferror(file) != 0;
    // Saved before fclose() and delete[], which may change errno, and put back for the caller on a
    // read error.
    int error = errno;
    std::fclose(file);
    if (text == nullptr) return daNoMemory;
    if (failed) {
        delete[] text;
        errno = error;
        return daBadInput;
    }
    // From here the content is a C string, so a zero byte inside the file ends what is shown.
    text[size] = '\0';
    TDialogAnswer result = text_dialog(text, options);
    delete[] text;
    return result;
}

// The gauge.

namespace {

// "100%" at the right of the bar.
class GaugePercent : public TView {
  public:
    GaugePercent(int y, int x) : y(y), x(x) { valid = 1; }
    void draw(const TPoint& offset) override {
        (void)offset;
        drawn = true;
        paint();
    }
    void set(int percent) {
        // An unchanged value costs no repaint, so a program may report its progress as often as it
        // likes.
        if (percent == value) return;
        value = percent;
        // Before the first draw the value is just stored; draw() paints it later.
        if (drawn && Surface::showing(*this)) paint();
    }

  private:
    void paint() {
        char shown[8];
        // Padded to three digits, so 7 becomes "  7%" and covers the four cells of a wider number
        // shown before. The callers clamp to 0..100, which fits the buffer.
        std::snprintf(shown, sizeof shown, "%3d%%", value);
        int attr = parent != nullptr ? parent->getColor() : palette().windowDialog;
        Surface::of(*this).field(y, x, shown, kWidth, attr);
    }
    static constexpr int kWidth = 4;
    int y, x;
    int value = 0;
    bool drawn = false;
};

constexpr int kPercentWidth = 5;  // a blank and "100%"

}  // namespace

struct TGaugeDialog::Parts {
    // Must stay declared before `dialog`: members are built in this order, and the dialog keeps a
    // reference to this copy. show() puts the copied title and backtitle in here before open()
    // reads them.
    TDialogOptions options;
    Dialog dialog;
    // This and the next two point to views the window owns; they are valid as long as `dialog` is.
    TextBlock* text = nullptr;
    TProgressGauge* bar = nullptr;
    GaugePercent* percent = nullptr;
    unsigned char cursor[16] = {};  // the cursor's place and shape before the gauge
    // The options' strings, the gauge's own.
    char* title = nullptr;
    char* backtitle = nullptr;

    Parts(const char* text, const TDialogOptions& given) : options(given), dialog(text, options) {}
    ~Parts() {
        delete[] title;
        delete[] backtitle;
    }
};

TGaugeDialog::TGaugeDialog(const TDialogOptions& given) : options(given) {}

TGaugeDialog::~TGaugeDialog() {
    hide();
}

TDialogAnswer TGaugeDialog::show(const char* text, int percentage) {
    // A gauge already on the screen is taken away first, so show() can be called again at any
    // time.
    hide();
    value = std::clamp(percentage, 0, 100);
    parts = new (std::nothrow) Parts(text, options);
    if (parts == nullptr) return daNoMemory;
    bool copied = true;
    if (options.title != nullptr) {
        parts->title = copy_text(options.title);
        parts->options.title = parts->title;
        copied = parts->title != nullptr;
    }
    if (options.backtitle != nullptr) {
        parts->backtitle = copy_text(options.backtitle);
        parts->options.backtitle = parts->backtitle;
        copied = copied && parts->backtitle != nullptr;
    }
    Dialog& d = parts->dialog;
    // A gauge shown without a text still has a row for one given later.
    if (text == nullptr || text[0] == '\0') d.text = " ";
    Content bar;
    bar.middleWidth = kInputMinWidth;
    bar.middleRows = bar.middleMinRows = 2;  // the bar and a blank row
    bar.textGrows = true;                    // a given height: rows for longer texts later
    // Tested before open(), so that no window is built when copying a string failed.
    if (!copied || !d.open(bar)) {
        delete parts;
        parts = nullptr;
        return daNoMemory;
    }
    // The percentage starts at layout.width - kMargin - 4, so its four cells end in the last
    // column inside the right margin.
    int y = d.layout.middleTop, right = d.layout.width - kMargin - kPercentWidth;
    parts->bar = new (std::nothrow) TProgressGauge(
        TRect(kMargin, static_cast<uchar>(y), static_cast<short>(right), static_cast<uchar>(y)),
        100);
    parts->percent = new (std::nothrow) GaugePercent(y, right + 1);
    // Both handed over, so that the window deletes whichever it got.
    bool added = d.add(parts->bar);
    // The call stands left of the && so that it runs even when the bar was refused; the other way
    // round the second view would be left without an owner.
    added = d.add(parts->percent) && added;
    if (!added || !d.window->isValid()) {
        delete parts;
        parts = nullptr;
        return daNoMemory;
    }
    parts->text = d.textBlock;
    // Set before the window is drawn, so the first picture already shows the right value.
    parts->bar->setValue(value);
    parts->percent->set(value);
    std::uint8_t color = v_color;
    // Saved before the cursor is hidden on the next line, or hide() would bring back a hidden one.
    fpu_scrnd(0, 0, 0, 0, parts->cursor);
    setcursiz(video::kHiddenCursor);
    d.window->draw();
    v_color = color;
    // Set only once the window is drawn: hide() takes it as the sign that there is something to
    // undraw and a cursor to restore.
    window = d.window;
    video::flush();
    return daOk;
}

void TGaugeDialog::setPercent(int percentage) {
    // Values out of range are pulled in, 130 to 100 and -5 to 0. Without a shown gauge just
    // `value` changes.
    value = std::clamp(percentage, 0, 100);
    if (parts == nullptr) return;
    std::uint8_t color = v_color;
    parts->percent->set(value);
    parts->bar->setValue(value);
    v_color = color;
    video::flush();
}

TDialogAnswer TGaugeDialog::setText(const char* text) {
    // Without a shown gauge the text is dropped, not kept for later, and that counts as success.
    if (parts == nullptr) return daOk;
    if (parts->text == nullptr) return daOk;  // shown with no room for text
    std::uint8_t color = v_color;
    bool had = parts->text->replace(text);
    v_color = color;
    video::flush();
    return had ? daOk : daNoMemory;
}

void TGaugeDialog::hide() {
    // Makes a second call harmless, which show() and the destructor rely on.
    if (parts == nullptr) return;
    if (window != nullptr) {
        std::uint8_t color = v_color;
        // Must come before `parts` is deleted, as the window belongs to the dialog in it; the
        // saved cursor is in there too.
        window->undraw();
        v_color = color;
        fpo_scrnd(parts->cursor);
        video::flush();
    }
    window = nullptr;
    delete parts;
    parts = nullptr;
}
