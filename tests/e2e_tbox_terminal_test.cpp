// tbox and the terminal around its box: the terminal given back after every ending signal, the
// gauge following a live input while Ctrl+C stops it, the answer captured by $(...), the info box
// left on the shell's screen, NEWT_COLORS on the screen, and the one line when there is nothing
// to draw on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "given_back.h"
#include "job_shell.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

// Starts the built tbox in a pseudo-terminal, directly or through /bin/sh, waits for a text on the
// screen before sending keys or signals, then checks the exit status and what is left of the
// terminal. menu() builds the command line that several tests share, LiveGauge keeps a fifo open
// so that the test decides when the gauge's input ends, and find() turns a text into a cell whose
// colour or place can be checked. Two tests use plain pipes instead, where no terminal is wanted.
// Each test starts its own process, so the tests share only the constants.
const std::string kTbox = KIT_BUILD_DIR "/tbox/tbox";
const std::string kMenu = "Pick a fruit";

// The zeros stand for height, width and list height and leave the size to tbox, so the same box
// serves the tests that change the terminal's size or colours. Each entry of `env` is a NAME=value
// string.
PtyTerminal::Options menu(std::vector<std::string> env = {}) {
    PtyTerminal::Options o({kTbox, "--menu", kMenu, "0", "0", "0", "a", "Apple", "b", "Banana"});
    o.env = std::move(env);
    return o;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// The signal goes out only once the box is on the alternate screen, so there is something to undo.
// WIFSIGNALED asks that tbox really dies of the signal after its clean-up: an exit with a code
// such as 130 would fail here.
TEST_P(EndingSignal, GivesTheTerminalBackAndEndsOfIt) {
    PtyTerminal t;
    ASSERT_TRUE(t.start(menu()));
    ASSERT_TRUE(t.wait_text(kMenu));
    EXPECT_TRUE(t.alternate_screen());
    t.signal(GetParam());
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == GetParam()) << t.status();
    EXPECT_TRUE(given_back(t));
}

// Signals that end a process by default and that a program can catch. SIGKILL could not join them,
// because no handler runs for it and nothing could restore the terminal.
INSTANTIATE_TEST_SUITE_P(TBox, EndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));

// Ctrl+Z gives the shell its terminal, fg brings the box back whole, and it still answers.
TEST(TBoxStop, CtrlZAndFgBringTheBoxBack) {
    // Skipped, not failed, where dash is absent, since stopping and resuming need a shell with job
    // control.
    if (!have_dash()) GTEST_SKIP() << "no dash";
    PtyTerminal t;
    ASSERT_TRUE(start_shell(t));
    t.send(kTbox + " --menu '" + kMenu + "' 0 0 0 a Apple b Banana\r");
    // The command line the shell echoed names the items too: the box shows the buttons.
    auto box_shown = [&] { return t.alternate_screen() && t.shows("Cancel"); };
    ASSERT_TRUE(t.wait_for(box_shown));
    // 0x1a is the byte that Ctrl+Z sends. Typing it, instead of raising SIGTSTP, covers the whole
    // way from the key to the stopped job.
    t.send("\x1a");
    ASSERT_TRUE(t.wait_text("Stopped")) << t.screen_text();
    // tbox is only stopped here, not ended, so it must put the screen and the modes back before it
    // stops; otherwise the shell would prompt on the box's screen.
    EXPECT_FALSE(t.alternate_screen());
    EXPECT_TRUE(t.modes_restored());
    t.send("fg\r");
    // The alternate screen was left at the stop, so this condition can hold again only after tbox
    // has entered it anew and redrawn its buttons.
    ASSERT_TRUE(t.wait_for(box_shown));
    // Down moves from Apple to Banana and Enter accepts it, so the answer is the tag b. It has no
    // newline after it, which is why the prompt "sh> " shows up as "bsh> ".
    t.send("\x1b[B\r");
    // The answer on standard error (the terminal), then the shell's prompt after it.
    EXPECT_TRUE(t.wait_text("bsh> ")) << t.screen_text();
    EXPECT_TRUE(t.modes_restored());
}

