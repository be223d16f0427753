// A program for the display's replay test: rounds of random writes over the screen, each one
// followed by a key read (a flush point). Before each read it writes the screen it expects the
// terminal to show, as "round N" and one line of char:attr hex pairs per row, to a file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "keyboard.h"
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

void dump(const char* path, int round) {
    std::string tmp = std::string(path) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) std::exit(2);
    std::fprintf(f, "round %d\n", round);
    const video::Grid& g = video::grid();
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c)
            std::fprintf(f, "%02X%02X", static_cast<unsigned>(g.cells[r][c].ch),
                         g.cells[r][c].attr);
        std::fprintf(f, "\n");
    }
    std::fclose(f);
    std::rename(tmp.c_str(), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    g_state = static_cast<unsigned>(std::atoi(argv[1]));
    int rounds = std::atoi(argv[3]);
    v_cntrlm = 0;
    for (int round = 0; round < rounds; ++round) {
        int ops = 1 + random_below(round == 0 ? 40 : 12);
        for (int i = 0; i < ops; ++i) {
            int row = random_below(25), col = random_below(80);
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
