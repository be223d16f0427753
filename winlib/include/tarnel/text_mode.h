// How the kit reads the texts a program gives it: code page 437 bytes (the default) or UTF-8.
#pragma once

// What this header declares is the kit's interface: exported from its shared libraries,
// which are built with hidden visibility for everything else.
#pragma GCC visibility push(default)

// Makes every text the kit takes from the program UTF-8, from the next draw on: window titles,
// captions and their ~hotkey~ marks, static text, check box and radio captions, list items, the
// input line's text (given, typed and read back), the notice's format, the text viewer's text
// and the ready-made dialogs' texts. Texts are measured in cells (a wide character takes two, a
// combining mark none, a control character one, shown as its code page glyph); a malformed piece
// shows U+FFFD. Every character the user types reaches the focused input line (kread_unicode
// is turned on). Call it before the first draw; there is no way back. The kit's own frames,
// marks and shadows stay code page 437 glyphs.
void use_utf8_text();
// Whether use_utf8_text() was called.
bool utf8_text_used();

#pragma GCC visibility pop
