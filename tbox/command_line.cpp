// The command line of tbox, read as whiptail reads its own: long options anywhere, the box's
// arguments in order, the list items after them.
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace tbox {

namespace {

// Turns argv into a Command in two steps. The first walks the arguments: Reader::option looks
// options up in kOptions and stores them through member pointers, while the others are gathered in
// order in positional. The second, reached when no option failed and neither help nor version was
// asked for, reads positional by the kind of box: the text, the numbers, then an initial text or
// the list items. Strings in the Command point into argv, which must outlive it; the items array
// is allocated. Faults go through Reader::fail, which fills the caller's buffer and picks the
// result.
enum class Kind { kFlag, kString, kNumber, kBox, kHelp, kVersion };

// kind says which of the later members counts: flag for kFlag, string for kString, number for
// kNumber, box for kBox. A row whose pointer does not match its kind would make Reader::option
// write through a null member pointer.
struct Option {
    const char* name;
    Kind kind;
    bool Command::*flag = nullptr;
    const char* Command::*string = nullptr;
    int Command::*number = nullptr;
    Box box = Box::kNone;
};

// Names stand without their dashes. fb and fullbuttons share one member, so either spelling sets
// it. A new box also needs its place in arguments_of, in parse's argument counts and in run_box.
const Option kOptions[] = {
    {"msgbox", Kind::kBox, nullptr, nullptr, nullptr, Box::kMsgbox},
    {"yesno", Kind::kBox, nullptr, nullptr, nullptr, Box::kYesno},
    {"infobox", Kind::kBox, nullptr, nullptr, nullptr, Box::kInfobox},
    {"inputbox", Kind::kBox, nullptr, nullptr, nullptr, Box::kInputbox},
    {"passwordbox", Kind::kBox, nullptr, nullptr, nullptr, Box::kPasswordbox},
    {"textbox", Kind::kBox, nullptr, nullptr, nullptr, Box::kTextbox},
    {"menu", Kind::kBox, nullptr, nullptr, nullptr, Box::kMenu},
    {"checklist", Kind::kBox, nullptr, nullptr, nullptr, Box::kChecklist},
    {"radiolist", Kind::kBox, nullptr, nullptr, nullptr, Box::kRadiolist},
    {"gauge", Kind::kBox, nullptr, nullptr, nullptr, Box::kGauge},
    {"title", Kind::kString, nullptr, &Command::title},
    {"backtitle", Kind::kString, nullptr, &Command::backtitle},
    {"yes-button", Kind::kString, nullptr, &Command::yesButton},
    {"no-button", Kind::kString, nullptr, &Command::noButton},
    {"ok-button", Kind::kString, nullptr, &Command::okButton},
    {"cancel-button", Kind::kString, nullptr, &Command::cancelButton},
    {"default-item", Kind::kString, nullptr, &Command::defaultItem},
    {"output-fd", Kind::kNumber, nullptr, nullptr, &Command::outputFd},
    {"defaultno", Kind::kFlag, &Command::defaultNo},
    {"nocancel", Kind::kFlag, &Command::noCancel},
    {"noitem", Kind::kFlag, &Command::noItem},
    {"notags", Kind::kFlag, &Command::noTags},
    {"separate-output", Kind::kFlag, &Command::separateOutput},
    {"scrolltext", Kind::kFlag, &Command::scrollText},
    {"fb", Kind::kFlag, &Command::fullButtons},
    {"fullbuttons", Kind::kFlag, &Command::fullButtons},
    {"clear", Kind::kFlag, &Command::clear},
    {"topleft", Kind::kFlag, &Command::topLeft},
    {"help", Kind::kHelp},
    {"version", Kind::kVersion},
};

const char kUsage[] =
    "Usage: tbox [options] <box option> <box arguments>\n"
    "Box options:\n"
    "\t--msgbox <text> <height> <width>\n"
    "\t--yesno  <text> <height> <width>\n"
    "\t--infobox <text> <height> <width>\n"
    "\t--inputbox <text> <height> <width> [init]\n"
    "\t--passwordbox <text> <height> <width> [init]\n"
    "\t--textbox <file> <height> <width>\n"
    "\t--menu <text> <height> <width> <listheight> [tag item] ...\n"
    "\t--checklist <text> <height> <width> <listheight> [tag item status]...\n"
    "\t--radiolist <text> <height> <width> <listheight> [tag item status]...\n"
    "\t--gauge <text> <height> <width> <percent>\n"
    "Options: (depend on box option)\n"
    "\t--clear\t\t\t\tclear screen on exit\n"
    "\t--defaultno\t\t\tdefault no button\n"
    "\t--default-item <string>\t\tset default string\n"
    "\t--fb, --fullbuttons\t\tuse full buttons\n"
    "\t--nocancel\t\t\tno cancel button\n"
    "\t--yes-button <text>\t\tset text of yes button\n"
    "\t--no-button <text>\t\tset text of no button\n"
    "\t--ok-button <text>\t\tset text of ok button\n"
    "\t--cancel-button <text>\t\tset text of cancel button\n"
    "\t--noitem\t\t\tdon't display items\n"
    "\t--notags\t\t\tdon't display tags\n"
    "\t--separate-output\t\toutput one line at a time\n"
    "\t--output-fd <fd>\t\toutput to fd, not stderr\n"
    "\t--title <title>\t\t\tdisplay title\n"
    "\t--backtitle <backtitle>\t\tdisplay backtitle\n"
    "\t--scrolltext\t\t\tforce vertical scrollbars\n"
    "\t--topleft\t\t\tput window in top-left corner\n"
    "\t-h, --help\t\t\tprint this message\n"
    "\t-v, --version\t\t\tprint version information\n"
    "Exit status: 0 Ok or Yes, 1 Cancel or No, 255 Escape, Ctrl+C or an error.\n";

// The box's arguments in the order they must come, for the message when one is missing.
const char* arguments_of(Box box) {
    switch (box) {
        case Box::kInputbox:
        case Box::kPasswordbox: return "<text> <height> <width> [init]";
        case Box::kTextbox: return "<file> <height> <width>";
        case Box::kMenu: return "<text> <height> <width> <listheight> [tag item]...";
        case Box::kChecklist:
        case Box::kRadiolist: return "<text> <height> <width> <listheight> [tag item status]...";
        case Box::kGauge: return "<text> <height> <width> <percent>";
        default: return "<text> <height> <width>";
    }
}

// Searches the table from box back to name, so a message shows the spelling typed. The test of
// kind matters: rows that are not boxes hold kNone by default, and without it kNone would come out
// as "title" instead of an empty name.
const char* name_of(Box box) {
    for (const Option& option : kOptions)
        if (option.kind == Kind::kBox && option.box == box) return option.name;
    return "";
}

// A whole decimal number, with an optional sign; far too large ones are kept at a bound (a size
// is reduced to the screen anyway).
bool read_number(const char* text, int& value) {
    const char* p = text;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p == 0) return false;
    long n = 0;
    for (; *p != 0; ++p) {
        if (*p < '0' || *p > '9') return false;
        // Past the bound digits are still checked but no longer added: 12345678 gives 1234567,
        // which is already over 1000000. n thus stays below 10000000 and fits an int.
        if (n < 1000000) n = n * 10 + (*p - '0');
    }
    // Written on success only, so a refused argument leaves the caller's number as it was.
    value = static_cast<int>(negative ? -n : n);
    return true;
}

// An argument that starts with '-' and a digit is a number (a size of -1), not an option.
bool is_option(const char* arg) {
    // A lone "-" is an argument as well, while "--" passes as an option here and is picked out in
    // parse.
    return arg[0] == '-' && arg[1] != 0 && !(arg[1] >= '0' && arg[1] <= '9');
}

bool is_on(const char* status) {
    // "ON" and "Yes" count as on; any other status, "true" included, is off without an error.
    return std::strcmp(status, "1") == 0 || strcasecmp(status, "on") == 0 ||
           strcasecmp(status, "yes") == 0;
}

class Reader {
  public:
    Reader(Command& command, char (&error)[kErrorSize]) : command(command), error(error) {}

    // Each format gets both strings, and snprintf ignores those it has no %s for, so one signature
    // serves all the messages; a long one is cut to the buffer. Help or version seen earlier wins
    // over the fault: --help followed by an unknown option returns kHelp.
    Parsed fail(const char* format, const char* what = "", const char* more = "") {
        std::snprintf(error, kErrorSize, format, what, more);
        // One line on the terminal, whatever the argument quoted in it holds.
        for (char* p = error; *p != 0; ++p)
            if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) *p = '?';
        if (help) return Parsed::kHelp;
        if (version) return Parsed::kVersion;
        return Parsed::kError;
    }

    // One option (`arg` without its dashes, `value` what follows '=' or null); `next` is the
    // argument after it, taken as its value when it needs one. Returns kRun to go on.
    Parsed option(const char* arg, const char* value, const char* next, bool& took_next) {
        // value points just past the '=', so value - 1 is the '=' itself: in title=Hi, value is
        // arg + 6 and the name is 5 long.
        std::size_t length =
            value != nullptr ? static_cast<std::size_t>(value - 1 - arg) : std::strlen(arg);
        const Option* found = nullptr;
        // The lengths must agree too, or a prefix would pass: --default would match both
        // default-item and defaultno.
        for (const Option& o : kOptions)
            if (std::strlen(o.name) == length && std::strncmp(o.name, arg, length) == 0) found = &o;
        if (found == nullptr) {
            char name[64];
            // arg may go on with '=' and a value, so the name is printed by its length, cut to 60
            // bytes to fit.
            std::snprintf(name, sizeof name, "%.*s", static_cast<int>(length < 60 ? length : 60),
                          arg);
            return fail("unknown option --%s", name);
        }
        bool needs_value = found->kind == Kind::kString || found->kind == Kind::kNumber;
        if (!needs_value && value != nullptr) return fail("--%s takes no value", found->name);
        if (needs_value && value == nullptr) {
            if (next == nullptr) return fail("--%s needs a value", found->name);
            // The next argument is taken as it stands, dashes and all: --title --menu makes
            // "--menu" the title. took_next has parse step over it.
            value = next;
            took_next = true;
        }
        switch (found->kind) {
            case Kind::kFlag: command.*(found->flag) = true; break;
            case Kind::kString: command.*(found->string) = value; break;
            case Kind::kNumber: {
                int n = 0;
                if (!read_number(value, n) || n < 0)
                    return fail("--%s needs a descriptor number, not \"%s\"", found->name, value);
                command.*(found->number) = n;
                break;
            }
            case Kind::kBox:
                if (command.box != Box::kNone)
                    return fail("--%s and --%s: one box at a time", name_of(command.box),
                                found->name);
                command.box = found->box;
                break;
            case Kind::kHelp: help = true; break;
            case Kind::kVersion: version = true; break;
        }
        return Parsed::kRun;
    }

    Command& command;
    char (&error)[kErrorSize];
    bool help = false;
    bool version = false;
};

}  // namespace

