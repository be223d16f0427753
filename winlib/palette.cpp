// The palettes the kit ships and the one the controls draw with.
#include "twindow.h"

const TPalette kBluePalette = {
    .windowDialog = clWindowDialog,
    .buttonFace = clButtonFace,
    .buttonText = clButtonText,
    .buttonHotkey = clButtonHotkey,
    .buttonFocusedText = clButtonFocusedText,
    .buttonFocusedHotkey = clButtonFocusedHotkey,
    .buttonShadow = clButtonShadow,
    .buttonShadowSide = clButtonShadowSide,
    .checkBoxFocused = clCheckBoxFocused,
    .checkBoxFocusedHotkey = clCheckBoxFocusedHotkey,
    .checkBoxNormal = clCheckBoxNormal,
    .checkBoxNormalHotkey = clCheckBoxNormalHotkey,
    .radioFocusedSelected = clRadioFocusedSelected,
    .radioFocusedSelectedHotkey = clRadioFocusedSelectedHotkey,
    .radioFocused = clRadioFocused,
    .radioFocusedHotkey = clRadioFocusedHotkey,
    .radioDim = clRadioDim,
    .radioDimHotkey = clRadioDimHotkey,
    .listBoxNormal = clListBoxNormal,
    .listBoxCursor = clListBoxCursor,
    .frameFocused = clFrameFocused,
    .frameDim = clFrameDim,
    .frameTitle = clFrameTitle,
    .frameTitleHotkey = clFrameTitleHotkey,
    .inputLineFocused = clInputLineFocused,
    .inputLineNormal = clInputLineNormal,
    .textViewerNormal = clTextViewerNormal,
    .gaugeFilled = clGaugeFilled,
    .gaugeEmpty = clGaugeEmpty,
};

const TPalette kCyanPalette = {
    .windowDialog = 0x30,
    .buttonFace = 0x2F,
    .buttonText = 0x20,
    .buttonHotkey = 0x28,
    .buttonFocusedText = 0x2E,
    .buttonFocusedHotkey = 0x2B,
    .buttonShadow = 0x30,
    .buttonShadowSide = 0x0F,
    .checkBoxFocused = 0x3F,
    .checkBoxFocusedHotkey = 0x3E,
    .checkBoxNormal = 0x30,
    .checkBoxNormalHotkey = 0x34,
    .radioFocusedSelected = 0x3F,
    .radioFocusedSelectedHotkey = 0x3E,
    .radioFocused = 0x30,
    .radioFocusedHotkey = 0x34,
    .radioDim = 0x38,
    .radioDimHotkey = 0x30,
    .listBoxNormal = 0x70,
    .listBoxCursor = 0x4F,
    .frameFocused = 0x3F,
    .frameDim = 0x38,
    .frameTitle = 0x30,
    .frameTitleHotkey = 0x34,
    .inputLineFocused = 0x0F,
    .inputLineNormal = 0x07,
    .textViewerNormal = 0x70,
    .gaugeFilled = 0x30,
    .gaugeEmpty = 0x30,
};

const TPalette kMonochromePalette = {
    .windowDialog = 0x07,
    .buttonFace = 0x70,
    .buttonText = 0x70,
    .buttonHotkey = 0x71,
    .buttonFocusedText = 0x0F,
    .buttonFocusedHotkey = 0x09,
    .buttonShadow = 0x07,
    .buttonShadowSide = 0x07,
    .checkBoxFocused = 0x0F,
    .checkBoxFocusedHotkey = 0x09,
    .checkBoxNormal = 0x07,
    .checkBoxNormalHotkey = 0x01,
    .radioFocusedSelected = 0x70,
    .radioFocusedSelectedHotkey = 0x71,
    .radioFocused = 0x0F,
    .radioFocusedHotkey = 0x09,
    .radioDim = 0x07,
    .radioDimHotkey = 0x07,
    .listBoxNormal = 0x07,
    .listBoxCursor = 0x70,
    .frameFocused = 0x0F,
    .frameDim = 0x07,
    .frameTitle = 0x07,
    .frameTitleHotkey = 0x0F,
    .inputLineFocused = 0x70,
    .inputLineNormal = 0x01,
    .textViewerNormal = 0x07,
    .gaugeFilled = 0x0F,
    .gaugeEmpty = 0x07,
};

namespace {
TPalette g_palette = kBluePalette;
}  // namespace

void setPalette(const TPalette& colours) {
    g_palette = colours;
}

const TPalette& palette() {
    return g_palette;
}
