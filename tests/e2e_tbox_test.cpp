// tbox as scripts run it, in a pseudo-terminal read by libvterm: one table of command lines and
// keys with what each box shows, what it writes on standard error and on descriptor 3, and its
// exit status. Where whiptail is installed, the rows marked for it run there too, with the same
// keys, and must give the answers and statuses of the table: both programs answer alike (the look
// is each one's own).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "box_run.h"
#include "case_name.h"
#include "given_back.h"
#include "pty_terminal.h"

namespace {

// Each row of kCases is a BoxCase built by chained calls, and request_of() turns it into a request
// that a BoxRun carries out in a fresh terminal. Two parameterised tests go over the same rows:
// the first holds tbox to the whole row, the second holds whiptail to the status and, where the
// row says so, to the output as well. What a row expects stays out of the request, so both
// programs get the same input. The constants must stay above kCases, because objects in one file
// are initialised from top to bottom and the rows copy them.
const std::string kTbox = KIT_BUILD_DIR "/tbox/tbox";
const std::string kWhiptail = "/usr/bin/whiptail";

// The bytes a terminal sends for each key: Enter is a carriage return, not a newline, and
// Backspace is DEL (0x7f).
const std::string kEnter = "\r";
const std::string kTab = "\t";
const std::string kEscape = "\x1b";
// Begins with the same byte as kEscape, so the sequence has to stay together in one string: split
// up, it could be read as Escape followed by two letters.
const std::string kDown = "\x1b[B";
const std::string kEnd = "\x1b[F";
const std::string kSpace = " ";
const std::string kBackspace = "\x7f";
const std::string kCtrlC = "\x03";

// What whiptail is held to on a row.
enum class Whiptail {
    // The default of a row, so a row that says nothing about whiptail is compared in full.
    kSame,        // the same standard error, descriptor 3 and status
    // Used for faults that both programs report with 255 but word differently.
    kSameStatus,  // the same status; its message is its own
    kNotRun,      // a key it does not take, or a place where tbox is meant to differ
};

// A row: the command line, what shows before the keys go (on both programs' screens), the keys,
// then what tbox writes on standard error and on descriptor 3 and its status.
struct BoxCase {
    // Only the pointer is kept, so it must be a string literal or something that lives as long as
    // the table.
    const char* name;
    std::vector<std::string> args;
    // Empty in rows that never call once(): the info box, the text box, the gauge and the faults,
    // which either end by themselves or have no fixed text named here.
    std::string ready;
    // Usually one key to an entry; a longer entry, such as the 70 letters y, is typed text. Rows
    // without keys must end on their own.
    std::vector<std::string> keys;
    // Compared in full, so a row that leaves it empty demands that nothing at all is written on
    // standard error. The same goes for fd3.
    std::string err;
    std::string fd3;
    // 0 is Ok or Yes, 1 is Cancel or No, and 255 is Escape, Ctrl+C or a fault.
    int status = 0;
    Whiptail whiptail = Whiptail::kSame;
    // Each text must appear in full, in any order and at any place.
    std::vector<std::string> shows;  // also on tbox's screen
    std::vector<std::string> hides;  // nowhere on tbox's screen
    // Null, not an empty string, when a row gives no input. Like `name`, it is a borrowed pointer.
    const char* input = nullptr;     // standard input, for the gauge

