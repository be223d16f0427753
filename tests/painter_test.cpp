// The painter against made-up terminals: the bytes it sends for each kind of capability table,
// and what a real emulator (libvterm) shows after them.
#include "painter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp437.h"
#include "unicode_text.h"
#include "video_inspect.h"

namespace {

using video::Cell;
using video::Grid;
using video::Painter;
using video::TerminalCaps;

using video::StringSink;

// An xterm-like terminal with sixteen colours, back-colour erase, ech and rep.
TerminalCaps sixteen_colours() {
    TerminalCaps caps;
    caps.utf8 = true;
    caps.colors = 256;
    caps.bce = true;
    caps.ansi_sgr = true;
    caps.xenl = true;
    caps.cup = "\x1b[%i%p1%d;%p2%dH";
    caps.cuf = "\x1b[%p1%dC";
    caps.sgr0 = "\x1b[m";
    caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    caps.bold = "\x1b[1m";
    caps.rev = "\x1b[7m";
    caps.smul = "\x1b[4m";
    caps.clear = "\x1b[H\x1b[2J";
    caps.ech = "\x1b[%p1%dX";
    caps.rep = "%p1%c\x1b[%p2%{1}%-%db";
    caps.civis = "\x1b[?25l";
    caps.cnorm = "\x1b[?25h";
    caps.ed = "\x1b[J";
    return caps;
}

TerminalCaps eight_colours() {
    TerminalCaps caps = sixteen_colours();
    caps.colors = 8;
    caps.ansi_sgr = false;
    caps.setaf = "\x1b[3%p1%dm";
    caps.setab = "\x1b[4%p1%dm";
    return caps;
}

// No colours at all, as xterm-mono; erase and repeat kept, to show they are not used wrongly.
TerminalCaps monochrome() {
    TerminalCaps caps = sixteen_colours();
    caps.colors = 0;
    caps.ansi_sgr = false;
    caps.setaf = nullptr;
    caps.setab = nullptr;
    return caps;
}

// The strings of the vt100 entry: padding everywhere, no colours, no erase, no repeat.
TerminalCaps padded() {
    TerminalCaps caps;
    caps.utf8 = true;
    caps.xenl = true;
    caps.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
    caps.cuf = "\x1b[%p1%dC";
    caps.sgr0 = "\x1b[m\x0f$<2>";
    caps.bold = "\x1b[1m$<2>";
    caps.rev = "\x1b[7m$<2>";
    caps.smul = "\x1b[4m$<2>";
    caps.clear = "\x1b[H\x1b[J$<50>";
    caps.ed = "\x1b[J$<50>";
    caps.smacs = "\x0e";
    caps.rmacs = "\x0f";
    video::read_acs_pairs(caps, "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
    return caps;
}

Grid blank_grid() {
    Grid g{};
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) g.cells[r][c] = {' ', 0x07};
    g.cursor_shape = 0xFF00;  // hidden: no cursor bytes in the way
    return g;
}

void put_text(Grid& g, int row, int col, const char* text, std::uint8_t attr) {
    for (; *text && col < video::kCols; ++text, ++col)
        g.cells[row][col] = {static_cast<std::uint8_t>(*text), attr};
}

// What a terminal of the given size shows after the painter's bytes.
class Emulator {
  public:
    Emulator(int rows, int cols) : vt_(vterm_new(rows, cols)), cols_(cols) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    VTermScreenCell cell(int r, int c) const {
        VTermScreenCell cell;
        std::memset(&cell, 0, sizeof cell);
        vterm_screen_get_cell(screen_, {r, c}, &cell);
        return cell;
    }
    // The row's text, ASCII only, trailing blanks dropped.
    std::string row(int r) const {
        std::string out;
        for (int c = 0; c < cols_; ++c) {
            uint32_t ch = cell(r, c).chars[0];
            out += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return out.substr(0, out.find_last_not_of(' ') + 1);
    }
    VTermPos cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

  private:
    VTerm* vt_;
    VTermScreen* screen_;
    int cols_;
};

// Paints `grid` once on a cleared terminal of 25x80 and returns the bytes.
std::string paint_once(const TerminalCaps& caps, const Grid& grid) {
    StringSink sink;
    Painter painter(caps, sink);
    painter.clear(video::kRows, video::kCols);
    painter.paint(grid);
    return sink.text;
}

TEST(Painter, PaddingIsNeverSentAsText) {
    TerminalCaps caps = padded();
    StringSink sink;
    Painter painter(caps, sink);
    Grid g = blank_grid();
    put_text(g, 3, 10, "Setup canceled.", 0x07);
    put_text(g, 5, 10, "focus", 0x71);
    put_text(g, 6, 10, "bright", 0x0F);
    g.cells[7][10] = {0xC4, 0x07};
    painter.clear(video::kRows, video::kCols);
    painter.paint(g);
    g.cursor_shape = 0x0E0F;
    g.cursor_row = 9;
    painter.paint(g);
    painter.finish();
    EXPECT_EQ(sink.text.find("$<"), std::string::npos) << sink.text;
    Emulator term(video::kRows, video::kCols);
    term.feed(sink.text);
    EXPECT_EQ(term.row(3), "          Setup canceled.");
    EXPECT_EQ(term.row(5), "          focus");

    char reset[160];
    std::size_t length = video::signal_reset_sequence(caps, video::kRows, reset, sizeof reset);
    EXPECT_EQ(std::string(reset, length).find("$<"), std::string::npos);
    EXPECT_NE(std::string(reset, length).find("\x1b[25;1H"), std::string::npos);
}

// coco3 and os9LII put the column and the row into cup as bytes, then padding: on row 4 the row
// byte is "$", and what follows it must still be taken as padding.
TEST(Painter, PaddingAfterAParameterByteIsNeverText) {
    TerminalCaps caps;
    caps.cup = "\002%p2%' '%+%c%p1%' '%+%c$<2/>";
    caps.clear = "\014$<5*/>";
    Grid g = blank_grid();
    for (int row = 0; row < video::kRows; ++row) put_text(g, row, 4, "x", 0x07);
    std::string bytes = paint_once(caps, g);
    EXPECT_EQ(bytes.find("<2/>"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("$<"), std::string::npos) << bytes;
    // Each row from its start (the cleared cells' colour is not known): row 4's cup, then text.
    EXPECT_NE(bytes.find("\002 $    x"), std::string::npos) << testing::PrintToString(bytes);

    char reset[64];
    std::size_t length = video::signal_reset_sequence(caps, 5, reset, sizeof reset);
    std::string move(reset, length);
    EXPECT_EQ(move.find("<2/>"), std::string::npos);
    EXPECT_NE(move.find("\002 $"), std::string::npos) << "the last of five rows";
}

TEST(Painter, RepeatOnlyForGlyphsThatGoOutAsAscii) {
    struct Case {
        std::uint8_t ch;
        bool utf8;
        bool repeated;
    };
    const Case cases[] = {
        {'a', true, true},    {0xCD, true, false},  // ═ in UTF-8
        {0xDF, true, false},                        // ▀
        {0x82, false, true},                        // no glyph without UTF-8: '?'
        {0xCD, false, false},                       // ═ from the line-drawing set
        {0xAF, false, true},                        // » as '>'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int(c.ch) << (c.utf8 ? " utf8" : ""));
        TerminalCaps caps = sixteen_colours();
        caps.utf8 = c.utf8;
        caps.smacs = "\x0e";
        caps.rmacs = "\x0f";
        video::read_acs_pairs(caps, "qqxx");
        Grid g = blank_grid();
        for (int col = 0; col < 20; ++col) g.cells[4][col + 5] = {c.ch, 0x1F};
        std::string bytes = paint_once(caps, g);
        EXPECT_EQ(bytes.find("\x1b[19b") != std::string::npos, c.repeated) << bytes;

        caps.rep = nullptr;
        EXPECT_EQ(paint_once(caps, g).find("\x1b[19b"), std::string::npos);
    }
}

TEST(Painter, EraseOnlyWhereItFillsWithTheColour) {
    struct Case {
        const char* name;
        TerminalCaps caps;
        bool erased;
    };
    TerminalCaps no_ech = sixteen_colours();
    no_ech.ech = nullptr;
    TerminalCaps no_bce = sixteen_colours();
    no_bce.bce = false;
    const Case cases[] = {
        {"sixteen colours", sixteen_colours(), true},
        {"eight colours", eight_colours(), true},
        {"no ech", no_ech, false},
        {"no back-colour erase", no_bce, false},
        {"monochrome (reverse video is no colour to fill with)", monochrome(), false},
    };
    Grid g = blank_grid();
    for (int col = 10; col < 40; ++col) g.cells[2][col] = {' ', 0x17};
    put_text(g, 2, 40, "end", 0x17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = paint_once(c.caps, g);
        EXPECT_EQ(bytes.find("\x1b[30X") != std::string::npos, c.erased) << bytes;
        Emulator term(video::kRows, video::kCols);
        term.feed(bytes);
        EXPECT_EQ(term.row(2), std::string(40, ' ') + "end");
        EXPECT_TRUE(c.caps.colors < 8 ? term.cell(2, 10).attrs.reverse
                                      : term.cell(2, 10).bg.indexed.idx == 4);
    }
}

TEST(Painter, MonochromeShowsAttributesAsAMonochromeAdapter) {
    struct Case {
        std::uint8_t attr;
        bool reverse, bold, underline;
    };
    const Case cases[] = {
        {0x07, false, false, false}, {0x0F, false, true, false}, {0x01, false, false, true},
        {0x09, false, true, true},   {0x70, true, false, false}, {0x20, true, false, false},
        {0x21, true, false, true},  // the focused button's caption
        {0x2B, true, true, false},   {0x1F, true, true, false},
    };
    Grid g = blank_grid();
    int col = 0;
    for (const Case& c : cases) {
        g.cells[1][col] = {'X', c.attr};
        col += 2;
    }
    for (const TerminalCaps& caps : {monochrome(), padded()}) {
        Emulator term(video::kRows, video::kCols);
        term.feed(paint_once(caps, g));
        col = 0;
        for (const Case& c : cases) {
            VTermScreenCell cell = term.cell(1, col);
            EXPECT_EQ(bool(cell.attrs.reverse), c.reverse) << int(c.attr);
            EXPECT_EQ(bool(cell.attrs.bold), c.bold) << int(c.attr);
            EXPECT_EQ(bool(cell.attrs.underline), c.underline) << int(c.attr);
            col += 2;
        }
    }

    // Attributes that look the same without colours cost no rendition between them.
    Grid same = blank_grid();
    put_text(same, 1, 0, "abc", 0x20);
    put_text(same, 1, 3, "def", 0x30);
    put_text(same, 1, 6, "ghi", 0x70);
    StringSink sink;
    TerminalCaps caps = monochrome();
    Painter painter(caps, sink);
    painter.clear(video::kRows, video::kCols);
    long before = painter.counters().colour_changes;
    painter.paint(same);
    EXPECT_EQ(painter.counters().colour_changes - before, 1) << sink.text;
}

TEST(Painter, EightColoursShowBrightForegroundsAsBold) {
    Grid g = blank_grid();
    put_text(g, 0, 0, "Y", 0x4E);  // yellow on red
    put_text(g, 0, 1, "b", 0xC7);  // grey on bright red: the background's dark twin
    Emulator term(video::kRows, video::kCols);
    term.feed(paint_once(eight_colours(), g));
    EXPECT_TRUE(term.cell(0, 0).attrs.bold);
    EXPECT_EQ(term.cell(0, 0).fg.indexed.idx, 3);
    EXPECT_EQ(term.cell(0, 0).bg.indexed.idx, 1);
    EXPECT_FALSE(term.cell(0, 1).attrs.bold);
    EXPECT_EQ(term.cell(0, 1).bg.indexed.idx, 1);
}

TEST(Painter, WithoutUtf8GlyphsComeFromTheFallbackTable) {
    TerminalCaps caps = sixteen_colours();
    caps.utf8 = false;
    Grid g = blank_grid();
    put_text(g, 0, 0, "\xAE Cancel \xAF \xC4\xCD\xB3\xDA\x82 [\xFB]", 0x07);
    Emulator term(video::kRows, video::kCols);
    term.feed(paint_once(caps, g));
    EXPECT_EQ(term.row(0), "< Cancel > --|+? [x]");
}

TEST(Painter, ANarrowTerminalKeepsTheLeftTextWholeAtTheEnd) {
    const char* line = "Setup complete.  Now compiling with Borland C++ 5.0+.";
    struct Case {
        int rows, cols;
        std::vector<std::string> shown;
        int cursor_row;
    };
    const Case cases[] = {
        {25, 40, {"Setup complete.  Now compiling with Borl", "and C++ 5.0+."}, 3},
        {25, 80, {line, ""}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cols);
        TerminalCaps caps = sixteen_colours();
        StringSink sink;
        Painter painter(caps, sink);
        Grid g = blank_grid();
        put_text(g, 0, 0, line, 0x07);
        g.cursor_row = 2;
        g.cursor_shape = 0x0E0F;
        painter.clear(c.rows, c.cols);
        painter.paint(g);
        painter.finish();
        Emulator term(c.rows, c.cols);
        term.feed(sink.text);
        for (std::size_t r = 0; r < c.shown.size(); ++r) EXPECT_EQ(term.row(int(r)), c.shown[r]);
        EXPECT_EQ(term.cursor().row, c.cursor_row);
        EXPECT_EQ(term.cursor().col, 0);
    }
}

}  // namespace

// After a stop the terminal's cursor is whatever the shell left: the repaint sends it again.
TEST(Painter, ForgottenCursorIsSentAgain) {
    TerminalCaps caps = sixteen_colours();
    caps.set_shape = "\x1b[%p1%d q";
    for (std::uint16_t shape : {std::uint16_t{0xFF00}, std::uint16_t{0x0E0F}}) {
        SCOPED_TRACE(shape);
        const std::string sent = shape == 0xFF00 ? "\x1b[?25l" : "\x1b[3 q";
        StringSink sink;
        Painter painter(caps, sink);
        Grid g = blank_grid();
        g.cursor_shape = shape;
        painter.clear(video::kRows, video::kCols);
        painter.paint(g);
        EXPECT_NE(sink.text.find(sent), std::string::npos);
        sink.text.clear();
        painter.clear(video::kRows, video::kCols);  // a resize: the cursor is as it was
        painter.paint(g);
        EXPECT_EQ(sink.text.find(sent), std::string::npos);
        painter.forget_cursor();
        painter.clear(video::kRows, video::kCols);
        painter.paint(g);
        EXPECT_NE(sink.text.find(sent), std::string::npos);
    }
}

// The terminal's own cursor stands for the start state's until a view shows a shaped one; the
// terminal's default shape (0) comes back when the cursor is the start one again and at the
// end, never a shape of Se's.
TEST(Painter, ShapesAreSentOnlyForAShapedCursorAndTheDefaultComesBack) {
    TerminalCaps caps = sixteen_colours();
    caps.set_shape = "\x1b[%p1%d q";
    caps.reset_shape = "\x1b[2 q";
    struct Step {
        std::uint16_t shape;
        bool own;
        const char* sent;  // the shape sent, "" for none
    };
    const Step steps[] = {
        {0x0E0F, true, ""},           // the start state's cursor
        {0xFF00, false, ""},          // hidden by a dialog
        {0x0E0F, true, ""},           // put back by it
        {0x0E0F, false, "\x1b[3 q"},  // an input line's insert cursor
        {0x000F, false, "\x1b[1 q"},  // its overwrite cursor
        {0x0E0F, true, "\x1b[0 q"},   // the start state's again
    };
    StringSink sink;
    Painter painter(caps, sink);
    painter.clear(video::kRows, video::kCols);
    Grid g = blank_grid();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent);
        sink.text.clear();
        g.cursor_shape = step.shape;
        g.own_shape = step.own;
        g.cursor_col = g.cursor_col + 1;  // something to paint
        painter.paint(g);
        std::size_t at = sink.text.find(" q");
        EXPECT_EQ(at == std::string::npos ? "" : sink.text.substr(at - 3, 5), step.sent)
            << sink.text;
    }
    sink.text.clear();
    painter.finish();
    EXPECT_NE(sink.text.find("\x1b[0 q"), std::string::npos) << sink.text;
    EXPECT_EQ(sink.text.find("\x1b[2 q"), std::string::npos) << sink.text;