// The gauge reading a pipe the test writes step by step, and drawing on the terminal meanwhile.
struct LiveGauge {
    // A constructor cannot use GoogleTest's ASSERT macros, so a failing step returns early and
    // leaves `started` false. Each test must assert `started` before it uses the gauge.
    LiveGauge(const std::string& text, const std::string& height, const std::string& width) {
        fifo = folder.path("steps");
        if (mkfifo(fifo.c_str(), 0600) != 0) return;
        // "$0" is tbox and "$@" its arguments. exec puts tbox in the shell's place, so the status
        // the test reads is tbox's own. The final 5 is the percentage shown at the start.
        PtyTerminal::Options o({"/bin/sh", "-c", "exec \"$0\" \"$@\" <\"$STEPS\"", kTbox, "--title",
                                "Install", "--gauge", text, height, width, "5"});
        o.env = {"STEPS=" + fifo};
        if (!t.start(o)) return;
        // Opening a fifo for writing blocks until a reader opens it, so the program has to be
        // started first; the other order would hang the test.
        writer = open(fifo.c_str(), O_WRONLY);
        // The opening text of every gauge must therefore contain "Unpacking".
        started = writer >= 0 && t.wait_text("Unpacking");
    }
    // Closes the fifo when a test leaves early on a failed assertion. This runs before the members
    // are destroyed, so the gauge's input has ended by the time `t` goes.
    ~LiveGauge() {
        if (writer >= 0) close(writer);
    }
    // A failed ASSERT returns from step() only; the calling test goes on.
    void step(const std::string& text) {
        ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // This is the one write end, opened after the program started, so closing it gives the gauge
    // its end of input. The -1 keeps the destructor from closing the same number twice.
    void end_input() {
        close(writer);
        writer = -1;
    }

    // Members are destroyed in reverse order, so the folder holding the fifo outlasts the terminal
    // that uses it.
    ScratchFolder folder;
    std::string fifo;
    PtyTerminal t;
    int writer = -1;
    bool started = false;
};

TEST(TBoxGauge, FollowsItsInputAndEndsWithIt) {
    LiveGauge g("Unpacking\\nthe files", "0", "0");  // sized from two lines of text
    ASSERT_TRUE(g.started);
    PtyTerminal& t = g.t;
    EXPECT_TRUE(t.shows("Install"));
    EXPECT_TRUE(t.shows("5%"));
    g.step("40\n");
    EXPECT_TRUE(t.wait_text("40%"));
    // A block between XXX lines changes both values: its first line is the percentage, the rest
    // the new text. The backslash and n reach tbox as two characters and break the line there.
    g.step("XXX\n75\nConfiguring\\nthe system\nXXX\n");
    EXPECT_TRUE(t.wait_text("Configuring"));
    EXPECT_TRUE(t.wait_text("the system"));
    EXPECT_TRUE(t.wait_text("75%"));
    // Checked after the new text has arrived, since the old one may stay on the screen until then.
    EXPECT_FALSE(t.shows("Unpacking"));
    t.send("x\x1b");  // other keys do nothing
    g.step("100\n");
    EXPECT_TRUE(t.wait_text("100%"));
    // 100 per cent does not end the gauge; only the end of its input does.
    EXPECT_FALSE(t.exited());
    g.end_input();
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
}

// The opening text has one line and the later one three, so the given height of 10 must be kept
// for them. Here the text is broken by real newlines inside the block.
TEST(TBoxGauge, AGivenHeightIsRoomForTheText) {
    LiveGauge g("Unpacking", "10", "50");
    ASSERT_TRUE(g.started);
    g.step("XXX\n60\nOne\nTwo\nThree\nXXX\n");
    EXPECT_TRUE(g.t.wait_text("Three"));
    EXPECT_TRUE(g.t.shows("One"));
    EXPECT_TRUE(g.t.shows("Two"));
    EXPECT_TRUE(g.t.wait_text("60%"));
    g.end_input();
    EXPECT_TRUE(g.t.wait_exit());
}

TEST(TBoxGauge, CtrlCEndsItWith255) {
    LiveGauge g("Unpacking", "0", "0");
    ASSERT_TRUE(g.started);
    PtyTerminal& t = g.t;
    g.step("30\n");
    EXPECT_TRUE(t.wait_text("30%"));
    // The fifo is still open, so the key alone can end the gauge. The status is an ordinary exit
    // with 255, not a death by SIGINT.
    t.send("\x03");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 255) << t.status();
    EXPECT_TRUE(given_back(t));
}

