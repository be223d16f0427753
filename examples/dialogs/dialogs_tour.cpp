// Every ready-made dialog in turn, each one call, then what was answered: on the cleared screen,
// or on standard output when that is not a terminal. Escape in any dialog ends the tour there.
//
//   dialogs_tour [--size]
//
// With --size the screen is the terminal's own size, and each dialog is placed again after the
// terminal is resized.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs.h"
#include "pause.h"
#include "terminal_screen.h"
#include "video.h"

namespace {

// The final return covers a value outside the listed ones, so the caller always gets a string it
// can append.
const char* answerName(TDialogAnswer a) {
    switch (a) {
        case daOk: return "Ok";
        case daCancel: return "Cancel";
        case daEscape: return "Escape";
        case daNoMemory: return "no memory";
        case daBadInput: return "bad input";
    }
    return "?";
}

// Collects one line per dialog while the dialogs own the screen, for main() to print afterwards.
// Lines past the twelfth are dropped; tour() adds nine at most.
struct Answers {
    std::string lines[12];
    int count = 0;
    void add(const char* dialog, TDialogAnswer a, const std::string& what = "") {
        if (count < 12) lines[count++] = std::string(dialog) + ": " + answerName(a) + what;
    }
};

// The planets, for a menu longer than the screen allows it to show at once.
const TDialogItem kPlanets[] = {
    {"Mercury", "the closest to the Sun", false},
    {"Venus", "the hottest", false},
    {"Earth", "ours", false},
    {"Mars", "the red one", false},
    {"Jupiter", "the largest", false},
    {"Saturn", "with the rings", false},
    {"Uranus", "on its side", false},
    {"Neptune", "the windiest", false},
    {"Ceres", "a dwarf in the belt", false},
    {"Pluto", "a dwarf beyond", false},
    {"Haumea", "egg-shaped", false},
    {"Makemake", "a dwarf, red", false},
    {"Eris", "the most massive dwarf", false},
    {"Sedna", "far out", false},
    {"Gonggong", "a dwarf, slow", false},
    {"Quaoar", "with a ring", false},
    {"Orcus", "Pluto's opposite", false},
    {"Varuna", "fast spinning", false},
    {"Ixion", "a plutino", false},
    {"Salacia", "dark", false},
};
// Taken from the array, so that a planet can be added or removed without touching the call in
// tour().
constexpr int kPlanetCount = sizeof kPlanets / sizeof kPlanets[0];

const TDialogItem kParts[] = {{"docs", "Manual pages", true},
                              {"examples", "Example programs", false},
                              {"tools", "The tbox command", true}};
const TDialogItem kEditions[] = {{"full", "Everything", false},
                                 {"small", "Without the examples", true},
                                 {"tiny", "The library alone", false}};

// Shows the dialogs one after another with a single options object: whatever is set in it stays in
// force for the dialogs after it until it is changed. Each answer is added before it is tested, so
// the one that ends the tour is reported too. Returns true only when the tour reached its end.
bool tour(Answers& out) {
    TDialogOptions o;
    o.backtitle = "The kit's ready-made dialogs";
    o.title = "Welcome";
    TDialogAnswer a = message_dialog(
        "Each of the windows that follow is one call of <tarnel/dialogs.h>, sized from its "
        "text and placed in the middle of the screen.\nEscape ends the tour.",
        o);
    out.add("message", a);
    if (a == daEscape) return false;

    o.title = "A question";
    a = yesno_dialog("Go on with the tour?", o);
    out.add("yes/no", a);
    // Stricter than the other dialogs: anything but Ok ends the tour here, so Cancel counts as a
    // refusal, while elsewhere only Escape does.
    if (a != daOk) return false;

    o.title = "Input";
    TDialogText name;
    a = input_dialog("Your name:", "", name, o);
    // The typed text is reported only for Ok; after any other answer the line holds the answer's
    // name alone.
    out.add("input", a, a == daOk ? std::string(", \"") + name.text() + "\"" : "");
    if (a == daEscape) return false;
    TDialogText secret;
    o.title = "Password";
    a = password_dialog("A password (shown as stars):", nullptr, secret, o);
    // Only the length goes into the report, so the password itself is never printed.
    out.add("password", a,
            a == daOk ? ", " + std::to_string(std::strlen(secret.text())) + " characters" : "");
    if (a == daEscape) return false;

    o.title = "Menu";
    o.defaultItem = "Earth";
    // Fewer rows than the twenty planets, so that this menu has to scroll.
    o.listHeight = 8;
    int planet = 0;
    a = menu_dialog("Pick a world (a letter goes to the next one starting with it):", kPlanets,
                    kPlanetCount, planet, o);
    out.add("menu", a, a == daOk ? std::string(", ") + kPlanets[planet].tag : "");
    if (a == daEscape) return false;
    // Both settings were meant for the planets; left in place, they would carry over to the lists
    // below, where no item is called Earth.
    o.defaultItem = nullptr;
    o.listHeight = 0;

    o.title = "Check list";
    // One flag per entry of kParts, in the same order. With the first and third set, chosen is "
    // docs tools" and the line reads "check list: Ok, docs tools"; each tag brings its own leading
    // space.
    bool parts[3] = {};
    a = checklist_dialog("The parts to install (Space turns one on or off):", kParts, 3, parts, o);
    std::string chosen;
    for (int i = 0; i < 3; ++i)
        if (parts[i]) chosen += std::string(" ") + kParts[i].tag;
    out.add("check list", a, a == daOk ? "," + chosen : "");
    if (a == daEscape) return false;

    o.title = "Radio list";
    // Stays outside the table until an edition is chosen, so that Ok without a choice is reported
    // as "none" and does not index kEditions with -1.
    int edition = -1;
    a = radiolist_dialog("One edition:", kEditions, 3, edition, o);
    out.add("radio list", a,
            a == daOk ? std::string(", ") + (edition >= 0 ? kEditions[edition].tag : "none") : "");
    if (a == daEscape) return false;

    o.title = "Text";
    // Built in a local string that outlives the call, since text_dialog() is handed only a pointer
    // into it.
    std::string text;
    for (int i = 1; i <= 500; ++i)
        text += "Line " + std::to_string(i) + " of a long text that scrolls a page at a time.\n";
    a = text_dialog(text.c_str(), o);
    out.add("text", a);
    if (a == daEscape) return false;

    o.title = "Gauge";
    TGaugeDialog gauge(o);
    if (gauge.show("Counting to 100", 0) == daOk) {
        // Twenty-one steps, from 0 to 100 inclusive. The step must divide 50, or the test for the
        // half-way text would never match.
        for (int p = 0; p <= 100; p += 5) {
            gauge.setPercent(p);
            if (p == 50) gauge.setText("Half way there");
            delay(40);
        }
        gauge.hide();
    }
    out.add("gauge", daOk);

    o.title = nullptr;
    o.backtitle = nullptr;
    info_dialog("The tour is over.", o);
    // Leaves the closing notice up for a while, because main() clears the screen as soon as tour()
    // returns.
    delay(800);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The screen size is chosen before the first dialog, since the dialogs are placed in the
    // middle of that screen.
    if (argc > 1 && std::strcmp(argv[1], "--size") == 0) use_terminal_size();
    use_terminal_keys(true);
    setMouse(1);
    Answers answers;
    // The result is not needed: a tour that was cut short prints the answers gathered so far in
    // the same way.
    tour(answers);
    cls();
    loc(0, 0);
    // Comes after the screen is cleared and before the first printf(), so that the report is
    // ordinary output and not text written across a screen the kit still holds.
    release_terminal();
    std::printf("The dialogs answered:\n");
    for (int i = 0; i < answers.count; ++i) std::printf("  %s\n", answers.lines[i].c_str());
    return 0;
}