    // A painter that never sent a shape gives none back.
    StringSink quiet;
    Painter untouched(caps, quiet);
    untouched.clear(video::kRows, video::kCols);
    Grid start = blank_grid();
    start.cursor_shape = 0x0E0F;
    start.own_shape = true;
    untouched.paint(start);
    untouched.finish();
    EXPECT_EQ(quiet.text.find(" q"), std::string::npos) << quiet.text;

    // The way back from a signal handler: the default shape, kept apart from the rest of the
    // look, which no longer holds Se.
    char bytes[64];
    std::size_t length = video::signal_reset_shape(caps, bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, length), "\x1b[0 q");
    length = video::signal_reset_look(caps, bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, length).find(" q"), std::string::npos);
}

// The end after a flush that had nothing new: only the look is given back, no move and no
// erase, so that what was printed after the flush stays. With something new, the cursor goes
// below the text and the rest is erased as before.
TEST(Painter, FinishAfterNothingNewGivesBackOnlyTheLook) {
    for (bool something_new : {false, true}) {
        SCOPED_TRACE(something_new);
        TerminalCaps caps = sixteen_colours();
        StringSink sink;
        Painter painter(caps, sink);
        painter.clear(video::kRows, video::kCols);
        Grid g = blank_grid();
        put_text(g, 0, 0, "answer", 0x1F);
        g.cursor_row = 1;
        painter.paint(g);
        if (something_new) put_text(g, 2, 0, "more", 0x07);
        sink.text.clear();
        painter.paint(g);  // the flush at exit
        painter.finish();
        std::size_t erase = sink.text.find("\x1b[J");
        std::size_t move = sink.text.find("\x1b[2;1H");
        EXPECT_EQ(erase != std::string::npos, something_new) << sink.text;
        EXPECT_EQ(move != std::string::npos, something_new) << sink.text;
        EXPECT_NE(sink.text.find("\x1b[m"), std::string::npos) << "the colours given back";
    }
}

