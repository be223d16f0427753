// The gallery of the kit's controls: one window per kind, then what was chosen and typed, on the
// cleared screen where it stays after the program ends (or on standard output when that is not
// a terminal).
#include "gallery.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "standard_streams.h"
#include "surface.h"
#include "terminal_screen.h"
#include "utf8_text.h"
#include "video.h"

int describe(const Choices& c, char lines[][80], int capacity) {
    int n = 0;
    auto line = [&](const char* label, const char* format, auto... values) {
        if (n >= capacity) return;
        int used = std::snprintf(lines[n], 80, "  %-15s", label);
        std::snprintf(lines[n] + used, static_cast<std::size_t>(80 - used), format, values...);
        ++n;
    };
    auto onOff = [](bool on) { return on ? "on" : "off"; };
    line("Push buttons:", "%s", c.colour ? c.colour : "(none pressed)");
    line("Check boxes:", "Sound %s, Music %s, Hints %s", onOff(c.sound), onOff(c.music),
         onOff(c.hints));
    line("Radio buttons:", "%s", kBoardNames[c.board % kBoards]);
    char entry[16];
    entryName(c.entry, entry, sizeof entry);
    line("List box:", "%s of %d", entry, kEntries);
    line("Input line:", "%s", c.name[0] ? c.name : "(empty)");
    line("Number field:", "%d", c.age);
    line("Masked input:", "serial %.16s, password of %d characters",
         c.serial[0] ? c.serial : "(empty)", static_cast<int>(std::strlen(c.password)));
    line("Working gauge:", "%s", c.copied ? "copy complete" : "copy failed");
    line("Progress:", "%d of %d files%s", c.progressFiles, 120, c.progressDone ? ", filled" : "");
    line("Text viewer:", "row %d of %d at the top", c.termsTop + 1, c.termsRows);
    line("Timer:", "%s after %d run%s", c.timerClosed ? "closed the window" : "stopped",
         c.timerRuns, c.timerRuns == 1 ? "" : "s");
    line("Palettes:", "cyan %s, monochrome %s", c.cyanOk ? "Ok" : "skipped",
         c.monochromeOk ? "Ok" : "skipped");
    line("Notice:", "opened %d time%s", c.notices, c.notices == 1 ? "" : "s");
    if (utf8_text_used()) line("Scripts:", "%.48s", c.scripts[0] ? c.scripts : "(not read)");
    return n;
}

int main(int argc, char** argv) {
    // --unicode: every text UTF-8, the screen the terminal's size, and the page of scripts first.
    bool unicode = argc > 1 && std::strcmp(argv[1], "--unicode") == 0;
    if (unicode) {
        use_utf8_text();
        use_terminal_size();
    } else {
        // On a terminal larger than the screen, the gallery sits in its middle.
        center_screen(true);
    }
    // Shift+Tab back and Ctrl+C out of a window, as terminal users expect.
    use_terminal_keys(true);
    // Buttons, check boxes, entries, rows and fields take clicks; the wheel scrolls.
    setMouse(1);
    Choices choices;
    std::uint8_t saved = v_color;
    if (unicode) showScripts(choices);
    pickColour(choices);
    pickOptions(choices);
    pickBoard(choices);
    pickEntry(choices);
    typeName(choices);
    typeSecrets(choices);
    showWorking(choices);
    watchProgress(choices);
    readTerms(choices);
    watchTimer(choices);
    showCyanPalette(choices);
    showMonochromePalette(choices);
    openNotices(choices);

    char lines[16][80];
    int count = describe(choices, lines, 16);
    bool utf8 = utf8_text_used();
    v_color = saved;
    cls();
    const char* heading = "Gallery done. What was chosen and typed:";
    if (!isatty(STDOUT_FILENO)) {
        // What the user typed is code page 437, as the screen holds it; the rest of the system
        // reads UTF-8.
        std::printf("%s\n", heading);
        for (int i = 0; i < count; ++i) {
            char converted[3 * 80];
            if (!utf8) cp437_to_utf8(converted, sizeof converted, lines[i]);
            std::printf("%s\n", utf8 ? lines[i] : converted);
        }
        return standard_streams::checked_exit("gallery", 0, 1);
    }
    d_strat(0, 0, heading);
    for (int i = 0; i < count; ++i) {
        if (utf8)
            TSurface().text(i + 1, 0, lines[i]);
        else
            d_strat(i + 1, 0, lines[i]);
    }
    loc(count + 2, 0);
    return 0;
}
