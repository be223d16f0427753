// The palettes the kit ships, slice by slice (each control's slice is declared beside it), and
// the one the controls draw with.
#include "palette.h"

// The palette in force at start-up, since g_palette is copied from it. The slices are matched by
// position and the names inside each slice must follow their declaration order, so a new colour
// goes in at the same place here and in the two palettes below. A colour left out compiles without
// an error and takes its default value.
const TPalette kBluePalette = {
    TWindowColours{.windowDialog = clWindowDialog},
    TButtonColours{.buttonFace = clButtonFace,
                   .buttonText = clButtonText,
                   .buttonHotkey = clButtonHotkey,
                   .buttonFocusedText = clButtonFocusedText,
                   .buttonFocusedHotkey = clButtonFocusedHotkey,
                   .buttonShadow = clButtonShadow,
                   .buttonShadowSide = clButtonShadowSide},
    TCheckBoxColours{.checkBoxFocused = clCheckBoxFocused,
                     .checkBoxFocusedHotkey = clCheckBoxFocusedHotkey,
                     .checkBoxNormal = clCheckBoxNormal,
                     .checkBoxNormalHotkey = clCheckBoxNormalHotkey},
    TRadioColours{.radioFocusedSelected = clRadioFocusedSelected,
                  .radioFocusedSelectedHotkey = clRadioFocusedSelectedHotkey,
                  .radioFocused = clRadioFocused,
                  .radioFocusedHotkey = clRadioFocusedHotkey,
                  .radioDim = clRadioDim,
                  .radioDimHotkey = clRadioDimHotkey},
    TListBoxColours{.listBoxNormal = clListBoxNormal, .listBoxCursor = clListBoxCursor},
    TFrameColours{.frameFocused = clFrameFocused,
                  .frameDim = clFrameDim,
                  .frameTitle = clFrameTitle,
                  .frameTitleHotkey = clFrameTitleHotkey},
    TInputLineColours{.inputLineFocused = clInputLineFocused, .inputLineNormal = clInputLineNormal},
    TTextViewerColours{.textViewerNormal = clTextViewerNormal},
    TGaugeColours{.gaugeFilled = clGaugeFilled, .gaugeEmpty = clGaugeEmpty},
};

// Each value is a text attribute, background in the high digit and foreground in the low one.
// buttonShadow has to keep the background of windowDialog, here 3 in both 0x30s, because the
// shadow is drawn with half blocks whose other half shows that background. buttonShadowSide
// colours spaces, so only its high digit is seen.
const TPalette kCyanPalette = {
    TWindowColours{.windowDialog = 0x30},
    TButtonColours{.buttonFace = 0x2F,
                   .buttonText = 0x20,
                   .buttonHotkey = 0x28,
                   .buttonFocusedText = 0x2E,
                   .buttonFocusedHotkey = 0x2B,
                   .buttonShadow = 0x30,
                   .buttonShadowSide = 0x0F},
    TCheckBoxColours{.checkBoxFocused = 0x3F,
                     .checkBoxFocusedHotkey = 0x3E,
                     .checkBoxNormal = 0x30,
                     .checkBoxNormalHotkey = 0x34},
    TRadioColours{.radioFocusedSelected = 0x3F,
                  .radioFocusedSelectedHotkey = 0x3E,
                  .radioFocused = 0x30,
                  .radioFocusedHotkey = 0x34,
                  .radioDim = 0x38,
                  .radioDimHotkey = 0x30},
    TListBoxColours{.listBoxNormal = 0x70, .listBoxCursor = 0x4F},
    TFrameColours{
        .frameFocused = 0x3F, .frameDim = 0x38, .frameTitle = 0x30, .frameTitleHotkey = 0x34},
    TInputLineColours{.inputLineFocused = 0x0F, .inputLineNormal = 0x07},
    TTextViewerColours{.textViewerNormal = 0x70},
    TGaugeColours{.gaugeFilled = 0x30, .gaugeEmpty = 0x30},
};

// Without hues, state shows through brightness and reversal: a focused frame goes from 0x07 to
// 0x0F, and the list cursor swaps the digits of 0x07 into 0x70. Keep each such pair different when
// changing a value, or the focus can no longer be seen.
const TPalette kMonochromePalette = {
    TWindowColours{.windowDialog = 0x07},
    TButtonColours{.buttonFace = 0x70,
                   .buttonText = 0x70,
                   .buttonHotkey = 0x71,
                   .buttonFocusedText = 0x0F,
                   .buttonFocusedHotkey = 0x09,
                   .buttonShadow = 0x07,
                   .buttonShadowSide = 0x07},
    TCheckBoxColours{.checkBoxFocused = 0x0F,
                     .checkBoxFocusedHotkey = 0x09,
                     .checkBoxNormal = 0x07,
                     .checkBoxNormalHotkey = 0x01},
    TRadioColours{.radioFocusedSelected = 0x70,
                  .radioFocusedSelectedHotkey = 0x71,
                  .radioFocused = 0x0F,
                  .radioFocusedHotkey = 0x09,
                  .radioDim = 0x07,
                  .radioDimHotkey = 0x07},
    TListBoxColours{.listBoxNormal = 0x07, .listBoxCursor = 0x70},
    TFrameColours{
        .frameFocused = 0x0F, .frameDim = 0x07, .frameTitle = 0x07, .frameTitleHotkey = 0x0F},
    TInputLineColours{.inputLineFocused = 0x70, .inputLineNormal = 0x01},
    TTextViewerColours{.textViewerNormal = 0x07},
    TGaugeColours{.gaugeFilled = 0x0F, .gaugeEmpty = 0x07},
};

namespace {
// Defined after kBluePalette on purpose: objects in one source are initialised in order, so the
// copy finds its colours already there.
TPalette g_palette = kBluePalette;
}  // namespace

// Copies the whole palette, so the caller's object may go away afterwards. Nothing is repainted
// here: cells already drawn keep their old attributes until their control draws again.
void setPalette(const TPalette& colours) {
    g_palette = colours;
}

// The reference stays good for the whole run but follows setPalette(), so a caller that needs the
// old colours back must copy the palette first.
const TPalette& palette() {
    return g_palette;
}
