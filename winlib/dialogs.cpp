// The ready-made dialogs (dialogs.h).
#include "dialogs.h"

TDialogAnswer message_dialog(const char* text, const TDialogOptions& options) {
    (void)text;
    (void)options;
    return daNoMemory;
}

TDialogAnswer yesno_dialog(const char* text, const TDialogOptions& options) {
    (void)text;
    (void)options;
    return daNoMemory;
}

TDialogAnswer info_dialog(const char* text, const TDialogOptions& options) {
    (void)text;
    (void)options;
    return daNoMemory;
}

TDialogAnswer input_dialog(const char* text, const char* initial, TDialogText& answer,
                           const TDialogOptions& options) {
    (void)text;
    (void)initial;
    (void)answer;
    (void)options;
    return daNoMemory;
}

TDialogAnswer password_dialog(const char* text, const char* initial, TDialogText& answer,
                              const TDialogOptions& options) {
    return input_dialog(text, initial, answer, options);
}

TDialogAnswer menu_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                          const TDialogOptions& options) {
    (void)text;
    (void)items;
    (void)count;
    (void)chosen;
    (void)options;
    return daNoMemory;
}

TDialogAnswer checklist_dialog(const char* text, const TDialogItem* items, int count, bool* checked,
                               const TDialogOptions& options) {
    (void)text;
    (void)items;
    (void)count;
    (void)checked;
    (void)options;
    return daNoMemory;
}

TDialogAnswer radiolist_dialog(const char* text, const TDialogItem* items, int count, int& chosen,
                               const TDialogOptions& options) {
    return menu_dialog(text, items, count, chosen, options);
}

TDialogAnswer text_dialog(const char* text, const TDialogOptions& options) {
    (void)text;
    (void)options;
    return daNoMemory;
}

TDialogAnswer textfile_dialog(const char* path, const TDialogOptions& options) {
    (void)path;
    (void)options;
    return daNoMemory;
}

struct TGaugeDialog::Parts {};

TGaugeDialog::TGaugeDialog(const TDialogOptions& given) : options(given) {}

TGaugeDialog::~TGaugeDialog() {
    hide();
}

TDialogAnswer TGaugeDialog::show(const char* text, int percent) {
    (void)text;
    value = percent;
    return daNoMemory;
}

void TGaugeDialog::setPercent(int percent) {
    value = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

TDialogAnswer TGaugeDialog::setText(const char* text) {
    (void)text;
    return daNoMemory;
}

void TGaugeDialog::hide() {}