namespace {

struct BackCase {
    const char* name;
    const char* cub1;
    const char* cub;
    int from_col;  // the cell blanked, with the cursor just behind it before
    int to_col;
    std::string sent;
};

// Blanking a cell and putting the cursor back on an earlier cell of the same row, as Backspace
// in an input line does: the shortest move that gets there.
TEST(Painter, CursorStepsBackAlongTheRowTheShortestWay) {
    const BackCase cases[] = {
        {"one step", "\b", "\x1b[%p1%dD", 9, 9, "\b \b"},
        {"three steps", "\b", "\x1b[%p1%dD", 9, 7, "\b \b\b\b"},
        {"far back: one move", "\b", "\x1b[%p1%dD", 40, 10, "\b \x1b[31D"},
        {"no cub: single steps while shorter", "\b", nullptr, 40, 35, "\b \b\b\b\b\b\b"},
        {"no cub: absolute when shorter", "\b", nullptr, 40, 10, "\b \x1b[3;11H"},
        {"neither: absolute", nullptr, nullptr, 9, 9, "\x1b[3;10H \x1b[3;10H"},
    };
    for (const BackCase& c : cases) {
        TerminalCaps caps = sixteen_colours();
        caps.cub1 = c.cub1;
        caps.cub = c.cub;
        StringSink sink;
        Painter painter(caps, sink);
        Emulator term(video::kRows, video::kCols);
        Grid g = blank_grid();
        g.cursor_shape = 0x0E0F;
        put_text(g, 2, 0, "0123456789012345678901234567890123456789012345", 0x07);
        g.cursor_row = 2;
        g.cursor_col = c.from_col + 1;
        painter.clear(video::kRows, video::kCols);
        painter.paint(g);
        term.feed(sink.text);
        sink.text.clear();
        g.cells[2][c.from_col].ch = ' ';
        g.cursor_col = c.to_col;
        painter.paint(g);
        EXPECT_EQ(sink.text, c.sent) << c.name;
        term.feed(sink.text);
        EXPECT_EQ(term.cell(2, c.from_col).chars[0], uint32_t{' '}) << c.name;
        EXPECT_EQ(term.cursor().row, 2) << c.name;
        EXPECT_EQ(term.cursor().col, c.to_col) << c.name;
    }
}

}  // namespace