// The idiom of the scripts: the box on the terminal, the answer in a variable.
TEST(TBoxInAScript, TheAnswerIsCapturedAndTheShellScreenKept) {
    PtyTerminal t;
    // Redirections apply from left to right: 3 becomes the pipe of $(...), standard output the
    // terminal, and standard error the pipe. The box is then drawn on the terminal while the
    // answer lands in x. The sleep keeps the shell alive while the screen is checked.
    ASSERT_TRUE(t.start({{"/bin/sh", "-c",
                          "echo before; x=$(\"$0\" --inputbox Name? 0 0 Ada 3>&1 1>&2 2>&3); "
                          "echo \"status $? answer [$x]\"; sleep 5",
                          kTbox}}));
    ASSERT_TRUE(t.wait_text("Name?"));
    t.send("!\r");
    ASSERT_TRUE(t.wait_text("status 0 answer [Ada!]"));
    EXPECT_TRUE(t.shows("before"));
    EXPECT_FALSE(t.shows("Name?"));
    EXPECT_FALSE(t.alternate_screen());
}

TEST(TBoxInAScript, AnAnswerThatCannotBeWrittenIsAFault) {
    PtyTerminal t;
    // Each write to /dev/full fails with ENOSPC, so the box works as usual and only the answer is
    // lost.
    ASSERT_TRUE(
        t.start({{"/bin/sh", "-c", "exec \"$0\" --output-fd 4 --inputbox Name? 0 0 Ada 4>/dev/full",
                  kTbox}}));
    ASSERT_TRUE(t.wait_text("Name?"));
    t.send("\r");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 255) << t.status();
    EXPECT_TRUE(t.shows("tbox: cannot write the answer: No space left on device"));
    EXPECT_TRUE(given_back(t));
}

TEST(TBoxInAScript, ATextBoxReadsAPipe) {
    PtyTerminal t;
    // Standard input carries the text, so the Enter below must reach tbox by way of the terminal.
    // A pipeline's status is that of its last command, here tbox.
    ASSERT_TRUE(t.start(
        {{"/bin/sh", "-c",
          "printf 'first piped line\\nsecond\\n' | \"$0\" --textbox /dev/stdin 0 0", kTbox}}));
    ASSERT_TRUE(t.wait_text("first piped line"));
    EXPECT_TRUE(t.shows("second"));
    t.send("\r");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
}

