// The gallery's text viewer: the kit's licence terms, wrapped to the width of a framed viewer.
#include <new>

#include "gallery.h"

namespace {

constexpr ushort kOk = 100;

// Each paragraph is one long line, joined from its literals, and the viewer does the wrapping. A
// line feed therefore belongs only where a paragraph or a key's row ends; the tabs set the key
// list in columns.
const char kTerms[] =
    "TARNEL TEXT-MODE KIT - TERMS OF USE\n"
    "\n"
    "1. You may use the kit in programs of your own, free of charge or for sale, and ship the "
    "libraries with them in compiled form.\n"
    "\n"
    "2. You may change the sources of the kit for your programs. A changed kit that you pass on "
    "to others must say that it was changed, and by whom.\n"
    "\n"
    "3. The sample files of the distribution (Pack1.Dat to Pack4.Dat) are examples only; they "
    "carry no data of value.\n"
    "\n"
    "4. The kit comes as it is, without warranty of any kind. Whoever ships it takes care of "
    "their own users.\n"
    "\n"
    "5. These terms are the whole agreement about the kit. Where one of them cannot hold, the "
    "others still do.\n"
    "\n"
    "Keys of this viewer:\n"
    "\tUp, Down\tone row\n"
    "\tPgUp, PgDn\tone page\n"
    "\tHome, End\tthe start, the end\n"
    "\n"
    "End of the terms.\n";

}  // namespace

void readTerms(Choices& choices) {
    drawDesk("Text viewer: Up Down PgUp PgDn Home End scroll the terms; Enter for Ok");
    TWindow win(TRect(18, 6, 62, 18), "Text viewer", clWindowDialog);
    // The frame lies two cells around the viewer and takes the focus for it.
    auto* terms = new (std::nothrow) TTextViewer(TRect(4, 3, 40, 7), kTerms, 1);
    win.insert(terms);
    win.insert(new (std::nothrow) TFrame(terms, "~T~erms", getkey('t', 0)));
    win.insert(new (std::nothrow)
                   TPushButton(TRect(31, 10, 41, 10), "~O~k", getkey('o', 0), 1, kOk));
    // The command is kept because the two values below follow different rules: the row count is
    // recorded however the window was closed, the position only after Ok.
    word command = win.execute();
    if (terms == nullptr) return;
    // These are rows after wrapping, so the number depends on the viewer's 36 columns as well as
    // on the text.
    choices.termsRows = terms->lineCount();
    // Rows count from 0. With five rows on show, the last page starts at lineCount() - 5, the
    // highest value this can take.
    if (command == kOk) choices.termsTop = terms->topLine();
}
