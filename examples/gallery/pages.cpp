// The gallery's windows, one per kind of control.
#include <cstdio>
#include <new>

#include "gallery.h"
#include "utf8_text.h"
#include "video.h"

namespace {

constexpr uchar clDeskBar = 0x70;  // black on light grey
constexpr uchar clDesk = 0x17;     // the shade, light grey on blue
constexpr ushort kOk = 100;

// Where every window of the gallery sits.
const TRect kPage(18, 6, 62, 18);

// A push button that closes its window with a command, after telling the choice where it goes.
class TChoiceButton : public TPushButton {
  public:
    // `chosen` is bound to a field of the caller's Choices, which must outlive the button.
    // `hotkey` goes through uchar so that a char above 127 does not turn negative on its way into
    // getkey().
    TChoiceButton(const TRect& box, const char* text, char hotkey, uchar flags, ushort command,
                  const char* name, const char*& chosen)
        : TPushButton(box, text, getkey(static_cast<uchar>(hotkey), 0), flags, command),
          name(name),
          chosen(chosen) {}
    // The name is stored before the base class sends the command, so the choice is already in
    // place when execute() returns.
    void Click() override {
        chosen = name;
        TPushButton::Click();
    }

  private:
    // Only the pointer is kept, and Click() hands it on to Choices, which outlives the window:
    // pass a string literal, not a local buffer.
    const char* name;
    const char*& chosen;
};

// A button that opens the notice each time it is pressed, and leaves its window open.
class TNoticeButton : public TButton {
  public:
    TNoticeButton(const TRect& box, const char* text, char hotkey, int& count)
        : TButton(box, text, getkey(static_cast<uchar>(hotkey), 0), 1), count(count) {}
    // The count goes up first, so the first notice reads "Notice number 1". The base class's
    // Click() is not called here.
    void Click() override {
        ++count;
        message("Notice number %d. Escape closes it.", count);
    }

  private:
    int& count;
};

// The button is one row high and reaches ten columns past `left`: okButton(30, 9) gives the box
// 30,9 to 40,9. `left + 10` is an int, hence the cast back to short.
TPushButton* okButton(short left, uchar top) {
    return new (std::nothrow) TPushButton(TRect(left, top, static_cast<short>(left + 10), top),
                                          "~O~k", getkey('o', 0), 1, kOk);
}

}  // namespace

void drawDesk(const char* help) {
    // The whole screen: 80x25, or the terminal's size with --unicode.
    int rows = video::screen_rows(), cols = video::screen_cols();
    d_nchat(0, 0, ' ', clDeskBar, cols, 1);
    // The desk leaves the first and last rows to the two bars: with 25 rows it fills rows 1 to 23.
    for (int row = 1; row < rows - 1; ++row) d_nchat(row, 0, 0xB0, clDesk, cols, 1);
    d_nchat(rows - 1, 0, ' ', clDeskBar, cols, 1);
    // d_strat() writes in the colour v_color holds, a global shared with the rest of the program,
    // so the caller's value is put back at the end.
    std::uint8_t saved = v_color;
    v_color = clDeskBar;
    d_strat(0, 2, "Tarnel kit gallery: every control in a window of its own");
    // Not into the last column of the last row: a text write there scrolls the screen.
    char line[79];
    // At most 78 bytes of the help are kept, plus the terminator. Written from column 1 they end
    // at column 78 on an 80-column screen, which leaves column 79 free.
    std::snprintf(line, sizeof line, "%s", help);
    d_strat(rows - 1, 1, line);
    v_color = saved;
}

void pickColour(Choices& choices) {
    drawDesk("Push buttons: Tab, Shift+Tab move; Enter, Space, r g b n press; Esc skips");
    TWindow win(kPage, "Push buttons", clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "Which colour do you like best?"));
    // All four buttons share the one field choices.colour, so the button pressed decides its
    // value. Their commands 1 to 4 only tell them apart for execute().
    win.insert(new (std::nothrow)
                   TChoiceButton(TRect(3, 5, 13, 5), "~R~ed", 'r', 1, 1, "Red", choices.colour));
    win.insert(new (std::nothrow) TChoiceButton(TRect(17, 5, 27, 5), "~G~reen", 'g', 1, 2, "Green",
                                                choices.colour));
    win.insert(new (std::nothrow)
                   TChoiceButton(TRect(31, 5, 41, 5), "~B~lue", 'b', 1, 3, "Blue", choices.colour));
    win.insert(new (std::nothrow) TStatic(TPoint(3, 9), "A caption between marks:"));
    win.insert(new (std::nothrow)
                   TChoiceButton(TRect(28, 9, 41, 9), "~N~one", 'n', 2, 4, "None", choices.colour));
    // The result is not needed: a pressed button has already stored its name, and Escape leaves
    // the colour null, which whoever reads it must allow for.
    win.execute();
}