namespace {

// Centred: the grid's cells where the margins put them, the margins blank, the cursor with the
// grid, and at the end the cursor under the grid's text (at the terminal's column 0 when the
// program left it at column 0).
TEST(Painter, CenteredOnALargerTerminal) {
    struct Case {
        int rows, cols;
        int top, left;  // where the grid's top-left cell lands
    };
    const Case cases[] = {
        {40, 120, 7, 20}, {25, 80, 0, 0}, {41, 121, 8, 20}, {20, 100, 0, 10}, {30, 60, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        TerminalCaps caps = sixteen_colours();
        StringSink sink;
        Painter painter(caps, sink);
        painter.set_centered(true);
        Grid g = blank_grid();
        for (int r = 0; r < video::kRows; ++r)
            for (int col = 0; col < video::kCols; ++col)
                g.cells[r][col] = {static_cast<std::uint8_t>('A' + (r + col) % 26), 0x1F};
        g.cursor_row = 3;
        g.cursor_col = 5;
        g.cursor_shape = 0x0E0F;
        painter.clear(c.rows, c.cols);
        painter.paint(g);
        Emulator term(c.rows, c.cols);
        term.feed(sink.text);
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.cols; ++col) {
                int gr = r - c.top, gc = col - c.left;
                bool inside = gr >= 0 && gr < video::kRows && gc >= 0 && gc < video::kCols;
                std::uint32_t want = inside ? 'A' + (gr + gc) % 26 : 0;
                std::uint32_t got = term.cell(r, col).chars[0];
                ASSERT_EQ(got == ' ' ? 0 : got, want) << "row " << r << ", column " << col;
            }
        }
        EXPECT_EQ(term.cursor().row, c.top + 3);
        EXPECT_EQ(term.cursor().col, c.left + 5);

        // The program ends with a line of text and the cursor two rows below it.
        g = blank_grid();
        put_text(g, 0, 0, "Done.", 0x07);
        g.cursor_row = 2;
        g.cursor_col = 0;
        painter.paint(g);
        painter.finish();
        Emulator after(c.rows, c.cols);
        after.feed(sink.text);
        EXPECT_EQ(after.row(c.top), std::string(static_cast<std::size_t>(c.left), ' ') + "Done.");
        EXPECT_EQ(after.cursor().row, c.top + 2);
        EXPECT_EQ(after.cursor().col, 0);
    }
}

