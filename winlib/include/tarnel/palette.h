// The palettes: the colours the controls draw in, the ones the kit ships, the one in use.
#pragma once

#include "controls.h"
#include "tview.h"

#pragma GCC visibility push(default)

// The colours the controls draw in, one for each named colour (clButtonFace is buttonFace, ...),
// in slices each declared beside its control. The controls read them from the palette in use when
// they draw; a program replaces it before drawing (setPalette), and the default is kBluePalette,
// the named colours themselves. A palette also names the colour of its windows (windowDialog):
// build the windows of a palette with palette().windowDialog.
struct TPalette : TWindowColours,
                  TButtonColours,
                  TCheckBoxColours,
                  TRadioColours,
                  TListBoxColours,
                  TFrameColours,
                  TInputLineColours,
                  TTextViewerColours,
                  TGaugeColours {};

// The named colours, for the blue windows they were chosen for: the default.
extern const TPalette kBluePalette;
// For black-on-cyan windows: no blue background anywhere, fields and lists that stand out.
extern const TPalette kCyanPalette;
// Black, grey and white only, with blue as a foreground where a monochrome terminal shows
// underline: reverse, bold and underline tell the focus and the hotkeys apart there.
extern const TPalette kMonochromePalette;

// The palette the controls draw with from now on (copied).
void setPalette(const TPalette& colours);
const TPalette& palette();

#pragma GCC visibility pop