void pickOptions(Choices& choices) {
    drawDesk("Check boxes: Tab, Shift+Tab move; Space, Enter toggle; s m h theirs; o for Ok");
    TWindow win(kPage, "Check boxes", clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "What should the game have?"));
    auto* sound = new (std::nothrow) TCheckBox(TPoint(5, 4), "~S~ound", getkey('s', 0));
    auto* music = new (std::nothrow) TCheckBox(TPoint(5, 5), "~M~usic", getkey('m', 0));
    auto* hints = new (std::nothrow) TCheckBox(TPoint(5, 6), "~H~ints", getkey('h', 0));
    // 3 opens a box ticked and 2 opens it empty. With the defaults of Choices, only Music starts
    // ticked. The states are set before the boxes go into the window, so its first drawing shows
    // them.
    if (sound) sound->setState(choices.sound ? 3 : 2);
    if (music) music->setState(choices.music ? 3 : 2);
    if (hints) hints->setState(choices.hints ? 3 : 2);
    win.insert(sound);
    win.insert(music);
    win.insert(hints);
    win.insert(okButton(30, 9));
    // Ticks changed before Escape are dropped: the boxes are read only after Ok.
    if (win.execute() != kOk) return;
    if (sound) choices.sound = sound->getState();
    if (music) choices.music = music->getState();
    if (hints) choices.hints = hints->getState();
}

// The order must match the one in which pickBoard() inserts its entries, because choices.board is
// an index into both: 1 is Medium. A const array is local to its file by default; the extern
// declaration in the header is what lets other files use this one.
const char* const kBoardNames[kBoards] = {"Small", "Medium", "Large"};

void entryName(int index, char* out, int size) {
    // The index counts from 0 and the label from 1: 0 gives "Entry 001" and 299 gives "Entry 300".
    // snprintf() cuts the text to `size` and ends it with a zero byte.
    std::snprintf(out, static_cast<std::size_t>(size), "Entry %03d", index + 1);
}

void pickBoard(Choices& choices) {
    drawDesk("Radio buttons: b or Tab to the frame, Up and Down choose, s m l too; o for Ok");
    TWindow win(kPage, "Radio buttons", clWindowDialog);
    // The frame lies two cells around the group and takes the focus for it.
    auto* group = new (std::nothrow) TRadioButtons(TRect(6, 4, 24, 6));
    if (group != nullptr) {
        group->insert(new (std::nothrow) TRadioItem("~S~mall  8 x 8", getkey('s', 0), group));
        group->insert(new (std::nothrow) TRadioItem("~M~edium 16 x 16", getkey('m', 0), group));
        group->insert(new (std::nothrow) TRadioItem("~L~arge  32 x 32", getkey('l', 0), group));
        // The entries must be in the group before one of them can be selected. The default board 1
        // opens the group on Medium.
        group->setSelected(static_cast<ushort>(choices.board));
    }
    win.insert(group);
    win.insert(new (std::nothrow) TFrame(group, "~B~oard", getkey('b', 0)));
    win.insert(okButton(31, 4));
    // Escape keeps the board that was selected before, as does a group that could not be
    // allocated.
    if (win.execute() == kOk && group != nullptr) choices.board = group->getSelected();
}

void pickEntry(Choices& choices) {
    drawDesk("List box: Up, Down, PgUp and PgDn move the bar over 300 entries; Enter for Ok");
    TWindow win(kPage, "List box", clWindowDialog);
    auto* list = new (std::nothrow) TListBox(TRect(4, 3, 26, 8));
    if (list != nullptr) {
        for (int i = 0; i < kEntries; ++i) {
            // Each entry gets an array of its own, since the list is handed the pointer. 16 bytes
            // are enough for "Entry 300", which takes 10 with its terminator. An entry without
            // memory is left out and the loop goes on.
            if (char* item = new (std::nothrow) char[16]) {
                entryName(i, item, 16);
                list->insert(item);
            }
        }
    }
    win.insert(list);
    win.insert(new (std::nothrow) TFrame(list, "~E~ntries", getkey('e', 0)));
    win.insert(okButton(31, 4));
    if (win.execute() == kOk && list != nullptr) choices.entry = list->getData();
}

void typeName(Choices& choices) {
    drawDesk("Input line: type, Left Right Home End Ins Del Backspace edit; Enter for Ok");
    // The screen holds code page 437: a title written in UTF-8 is converted first.
    char title[40];
    // `title` is declared before the window, so it lives longer than the window that is given it.
    utf8_to_cp437(title, sizeof title, "Input line \u00b7 Gr\u00fc\u00dfe");
    TWindow win(kPage, title, clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "Your name:"));
    // The field opens with the name held so far. kNameSize counts the terminator, so 31 bytes can
    // be typed.
    auto* name = new (std::nothrow) TInputLine(TRect(15, 2, 41, 2), choices.name, kNameSize);
    win.insert(name);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 4), "Your age:"));
    // Three digits at most: a fourth beeps.
    auto* age =
        new (std::nothrow) TNumberInput(TRect(15, 4, 21, 4), static_cast<ushort>(choices.age), 4);
    win.insert(age);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 6), "Tab moves between the fields."));
    win.insert(okButton(30, 9));
    // Name and age are taken over together or not at all: Escape keeps both old values.
    if (win.execute() != kOk) return;
    if (name != nullptr) {
        name->getData(reinterpret_cast<uchar*>(choices.name), kNameSize);
        choices.name[kNameSize - 1] = '\0';
    }
    if (age != nullptr) choices.age = age->getData();
}

void openNotices(Choices& choices) {
    drawDesk("Notice: n opens it, Escape closes it; d or Escape ends the gallery");
    TWindow win(kPage, "Notice", clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "message() shows a line in a notice."));
    // The button counts in choices.notices itself at each press, so the total is right whether
    // Done or Escape ends the window.
    win.insert(new (std::nothrow)
                   TNoticeButton(TRect(3, 5, 16, 5), "~N~otice", 'n', choices.notices));
    win.insert(new (std::nothrow)
                   TPushButton(TRect(28, 5, 41, 5), "~D~one", getkey('d', 0), 1, kOk));
    win.execute();
}
