// tbox's command line read into a Command: every box with its arguments, the options in each
// form and place, and each fault with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "command_line.h"

namespace {

using tbox::Box;
using tbox::Command;
using tbox::Parsed;

// What one parse gave back apart from the Command it filled; the message is a string of its own,
// so it outlives the buffer it was written into.
struct ParseRun {
    Parsed parsed;
    std::string error;
};

// Runs tbox::parse on `args` as main would receive them. The vector is taken by value, so adding
// the program name leaves the test case's own list alone. The count includes that name:
// {"--msgbox", "Hello", "8", "40"} is passed with 5. No null pointer follows the last argument, so
// the parser has to stop by the count.
ParseRun parse(std::vector<const char*> args, Command& command) {
    args.insert(args.begin(), "tbox");
    char error[tbox::kErrorSize];
    Parsed p = tbox::parse(static_cast<int>(args.size()), args.data(), command, error);
    // The buffer is read whatever the result was, so tbox::parse must leave a terminated string in
    // it on success too. The plain help and version cases expect that string to be empty.
    return {p, error};
}

// A list's rows as "tag|text|on" joined by spaces, for comparing in one line.
std::string rows(const Command& c) {
    std::string out;
    for (int i = 0; i < c.itemCount; ++i) {
        if (i > 0) out += ' ';
        out += c.items[i].tag;
        out += '|';
        // A null text, which the --noitem cases expect, becomes "-", so "a|-|off" differs from an
        // item with an empty text, "a||off". An item whose text really is "-" would look the same
        // as one without.
        out += c.items[i].text != nullptr ? c.items[i].text : "-";
        out += c.items[i].on ? "|on" : "|off";
    }
    return out;
}

// One command line and the fields it must produce. The rows below fill it by position, so a new
// field or another order means changing each of them. `args` leaves out the program name, which
// parse() adds.
struct BoxCase {
    const char* name;
    std::vector<const char*> args;
    Box box;
    const char* text;
    int height, width, third;  // third: the list height or the percentage
    // Null means that no initial text may be set; "" means that one was given and is empty.
    const char* init;
    // The expected list in the form rows() writes, empty for a box without items.
    std::string items;
};

// Adds nothing to gtest's fixture; it only ties the suite to its parameter type.
class Boxes : public ::testing::TestWithParam<BoxCase> {};

// Checks the whole Command a valid line gives, including the fields the box has no argument for,
// so a value landing in the wrong field shows up.
TEST_P(Boxes, ReadAsTheBoxTakesThem) {
    const BoxCase& k = GetParam();
    Command c;
    ParseRun r = parse(k.args, c);
    // Stops here on a failed parse, with the parser's message, since the fields below would only
    // add misleading failures.
    ASSERT_EQ(r.parsed, Parsed::kRun) << r.error;
    EXPECT_EQ(c.box, k.box);
    EXPECT_STREQ(c.text, k.text);
    EXPECT_EQ(c.height, k.height);
    EXPECT_EQ(c.width, k.width);
    // The fourth argument of a gauge is its percentage, while for the lists it is the list height.
    // A box with neither expects 0 in listHeight, as in the msgbox row.
    EXPECT_EQ(k.box == Box::kGauge ? c.percent : c.listHeight, k.third);
    // Keeps "not given" apart from "given but empty": the inputbox without a fourth argument
    // expects null, the passwordbox with "" expects an empty string.
    if (k.init == nullptr)
        EXPECT_EQ(c.init, nullptr);
    else
        EXPECT_STREQ(c.init, k.init);
    EXPECT_EQ(rows(c), k.items);
}

// Some rows fix choices that are easy to break. A status is on for "ON", "Yes" and "1", but "true"
// is off. With --noitem a menu still consumes pairs and drops the text, while a checklist takes
// two arguments per item, even when the option comes last. After "--" an argument is plain text,
// so "--not-an-option" becomes the message. 99999999999999 is held at 9999999 instead of
// overflowing, "+7" gives 7 and -1 stays -1. The last argument makes the test names, which gtest
// requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    TBox, Boxes,
    ::testing::Values(
        BoxCase{"msgbox",
                {"--msgbox", "Hello", "8", "40"},
                Box::kMsgbox,
                "Hello",
                8,
                40,
                0,
                nullptr,
                ""},
        BoxCase{"yesno sized from the content",
                {"--yesno", "Go?", "0", "0"},
                Box::kYesno,
                "Go?",
                0,
                0,
                0,
                nullptr,
                ""},
        BoxCase{"infobox, extra arguments ignored",
                {"--infobox", "Wait", "5", "20", "extra"},
                Box::kInfobox,
                "Wait",
                5,
                20,
                0,
                nullptr,
                ""},
        BoxCase{"inputbox without init",
                {"--inputbox", "Name", "0", "0"},
                Box::kInputbox,
                "Name",
                0,
                0,
                0,
                nullptr,
                ""},
        BoxCase{"inputbox with init",
                {"--inputbox", "Name", "0", "0", "Ada"},
                Box::kInputbox,
                "Name",
                0,
                0,
                0,
                "Ada",
                ""},
        BoxCase{"passwordbox",
                {"--passwordbox", "Pw", "9", "30", ""},
                Box::kPasswordbox,
                "Pw",
                9,
                30,
                0,
                "",
                ""},
        BoxCase{"textbox",
                {"--textbox", "/etc/hosts", "20", "70"},
                Box::kTextbox,
                "/etc/hosts",
                20,
                70,
                0,
                nullptr,
                ""},
        BoxCase{"menu",
                {"--menu", "Pick", "0", "0", "3", "a", "Apple", "b", "Banana"},
                Box::kMenu,
                "Pick",
                0,
                0,
                3,
                nullptr,
                "a|Apple|off b|Banana|off"},
        BoxCase{"checklist states in any case",
                {"--checklist", "Pick", "0", "0",   "0", "a", "A", "ON", "b", "B",
                 "off",         "c",    "C", "Yes", "d", "D", "1", "e",  "E", "true"},
                Box::kChecklist,
                "Pick",
                0,
                0,
                0,
                nullptr,
                "a|A|on b|B|off c|C|on d|D|on e|E|off"},
        BoxCase{"radiolist",
                {"--radiolist", "Pick", "10", "40", "2", "x", "X", "off", "y", "Y", "on"},
                Box::kRadiolist,
                "Pick",
                10,
                40,
                2,
                nullptr,
                "x|X|off y|Y|on"},
        BoxCase{"menu with --noitem still takes pairs",
                {"--noitem", "--menu", "Pick", "0", "0", "0", "a", "Apple", "b", "Banana"},
                Box::kMenu,
                "Pick",
                0,
                0,
                0,
                nullptr,
                "a|-|off b|-|off"},
        BoxCase{"checklist with --noitem takes tag and status",
                {"--checklist", "Pick", "0", "0", "0", "a", "on", "b", "off", "--noitem"},
                Box::kChecklist,
                "Pick",
                0,
                0,
                0,
                nullptr,
                "a|-|on b|-|off"},
        BoxCase{"gauge",
                {"--gauge", "Working", "6", "50", "15"},
                Box::kGauge,
                "Working",
                6,
                50,
                15,
                nullptr,
                ""},
        BoxCase{"options after the arguments",
                {"--msgbox", "Hi", "0", "0", "--title", "T"},
                Box::kMsgbox,
                "Hi",
                0,
                0,
                0,
                nullptr,
                ""},
        BoxCase{"-- ends the options",
                {"--msgbox", "--", "--not-an-option", "0", "0"},
                Box::kMsgbox,
                "--not-an-option",
                0,
                0,
                0,
                nullptr,
                ""},
        BoxCase{"a negative size is a number",
                {"--msgbox", "Hi", "-1", "-1"},
                Box::kMsgbox,
                "Hi",
                -1,
                -1,
                0,
                nullptr,
                ""},
        BoxCase{"a huge size is kept at a bound",
                {"--msgbox", "Hi", "99999999999999", "+7"},
                Box::kMsgbox,
                "Hi",
                9999999,
                7,
                0,
                nullptr,
                ""},
        BoxCase{"a list item that looks like an option after --",
                {"--menu", "Pick", "0", "0", "0", "--", "-x", "dash"},
                Box::kMenu,
                "Pick",
                0,
                0,
                0,
                nullptr,
                "-x|dash|off"}),
    case_name<BoxCase>);

