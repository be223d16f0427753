// A screen of the terminal's own size: a frame around the whole screen, its size in the middle,
// and a line of Greek, Chinese and emoji text, also cut by the right edge; drawn again after
// each resize. It shows how often it heard of a resize (the handler, the key code), and what
// was typed, as UTF-8. Ends on 'q'.
//     size_demo          the terminal's size, UTF-8 text
//     size_demo fixed    the 80x25 screen, for a notice on a smaller terminal
#include <cstdio>
#include <cstring>
#include <string>

#include "keyboard.h"
#include "terminal_screen.h"
#include "text_cells.h"
#include "unicode_text.h"
#include "video.h"

namespace {

int g_handled = 0;
int g_keyed = 0;
std::string g_typed;

void draw() {
    int rows = video::screen_rows(), cols = video::screen_cols();
    v_color = 0x07;
    cls();
    d_nchat(0, 0, 0xCD, 0x1F, cols, 1);
    d_nchat(rows - 1, 0, 0xCD, 0x1F, cols, 1);
    d_nchat(0, 0, 0xBA, 0x1F, rows, 0);
    d_nchat(0, cols - 1, 0xBA, 0x1F, rows, 0);
    char line[80];
    std::snprintf(line, sizeof line, "size %dx%d", cols, rows);
    d_strat(rows / 2, 2, line);
    std::snprintf(line, sizeof line, "resizes %d/%d", g_handled, g_keyed);
    d_strat(rows / 2 + 1, 2, line);
    const char* text = "Καλημέρα 你好 😀";
    video::write_text(rows / 2 + 2, 2, text, 0x1E);
    // The same text ending past the frame: the emoji cut by it shows as a space.
    int width = tarnel::text::text_width(text);
    video::write_text(rows / 2 + 3, cols - width, text, 0x1E, {1, cols - 1});
    video::write_text(rows / 2 + 4, 2, ("typed " + g_typed).c_str(), 0x07);
    loc(rows / 2 + 4, 2 + 6 + tarnel::text::text_width(g_typed.c_str()));
}

void on_resize(int, int) {
    ++g_handled;
}

}  // namespace

int main(int argc, char** argv) {
    bool fixed = argc > 1 && std::strcmp(argv[1], "fixed") == 0;
    if (!fixed) {
        use_terminal_size();
        on_screen_resize(on_resize);
        kread_unicode(true);
    }
    draw();
    while (true) {
        int ch = kread();
        if (ch == 'q' || (ch == 27 && kread_ended())) break;
        if (ch == 0) {
            int code = kread();
            if (code == kResizeCode) ++g_keyed;
            if (code == kCharCode) {
                char bytes[4];
                g_typed.append(bytes, static_cast<std::size_t>(
                                          tarnel::text::encode_char(kread_char(), bytes)));
            }
        } else if (ch >= 0x20 && ch < 0x7F) {
            g_typed += static_cast<char>(ch);
        }
        draw();
    }
    v_color = 0x07;
    cls();
    d_strat(0, 0, "size demo done\n");
    return 0;
}
