// The command line of tbox: a box option with its arguments and the options that change it, read
// into a Command without drawing anything, so that it can be tested and fuzzed on its own.
#pragma once

namespace tbox {

enum class Box {
    kNone,
    kMsgbox,
    kYesno,
    kInfobox,
    kInputbox,
    kPasswordbox,
    kTextbox,
    kMenu,
    kChecklist,
    kRadiolist,
    kGauge,
};

// One row of a list: its tag, its text (null with --noitem) and, for check and radio lists,
// whether it starts on ("on", "yes" or "1" in any case; anything else is off).
struct ListItem {
    const char* tag;
    const char* text;
    bool on;
};

// What the command line asks for. The strings point into the argument vector.
struct Command {
    Box box = Box::kNone;
    const char* text = nullptr;  // the box's text; the file's name for --textbox
    int height = 0;              // 0 (or less): from the content
    int width = 0;
    int listHeight = 0;
    const char* init = nullptr;  // --inputbox, --passwordbox: the line's first text
    int percent = 0;             // --gauge: the bar's first value

    const char* title = nullptr;
    const char* backtitle = nullptr;
    const char* yesButton = nullptr;
    const char* noButton = nullptr;
    const char* okButton = nullptr;
    const char* cancelButton = nullptr;
    const char* defaultItem = nullptr;
    bool defaultNo = false;
    bool noCancel = false;
    bool noItem = false;
    bool noTags = false;
    bool separateOutput = false;
    bool scrollText = false;
    bool fullButtons = false;
    bool clear = false;
    bool topLeft = false;
    int outputFd = 2;

    ListItem* items = nullptr;  // owned: freed by the destructor
    int itemCount = 0;

    Command() = default;
    ~Command() { delete[] items; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
};

enum class Parsed {
    kRun,      // a box to show
    kHelp,     // --help: the usage on standard output, status 0
    kVersion,  // --version: the version line on standard output, status 0
    kError,    // `error` says why (one line, without the program's name): status 255
};

// The size of the buffer parse() writes its error message into.
constexpr int kErrorSize = 160;

// Reads argv[1..argc-1]. Options may come before, between and after the box's arguments, as
// `--name value` or `--name=value`; "--" ends them. A --help or --version before the first fault
// wins over it. Arguments after what the box takes are ignored, except by the lists, which take
// all of them as items.
Parsed parse(int argc, const char* const* argv, Command& command, char (&error)[kErrorSize]);

// The usage text --help prints (and a fault refers to).
const char* usage_text();

// A copy of `text` (new char[]) with each two-character "\n" turned into a line break, as scripts
// write them; null when the memory could not be had.
char* with_line_breaks(const char* text);

}  // namespace tbox