    // In the initialisers the name outside the brackets is the member and the one inside is the
    // parameter, though both are spelt the same.
    BoxCase(const char* name, std::vector<std::string> args) : name(name), args(std::move(args)) {}
    // The comma operator does the assignment first and then yields *this, so calls can be chained.
    // The chain ends in a reference to a temporary, which is copied into the table before the
    // temporary goes away at the end of the row.
    BoxCase& once(std::string text) { return ready = std::move(text), *this; }
    BoxCase& press(std::vector<std::string> sent) { return keys = std::move(sent), *this; }
    BoxCase& answers(std::string text) { return err = std::move(text), *this; }
    BoxCase& on_fd3(std::string text) { return fd3 = std::move(text), *this; }
    BoxCase& exits(int code) { return status = code, *this; }
    BoxCase& for_whiptail(Whiptail w) { return whiptail = w, *this; }
    BoxCase& showing(std::vector<std::string> texts) { return shows = std::move(texts), *this; }
    BoxCase& hiding(std::vector<std::string> texts) { return hides = std::move(texts), *this; }
    BoxCase& reading(const char* text) { return input = text, *this; }
};

// A row is named by its name in GoogleTest's messages.
void PrintTo(const BoxCase& k, std::ostream* out) {
    *out << k.name;
}

const char kFruit[] = "Pick a fruit";
// Height, width and list height, then pairs of tag and text. The answer is the tag: choosing
// Banana gives b.
const std::vector<std::string> kFruitMenu = {"--menu", kFruit, "0",      "0", "0",     "a",
                                             "Apple",  "b",    "Banana", "c", "Cherry"};
// Triples of tag, text and status. The tag "b b" has a space, so the answers show how tags are
// quoted, and ON in capitals must count as on. Accepted unchanged, the list therefore answers "b
// b" in double quotes.
const std::vector<std::string> kBasket = {
    "--checklist", "Fill the basket", "0",  "0", "0",      "a",  "Apple", "off",
    "b b",         "Banana",          "ON", "c", "Cherry", "off"};
// Stops before the status of its last item. It is not a complete command line until with() adds
// "on" or "off", which lets one constant serve both starting states.
const std::vector<std::string> kStation = {"--radiolist", "Tune in",  "0",   "0",  "0",
                                           "fm",          "Radio FM", "off", "am", "Radio AM"};

// `options`, then `box`, then `last` (the last status of a radio list).
std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& box,
                              std::vector<std::string> last = {}) {
    // `options` is a copy, so the shared lists stay as they are. with({"--notags"}, kFruitMenu)
    // gives --notags, --menu, and so on: options go in front of the box, and `last` must come at
    // the very end to complete the final item.
    options.insert(options.end(), box.begin(), box.end());
    options.insert(options.end(), last.begin(), last.end());
    return options;
}

// Follows the message when the command line itself is wrong. Faults met while running, such as a
// file that cannot be read or a closed descriptor, come without it.
const std::string kUsageHint = "Try 'tbox --help' for the box options.\n";