// Off by default, and a clear after a resize places the grid again.
TEST(Painter, PlacedAgainAtEachClear) {
    TerminalCaps caps = sixteen_colours();
    Grid g = blank_grid();
    put_text(g, 0, 0, "X", 0x07);
    StringSink top_left;
    Painter plain(caps, top_left);
    plain.clear(40, 120);
    plain.paint(g);
    Emulator big(40, 120);
    big.feed(top_left.text);
    EXPECT_EQ(big.row(0), "X");

    StringSink sink;
    Painter painter(caps, sink);
    painter.set_centered(true);
    painter.clear(40, 120);
    painter.paint(g);
    painter.clear(30, 100);
    painter.paint(g);
    Emulator resized(30, 100);
    resized.feed(sink.text);
    EXPECT_EQ(resized.row(2), std::string(10, ' ') + "X");
    EXPECT_EQ(resized.row(7), "");
}

}  // namespace

// Unicode cells: what the terminal shows, replayed in libvterm.
namespace unicode_cells {

using video::CellForm;

// The grid's cell as the terminal is to show it: the glyph's first character and its width; a
// half of a wide character without its partner is a space.
struct Look {
    uint32_t ch;
    int width;
};
Look expected(const Grid& g, int row, int col) {
    const Cell& cell = g.cells[row][col];
    switch (cell.form) {
        case CellForm::kCp437:
            return {static_cast<uint32_t>(cp437::to_unicode(static_cast<std::uint8_t>(cell.ch))),
                    1};
        case CellForm::kNarrow: return {static_cast<uint32_t>(cell.ch), 1};
        case CellForm::kWide:
            if (col + 1 < g.cols() && g.cells[row][col + 1].form == CellForm::kContinuation)
                return {static_cast<uint32_t>(cell.ch), 2};
            return {' ', 1};
        case CellForm::kContinuation:
            if (col > 0 && g.cells[row][col - 1].form == CellForm::kWide) return {0, 0};
            return {' ', 1};
    }
    return {0, 0};
}

// Every cell of the emulator against the grid; the right halves of wide characters skipped.
void expect_shows(const Emulator& term, const Grid& g) {
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            Look want = expected(g, r, c);
            if (want.width == 0) continue;
            VTermScreenCell got = term.cell(r, c);
            uint32_t ch = got.chars[0] == 0 ? ' ' : got.chars[0];
            ASSERT_EQ(ch, want.ch) << "row " << r << " column " << c;
            ASSERT_EQ(got.width, want.width) << "row " << r << " column " << c;
        }
    }
}

