// A program's own control draws through the installed surface (<tarnel/surface.h>) as the kit's
// controls do: from its window's corner, clipped to the screen, the screen never scrolled from
// its last cell, and what it wrote outside its window gone with the window.
#include "surface.h"

#include <string>

#include "screen_fixture.h"
#include "twindow.h"
#include "wintest.h"

namespace {

// The README's way: the draw from the offset it is given, a repaint of its own after a key.
class Banner : public TView {
  public:
    Banner(short atX, short atY, const char* shown) : x(atX), y(atY), text(shown) { valid = 1; }
    void draw(const TPoint& offset) override { TSurface(*this, offset).text(y, x, text); }
    void key(keystroke& stroke) override {
        if (stroke != getkey('r', 0)) return;
        TSurface::of(*this).field(y - 1, x, "again", 8, 0x4E);
        stroke = 0;
    }

  private:
    short x, y;
    const char* text;
};

using ProgramControls = ScreenTest;

TEST_F(ProgramControls, DrawThroughTheSurfaceAsTheKitsDo) {
    for (int r = 0; r < 25; ++r) d_nchat(r, 0, 'a' + r, 0x07, 80, 1);
    const wintest::Screen before = wintest::screen();
    // Its window ends at the screen's last row; the text runs from the window's row 4 (screen row
    // 24) on past the right edge of the window and of the screen.
    TWindow win(TRect(40, 20, 70, 24), "Own", clWindowDialog);
    win.insert(new Banner(2, 4, "a text that runs past the last cell of the screen"));
    const wintest::Run run = wintest::run(win, wintest::Keys().type("r"));

    EXPECT_EQ(run.shown.text(24, 42, 38), "a text that runs past the last cell of");
    EXPECT_EQ(run.shown.text(23, 42, 8), "again   ");
    EXPECT_EQ(run.shown.attrs(23, 42, 8), repeat("4E", 8));
    // Nothing scrolled: the rows above the window are as they were.
    for (int r = 0; r < 20; ++r) EXPECT_EQ(run.shown.text(r, 0, 80), before.text(r, 0, 80)) << r;
    // And the cells the text covered outside the window came back with the rest.
    EXPECT_EQ(run.after.text(), before.text());
}

}  // namespace
