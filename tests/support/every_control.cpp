// The dialog with every control: one sample per control, in the order the window holds them.
#include "every_control.h"

#include <cstring>
#include <new>

namespace every_control {
namespace {

// A button that runs a function when clicked.
class ActionButton : public TButton {
  public:
    // The fixed 1 is handed to TButton; `run` may be null, and then a click does nothing.
    ActionButton(const TRect& box, const char* text, ushort stroke, void (*run)())
        : TButton(box, text, stroke, 1), action(run) {}
    void Click() override {
        if (action != nullptr) action();
    }

  private:
    void (*action)();
};

// Passed to each sample in turn. It refers to the caller's window and options, so it must not
// outlive build(), and it collects the views that build() returns.
struct Builder {
    TWindow& win;
    const Options& options;
    Views views;

    // Inserts `view` and returns it; notes when the window could not list it.
    template <class View>
    View* add(View* view) {
        // A null view is handed on as well, so that a failed allocation takes the same path as in
        // a real dialog.
        win.insert(view);
        // Null counts as listed: a failed allocation is no refusal by the window. A real view has
        // to be found in the window's list by its address.
        bool listed = view == nullptr;
        for (int i = 0; i < win.items.getCount(); ++i)
            listed = listed || win.items.at(static_cast<ccIndex>(i)) == view;
        // Once set it stays set, whatever the later views do.
        views.refusedOne = views.refusedOne || !listed;
        return view;
    }
    // All at one point, since only their number matters: each takes a place in the window's list
    // ahead of the view under test.
    void labels(int n) {
        for (int i = 0; i < n; ++i) add(new (std::nothrow) TStatic(TPoint(4, 18), "Label"));
    }
};

// The size takes in the terminating zero, so "one" asks for 4 bytes. Being a nothrow allocation it
// is one the sweep can fail, and then the result is null.
char* copy(const char* text) {
    std::size_t n = std::strlen(text) + 1;
    char* s = new (std::nothrow) char[n];
    if (s != nullptr) std::memcpy(s, text, n);
    return s;
}

void buttons(Builder& b) {
    b.views.ok =
        b.add(new (std::nothrow) TPushButton(TRect(4, 2, 16, 3), "~O~K", getkey('O', 0), 1, 1));
    b.views.quit =
        b.add(new (std::nothrow) TPushButton(TRect(20, 2, 34, 3), "~Q~uit", getkey('Q', 0), 2, 2));
    b.views.notice = b.add(new (std::nothrow) ActionButton(TRect(38, 2, 50, 3), "~N~otice",
                                                           getkey('N', 0), b.options.notice));
    // Added whether or not the buttons could be had, so the number describes the complete dialog.
    // Over all samples it comes to 3 + 2 + 1 + 1 + 1 + 3 = 11.
    b.views.focusStops += 3;
}

void staticText(Builder& b) {
    b.views.label = b.add(new (std::nothrow) TStatic(TPoint(4, 5), "Static ~t~ext"));
}

void checkBoxes(Builder& b) {
    b.views.checks[0] =
        b.add(new (std::nothrow) TCheckBox(TPoint(4, 6), "~A~lpha", getkey('A', 0)));
    b.views.checks[1] = b.add(new (std::nothrow) TCheckBox(TPoint(4, 7), "~b~eta", getkey('b', 0)));
    b.views.focusStops += 2;
}

void radioGroup(Builder& b) {
    b.labels(b.options.labelsBeforeRadios);
    auto* radios = new (std::nothrow) TRadioButtons(TRect(6, 11, 24, 13));
    // Each item is given the group it belongs to, so none can be made without it.
    if (radios != nullptr) {
        radios->insert(new (std::nothrow) TRadioItem("~R~ed", getkey('R', 0), radios));
        radios->insert(new (std::nothrow) TRadioItem("~G~reen", getkey('G', 0), radios));
        radios->insert(new (std::nothrow) TRadioItem("B~l~ue", getkey('l', 0), radios));
        // Indexes count from 0 in order of insertion, so 1 is Green.
        radios->setSelected(static_cast<ushort>(1));
    }
    // Must be stored before the next statement, which builds the frame from this pointer; after a
    // failed allocation the frame is given null.
    b.views.radios = b.add(radios);
    b.views.radioFrame =
        b.add(new (std::nothrow) TFrame(b.views.radios, "~C~olour", getkey('C', 0)));
    // The whole group is one stop, and its frame adds none.
    b.views.focusStops += 1;
}

void listBox(Builder& b) {
    b.labels(b.options.labelsBeforeList);
    auto* list = new (std::nothrow) TListBox(TRect(40, 6, 60, 11));
    // Thirteen items: enough to make the box scroll, one too wide for it, and one made of control
    // characters.
    static const char* const kItems[] = {"one",
                                         "two",
                                         "three",
                                         "four",
                                         "five",
                                         "six",
                                         "seven",
                                         "eight",
                                         "nine",
                                         "ten",
                                         "an item wider than its box",
                                         "\x01\x07\x0A\x0D\x1B",
                                         "last"};
    for (const char* item : kItems) {
        if (list == nullptr) break;
        // The list gets a heap copy, never the literal itself, and nothing here frees it. If the
        // copy fails the item is left out and the loop goes on.
        if (char* own = copy(item)) list->insert(own);
        ++b.views.listCount;
    }
    b.views.list = b.add(list);
    b.views.listFrame = b.add(new (std::nothrow) TFrame(b.views.list, "~L~ist", getkey('L', 0)));
    b.views.focusStops += 1;
}

void plainFrame(Builder& b) {
    b.views.plainFrame = b.add(new (std::nothrow) TFrame(TRect(2, 16, 30, 19), "Plain"));
    // This frame belongs to no other view and is a stop of its own, unlike those of the radio
    // group and the list.
    b.views.focusStops += 1;
}

// A growing line wider than its first buffer, a number field of fixed size, a masked input.
void inputLines(Builder& b) {
    b.add(new (std::nothrow) TStatic(TPoint(40, 14), "Name:"));
    // The null text and the 0 make it start empty and grow as it is typed into.
    b.views.line = b.add(new (std::nothrow) TInputLine(TRect(40, 15, 74, 15), nullptr, 0));
    b.add(new (std::nothrow) TStatic(TPoint(40, 17), "Number:"));
    b.views.number = b.add(new (std::nothrow) TNumberInput(TRect(48, 17, 58, 17), 1234, 6));
    b.views.masked = b.add(new (std::nothrow) TMaskedInput(TRect(60, 17, 72, 17), "pw", 8));
    b.views.focusStops += 3;
}

void gauge(Builder& b) {
    b.views.gauge = b.add(new (std::nothrow) TProgressGauge(TRect(2, 20, 32, 20), 9));
}

// Wrapped, with tabs, CR LF, control characters and an empty line.
void textViewer(Builder& b) {
    b.views.viewer = b.add(new (std::nothrow) TTextViewer(
        TRect(34, 19, 72, 20),
        "A text viewer with a line long enough to be wrapped twice over in its box\r\n\tindented"
        "\n\n\x01\x07 glyphs\nlast line",
        1));
}

// The samples, by the header of their control, in the order the window holds them.
struct Sample {
    const char* header;
    void (*add)(Builder&);
};
// The order of the rows is the order of insertion, and so the order in which Tab visits the views;
// moving a row changes both.
const Sample kSamples[] = {
    {"tbutton.h", buttons},       {"tstatic.h", staticText},   {"tcheckbox.h", checkBoxes},
    {"tradio.h", radioGroup},     {"tlistbox.h", listBox},     {"tframe.h", plainFrame},
    {"tinputline.h", inputLines}, {"tprogressgauge.h", gauge}, {"ttextviewer.h", textViewer},
};

}  // namespace

Views build(TWindow& win, const Options& options) {
    // The views start out null and the counters at 0, so a sample that could not be had leaves its
    // entry null.
    Builder b{win, options, {}};
    for (const Sample& sample : kSamples) sample.add(b);
    return b.views;
}

std::vector<std::string> sampled() {
    std::vector<std::string> headers;
    for (const Sample& sample : kSamples) headers.push_back(sample.header);
    return headers;
}

}  // namespace every_control