// One line mixes values given with "=" and values in the next argument, with the box last, so an
// option that took one argument too many or too few would upset those after it.
TEST(TBoxOptions, EveryOptionInBothForms) {
    Command c;
    ParseRun r = parse({"--title",
                        "T",
                        "--backtitle=B",
                        "--yes-button",
                        "Y",
                        "--no-button=N",
                        "--ok-button",
                        "O",
                        "--cancel-button",
                        "C",
                        "--default-item=b",
                        "--defaultno",
                        "--nocancel",
                        "--noitem",
                        "--notags",
                        "--separate-output",
                        "--scrolltext",
                        "--fb",
                        "--clear",
                        "--topleft",
                        "--output-fd=3",
                        "--yesno",
                        "Q",
                        "0",
                        "0"},
                       c);
    ASSERT_EQ(r.parsed, Parsed::kRun) << r.error;
    EXPECT_STREQ(c.title, "T");
    EXPECT_STREQ(c.backtitle, "B");
    EXPECT_STREQ(c.yesButton, "Y");
    EXPECT_STREQ(c.noButton, "N");
    EXPECT_STREQ(c.okButton, "O");
    EXPECT_STREQ(c.cancelButton, "C");
    EXPECT_STREQ(c.defaultItem, "b");
    // The flags share one check, so a failure doesn't tell which of them is missing.
    EXPECT_TRUE(c.defaultNo && c.noCancel && c.noItem && c.noTags && c.separateOutput &&
                c.scrollText && c.fullButtons && c.clear && c.topLeft);
    EXPECT_EQ(c.outputFd, 3);

    // A fresh Command, so nothing set by the first parse can make these checks pass. It covers the
    // forms left out above: --fullbuttons, which sets the same field as --fb, and --output-fd with
    // its number in the next argument.
    Command d;
    ASSERT_EQ(parse({"--fullbuttons", "--output-fd", "7", "--msgbox", "x", "0", "0"}, d).parsed,
              Parsed::kRun);
    EXPECT_TRUE(d.fullButtons);
    EXPECT_EQ(d.outputFd, 7);
    // Options that were not given must stay off, and a title that was not given must be null, not
    // empty.
    EXPECT_FALSE(d.defaultNo || d.noCancel || d.clear);
    EXPECT_EQ(d.title, nullptr);

    // A string option's value is the next argument, whatever it looks like.
    Command e;
    // Here --title takes "--msgbox" as its value, which leaves --yesno as the only box. Were
    // "--msgbox" read as an option, the line would fail for naming two boxes.
    ASSERT_EQ(parse({"--title", "--msgbox", "--yesno", "x", "0", "0"}, e).parsed, Parsed::kRun);
    EXPECT_STREQ(e.title, "--msgbox");
    EXPECT_EQ(e.box, Box::kYesno);
}

