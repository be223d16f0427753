// What the terminal can do: its strings, numbers and flags, read once from terminfo. The painter
// works only from this table, so tests can hand it a made-up terminal.
#pragma once

#include "video_namespace.h"

namespace tarnel::video {

struct TerminalCaps {
    bool utf8 = false;      // the locale shows the code page's glyphs as UTF-8
    int colors = 0;         // 0 unless both setaf and setab exist
    bool bce = false;       // erasing fills with the current background colour
    bool ansi_sgr = false;  // setaf and setab are the plain ECMA-48 forms, which combine
    bool xenl = false;  // writing the last column leaves the cursor there, so the corner is safe

    // Null where the terminal has none. Parametrised ones are terminfo format strings.
    const char* cup = nullptr;
    const char* cuf = nullptr;
    const char* cub = nullptr;
    const char* cub1 = nullptr;
    const char* sgr0 = nullptr;
    const char* setaf = nullptr;
    const char* setab = nullptr;
    const char* bold = nullptr;
    const char* rev = nullptr;
    const char* smul = nullptr;
    const char* clear = nullptr;
    const char* ech = nullptr;
    const char* rep = nullptr;
    const char* civis = nullptr;
    const char* cnorm = nullptr;
    const char* cvvis = nullptr;
    const char* set_shape = nullptr;    // Ss
    const char* reset_shape = nullptr;  // Se
    const char* ed = nullptr;
    const char* smacs = nullptr;
    const char* rmacs = nullptr;
    const char* enacs = nullptr;  // makes smacs select the line-drawing set
    const char* smcup = nullptr;  // to the alternate screen and back
    const char* rmcup = nullptr;
    // The terminal's character for each line-drawing name (from acsc); 0 where it has none.
    char acs_map[128] = {};
};

// Why a terminal cannot show a screen.
enum class CapsProblem { kNone, kNoTerm, kNoEntry, kNoDatabase, kNoCursorAddressing };

// Reads the table for the terminal on `fd` (TERM), and the locale's character set.
// False when TERM is unset, there is no entry for it (or no terminfo database at all), or it
// cannot place the cursor: such a terminal cannot show a screen; `problem` then says which.
bool load_terminal_caps(TerminalCaps& caps, CapsProblem* problem = nullptr, int fd = 1);

// Fills `acs_map` from an acsc string (pairs of name and character).
void read_acs_pairs(TerminalCaps& caps, const char* acsc);

}  // namespace tarnel::video
