// Testing dialogs without a terminal: a window runs on the in-memory screen with a script of keys
// in place of the keyboard, and the screen comes back as text and attributes.
//
//     wintest::reset();
//     TWindow win(TRect(20, 8, 60, 16), "Question", clWindowDialog);
//     win.insert(new TPushButton(TRect(4, 3, 18, 4), "~Y~es", getkey('Y', 0), 1, 1));
//     wintest::Run run = wintest::run(win, wintest::Keys().press(kbTab).type("Y"));
//     // run.command == 1; run.shown.text(8, 20, 41) is the window's top line
//
// The keys go through the kit's own decoder, one byte per read, exactly as a terminal would send
// them. When the script is used up the input ends, which the window takes as Escape, so every
// run ends. Pauses and tones are recorded, never waited for or sounded. A window's timer sees a
// clock that moves only at the script's pauses and by the pauses (delay()) the dialog asks for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "twindow.h"
#include "video.h"

#pragma GCC visibility push(default)

namespace wintest {

// What the user types, in order.
class Keys {
  public:
    // Bytes as a terminal sends them: "abc", "\t", "\r", "\x1b[B" (Down). An ESC byte followed
    // by more bytes is a sequence or Alt+key; press(kbEsc) or pause() keeps a lone Escape alone.
    Keys& type(const std::string& bytes);
    // A keystroke: its character (kbEnter, getkey('Y', 0)), or for an extended code (kbDown,
    // getkey(0, 0x3B) for F1) the escape sequence a terminal sends for it. A code no key of a
    // terminal gives adds nothing.
    Keys& press(keystroke stroke);
    // A silence longer than the escape timeout; while a window with a timer waits for a key, a
    // silence as long as that wait, so its timer runs once.
    Keys& pause();
    // The mouse, as a terminal reports it in the SGR form (the windows act on it only once the
    // program turned it on, setMouse(1)): a left click (press and release) on the screen cell,
    // and the wheel turned `steps` notches over it, down for a positive count, up for a negative.
    Keys& click(int row, int col);
    Keys& wheel(int row, int col, int steps);

    // The script: bytes, and an empty string for each pause.
    const std::vector<std::string>& script() const { return script_; }

  private:
    std::vector<std::string> script_;
};

// The screen's size unless the program asked for the terminal's.
constexpr int kRows = video::kRows;
constexpr int kCols = video::kCols;

// The screen as it stood: the code page byte and attribute of every cell, the UTF-8 text each
// cell shows, and the cursor. A cell holding a Unicode character (written in the UTF-8 text
// mode) has the code page's byte for it as its byte, or '?' where the code page has none; the
// right half of a wide character has a space. Read as ch[row][col] and attr[row][col].
struct Screen {
    // A byte per cell, row by row.
    class Plane {
      public:
        const uchar* operator[](int row) const { return bytes_.data() + row * cols_; }
        uchar* operator[](int row) { return bytes_.data() + row * cols_; }

      private:
        friend Screen screen();
        std::vector<uchar> bytes_;
        int cols_ = 0;
    };

    int rows = 0;
    int cols = 0;
    Plane ch;
    Plane attr;
    int cursorRow;
    int cursorCol;
    ushort cursorShape;

    // `count` characters of row `row` from column `col` (cut at the right edge), a byte a cell.
    std::string text(int row, int col, int count) const;
    // The attributes of the same cells, two upper-case hex digits each: "1F1F2B".
    std::string attrs(int row, int col, int count) const;
    // The whole screen, a line of bytes per row, each ended by '\n'.
    std::string text() const;
    // The same cells as the UTF-8 text they show: a code page byte as its glyph, a Unicode
    // character with its marks, nothing for the right half of a wide character (so "你好" takes
    // four cells and reads back as the two characters).
    std::string utf8(int row, int col, int count) const;
    // The whole screen so, a line per row, each ended by '\n'.
    std::string utf8() const;
    // The UTF-8 text of one cell (empty for the right half of a wide character).
    const std::string& cellText(int row, int col) const;

  private:
    friend Screen screen();
    std::vector<std::string> cellText_;
};

// How a run went.
struct Run {
    // What execute() returned: the command of the view that closed the window, or 0 (Escape,
    // the end of the script, or a window that is not valid).
    word command;
    // The screen as it stood when the window last waited for a key: after the last key of the
    // script, or just before the key that closed the window.
    Screen shown;
    // The screen after execute() returned (the window is gone, the screen under it is back).
    Screen after;
    // The frequency of every sound() call, in order, and the milliseconds of every delay().
    std::vector<unsigned> tones;
    std::vector<unsigned> pauses;
};

// Puts the screen in its start state (every cell a space in 0x07, v_color 0x07, cursor at 0,0)
// and keeps it off the terminal from now on. Draw a background after it if the dialog needs one.
void reset();

// Runs window.execute() on the in-memory screen with `keys` as the keyboard. A window closed by a
// command keeps it, so running it again returns that command at once: build one per run.
Run run(TWindow& window, const Keys& keys);
// The same for any code that runs windows, such as a ready-made dialog (dialogs.h): `dialog` is
// called with `keys` as the keyboard, and what it returns is the run's command.
Run run(const std::function<word()>& dialog, const Keys& keys);

// The screen now.
Screen screen();

}  // namespace wintest

#pragma GCC visibility pop
