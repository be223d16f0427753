// The screen of any size with Unicode cells: the input picks sizes from 1x1 up, UTF-8 text
// (any bytes) written at any cell with any clip, code page writes over either half of wide
// characters, saved areas put back after the screen changed size, and paints on terminals of
// other sizes (a notice where too small). Checked: the measured width of each text is the sum of
// its clusters' and bounds what fits; a wide character is written whole or not at all within
// its clip; a saved area comes back cell for cell while the size is unchanged; nothing is read
// or written outside the grid (the sanitizers).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit_handlers.h"
#include "painter.h"
#include "text_cells.h"
#include "unicode_text.h"
#include "video.h"
#include "video_inspect.h"

namespace {

#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

using video::DiscardSink;

video::TerminalCaps xterm() {
    video::TerminalCaps caps;
    caps.utf8 = true;
    caps.colors = 256;
    caps.bce = true;
    caps.ansi_sgr = true;
    caps.xenl = true;
    caps.cup = "\x1b[%i%p1%d;%p2%dH";
    caps.cuf = "\x1b[%p1%dC";
    caps.sgr0 = "\x1b[m";
    caps.setaf = "\x1b[3%p1%dm";
    caps.setab = "\x1b[4%p1%dm";
    caps.clear = "\x1b[H\x1b[2J";
    caps.ech = "\x1b[%p1%dX";
    caps.civis = "\x1b[?25l";
    caps.cnorm = "\x1b[?25h";
    caps.ed = "\x1b[J";
    return caps;
}

void measure(const std::string& input) {
    int sum = 0;
    tarnel::text::Cluster c;
    for (std::size_t at = 0; at < input.size();) {
        int n = tarnel::text::next_cluster(input.data() + at, input.size() - at, c);
        check(n > 0 && static_cast<std::size_t>(n) <= input.size() - at);
        check(c.kept <= tarnel::text::kMaxClusterBytes && c.kept <= c.length);
        check(c.width >= 0 && c.width <= 2);
        sum += c.width;
        at += static_cast<std::size_t>(n);
    }
    check(sum == tarnel::text::text_width(input.data(), input.size()));
    for (int cells : {0, 1, sum / 2, sum}) {
        std::size_t fit = tarnel::text::fit_cells(input.data(), input.size(), cells);
        check(tarnel::text::text_width(input.data(), fit) <= cells);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_headless_keeping_handlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    video::use_headless();
    video::reset();
    static const video::TerminalCaps caps = xterm();
    DiscardSink sink;
    video::Painter painter(caps, sink);
    painter.clear(video::kRows, video::kCols);
    std::vector<unsigned char> saved;
    video::Grid saved_grid;
    bool saved_valid = false;
    struct {
        int row, col, rows, cols;
    } saved_area = {};
    int steps = 0;
    while (in.remaining_bytes() > 0 && steps++ < 64) {
        int rows = video::screen_rows(), cols = video::screen_cols();
        int row = in.ConsumeIntegralInRange(-2, rows + 1);
        int col = in.ConsumeIntegralInRange(-3, cols + 2);
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0: {
                // Sizes mostly small, so that runs stay quick; now and then a large one.
                bool large = in.ConsumeIntegralInRange(0, 15) == 0;
                int r = in.ConsumeIntegralInRange(0, large ? 500 : 40);
                int c = in.ConsumeIntegralInRange(0, large ? 500 : 120);
                bool ok = video::resize_screen(r, c);
                check(ok == (r >= 1 && c >= 1));
                if (ok) check(video::screen_rows() == r && video::screen_cols() == c);
                saved_valid = false;
                break;
            }
            case 1: {
                std::string text = in.ConsumeRandomLengthString(64);
                measure(text);
                video::ColumnClip clip;
                clip.left = in.ConsumeIntegralInRange(-5, cols + 5);
                clip.right = in.ConsumeIntegralInRange(-5, cols + 5);
                int end = video::write_text(row, col, text.data(), text.size(), 0x1E, clip);
                check(end >= col);
                // Within the clip, no wide character is split.
                if (row >= 0 && row < rows) {
                    const video::Cell* cells = video::grid().cells[row];
                    for (int c = 0; c < cols; ++c) {
                        if (cells[c].form == video::CellForm::kWide && c >= clip.left &&
                            c < clip.right && c >= col && c < end)
                            check(c + 1 < cols &&
                                  cells[c + 1].form == video::CellForm::kContinuation);
                    }
                }
                break;
            }
            case 2:
                d_nchat(row, col, in.ConsumeIntegral<std::uint8_t>(), 0x70,
                        in.ConsumeIntegralInRange(0, 600), in.ConsumeIntegralInRange(0, 1));
                break;
            case 3: {
                std::string text = in.ConsumeRandomLengthString(32);
                v_cntrlm = in.ConsumeBool();
                d_strat(row, col, text.c_str());
                break;
            }
            case 4: {
                int r = in.ConsumeIntegralInRange(0, rows + 2);
                int c = in.ConsumeIntegralInRange(0, cols + 2);
                saved.assign(2 * static_cast<std::size_t>(r) * c + 16, 0);
                fpu_scrnd(row, col, r, c, saved.data());
                saved_grid = video::grid();
                saved_area = {row, col, r, c};
                saved_valid = true;
                break;
            }
            case 5:
                if (saved_valid) {
                    fpo_scrnd(saved.data());
                    const video::Grid& g = video::grid();
                    for (int r = saved_area.row; r < saved_area.row + saved_area.rows; ++r)
                        for (int c = saved_area.col; c < saved_area.col + saved_area.cols; ++c)
                            if (g.contains(r, c)) check(g.cells[r][c] == saved_grid.cells[r][c]);
                }
                break;
            default: {
                int r = in.ConsumeIntegralInRange(1, 600);
                int c = in.ConsumeIntegralInRange(1, 600);
                if (in.ConsumeBool()) painter.clear(r, c);
                painter.paint(video::grid());
                if (r < video::screen_rows() || c < video::screen_cols())
                    painter.notice(video::grid(), "The terminal is small;\nmake it larger.", r, c);
                break;
            }
        }
    }
    painter.finish();
    video::reset();
    return 0;
}
