// A program for the display's replay test: rounds of random writes over the screen, each one
// followed by a key read (a flush point). Before each read it writes the screen it expects the
// terminal to show, as "round N" and a line per row to a file: for each cell the character the
// terminal is to show there (six hex digits; 000000 for the right half of a wide character)
// and its attribute (two). With "unicode" after the arguments, the writes include UTF-8 text
// with wide characters and marks, over which the code page writes go on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cp437.h"
#include "keyboard.h"
#include "unicode_text.h"
#include "video.h"
#include "video_inspect.h"

namespace {

unsigned g_state = 1;
int random_below(int n) {
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<int>((g_state >> 16) % static_cast<unsigned>(n));
}

// Few characters and colours, so that the screen has runs of equal cells to erase and repeat.
const unsigned char kChars[] = {' ', ' ', ' ', 'a', 'Z', 0xC4, 0xCD, 0xB0, 0xDB, 0xFE, 0x01, 0x82};
const unsigned char kAttrs[] = {0x07, 0x07, 0x1F, 0x20, 0x2F, 0x4E, 0x10, 0x0F, 0x70, 0x8C};

template <class T, int N>
T pick(const T (&items)[N]) {
    return items[random_below(N)];
}

// What the terminal is to show in a cell: a half of a wide character without the other half is
// a space; the right half of a whole one is 0.
char32_t shown(const video::Grid& g, int r, int c) {
    const video::Cell& cell = g.cells[r][c];
    switch (cell.form) {
        case video::CellForm::kCp437: return cp437::to_unicode(static_cast<std::uint8_t>(cell.ch));
        case video::CellForm::kNarrow: return cell.ch;
        case video::CellForm::kWide:
            return c + 1 < g.cols() && g.cells[r][c + 1].form == video::CellForm::kContinuation
                       ? cell.ch
                       : U' ';
        case video::CellForm::kContinuation:
            return c > 0 && g.cells[r][c - 1].form == video::CellForm::kWide ? 0 : U' ';
    }
    return U'?';
}

const char* const kTexts[] = {"你好", "Καλημέρα", "e\u0301 한국", "x你y好z", "Жж 漢字"};

void dump(const char* path, int round) {
    std::string tmp = std::string(path) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) std::exit(2);
    std::fprintf(f, "round %d\n", round);
    const video::Grid& g = video::grid();
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c)
            std::fprintf(f, "%06X%02X", static_cast<unsigned>(shown(g, r, c)), g.cells[r][c].attr);
        std::fprintf(f, "\n");
    }
    std::fclose(f);
    std::rename(tmp.c_str(), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    bool unicode = argc == 5 && std::string(argv[4]) == "unicode";
    g_state = static_cast<unsigned>(std::atoi(argv[1]));
    int rounds = std::atoi(argv[3]);
    v_cntrlm = 0;
    for (int round = 0; round < rounds; ++round) {
        int ops = 1 + random_below(round == 0 ? 40 : 12);
        for (int i = 0; i < ops; ++i) {
            int row = random_below(25), col = random_below(80);
            if (unicode && random_below(3) == 0) {
                video::write_text(row, col, pick(kTexts), pick(kAttrs));
                continue;
            }
            switch (random_below(6)) {
                case 0:
                    d_nchat(row, col, pick(kChars), pick(kAttrs), 1 + random_below(80), 1);
                    break;
                case 1:
                    d_nchat(row, col, pick(kChars), pick(kAttrs), 1 + random_below(25), 0);
                    break;
                case 2: d_atrbat(row, col, pick(kAttrs), 1 + random_below(30)); break;
                case 3:
                    v_color = pick(kAttrs);
                    d_nchat(row, col, pick(kChars), v_color, 1 + random_below(3), 1);
                    break;
                case 4:
                    if (random_below(8) == 0) {
                        v_color = pick(kAttrs);
                        cls();
                    }
                    break;
                default:
                    v_color = pick(kAttrs);
                    d_strat(row, col < 70 ? col : 70, "text  \xC4\xC4\xC4   ");
                    break;
            }
        }
        setcursiz(random_below(3) == 0 ? 0x0E0F : 0xFF00);
        loc(random_below(25), random_below(80));
        dump(argv[2], round);
        kread();
    }
    return 0;
}