Parsed parse(int argc, const char* const* argv, Command& command, char (&error)[kErrorSize]) {
    error[0] = 0;
    Reader reader(command, error);
    // The arguments that are not options, in order (at most argc of them).
    const char** positional =
        new (std::nothrow) const char*[argc > 0 ? static_cast<std::size_t>(argc) : 1];
    if (positional == nullptr) return reader.fail("out of memory");
    int count = 0;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg == nullptr) break;
        if (options_ended || !is_option(arg)) {
            positional[count++] = arg;
            continue;
        }
        // All that follows "--" is an argument, so a text may begin with a dash: --msgbox --
        // --hello 8 40 shows "--hello".
        if (std::strcmp(arg, "--") == 0) {
            options_ended = true;
            continue;
        }
        Parsed p = Parsed::kRun;
        bool took_next = false;
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg[1] != '-') {
            // The two short options.
            if (std::strcmp(arg, "-h") == 0)
                reader.help = true;
            else if (std::strcmp(arg, "-v") == 0)
                reader.version = true;
            else
                p = reader.fail("unknown option %s", arg);
        } else {
            const char* name = arg + 2;
            const char* equals = std::strchr(name, '=');
            p = reader.option(name, equals != nullptr ? equals + 1 : nullptr, next, took_next);
        }
        if (p != Parsed::kRun) {
            delete[] positional;
            return p;
        }
        if (took_next) ++i;
    }

    Parsed result = Parsed::kRun;
    // Each return from here on goes through finish, which frees the array of pointers but not the
    // strings: those belong to argv, and command keeps pointing at them.
    auto finish = [&](Parsed p) {
        delete[] positional;
        return p;
    };
    if (reader.help) return finish(Parsed::kHelp);
    if (reader.version) return finish(Parsed::kVersion);
    Box box = command.box;
    if (box == Box::kNone)
        return finish(reader.fail("no box option given (--msgbox, --menu, ...)"));

    bool lists = box == Box::kMenu || box == Box::kChecklist || box == Box::kRadiolist;
    int needed = lists || box == Box::kGauge ? 4 : 3;
    if (count < needed)
        return finish(reader.fail("--%s needs %s", name_of(box), arguments_of(box)));
    command.text = positional[0];
    const char* const names[] = {"height", "width", lists ? "list height" : "percent"};
    int* const numbers[] = {&command.height, &command.width,
                            lists ? &command.listHeight : &command.percent};
    // positional[n] goes to numbers[n - 1], since positional[0] is the text. When needed is 3 the
    // loop stops after the width, and the third entry is not touched.
    for (int n = 1; n < needed; ++n)
        if (!read_number(positional[n], *numbers[n - 1]))
            return finish(
                reader.fail("the %s must be a number, not \"%s\"", names[n - 1], positional[n]));
    if (box == Box::kInputbox || box == Box::kPasswordbox)
        command.init = count > 3 ? positional[3] : nullptr;

    if (lists) {
        // A menu's rows are tag and text; a list's add the status; --noitem leaves out the text.
        int per_row = (box == Box::kMenu ? 2 : 3) - (command.noItem && box != Box::kMenu ? 1 : 0);
        // A checklist with --noitem has 3 - 1 = 2 arguments a row: of 10 in all, 4 come first,
        // rest is 6 and there are 3 items. A menu keeps 2 even with --noitem; its texts must be
        // given but are dropped below.
        int rest = count - needed;
        if (rest == 0) return finish(reader.fail("--%s needs at least one item", name_of(box)));
        if (rest % per_row != 0)
            return finish(reader.fail(per_row == 2 && box == Box::kMenu
                                          ? "--%s: each item needs a tag and a text%s"
                                      : per_row == 2 ? "--%s: each item needs a tag and a status%s"
                                                     : "--%s: each item needs a tag, a text and a "
                                                       "status%s",
                                      name_of(box), ""));
        command.itemCount = rest / per_row;
        command.items = new (std::nothrow) ListItem[static_cast<std::size_t>(command.itemCount)];
        if (command.items == nullptr) {
            command.itemCount = 0;
            return finish(reader.fail("out of memory"));
        }
        for (int i = 0; i < command.itemCount; ++i) {
            const char* const* row = positional + needed + i * per_row;
            ListItem& item = command.items[i];
            item.tag = row[0];
            // In a row of two outside a menu, row[1] is the status, so item.text must stay null.
            bool has_text = per_row == 3 || box == Box::kMenu;
            item.text = has_text && !command.noItem ? row[1] : nullptr;
            // The status is the row's last argument whatever its length: row[2] with a text,
            // row[1] without.
            item.on = box != Box::kMenu && is_on(row[per_row - 1]);
        }
    }
    return finish(result);
}

const char* usage_text() {
    return kUsage;
}

char* with_line_breaks(const char* text) {
    std::size_t length = std::strlen(text);
    // A backslash and an n become one byte, so the copy is never longer than the text. The caller
    // owns it and frees it with delete[].
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr) return nullptr;
    char* out = copy;
    for (const char* p = text; *p != 0; ++p) {
        // Reading p[1] at the last character is fine: it is the closing zero. Other backslashes
        // are copied as they are, so \t stays two characters.
        if (p[0] == '\\' && p[1] == 'n') {
            *out++ = '\n';
            ++p;
        } else {
            *out++ = *p;
        }
    }
    *out = 0;
    return copy;
}

}  // namespace tbox