Cell narrow(char32_t c, std::uint8_t attr) {
    return {c, attr, CellForm::kNarrow};
}
Cell wide(char32_t c, std::uint8_t attr) {
    return {c, attr, CellForm::kWide};
}
Cell continuation(std::uint8_t attr) {
    return {0, attr, CellForm::kContinuation};
}

TEST(PainterUnicode, WideAndNarrowCharactersGoOutAsUtf8) {
    Grid g = blank_grid();
    g.cells[2][3] = narrow(U'Κ', 0x1F);
    g.cells[2][4] = wide(U'你', 0x1F);
    g.cells[2][5] = continuation(0x1F);
    g.cells[2][6] = {'!', 0x1F};
    std::string bytes = paint_once(sixteen_colours(), g);
    EXPECT_NE(bytes.find("\xCE\x9A\xE4\xBD\xA0!"), std::string::npos) << bytes;
    Emulator term(video::kRows, video::kCols);
    term.feed(bytes);
    expect_shows(term, g);
}

TEST(PainterUnicode, AHalfWithoutItsPartnerShowsAsASpace) {
    Grid g = blank_grid();
    g.cells[0][79] = wide(U'你', 0x07);  // the right edge: no room for the other half
    g.cells[1][10] = wide(U'好', 0x07);  // its right half written over
    g.cells[1][11] = {'x', 0x07};
    g.cells[1][21] = continuation(0x07);  // its left half written over
    std::string bytes = paint_once(sixteen_colours(), g);
    EXPECT_EQ(bytes.find("\xE4\xBD\xA0"), std::string::npos);
    EXPECT_EQ(bytes.find("\xE5\xA5\xBD"), std::string::npos);
    Emulator term(video::kRows, video::kCols);
    term.feed(bytes);
    expect_shows(term, g);
    EXPECT_EQ(term.row(1), "           x");
}

