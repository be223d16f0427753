// Ready-made dialogs: a question, a message, a line to type, a list to choose from, a text to
// read or a gauge, each in one call.
//
// Every dialog is sized from its content and the screen: its text wrapped at words (a '\n' always
// starts a new line), its buttons centred in one row, its list scrolled with the position shown
// beside it; a size given in the options is used instead (0 keeps the one from the content), and a
// size larger than the screen is reduced to fit. It is placed in the middle of the screen (or at
// its top-left corner), drawn in the palette's window colour (setPalette), run as a modal window
// and taken away again, the screen under it put back. On the terminal's own size
// (use_terminal_size()) a dialog that waits for a key is placed again after each resize. A button
// answers its hotkey letter in either case, so "Yes" is taken by y and by Y, as well as Enter and
// Space with the focus on it; Tab moves between the buttons (and a list or a line), Left and Right
// between the buttons.
//
// The answer tells how the dialog ended. Nothing is thrown: a dialog that cannot get its memory
// shows nothing and answers daNoMemory.
#pragma once

#include <cstddef>

#include "twindow.h"

// What this header declares is the kit's interface: exported from its shared libraries,
// which are built with hidden visibility for everything else.
#pragma GCC visibility push(default)

// How a dialog ended. The first three have the values of a shell's exit statuses for them.
enum TDialogAnswer : unsigned char {
    daOk = 0,          // Ok or Yes
    daCancel = 1,      // Cancel or No
    daEscape = 255,    // Escape (and Ctrl+C in a program that called use_terminal_keys())
    daNoMemory = 254,  // nothing shown: the dialog's memory could not be had
    daBadInput = 253,  // nothing shown: a file that cannot be read, a list without items, ...
};

// What may be changed of a dialog; a default-constructed one (`{}`) is the usual look. Built with
// designated initializers: TDialogOptions{.title = "Setup", .defaultNo = true}. The strings are
// read during the call only.
struct TDialogOptions {
    const char* title = nullptr;      // on the frame's top line; null: none
    const char* backtitle = nullptr;  // on the screen's top row, from column 1; null: none
    // Button captions; null: "Ok", "Cancel", "Yes", "No". A "~" marks the hotkey letter, as in
    // every caption of the kit; without one the first letter not taken by an earlier button of
    // the dialog is the hotkey (and is marked).
    const char* okLabel = nullptr;
    const char* cancelLabel = nullptr;
    const char* yesLabel = nullptr;
    const char* noLabel = nullptr;
    bool defaultNo = false;             // the yes/no dialog starts with the focus on No
    const char* defaultItem = nullptr;  // the tag of the list item highlighted first
    bool noCancel = false;              // no Cancel button (input, password, lists)
    bool noItem = false;  // lists: the items are tags alone (TDialogItem::text unused)
    bool noTags = false;  // lists: the tags are not shown (still what is chosen)
    // The dialog's outer size in cells, frame included; 0: from the content. Larger than the
    // screen: as large as fits with the window's shadow (below a backtitle's row). Smaller than
    // the content needs: the text is cut (or scrolls with scrollText) and a list shows fewer
    // rows; never smaller than its buttons and frame need.
    int height = 0;
    int width = 0;
    int listHeight = 0;        // rows of a list; 0: as many as the items and the screen allow
    bool topLeft = false;      // at the screen's top-left corner instead of its middle
    bool fullButtons = false;  // taller, wider buttons (three rows of face)
    bool scrollText = false;   // a text taller than the dialog scrolls (Up, Down, PgUp, PgDn)
    uchar color = 0;           // the window's attribute; 0: palette().windowDialog
};

// A text a dialog gives back (the input line's), owned by this object. text() is never null.
class TDialogText {
  public:
    TDialogText() = default;
    ~TDialogText() { delete[] buf; }
    TDialogText(const TDialogText&) = delete;
    TDialogText& operator=(const TDialogText&) = delete;
    const char* text() const { return buf != nullptr ? buf : ""; }
    // Takes over `text` (allocated with new char[]); the one held before is freed.
    void adopt(char* text) {
        delete[] buf;
        buf = text;
    }

  private:
    char* buf = nullptr;
};

