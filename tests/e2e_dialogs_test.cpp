// The ready-made dialogs and the scrolling keys as a user meets them: the programs in a 25x80
// pseudo-terminal read through libvterm, driven with the terminal's own key sequences.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "case_name.h"
#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kTour = KIT_BUILD_DIR "/examples/dialogs/dialogs_tour";
const std::string kTwoViews = KIT_BUILD_DIR "/tests/programs/two_views_demo";

const char* kDown = "\x1b[B";
const char* kEnd = "\x1b[F";
const char* kPgDn = "\x1b[6~";

// Sends `keys` once `text` shows.
void when(PtyTerminal& t, const std::string& text, const std::string& keys) {
    ASSERT_TRUE(t.wait_text(text)) << "waiting for " << text << "\n" << t.screen_text();
    t.send(keys);
}

TEST(DialogsTour, EveryDialogAnswersAsTyped) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kTour}}));
    when(t, "Escape ends the tour.", "\r");
    // Upper-case Y: the buttons take their letter in either case.
    when(t, "Go on with the tour?", "Y");
    when(t, "Your name:", "Ada\r");
    when(t, "A password", "pw");
    ASSERT_TRUE(t.wait_text("**"));
    EXPECT_FALSE(t.shows("pw"));
    t.send("\r");
    // The menu starts on its default item, shows where it is in the list and scrolls with End.
    ASSERT_TRUE(t.wait_text("Pick a world"));
    EXPECT_TRUE(t.shows("\u2588"));  // the position column's block
    when(t, "Mercury", kEnd);
    ASSERT_TRUE(t.wait_text("Salacia"));
    EXPECT_FALSE(t.shows("Mercury"));
    t.send("v\r");  // the next world starting with v
    when(t, "The parts to install", std::string(kDown) + " \r");
    when(t, "One edition:", std::string(kDown) + kDown + " \r");
    when(t, "Line 1 of a long text", kPgDn);
    ASSERT_TRUE(t.wait_text("Line 18 of"));
    EXPECT_FALSE(t.shows("Line 1 of"));
    t.send("\r");
    ASSERT_TRUE(t.wait_text("Half way there", 8000));
    ASSERT_TRUE(t.wait_exit(8000));
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
    for (const char* line :
         {"yes/no: Ok", "input: Ok, \"Ada\"", "password: Ok, 2 characters", "menu: Ok, Venus",
          "check list: Ok, docs examples tools", "radio list: Ok, tiny", "text: Ok", "gauge: Ok"})
        EXPECT_TRUE(t.shows(line)) << line << "\n" << t.screen_text();
    EXPECT_TRUE(given_back(t));
}

TEST(DialogsTour, EscapeEndsIt) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kTour}}));
    when(t, "Escape ends the tour.", "\r");
    when(t, "Go on with the tour?", "\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.shows("yes/no: Escape")) << t.screen_text();
    EXPECT_TRUE(given_back(t));
}

// On the terminal's own size a dialog is placed in the middle of the terminal, and again after
// a resize.
TEST(DialogsTour, PlacedAgainAfterAResize) {
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kTour, "--size"}}));
    ASSERT_TRUE(t.wait_text("Escape ends the tour."));
    auto textRow = [&] {
        for (int r = 0; r < 60; ++r)
            if (t.row(r).find("Escape ends the tour.") != std::string::npos) return r;
        return -1;
    };
    int before = textRow();
    EXPECT_GT(before, 5);
    t.resize(45, 120);
    // 20 rows more: the dialog goes 10 rows down (the backtitle stays on the top row).
    EXPECT_TRUE(t.wait_for([&] { return textRow() == before + 10; })) << t.screen_text();
    EXPECT_EQ(t.row(0).find(" The kit's ready-made dialogs"), 0u);
    std::size_t col = t.row(textRow()).find("Escape ends the tour.");
    EXPECT_GT(col, 20u);  // in the middle of 120 columns, not of 80
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(given_back(t));
}

struct ViewsCase {
    const char* name;
    std::string keys;
    const char* result;
};

class TwoViews : public ::testing::TestWithParam<ViewsCase> {};

// Each view scrolls when its own frame has the focus; with none of them focused the first one
// takes the keys, as the list box and the viewer always did.
TEST_P(TwoViews, KeysFollowTheFocus) {
    const ViewsCase& c = GetParam();
    PtyTerminal t;
    ASSERT_TRUE(t.start({{kTwoViews}}));
    ASSERT_TRUE(t.wait_text("right row 0"));
    t.send(c.keys);
    t.settle();
    t.send("d");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.shows(c.result)) << t.screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TwoViews,
    ::testing::Values(
        ViewsCase{"no frame focused", std::string(kDown) + kDown, "left 2 right 0 list 0"},
        ViewsCase{"right frame", std::string("2") + kDown + kDown, "left 0 right 2 list 0"},
        ViewsCase{"right frame by Tab", std::string("\t\t") + kPgDn, "left 0 right 6 list 0"},
        ViewsCase{"left frame", std::string("1") + kDown, "left 1 right 0 list 0"},
        ViewsCase{"list frame", std::string("3") + kDown + kEnd, "left 0 right 0 list 1"}),
    case_name<ViewsCase>);

}  // namespace