// A line that must not run a box, with the answer and the exact message expected. `error` is
// compared with a std::string, so a row without a message needs "" and not null.
struct FaultCase {
    const char* name;
    std::vector<const char*> args;
    Parsed parsed;
    const char* error;
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

// Help and version are checked here as well as errors, since they also end the parse without a box
// to run.
TEST_P(Faults, AnsweredWithOneLine) {
    const FaultCase& k = GetParam();
    Command c;
    ParseRun r = parse(k.args, c);
    EXPECT_EQ(r.parsed, k.parsed);
    EXPECT_EQ(r.error, k.error);
    // Guards the table too: a row that expected a message with a line break would pass the
    // comparison above and fail here.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// The first of help and a fault decides the result. "--help --bogus" gives kHelp although the
// message about --bogus is still written, so a caller must go by the result and not by whether
// there is a message. Items are checked by group size: under --noitem a radiolist takes two
// arguments each, so "a on b" leaves b without a status. In quoted arguments control characters
// turn into "?": the line break and the escape in "1\n2\x1b[H" give "1?2?[H", which keeps the
// message on one line.
INSTANTIATE_TEST_SUITE_P(
    TBox, Faults,
    ::testing::Values(
        FaultCase{"nothing", {}, Parsed::kError, "no box option given (--msgbox, --menu, ...)"},
        FaultCase{"options but no box",
                  {"--title", "T"},
                  Parsed::kError,
                  "no box option given (--msgbox, --menu, ...)"},
        FaultCase{"unknown option",
                  {"--msgbox", "x", "0", "0", "--colour"},
                  Parsed::kError,
                  "unknown option --colour"},
        FaultCase{"unknown short option",
                  {"-x", "--msgbox", "x", "0", "0"},
                  Parsed::kError,
                  "unknown option -x"},
        FaultCase{"two boxes",
                  {"--msgbox", "x", "0", "0", "--yesno"},
                  Parsed::kError,
                  "--msgbox and --yesno: one box at a time"},
        FaultCase{"missing width",
                  {"--msgbox", "x", "0"},
                  Parsed::kError,
                  "--msgbox needs <text> <height> <width>"},
        FaultCase{"missing list height",
                  {"--menu", "x", "0", "0"},
                  Parsed::kError,
                  "--menu needs <text> <height> <width> <listheight> [tag item]..."},
        FaultCase{"missing percent",
                  {"--gauge", "x", "0", "0"},
                  Parsed::kError,
                  "--gauge needs <text> <height> <width> <percent>"},
        FaultCase{"size not a number",
                  {"--msgbox", "x", "10", "wide"},
                  Parsed::kError,
                  "the width must be a number, not \"wide\""},
        FaultCase{"percent not a number",
                  {"--gauge", "x", "0", "0", "5%"},
                  Parsed::kError,
                  "the percent must be a number, not \"5%\""},
        FaultCase{"menu without items",
                  {"--menu", "x", "0", "0", "0"},
                  Parsed::kError,
                  "--menu needs at least one item"},
        FaultCase{"menu item without its text",
                  {"--menu", "x", "0", "0", "0", "a"},
                  Parsed::kError,
                  "--menu: each item needs a tag and a text"},
        FaultCase{"checklist item without status",
                  {"--checklist", "x", "0", "0", "0", "a", "A"},
                  Parsed::kError,
                  "--checklist: each item needs a tag, a text and a status"},
        FaultCase{"radiolist --noitem item without status",
                  {"--noitem", "--radiolist", "x", "0", "0", "0", "a", "on", "b"},
                  Parsed::kError,
                  "--radiolist: each item needs a tag and a status"},
        FaultCase{"string option at the end",
                  {"--msgbox", "x", "0", "0", "--title"},
                  Parsed::kError,
                  "--title needs a value"},
        FaultCase{"flag with a value",
                  {"--clear=yes", "--msgbox", "x", "0", "0"},
                  Parsed::kError,
                  "--clear takes no value"},
        FaultCase{"descriptor not a number",
                  {"--output-fd", "x", "--msgbox", "x", "0", "0"},
                  Parsed::kError,
                  "--output-fd needs a descriptor number, not \"x\""},
        FaultCase{"negative descriptor",
                  {"--output-fd=-1", "--msgbox", "x", "0", "0"},
                  Parsed::kError,
                  "--output-fd needs a descriptor number, not \"-1\""},
        FaultCase{"a quoted argument's controls",
                  {"--msgbox", "x", "1\n2\x1b[H", "0"},
                  Parsed::kError,
                  "the height must be a number, not \"1?2?[H\""},
        FaultCase{"help", {"--help"}, Parsed::kHelp, ""},
        FaultCase{"help short, with a box", {"--msgbox", "x", "0", "0", "-h"}, Parsed::kHelp, ""},
        FaultCase{"version", {"-v"}, Parsed::kVersion, ""},
        FaultCase{"help before a fault wins",
                  {"--help", "--bogus"},
                  Parsed::kHelp,
                  "unknown option --bogus"},
        FaultCase{"a fault before help wins",
                  {"--bogus", "--help"},
                  Parsed::kError,
                  "unknown option --bogus"}),
    case_name<FaultCase>);

// Only a backslash directly followed by n is replaced. In a, backslash, backslash, n, b the first
// backslash is followed by another one and stays, and the second joins the n to become the break.
// A backslash at the very end has nothing after it and stays, and real line breaks pass through.
TEST(TBoxText, TwoCharacterLineBreaksBecomeLineBreaks) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\nb", "a\nb"},
        {"\\n\\n", "\n\n"},
        {"end\\", "end\\"},
        {"a\\\\nb", "a\\\nb"},
        {"real\nbreak", "real\nbreak"},
        {"", ""},
    };
    for (const auto& k : cases) {
        char* copy = tbox::with_line_breaks(k.in);
        // Empty input must also give a string, an empty one, and not null. Stopping here keeps a
        // null from reaching the comparison.
        ASSERT_NE(copy, nullptr);
        // An EXPECT, so that a mismatch still reaches the delete and the remaining cases run.
        EXPECT_STREQ(copy, k.out) << k.in;
        // The caller owns the copy, and it is an array, so it needs delete[].
        delete[] copy;
    }
}

}  // namespace