// One row of a list dialog: its tag (what is chosen, shown first unless noTags), its text (shown
// after the tag; null or unused with noItem) and, for check and radio lists, whether it starts on.
struct TDialogItem {
    const char* tag;
    const char* text;
    bool on;
};

// A text and an Ok button. daOk, or daEscape.
TDialogAnswer message_dialog(const char* text, const TDialogOptions& options = {});

// A question with Yes and No buttons (Yes focused first, or No with defaultNo). daOk for Yes,
// daCancel for No, daEscape.
TDialogAnswer yesno_dialog(const char* text, const TDialogOptions& options = {});

// A text shown with no button and no wait: the dialog stays on the screen (brought up to date
// at once) until the program draws over it. daOk, or daNoMemory.
TDialogAnswer info_dialog(const char* text, const TDialogOptions& options = {});

// A text, a line to type in (starting with `initial`, which may be null) and Ok and Cancel. Enter
// in the line is Ok. The line scrolls sideways: a text of any length (up to 65,534 characters)
// can be typed. `answer` gets the line's text on daOk and is left alone otherwise.
TDialogAnswer input_dialog(const char* text, const char* initial, TDialogText& answer,
                           const TDialogOptions& options = {});
// The same with each typed character shown as '*'.
TDialogAnswer password_dialog(const char* text, const char* initial, TDialogText& answer,
                              const TDialogOptions& options = {});

// A text and a list of `count` items to choose one from: Up, Down, PgUp, PgDn, Home, End, a
// letter (the next item whose tag, or text with noTags, starts with it, in either case), a click;
// Enter, a double click or Ok choose the highlighted item. `chosen` gets its index on daOk and is
// left alone otherwise. The item highlighted first is the one tagged defaultItem, else the first.
TDialogAnswer menu_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                          const TDialogOptions& options = {});

// The same list with a box "[ ]" before each item, which Space (or a click on the box) turns on
// and off. `checked` (room for `count`) gets every item's state on daOk, starting from their `on`.
TDialogAnswer checklist_dialog(const char* text, const TDialogItem* items, int count, bool* checked,
                               const TDialogOptions& options = {});

// The same with "( )" and one item on at most: Space turns the highlighted one on and the others
// off. `chosen` gets the index of the item on, or -1 when none is, on daOk.
TDialogAnswer radiolist_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                               const TDialogOptions& options = {});

// A long text to read (lines end at '\n'; tabs every 8 columns) and an Ok button: Up, Down,
// PgUp, PgDn, Home, End and the wheel scroll it, the row shown first and the count beside it.
// Without a given size it is as large as the screen allows. daOk, or daEscape.
TDialogAnswer text_dialog(const char* text, const TDialogOptions& options = {});
// The same with the text of a file; daBadInput (errno kept) when it cannot be read.
TDialogAnswer textfile_dialog(const char* path, const TDialogOptions& options = {});

// A gauge the program drives: show() puts a dialog with a text and a bar of 0 to 100 percent on
// the screen, setPercent() and setText() change it at once (brought up to date on the terminal,
// also outside a key loop), hide() puts the screen back (as the destructor does). It takes no
// keys: a program that lets the user stop the work reads them itself. The dialog keeps the size
// it was shown with; a new text is wrapped into it (cut when longer). The gauge keeps its own
// copies of the options' strings.
class TGaugeDialog {
  public:
    explicit TGaugeDialog(const TDialogOptions& options = {});
    ~TGaugeDialog();
    TGaugeDialog(const TGaugeDialog&) = delete;
    TGaugeDialog& operator=(const TGaugeDialog&) = delete;

    // daOk, or daNoMemory (then nothing shows, and the other calls do nothing).
    TDialogAnswer show(const char* text, int percent);
    // Kept between 0 and 100.
    void setPercent(int percent);
    int percent() const { return value; }
    // daOk, or daNoMemory (the old text stays).
    TDialogAnswer setText(const char* text);
    void hide();
    bool shown() const { return window != nullptr; }

  private:
    struct Parts;  // the window, its views and the copies of the strings (internal)
    TDialogOptions options;
    TWindow* window = nullptr;
    Parts* parts = nullptr;
    int value = 0;
};

#pragma GCC visibility pop