TEST(TBoxInAScript, HelpAndVersionOnStandardOutput) {
    PipedRun help = run_piped({kTbox, "--help"}, "");
    EXPECT_TRUE(WIFEXITED(help.status) && WEXITSTATUS(help.status) == 0) << help.status;
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(help.out.rfind("Usage: tbox [options] <box option> <box arguments>\n", 0), 0u);
    EXPECT_NE(help.out.find("--output-fd <fd>"), std::string::npos);
    EXPECT_EQ(help.err, "");
    PipedRun version = run_piped({kTbox, "-v"}, "");
    EXPECT_TRUE(WIFEXITED(version.status) && WEXITSTATUS(version.status) == 0);
    EXPECT_EQ(version.out.rfind("tbox (tarnel) ", 0), 0u) << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

TEST(TBoxInfobox, StaysOnTheShellScreen) {
    PtyTerminal t;
    ASSERT_TRUE(t.start(
        {{"/bin/sh", "-c", "\"$0\" --infobox 'Please wait' 0 0; echo \"done $?\"", kTbox}}));
    // No key is sent: the info box has to end by itself, and the shell then prints its status.
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(t.shows("Please wait"));
    EXPECT_TRUE(t.shows("done 0"));
    EXPECT_TRUE(given_back(t));
}

// The cell of the screen where `text` starts, by row and column; false when it is not shown.
bool find(const PtyTerminal& t, const std::string& text, int& row, int& col) {
    std::string screen = t.screen_text();
    row = 0;
    for (std::size_t start = 0; start < screen.size(); ++row) {
        // On a last line without a newline `end` is npos, and substr then takes all that remains.
        std::size_t end = screen.find('\n', start);
        std::string line = screen.substr(start, end - start);
        std::size_t at = line.find(text);
        if (at != std::string::npos) {
            // Columns count characters: the frame and shadow before the text are UTF-8.
            col = 0;
            // Bytes of the form 10xxxxxx continue a character and are not counted. With "│ "
            // before the text, `at` is 4 bytes but `col` is 2. Each character counts as one cell,
            // so double-width ones before the text would give too small a column.
            for (std::size_t i = 0; i < at; ++i)
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
            return true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // `row` has been changed even so, and holds no useful position.
    return false;
}

TEST(TBoxColours, NewtColorsColourTheBox) {
    PtyTerminal t;
    ASSERT_TRUE(t.start(menu({"NEWT_COLORS=root=,green window=yellow,red"})));
    ASSERT_TRUE(t.wait_text(kMenu));
    t.settle();
    int row = 0, col = 0;
    ASSERT_TRUE(find(t, kMenu, row, col));
    // Each entry is foreground,background. DOS numbering has red as 4 and green as 2, whereas ANSI
    // has red as 1.
    EXPECT_EQ(dos_color(t.bg(row, col)), 4) << "the window's background";
    EXPECT_EQ(dos_color(t.bg(24, 0)), 2) << "the screen around it";
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
}

TEST(TBoxColours, NewtColorsFileWhenTheVariableIsUnset) {
    ScratchFolder folder;
    folder.put("colours", "window=black,cyan\n");
    PtyTerminal t;
    ASSERT_TRUE(t.start(menu({"NEWT_COLORS_FILE=" + folder.path("colours")})));
    ASSERT_TRUE(t.wait_text(kMenu));
    t.settle();
    int row = 0, col = 0;
    ASSERT_TRUE(find(t, kMenu, row, col));
    // Cyan is 3 in DOS numbering and 6 in ANSI.
    EXPECT_EQ(dos_color(t.bg(row, col)), 3);
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit());
}

TEST(TBoxTerminalSize, TheBoxIsInTheMiddleOfTheTerminalAndFollowsAResize) {
    PtyTerminal t;
    PtyTerminal::Options o = menu();
    o.rows = 40;
    o.cols = 120;
    ASSERT_TRUE(t.start(o));
    ASSERT_TRUE(t.wait_text(kMenu));
    t.settle();
    int row = 0, col = 0;
    ASSERT_TRUE(find(t, kMenu, row, col));
    EXPECT_GT(row, 12) << "below the middle of an 80x25 screen";
    EXPECT_GT(col, 40);
    t.resize(25, 60);
    int moved_row = 0, moved_col = 0;
    // The new size takes effect some time after resize(), so this polls until the box is found
    // further left instead of reading the screen once.
    EXPECT_TRUE(t.wait_for([&] { return find(t, kMenu, moved_row, moved_col) && moved_col < col; }))
        << t.screen_text();
    EXPECT_LT(moved_row, row);
    t.send("\x1b[B\r");
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << t.status();
    EXPECT_TRUE(given_back(t));
}

TEST(TBoxNoTerminal, ADumbTerminalGetsOneLine) {
    PtyTerminal t;
    PtyTerminal::Options o = menu();
    o.term = "dumb";
    ASSERT_TRUE(t.start(o));
    ASSERT_TRUE(t.wait_exit());
    EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 255) << t.status();
    EXPECT_TRUE(t.shows("tbox: cannot draw on this terminal: TERM=dumb"));
    EXPECT_TRUE(given_back(t));
}

TEST(TBoxNoTerminal, NoTerminalAtAllGetsOneLine) {
    // setsid: a session without a controlling terminal, so there is no /dev/tty either.
    PipedRun run = run_piped({"/usr/bin/setsid", "-w", kTbox, "--msgbox", "Hi", "0", "0"}, "");
    ASSERT_TRUE(run.ended);
    // With -w setsid waits for tbox and passes on its status even when it has to fork; otherwise
    // its own success could hide the 255.
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 255) << run.status;
    EXPECT_EQ(run.err.rfind("tbox: needs a terminal to draw on and read keys from (", 0), 0u)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_EQ(run.out, "");
}

}  // namespace