TEST(PainterUnicode, MarksGoOutWithTheirBase) {
    Grid g = blank_grid();
    video::use_headless();
    video::reset();
    video::write_text(0, 0, "e\u0301!", 0x07);
    Emulator term(video::kRows, video::kCols);
    term.feed(paint_once(sixteen_colours(), video::grid()));
    EXPECT_EQ(term.cell(0, 0).chars[0], uint32_t{'e'});
    EXPECT_EQ(term.cell(0, 0).chars[1], uint32_t{0x301});
    EXPECT_EQ(term.cell(0, 1).chars[0], uint32_t{'!'});
    video::reset();
}

// In the terminal's last column a character goes without its marks: libvterm (and others) put
// a mark that comes while the cursor waits to wrap on the next line, or scroll on the last.
TEST(PainterUnicode, InTheLastColumnTheBaseGoesAlone) {
    video::use_headless();
    video::reset();
    video::write_text(3, 79, "e\u0301", 0x07);
    video::write_text(24, 78, "ae\u0301", 0x07);
    video::write_text(5, 78, "\u4F60\u0308", 0x07);  // a wide one with a mark over both cells
    Emulator term(video::kRows, video::kCols);
    std::string bytes = paint_once(sixteen_colours(), video::grid());
    term.feed(bytes);
    EXPECT_EQ(term.cell(3, 79).chars[0], uint32_t{'e'});
    EXPECT_EQ(term.cell(4, 0).chars[0], uint32_t{0});
    EXPECT_EQ(term.cell(24, 79).chars[0], uint32_t{'e'});
    EXPECT_EQ(term.cell(5, 78).chars[0], uint32_t{0x4F60});
    EXPECT_EQ(term.cell(6, 0).chars[0], uint32_t{0});
    EXPECT_EQ(term.row(0), "") << "nothing scrolled";
    EXPECT_EQ(bytes.find("\xCC\x81"), std::string::npos);
    video::reset();
}