// Keys act on the item or button that has the focus. In "checklist toggled" Space turns a on, Down
// moves to "b b", Space turns that off, and Enter answers "a". In an input box or list one Tab
// reaches Ok and a second Cancel, so Tab, Tab, Enter gives 1; with --nocancel a single Tab is
// enough. Checked tags are answered in the order of the list. On Cancel or Escape nothing is
// answered, even after typing or toggling.
const BoxCase kCases[] = {
    // The message and the question.
    BoxCase("msgbox Enter", {"--msgbox", "Hello there", "0", "0"})
        .once("Hello there")
        .press({kEnter}),
    BoxCase("msgbox Escape", {"--msgbox", "Hello there", "0", "0"})
        .once("Hello there")
        .press({kEscape})
        .exits(255),
    BoxCase("msgbox title and backtitle",
            {"--title", "The Title", "--backtitle", "Back Title", "--msgbox", "Hi", "0", "0"})
        .once("Hi")
        .press({kEnter})
        .showing({"The Title", "Back Title"}),
    BoxCase("msgbox ok-button", {"--ok-button", "Fine", "--msgbox", "Hi", "10", "40"})
        .once("Hi")
        .press({kEnter})
        .showing({"Fine"})
        .hiding({"Ok"}),
    BoxCase("msgbox line breaks", {"--msgbox", "First line\\nSecond line", "0", "0"})
        .once("Second line")
        .press({kEnter})
        .showing({"First line"})
        .hiding({"\\n"}),
    // whiptail places such a box off the screen; tbox reduces it to fit.
    BoxCase("msgbox larger than the screen", {"--msgbox", "Big", "100", "300"})
        .once("Big")
        .press({kEnter})
        .for_whiptail(Whiptail::kNotRun),
    BoxCase("msgbox full buttons, clear, topleft",
            {"--fb", "--clear", "--topleft", "--msgbox", "Small print", "0", "0"})
        .once("Small print")
        .press({kEnter}),
    BoxCase("msgbox scrolltext", {"--scrolltext", "--msgbox", "Small print", "0", "0"})
        .once("Small print")
        .press({kTab, kEnter}),
    BoxCase("msgbox in any script", {"--msgbox", "Καλημέρα 你好 e\u0301", "0", "0"})
        .once("Καλημέρα 你好")
        .press({kEnter}),
    BoxCase("yesno Yes", {"--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({kEnter})
        .showing({"Yes", "No"}),
    BoxCase("yesno No", {"--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({kTab, kEnter})
        .exits(1),
    BoxCase("yesno defaultno", {"--defaultno", "--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({kEnter})
        .exits(1),
    BoxCase("yesno Escape", {"--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({kEscape})
        .exits(255),
    BoxCase("yesno buttons renamed",
            {"--yes-button", "Sure", "--no-button", "Never", "--yesno", "Q?", "0", "0"})
        .once("Q?")
        .press({kTab, kEnter})
        .exits(1)
        .showing({"Sure", "Never"}),
    // whiptail's buttons have no hotkeys, and it ignores Ctrl+C.
    BoxCase("yesno hotkey in either case", {"--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({"n"})
        .exits(1)
        .for_whiptail(Whiptail::kNotRun),
    BoxCase("yesno Ctrl+C", {"--yesno", "Go on?", "0", "0"})
        .once("Go on?")
        .press({kCtrlC})
        .exits(255)
        .for_whiptail(Whiptail::kNotRun),
    BoxCase("infobox", {"--infobox", "Working on it", "0", "0"}),

    // Lines to type.
    BoxCase("inputbox typed after init", {"--inputbox", "Name?", "0", "0", "Ada"})
        .once("Name?")
        .press({"x", kEnter})
        .answers("Adax"),
    BoxCase("inputbox erased", {"--inputbox", "Name?", "0", "0", "Ada"})
        .once("Name?")
        .press({kBackspace, kEnter})
        .answers("Ad"),
    BoxCase("inputbox Ok by Tab", {"--inputbox", "Name?", "0", "0", "Ada"})
        .once("Name?")
        .press({kTab, kEnter})
        .answers("Ada"),
    BoxCase("inputbox Cancel", {"--inputbox", "Name?", "0", "0", "Ada"})
        .once("Name?")
        .press({kTab, kTab, kEnter})
        .exits(1),
    BoxCase("inputbox Escape", {"--inputbox", "Name?", "0", "0", "Ada"})
        .once("Name?")
        .press({"z", kEscape})
        .exits(255),
    BoxCase("inputbox nocancel", {"--nocancel", "--inputbox", "Name?", "0", "0"})
        .once("Name?")
        .press({"q", kTab, kEnter})
        .answers("q")
        .hiding({"Cancel"}),
    BoxCase("inputbox output-fd", {"--output-fd", "3", "--inputbox", "Name?", "0", "0"})
        .once("Name?")
        .press({"B", "o", kEnter})
        .on_fd3("Bo"),
    BoxCase("inputbox empty", {"--inputbox", "Name?", "0", "0"}).once("Name?").press({kEnter}),
    BoxCase("inputbox UTF-8", {"--inputbox", "Grüße?", "0", "0", "Jürgen"})
        .once("Grüße?")
        .press({"é", kEnter})
        .answers("Jürgené"),
    BoxCase("inputbox longer than its field", {"--inputbox", "Path", "0", "0"})
        .once("Path")
        .press({std::string(70, 'y'), kEnter})
        .answers(std::string(70, 'y')),
    BoxCase("inputbox in any script", {"--inputbox", "Όνομα;", "0", "0", "你"})
        .once("Όνομα;")
        .press({"λ", kEnter})
        .answers("你λ"),
    // Sized: whiptail sizes a password box from its content without room for its text.
    BoxCase("passwordbox", {"--passwordbox", "Password?", "10", "40"})
        .once("Password?")
        .press({"s", "3", "c", kEnter})
        .answers("s3c")
        .hiding({"s3c"}),

    // Lists.
    BoxCase("menu first", kFruitMenu)
        .once(kFruit)
        .press({kEnter})
        .answers("a")
        .showing({"Apple", "Banana", "Cherry"}),
    BoxCase("menu Down", kFruitMenu).once(kFruit).press({kDown, kEnter}).answers("b"),
    BoxCase("menu End", kFruitMenu).once(kFruit).press({kEnd, kEnter}).answers("c"),
    BoxCase("menu letter", kFruitMenu).once(kFruit).press({"c", kEnter}).answers("c"),
    BoxCase("menu Ok by Tab", kFruitMenu).once(kFruit).press({kDown, kTab, kEnter}).answers("b"),
    BoxCase("menu Cancel", kFruitMenu).once(kFruit).press({kTab, kTab, kEnter}).exits(1),
    BoxCase("menu Escape", kFruitMenu).once(kFruit).press({kEscape}).exits(255),
    BoxCase("menu Ctrl+C", kFruitMenu)
        .once(kFruit)
        .press({kCtrlC})
        .exits(255)
        .for_whiptail(Whiptail::kNotRun),
    BoxCase("menu default-item", with({"--default-item", "c"}, kFruitMenu))
        .once(kFruit)
        .press({kEnter})
        .answers("c"),
    BoxCase("menu notags", with({"--notags"}, kFruitMenu))
        .once(kFruit)
        .press({kDown, kEnter})
        .answers("b")
        .showing({"Banana"}),
    BoxCase("menu noitem", with({"--noitem"}, kFruitMenu))
        .once(kFruit)
        .press({kDown, kEnter})
        .answers("b")
        .hiding({"Apple", "Banana"}),
    BoxCase("menu nocancel", with({"--nocancel"}, kFruitMenu))
        .once(kFruit)
        .press({kTab, kEnter})
        .answers("a")
        .hiding({"Cancel"}),
    BoxCase("menu buttons renamed",
            with({"--ok-button", "Choose", "--cancel-button", "Back"}, kFruitMenu))
        .once(kFruit)
        .press({kTab, kTab, kEnter})
        .exits(1)
        .showing({"Choose", "Back"}),
    BoxCase("menu output-fd", with({"--output-fd", "3"}, kFruitMenu))
        .once(kFruit)
        .press({kDown, kEnter})
        .on_fd3("b"),
    BoxCase("menu sized", {"--menu", "Pick", "12", "40", "2", "1", "One", "2", "Two", "3", "Three"})
        .once("Pick")
        .press({kDown, kDown, kEnter})
        .answers("3"),
    BoxCase("menu in any script", {"--menu", "Wähle", "0", "0", "0", "一", "Ἀθῆναι", "二", "東京"})
        .once("Wähle")
        .press({kDown, kEnter})
        .answers("二")
        .showing({"Ἀθῆναι", "東京"}),
    BoxCase("checklist as given", kBasket)
        .once("Fill the basket")
        .press({kEnter})
        .answers("\"b b\""),
    BoxCase("checklist toggled", kBasket)
        .once("Fill the basket")
        .press({kSpace, kDown, kSpace, kEnter})
        .answers("\"a\""),
    BoxCase("checklist all", kBasket)
        .once("Fill the basket")
        .press({kSpace, kDown, kDown, kSpace, kEnter})
        .answers("\"a\" \"b b\" \"c\""),
    BoxCase("checklist separate-output", with({"--separate-output"}, kBasket))
        .once("Fill the basket")
        .press({kSpace, kEnter})
        .answers("a\nb b\n"),
    BoxCase("checklist none", kBasket).once("Fill the basket").press({kDown, kSpace, kEnter}),
    BoxCase("checklist Cancel", kBasket)
        .once("Fill the basket")
        .press({kSpace, kTab, kTab, kEnter})
        .exits(1),
    BoxCase("checklist noitem",
            {"--noitem", "--checklist", "Pick", "0", "0", "0", "x", "on", "y", "off"})
        .once("Pick")
        .press({kDown, kSpace, kEnter})
        .answers("\"x\" \"y\""),
    BoxCase("radiolist none on", with({}, kStation, {"off"})).once("Tune in").press({kEnter}),
    BoxCase("radiolist chosen", with({}, kStation, {"off"}))
        .once("Tune in")
        .press({kDown, kSpace, kEnter})
        .answers("am"),
    BoxCase("radiolist as given", with({}, kStation, {"on"}))
        .once("Tune in")
        .press({kEnter})
        .answers("am"),
    BoxCase("radiolist moved", with({}, kStation, {"on"}))
        .once("Tune in")
        .press({kSpace, kEnter})
        .answers("fm"),
    BoxCase("radiolist Escape", with({}, kStation, {"on"}))
        .once("Tune in")
        .press({kEscape})
        .exits(255),

    // The text and the gauge.
    BoxCase("textbox", {"--textbox", KIT_SOURCE_DIR "/LICENSE", "0", "0"}).press({kTab, kEnter}),
    BoxCase("gauge to the end of its input", {"--gauge", "Copying", "0", "0", "0"})
        .reading("10\n50\nXXX\n70\nAlmost\\ndone\nXXX\n100\n"),

    // Faults: one line on standard error and 255 (whiptail prints its usage instead).
    BoxCase("no box", {"--title", "T"})
        .answers("tbox: no box option given (--msgbox, --menu, ...)\n" + kUsageHint)
        .exits(255)
        .for_whiptail(Whiptail::kSameStatus),
    BoxCase("missing width", {"--msgbox", "x", "0"})
        .answers("tbox: --msgbox needs <text> <height> <width>\n" + kUsageHint)
        .exits(255)
        .for_whiptail(Whiptail::kSameStatus),
    BoxCase("menu item without text", {"--menu", "x", "0", "0", "0", "a"})
        .answers("tbox: --menu: each item needs a tag and a text\n" + kUsageHint)
        .exits(255)
        .for_whiptail(Whiptail::kSameStatus),
    // whiptail ends with 1 here, which a script takes for Cancel.
    BoxCase("unknown option", {"--bogus", "--msgbox", "x", "0", "0"})
        .answers("tbox: unknown option --bogus\n" + kUsageHint)
        .exits(255)
        .for_whiptail(Whiptail::kNotRun),
    BoxCase("closed output-fd", {"--output-fd", "9", "--msgbox", "x", "0", "0"})
        .answers("tbox: cannot write the answer to descriptor 9: Bad file descriptor\n")
        .exits(255)
        .for_whiptail(Whiptail::kSameStatus),
    BoxCase("textbox of no file", {"--textbox", "/nonexistent/file", "0", "0"})
        .answers("tbox: cannot read /nonexistent/file: No such file or directory\n")
        .exits(255)
        .for_whiptail(Whiptail::kSameStatus),
};

// Leaves out err, fd3, status, shows and hides: they are for the tests to compare. A new field of
// BoxCase that should affect the run has to be copied here.
BoxRunRequest request_of(const BoxCase& k, const std::string& program) {
    BoxRunRequest s;
    s.program = program;
    s.args = k.args;
    s.ready = k.ready;
    s.keys = k.keys;
    // Copies the pointer, null included; the text itself belongs to the table.
    s.input = k.input;
    return s;
}

// Both tests below belong to this suite, so each row of the table is run twice, once for each
// program.
class TBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TBoxTable, ShowsAnswersAndGivesTheTerminalBack) {
    const BoxCase& k = GetParam();
    // Kept until the end of the test, because its terminal is still needed after run() for the
    // failure messages and for given_back().
    BoxRun box;
    BoxRunResult r = box.run(request_of(k, kTbox));
    // Without a started program none of the later results mean anything, so the test stops here.
    ASSERT_TRUE(r.started);
    // Not fatal: a box that never showed its text still gets its status and output compared, which
    // often tells more about the cause.
    EXPECT_TRUE(r.was_ready) << "never showed " << k.ready << "\n" << box.t.screen_text();
    // Looks in r.screen, the screen recorded in the result, and not in the terminal's present one:
    // the box is gone from that once tbox has ended.
    for (const std::string& text : k.shows)
        EXPECT_NE(r.screen.find(text), std::string::npos) << text << " not in\n" << r.screen;
    // An absent text is also absent from a blank screen, so a row with hides needs once() to prove
    // that the box was there. All rows that use it have one.
    for (const std::string& text : k.hides)
        EXPECT_EQ(r.screen.find(text), std::string::npos) << text << " in\n" << r.screen;
    // Fatal, because a program still running has no exit status to compare.
    ASSERT_TRUE(r.ended) << box.t.screen_text();
    EXPECT_EQ(r.status, k.status);
    // Equality, not a search: a stray newline or warning fails the row. "checklist
    // separate-output" expects "a\nb b\n" with the last newline, while a menu's answer has none.
    EXPECT_EQ(r.err, k.err);
    // In the output-fd rows the answer must be here and err empty, so an answer written to both
    // places fails.
    EXPECT_EQ(r.fd3, k.fd3);
    EXPECT_TRUE(given_back(box.t));
}

// The same row under whiptail: the answers and statuses the table gives tbox are whiptail's.
TEST_P(TBoxTable, WhiptailAnswersTheSame) {
    const BoxCase& k = GetParam();
    // Comes before the look for the program, so such a row gives the same reason for being skipped
    // whether or not whiptail is installed.
    if (k.whiptail == Whiptail::kNotRun) GTEST_SKIP() << "not a row for whiptail";
    // Checks for permission to execute as well as for the file, so a machine without whiptail
    // skips these tests instead of failing them.
    if (access(kWhiptail.c_str(), X_OK) != 0) GTEST_SKIP() << "whiptail is not installed";
    BoxRun box;
    // The same arguments, keys and ready text as for tbox; only the program differs. The ready
    // text of a row must therefore appear on whiptail's screen too.
    BoxRunResult r = box.run(request_of(k, kWhiptail));
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.was_ready) << "never showed " << k.ready << "\n" << box.t.screen_text();
    ASSERT_TRUE(r.ended) << box.t.screen_text();
    // Checked for kSame and kSameStatus alike. The texts in shows and hides are not looked up
    // here, and neither is the state of the terminal.
    EXPECT_EQ(r.status, k.status);
    // kSameStatus rows stop at the status, since whiptail's message for a fault is not the one in
    // the table.
    if (k.whiptail == Whiptail::kSame) {
        EXPECT_EQ(r.err, k.err);
        EXPECT_EQ(r.fd3, k.fd3);
    }
}

// ValuesIn takes its own copy of the rows, and case_name makes the name of each test from its row,
// so a single row can be picked out with a filter.
INSTANTIATE_TEST_SUITE_P(TBox, TBoxTable, ::testing::ValuesIn(kCases), case_name<BoxCase>);

}  // namespace
