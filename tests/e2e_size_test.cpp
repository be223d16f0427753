// A program on a screen of the terminal's own size, in a pseudo-terminal read by libvterm: the
// frame around the whole screen at each size from 1x1 to 500x500, Unicode text with wide
// characters in the cells libvterm counts for them, the resize heard by the handler and as a
// key, typed text of any script read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kSizeDemo = KIT_BUILD_DIR "/tests/programs/size_demo";

// The frame is drawn around the whole screen: its corners are where the terminal's are.
void expect_frame(const PtyTerminal& t, int rows, int cols) {
    EXPECT_EQ(t.glyph(0, cols - 1), U'║') << rows << "x" << cols;
    EXPECT_EQ(t.glyph(rows - 1, 0), U'║') << rows << "x" << cols;
    EXPECT_EQ(t.glyph(rows - 1, cols - 1), U'║') << rows << "x" << cols;
    if (cols > 2) {
        EXPECT_EQ(t.glyph(rows - 1, 1), U'═') << rows << "x" << cols;
    }
}

TEST(TerminalSize, TheScreenIsTheTerminalsSizeAndFollowsEachResize) {
    PtyTerminal t;
    PtyTerminal::Options options({kSizeDemo});
    options.rows = 30;
    options.cols = 100;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("size 100x30")) << t.screen_text();
    t.settle();
    expect_frame(t, 30, 100);
    // The Unicode line: one cell per Greek letter, two per CJK character and emoji.
    EXPECT_EQ(t.row(17).substr(0, std::string("║ Καλημέρα 你好 😀").size()), "║ Καλημέρα 你好 😀");
    EXPECT_EQ(t.glyph(17, 2), U'Κ');
    EXPECT_EQ(t.glyph(17, 11), U'你');
    EXPECT_EQ(t.width(17, 11), 2);
    EXPECT_EQ(t.glyph(17, 13), U'好');
    EXPECT_EQ(t.glyph(17, 16), U'😀');
    EXPECT_EQ(t.glyph(17, 18), U' ');
    // Ending at the frame: the emoji cut by it is a space, the frame stays.
    EXPECT_EQ(t.glyph(18, 98), U' ');
    EXPECT_EQ(t.glyph(18, 95), U'好');
    EXPECT_EQ(t.glyph(18, 99), U'║');

    for (auto [rows, cols] : {std::pair{50, 200}, {1, 1}, {3, 2}, {500, 500}, {60, 200}}) {
        t.resize(rows, cols);
        if (rows >= 5 && cols >= 12) {
            std::string size = "size " + std::to_string(cols) + "x" + std::to_string(rows);
            ASSERT_TRUE(t.wait_text(size, 10000)) << size;
            t.settle();
            expect_frame(t, rows, cols);
        } else {
            t.settle(100);
            EXPECT_EQ(t.glyph(0, 0), U'║');
        }
    }
    EXPECT_TRUE(t.shows("resizes 5/5")) << "each resize heard by the handler and as a key";
    EXPECT_FALSE(t.exited());

    t.send("é你😀a");
    ASSERT_TRUE(t.wait_text("typed é你😀a")) << t.screen_text();
    t.send("q");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
    EXPECT_EQ(t.row(0).substr(0, 14), "size demo done");
    EXPECT_TRUE(given_back(t));
}

// A program that does not ask keeps the 80x25 screen and never hears of a resize; on a smaller
// terminal it shows the notice.
TEST(TerminalSize, AProgramThatDoesNotAskKeeps80x25) {
    PtyTerminal t;
    PtyTerminal::Options options({kSizeDemo, "fixed"});
    options.rows = 40;
    options.cols = 120;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("size 80x25")) << t.screen_text();
    t.settle();
    EXPECT_EQ(t.glyph(24, 79), U'║');
    EXPECT_EQ(t.glyph(24, 80), U' ');
    t.resize(30, 100);
    t.settle(100);
    EXPECT_TRUE(t.shows("resizes 0/0"));
    t.resize(20, 70);
    ASSERT_TRUE(t.wait_text("The terminal is 70x20;")) << t.screen_text();
    t.resize(25, 80);
    ASSERT_TRUE(t.wait_text("size 80x25")) << t.screen_text();
    EXPECT_TRUE(t.shows("resizes 0/0"));
    t.send("q");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(given_back(t));
}

}  // namespace