TEST(PainterUnicode, WithoutUtf8OtherCharactersShowAsQuestionMarks) {
    TerminalCaps caps = sixteen_colours();
    caps.utf8 = false;
    Grid g = blank_grid();
    g.cells[0][0] = narrow(U'é', 0x07);  // the code page has it: its look-alike, as for 0x82
    g.cells[0][1] = narrow(U'Ω', 0x07);  // so it has Ω (0xEA): no look-alike either
    g.cells[0][2] = wide(U'你', 0x07);   // a question mark and a space: two cells still
    g.cells[0][3] = continuation(0x07);
    g.cells[0][4] = narrow(U'─', 0x07);  // the line drawing look-alike of 0xC4
    g.cells[0][5] = {'.', 0x07};
    Emulator term(video::kRows, video::kCols);
    term.feed(paint_once(caps, g));
    EXPECT_EQ(term.row(0), "??? -.");
}

// Random writes of wide, narrow and code page cells over each other, each round painted on the
// same terminal: it always shows what a whole paint would, and never a split character.
TEST(PainterUnicode, RandomOverwritesAlwaysShowTheGrid) {
    unsigned state = 7;
    auto below = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    };
    const char32_t kWide[] = {U'你', U'好', U'한'};
    const char32_t kNarrow[] = {U'α', U'Ж', U'é'};
    const std::uint8_t kAttrs[] = {0x07, 0x1F, 0x70};
    for (const TerminalCaps& caps : {sixteen_colours(), eight_colours(), padded()}) {
        StringSink sink;
        Painter painter(caps, sink);
        painter.clear(video::kRows, video::kCols);
        Emulator term(video::kRows, video::kCols);
        Grid g = blank_grid();
        for (int round = 0; round < 150; ++round) {
            for (int op = 0, ops = 1 + below(8); op < ops; ++op) {
                int row = below(4), col = below(80);
                std::uint8_t attr = kAttrs[below(3)];
                switch (below(4)) {
                    case 0:
                        if (col + 1 < 80) {
                            g.cells[row][col] = wide(kWide[below(3)], attr);
                            g.cells[row][col + 1] = continuation(attr);
                        }
                        break;
                    case 1: g.cells[row][col] = narrow(kNarrow[below(3)], attr); break;
                    case 2:
                        g.cells[row][col] = {static_cast<char32_t>('a' + below(3)), attr};
                        break;
                    default:
                        for (int i = 0; i < 8 && col + i < 80; ++i)
                            g.cells[row][col + i] = {' ', attr};
                        break;
                }
            }
            sink.text.clear();
            painter.paint(g);
            term.feed(sink.text);
            SCOPED_TRACE(testing::Message() << "round " << round);
            expect_shows(term, g);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace unicode_cells
