// Each box of the command line through its dialog, the texts converted for the screen and the
// answer for the script.
#include "boxes.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace tbox {

namespace {

// Runs the one box a parsed command names and turns its result into an exit status. run_box
// converts the options and the text through one ScreenTexts, then calls a dialog directly or goes
// through run_input, run_list or run_gauge. The input and list boxes write to the answer, and only
// after daOk. Failures found here return kEscape with a reason in fault; a plain Escape has the
// same status but leaves fault alone, which tells the two apart.
const char kNoMemory[] = "out of memory";

int status_of(TDialogAnswer answer, const char*& fault) {
    switch (answer) {
        case daOk: return kOk;
        case daCancel: return kCancel;
        case daEscape: return kEscape;
        case daNoMemory: fault = kNoMemory; return kEscape;
        default: fault = "the dialog could not be shown"; return kEscape;
    }
}

// The dialog options of the command line, their texts converted.
TDialogOptions options_of(const Command& c, ScreenTexts& texts) {
    TDialogOptions o;
    // The takes are not checked one by one: run_box asks texts.failed() once, after the box's text
    // is converted too.
    o.title = texts.take(c.title);
    o.backtitle = texts.take(c.backtitle);
    o.okLabel = texts.take(c.okButton);
    o.cancelLabel = texts.take(c.cancelButton);
    o.yesLabel = texts.take(c.yesButton);
    o.noLabel = texts.take(c.noButton);
    o.defaultNo = c.defaultNo;
    o.defaultItem = texts.take(c.defaultItem);
    o.noCancel = c.noCancel;
    o.noItem = c.noItem;
    o.noTags = c.noTags;
    // Zero and negative sizes reach the dialog alike: a height of -1 becomes 0.
    o.height = c.height > 0 ? c.height : 0;
    o.width = c.width > 0 ? c.width : 0;
    o.listHeight = c.listHeight > 0 ? c.listHeight : 0;
    o.topLeft = c.topLeft;
    o.fullButtons = c.fullButtons;
    o.scrollText = c.scrollText;
    return o;
}

// The list's rows for the dialog (new[]), their texts converted; null without memory.
TDialogItem* items_of(const Command& c, ScreenTexts& texts) {
    // parse refuses a list box without items, so run_list can read either null as no memory.
    if (c.itemCount <= 0) return nullptr;
    auto* items = new (std::nothrow) TDialogItem[static_cast<std::size_t>(c.itemCount)];
    if (items == nullptr) return nullptr;
    for (int i = 0; i < c.itemCount; ++i)
        items[i] = {texts.take(c.items[i].tag), texts.take(c.items[i].text), c.items[i].on};
    return items;
}

int run_list(const Command& c, ScreenTexts& texts, const TDialogOptions& options, const char* text,
             Answer& answer, const char*& fault) {
    TDialogItem* items = items_of(c, texts);
    bool* checked =
        c.itemCount > 0 ? new (std::nothrow) bool[static_cast<std::size_t>(c.itemCount)] : nullptr;
    // texts.failed() is asked again because items_of converted more texts after run_box's check.
    // delete[] on null does nothing, so one path serves whichever step failed.
    if (items == nullptr || checked == nullptr || texts.failed()) {
        delete[] items;
        delete[] checked;
        fault = kNoMemory;
        return kEscape;
    }
    int chosen = -1;
    TDialogAnswer result = daNoMemory;
    switch (c.box) {
        case Box::kMenu: result = menu_dialog(text, items, c.itemCount, chosen, options); break;
        case Box::kRadiolist:
            result = radiolist_dialog(text, items, c.itemCount, chosen, options);
            break;
        default: result = checklist_dialog(text, items, c.itemCount, checked, options); break;
    }
    // The answer is the tag as the script gave it, whatever the screen made of it.
    if (result == daOk) {
        // items follows the order of c.items, so checked and chosen index the script's own tags.
        // An Ok that leaves chosen at -1 adds nothing to the answer.
        if (c.box == Box::kChecklist)
            checked_tags(c.items, checked, c.itemCount, c.separateOutput, answer);
        else if (chosen >= 0 && chosen < c.itemCount)
            answer.append(c.items[chosen].tag);
    }
    delete[] items;
    delete[] checked;
    return status_of(result, fault);
}

int run_input(const Command& c, ScreenTexts& texts, const TDialogOptions& options, const char* text,
              Answer& answer, const char*& fault) {
    const char* initial = texts.take(c.init);
    if (texts.failed()) {
        fault = kNoMemory;
        return kEscape;
    }
    TDialogText typed;
    TDialogAnswer result = c.box == Box::kPasswordbox
                               ? password_dialog(text, initial, typed, options)
                               : input_dialog(text, initial, typed, options);
    if (result == daOk) {
        // The buffer is ours to free with delete[]; append copies the bytes first.
        char* utf8 = typed_text(typed.text());
        if (utf8 == nullptr) {
            fault = kNoMemory;
            return kEscape;
        }
        answer.append(utf8);
        delete[] utf8;
    }
    return status_of(result, fault);
}

}  // namespace

int run_box(const Command& c, const FileText& file, int gauge_input, Answer& answer,
            const char*& fault) {
    ScreenTexts texts;
    TDialogOptions options = options_of(c, texts);
    // For a text box c.text is the file's name, so the text shown comes from file, by its length.
    const char* text =
        c.box == Box::kTextbox ? texts.take(file.bytes, file.length) : texts.take(c.text, true);
    if (texts.failed()) {
        fault = kNoMemory;
        return kEscape;
    }
    switch (c.box) {
        case Box::kMsgbox: return status_of(message_dialog(text, options), fault);
        case Box::kYesno: return status_of(yesno_dialog(text, options), fault);
        case Box::kInfobox: return status_of(info_dialog(text, options), fault);
        case Box::kTextbox: return status_of(text_dialog(text, options), fault);
        case Box::kInputbox:
        case Box::kPasswordbox: return run_input(c, texts, options, text, answer, fault);
        case Box::kMenu:
        case Box::kChecklist:
        case Box::kRadiolist: return run_list(c, texts, options, text, answer, fault);
        case Box::kGauge: return run_gauge(options, text, c.percent, gauge_input, texts, fault);
        case Box::kNone: break;
    }
    // Each case above but kNone returns, and parse already refuses a command without a box.
    fault = "no box to show";
    return kEscape;
}

}  // namespace tbox
