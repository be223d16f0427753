// The dialog with every control, the one the palette test, the allocation sweep and the controls'
// fuzz target all drive: built sample by sample from one table, a sample for each control that
// controls.h lists, as a user of the kit builds a dialog (each view with new (std::nothrow),
// handed to the window whether or not it could be had).
#pragma once

#include <string>
#include <vector>

#include "twindow.h"

namespace every_control {

// Where the dialog's window goes and how wide it is: its views are placed for it.
const TRect kWindow(2, 1, 76, 22);

struct Options {
    // "Label" texts put before the radio group and before the list box: they move those views
    // to where the window's list grows.
    int labelsBeforeRadios = 0;
    int labelsBeforeList = 0;
    // What the third button, "~N~otice", does when clicked: nothing when null.
    void (*notice)() = nullptr;
};

// The views, by their part in the dialog; null where an allocation failed.
struct Views {
    TPushButton* ok = nullptr;    // command 1
    TPushButton* quit = nullptr;  // command 2
    TButton* notice = nullptr;
    TStatic* label = nullptr;
    TCheckBox* checks[2] = {};
    TRadioButtons* radios = nullptr;  // Red, Green (selected), Blue
    TFrame* radioFrame = nullptr;
    TListBox* list = nullptr;
    int listCount = 0;  // the items given it: one wider than the box, one of control characters
    TFrame* listFrame = nullptr;
    TFrame* plainFrame = nullptr;
    TInputLine* line = nullptr;  // empty, growing, 33 characters wide
    TNumberInput* number = nullptr;
    TMaskedInput* masked = nullptr;
    TProgressGauge* gauge = nullptr;  // 9 steps
    TTextViewer* viewer = nullptr;    // wrapped, after the input lines: it takes the scroll keys
                                      // before the list box while one of them has the focus
    // The views that take the focus, in the order Tab visits them from the first.
    int focusStops = 0;
    // A view the window could not list: it is kept, but the window refuses to run.
    bool refusedOne = false;
};

// Builds the dialog into `win` (a window at kWindow).
Views build(TWindow& win, const Options& options = {});

// The headers of the controls the table has a sample of, as controls.h names them.
std::vector<std::string> sampled();

}  // namespace every_control
