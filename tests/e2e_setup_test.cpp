// The installer end to end: the real binary in a scratch copy of the sample distribution, in a
// 25x80 pseudo-terminal read through libvterm.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "given_back.h"
#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

const std::string kSetup = KIT_BUILD_DIR "/installer/setup";
const std::string kComplete = "Setup complete.  Now compiling with ";
const std::string kCanceled = "Setup canceled.";
const std::string kFailure = "FAILURE!  An disk error has occured.";

class Setup : public ::testing::Test {
  protected:
    void SetUp() override { put_distribution(); }

    void put_distribution() {
        std::string cmd = "cp " KIT_SAMPLE_DIST "/Pack*.Dat " + scratch.dir();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    std::string file(const std::string& name) { return scratch.read(name); }
    bool exists(const std::string& name) { return scratch.exists(name); }
    void put(const std::string& name, const std::string& text) { scratch.put(name, text); }
    std::vector<std::string> files() { return scratch.files(); }

    // Starts setup and waits for the dialog.
    void start(PtyTerminal& t) {
        ASSERT_TRUE(t.start({{kSetup}, dir}));
        ASSERT_TRUE(t.wait_text("» Cancel «"));
    }

    // Sends the keys, waits for the end, and checks the terminal is the user's again.
    void finish(PtyTerminal& t, const std::string& keys, int status) {
        t.send(keys);
        ASSERT_TRUE(t.wait_exit(20000));
        ASSERT_TRUE(WIFEXITED(t.status())) << "killed by signal " << WTERMSIG(t.status());
        EXPECT_EQ(WEXITSTATUS(t.status()), status);
        EXPECT_TRUE(given_back(t));
        EXPECT_EQ(t.cursor_row(), 2) << "the shell goes on below the result line";
        EXPECT_EQ(t.cursor_col(), 0);
    }

    void copy_meets_a_write_error(const PtyTerminal::Options& options, const std::string& key);

    std::string result_line(PtyTerminal& t) {
        std::string line = t.row(0);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }

    ScratchFolder scratch;
    const std::string& dir = scratch.dir();
};

// Colours as DOS attributes: background in the high nibble.
int attr(PtyTerminal& t, int r, int c) {
    return dos_color(t.bg(r, c)) << 4 | dos_color(t.fg(r, c));
}

TEST_F(Setup, DialogAsDrawn) {
    PtyTerminal t;
    start(t);
    EXPECT_FALSE(t.cursor_visible());
    // Window frame, title block and shadow.
    EXPECT_EQ(t.row(5).substr(0, 0), "");
    EXPECT_EQ(t.glyph(5, 20), U'╔');
    EXPECT_EQ(t.glyph(18, 60), U'╝');
    std::string top = t.row(5);
    EXPECT_NE(top.find("═─ Select Compiler ─═"), std::string::npos) << top;
    EXPECT_EQ(t.glyph(5, 31), U'─');
    EXPECT_EQ(t.glyph(5, 33), U'S');
    EXPECT_EQ(attr(t, 5, 33), 0x1F);
    EXPECT_EQ(t.glyph(19, 21), U'░');
    EXPECT_EQ(t.glyph(6, 61), U'░');
    EXPECT_EQ(attr(t, 19, 21), 0x01);
    EXPECT_EQ(attr(t, 3, 3), 0x07) << "the cleared screen around it";

    struct ButtonLook {
        int row;
        const char* caption;
        int col;
        int hotkey_col;
    };
    const ButtonLook buttons[] = {
        {7, "Borland C++ 3.1", 33, 45},
        {10, "Borland C++ 4.0/4.5x", 30, 42},
        {13, "Borland C++ 5.0+", 32, 44},
        {16, "» Cancel «", 35, 37},
    };
    bool first = true;
    for (const ButtonLook& b : buttons) {
        EXPECT_NE(t.row(b.row).find(b.caption), std::string::npos) << b.caption;
        EXPECT_EQ(attr(t, b.row, 26), 0x2F) << "face, " << b.caption;
        EXPECT_EQ(attr(t, b.row, 54), 0x2F) << "face, " << b.caption;
        // The first button has the focus: blue with a light cyan hotkey; the others black and
        // dark grey.
        EXPECT_EQ(attr(t, b.row, b.col), first ? 0x21 : 0x20) << b.caption;
        EXPECT_EQ(attr(t, b.row, b.hotkey_col), first ? 0x2B : 0x28) << b.caption;
        EXPECT_EQ(t.glyph(b.row, 55), U'▄');
        EXPECT_EQ(attr(t, b.row, 55), 0x10);
        EXPECT_EQ(t.glyph(b.row + 1, 26), U' ');
        EXPECT_EQ(t.glyph(b.row + 1, 27), U'▀');
        EXPECT_EQ(t.glyph(b.row + 1, 55), U'▀');
        EXPECT_EQ(attr(t, b.row + 1, 40), 0x10);
        first = false;
    }
    finish(t, "\x1b", 2);
}

// setup asks for no centring: on a larger terminal it stays in the top-left corner.
TEST_F(Setup, StaysInTheTopLeftCornerOfALargerTerminal) {
    PtyTerminal::Options options({kSetup}, dir);
    options.rows = 40;
    options.cols = 120;
    PtyTerminal t;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("» Cancel «"));
    EXPECT_EQ(t.glyph(5, 20), U'╔');
    EXPECT_EQ(t.glyph(18, 60), U'╝');
    t.send("\x1b");
    ASSERT_TRUE(t.wait_exit(20000));
    EXPECT_EQ(WEXITSTATUS(t.status()), 2);
    EXPECT_EQ(t.row(0).rfind(kCanceled, 0), 0u);
    EXPECT_EQ(t.cursor_row(), 2);
    EXPECT_EQ(t.cursor_col(), 0);
}

// The Linux console's entry: eight colours (bright ones bold), no back-colour erase.
TEST_F(Setup, LinuxConsoleEntry) {
    PtyTerminal t;
    PtyTerminal::Options options{{kSetup}, dir};
    options.term = "linux";
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("» Cancel «"));
    EXPECT_EQ(t.glyph(5, 20), U'╔');
    EXPECT_EQ(t.glyph(19, 21), U'░');
    EXPECT_EQ(t.fg(5, 33), 7);
    EXPECT_TRUE(t.bold(5, 33));
    EXPECT_EQ(t.bg(5, 33), 4);
    EXPECT_EQ(t.bg(7, 26), 2);
    EXPECT_EQ(t.bg(3, 3), 0) << "the cleared screen is black, not the console's own colour";
    finish(t, "5", 0);
    EXPECT_EQ(result_line(t), kComplete + "Borland C++ 5.0+.");
}

TEST_F(Setup, TabMovesTheFocusLook) {
    PtyTerminal t;
    start(t);
    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return attr(t, 10, 30) == 0x21; }));
    EXPECT_EQ(attr(t, 10, 42), 0x2B);
    EXPECT_EQ(attr(t, 7, 33), 0x20);
    EXPECT_EQ(attr(t, 7, 45), 0x28);
    finish(t, "\x1b", 2);
}

// Shift+Tab moves the focus back, from the first button round to Cancel, and Tab forward again.
TEST_F(Setup, ShiftTabMovesTheFocusLookBack) {
    PtyTerminal t;
    start(t);
    t.send("\x1b[Z");
    ASSERT_TRUE(t.wait_for([&] { return attr(t, 16, 37) == 0x2B; }));
    EXPECT_EQ(attr(t, 7, 33), 0x20);
    EXPECT_EQ(attr(t, 7, 45), 0x28);
    t.send("\x1b[Z");
    ASSERT_TRUE(t.wait_for([&] { return attr(t, 13, 32) == 0x21; }));
    EXPECT_EQ(attr(t, 13, 44), 0x2B);
    EXPECT_EQ(attr(t, 16, 37), 0x28);
    t.send("\t");
    ASSERT_TRUE(t.wait_for([&] { return attr(t, 16, 37) == 0x2B; }));
    EXPECT_EQ(attr(t, 13, 32), 0x20);
    finish(t, "\x1b", 2);
}

struct Row {
    const char* keys;
    const char* library;  // the source of Tarnel1.Lib, or null: none
    bool projects;        // the two project files copied (else deleted)
    const char* compiler;
};

const Row kRows[] = {
    {"3", "Pack1.Dat", true, "Borland C++ 3.1"},
    {"\r", "Pack1.Dat", true, "Borland C++ 3.1"},
    {"\n", "Pack1.Dat", true, "Borland C++ 3.1"},
    {" ", "Pack1.Dat", true, "Borland C++ 3.1"},
    // Hotkeys are whole keystrokes: a lower-case c is no Cancel, and Alt+3 (ESC 3 in one read)
    // is neither Escape nor the 3 key; the key after each still counts.
    {"c3", "Pack1.Dat", true, "Borland C++ 3.1"},
    {"\x1b\x33\x34", "Pack4.Dat", true, "Borland C++ 4.xx"},  // ESC 3, then 4
    {"4", "Pack4.Dat", true, "Borland C++ 4.xx"},
    {"\t\r", "Pack4.Dat", true, "Borland C++ 4.xx"},
    {"5", "Pack4.Dat", false, "Borland C++ 5.0+"},
    {"\t\t ", "Pack4.Dat", false, "Borland C++ 5.0+"},
    // Shift+Tab moves the focus back: from the third button to the second.
    {"\t\t\x1b[Z ", "Pack4.Dat", true, "Borland C++ 4.xx"},
    {"\t\t\t\x1b[Z\r", "Pack4.Dat", false, "Borland C++ 5.0+"},
};

TEST_F(Setup, EachRowOfTheCopyTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.compiler);
        put("Project4.Dsw", "old project");
        put("GameDemo.Dsw", "old demo");
        PtyTerminal t;
        start(t);
        finish(t, row.keys, 0);
        EXPECT_EQ(result_line(t), kComplete + row.compiler + ".");
        EXPECT_EQ(file("Tarnel1.Lib"), file(row.library));
        EXPECT_EQ(exists("Project4.Dsw"), row.projects);
        EXPECT_EQ(exists("GameDemo.Dsw"), row.projects);
        if (row.projects) {
            EXPECT_EQ(file("Project4.Dsw"), file("Pack2.Dat"));
            EXPECT_EQ(file("GameDemo.Dsw"), file("Pack3.Dat"));
        }
        EXPECT_EQ(attr(t, 0, 0), 0x07);
        unlink((dir + "/Tarnel1.Lib").c_str());
    }
}

TEST_F(Setup, CancelTouchesNoFile) {
    // A mouse click left reporting by another program must not press the focused button. Ctrl+C
    // cancels as Escape does, whichever button has the focus; Shift+Tab from the first button
    // goes round to Cancel.
    for (const char* keys : {"C", "\t\t\t\r", "c\x1b", "\x1b", "\x03", "\t\t\x03", "\x1b[Z ",
                             "\x1b[Z\r", "\x1b[M !!\x1b[<0;40;8M\x1b"}) {
        SCOPED_TRACE(keys);
        const std::vector<std::string> before = files();
        PtyTerminal t;
        start(t);
        finish(t, keys, 2);
        EXPECT_EQ(result_line(t), kCanceled);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(Setup, GaugeIsSeenToFill) {
    PtyTerminal t;
    start(t);
    t.send("3");
    auto marks = [&] {
        int n = 0;
        for (int c = 30; c <= 49; ++c) n += t.glyph(11, c) == U'■';
        return n;
    };
    ASSERT_TRUE(t.wait_for([&] { return t.row(10).find("─ Working ─") != std::string::npos; }));
    ASSERT_TRUE(t.wait_for([&] { return marks() > 0 && marks() < 20; }));
    EXPECT_EQ(attr(t, 11, 30), 0x1F);
    EXPECT_EQ(t.glyph(13, 30), U'░');
    finish(t, "", 0);
}

// A library source that is missing, a FIFO or a device: the library copy fails at once (a FIFO
// is not waited on, a device not read for ever), and the project files are copied all the same.
TEST_F(Setup, LibrarySourceMissingOrNotAFileIsAFailureButTheProjectsAreCopied) {
    enum class Source { kMissing, kFifo, kDevice };
    const std::string pack = dir + "/Pack1.Dat";
    for (Source source : {Source::kMissing, Source::kFifo, Source::kDevice}) {
        SCOPED_TRACE(source == Source::kMissing ? "missing"
                     : source == Source::kFifo  ? "FIFO"
                                                : "link to /dev/zero");
        for (const char* name : {"Pack1.Dat", "Project4.Dsw", "GameDemo.Dsw"})
            unlink((dir + "/" + name).c_str());
        if (source == Source::kFifo) {
            ASSERT_EQ(mkfifo(pack.c_str(), 0644), 0);
        } else if (source == Source::kDevice) {
            ASSERT_EQ(symlink("/dev/zero", pack.c_str()), 0);
        }
        PtyTerminal t;
        start(t);
        finish(t, "3", 1);
        EXPECT_EQ(result_line(t), kFailure);
        EXPECT_FALSE(exists("Tarnel1.Lib"));
        EXPECT_EQ(file("Project4.Dsw"), file("Pack2.Dat"));
        EXPECT_EQ(file("GameDemo.Dsw"), file("Pack3.Dat"));
    }
}

TEST_F(Setup, MissingProjectFileStillCompletes) {
    unlink((dir + "/Pack2.Dat").c_str());
    PtyTerminal t;
    start(t);
    finish(t, "3", 0);
    EXPECT_EQ(result_line(t), kComplete + "Borland C++ 3.1.");
    EXPECT_FALSE(exists("Project4.Dsw"));
    EXPECT_EQ(file("Tarnel1.Lib"), file("Pack1.Dat"));
}

TEST_F(Setup, ReadOnlyLibraryIsAFailureAndStaysAsItWas) {
    put("Tarnel1.Lib", "the library already there");
    chmod((dir + "/Tarnel1.Lib").c_str(), 0444);
    PtyTerminal t;
    start(t);
    finish(t, "4", 1);
    EXPECT_EQ(result_line(t), kFailure);
    EXPECT_EQ(file("Tarnel1.Lib"), "the library already there");
}

// Command 3 deletes the project files but keeps a read-only one, root's run included; what it
// keeps does not change the outcome.
TEST_F(Setup, NewestCompilerKeepsReadOnlyProjectFiles) {
    for (bool demo_read_only : {false, true}) {
        SCOPED_TRACE(demo_read_only ? "both read-only" : "Project4.Dsw read-only");
        put("Project4.Dsw", "old project");
        put("GameDemo.Dsw", "old demo");
        chmod((dir + "/Project4.Dsw").c_str(), 0444);
        if (demo_read_only) chmod((dir + "/GameDemo.Dsw").c_str(), 0444);
        PtyTerminal t;
        start(t);
        finish(t, "5", 0);
        EXPECT_EQ(result_line(t), kComplete + "Borland C++ 5.0+.");
        EXPECT_EQ(file("Project4.Dsw"), "old project");
        EXPECT_EQ(exists("GameDemo.Dsw"), demo_read_only);
        if (demo_read_only) {
            EXPECT_EQ(file("GameDemo.Dsw"), "old demo");
        }
        EXPECT_EQ(file("Tarnel1.Lib"), file("Pack4.Dat"));
        chmod((dir + "/Project4.Dsw").c_str(), 0644);
        chmod((dir + "/GameDemo.Dsw").c_str(), 0644);
    }
}

// A signal in the dialog or in the middle of the library copy. One whose default action ends the
// program leaves the terminal the user's again (modes, cursor, and no key typed meanwhile left
// for the shell), the old library as it was and no temporary file, and the exit status names the
// signal. SIGPIPE and SIGXFSZ are ignored: the copy goes on and completes.
struct SignalCase {
    const char* name;
    int sig;
    bool during_copy;
    bool ends;
};

const SignalCase kSignalCases[] = {
    {"TERM_in_the_dialog", SIGTERM, false, true},
    {"USR1_in_the_dialog", SIGUSR1, false, true},
    {"TERM", SIGTERM, true, true},
    {"HUP", SIGHUP, true, true},
    {"INT", SIGINT, true, true},
    {"QUIT", SIGQUIT, true, true},
    {"USR1", SIGUSR1, true, true},
    {"USR2", SIGUSR2, true, true},
    {"ALRM", SIGALRM, true, true},
    {"VTALRM", SIGVTALRM, true, true},
    {"PROF", SIGPROF, true, true},
    {"XCPU", SIGXCPU, true, true},
    {"IO", SIGIO, true, true},
    {"PWR", SIGPWR, true, true},
    {"SYS", SIGSYS, true, true},
    {"TRAP", SIGTRAP, true, true},
    {"STKFLT", SIGSTKFLT, true, true},
    {"ABRT", SIGABRT, true, true},
    {"SEGV", SIGSEGV, true, true},
    {"BUS", SIGBUS, true, true},
    {"RTMIN", SIGRTMIN, true, true},
    {"RTMAX", SIGRTMAX, true, true},
    {"PIPE_is_ignored", SIGPIPE, true, false},
    {"XFSZ_is_ignored", SIGXFSZ, true, false},
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SetupSignal : public Setup, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SetupSignal, LeavesTheTerminalAndTheFilesAsTheyWere) {
    const SignalCase& c = GetParam();
    put("Tarnel1.Lib", "the library already there");
    PtyTerminal t;
    start(t);
    if (c.during_copy) {
        t.send("4");
        ASSERT_TRUE(t.wait_for([&] { return t.glyph(11, 30) == U'■'; }));
        // Typed during the copy, never read by the program.
        const std::string typed = "echo LEAKED\r";
        t.send(typed);
        ASSERT_TRUE(t.wait_for([&] { return t.unread_input() == static_cast<int>(typed.size()); }));
    }
    t.signal(c.sig);
    ASSERT_TRUE(t.wait_exit(10000));
    std::vector<std::string> expected = {"Pack1.Dat", "Pack2.Dat", "Pack3.Dat", "Pack4.Dat",
                                         "Tarnel1.Lib"};
    if (c.ends) {
        EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == c.sig);
        EXPECT_EQ(file("Tarnel1.Lib"), "the library already there");
    } else {
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0);
        EXPECT_EQ(result_line(t), kComplete + "Borland C++ 4.xx.");
        EXPECT_EQ(file("Tarnel1.Lib"), file("Pack4.Dat"));
        expected.insert(expected.end(), {"GameDemo.Dsw", "Project4.Dsw"});
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_TRUE(given_back(t));
    EXPECT_EQ(t.unread_input(), 0) << "type-ahead left for the shell";
    EXPECT_EQ(files(), expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, SetupSignal, ::testing::ValuesIn(kSignalCases),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return std::string(param.param.name);
                         });

// Without job control (a process group no shell watches) the kernel drops the stop: the terminal
// was given back for it, so the program takes it again at once and repaints the dialog whole.
TEST_F(Setup, AStopThatDoesNotHappenKeepsTheDialog) {
    PtyTerminal t;
    start(t);
    std::size_t before = t.output().size();
    t.signal(SIGTSTP);
    ASSERT_TRUE(t.wait_for([&] { return t.output().size() > before && !t.cursor_visible(); }));
    t.settle();
    EXPECT_EQ(t.glyph(5, 20), U'╔') << "the line the way back scrolled is painted over";
    EXPECT_NE(t.row(16).find("» Cancel «"), std::string::npos);
    EXPECT_EQ(t.modes_now().c_lflag & (ICANON | ECHO), 0u) << "raw again";
    finish(t, "5", 0);
    EXPECT_EQ(result_line(t), kComplete + "Borland C++ 5.0+.");
}

// A write that fails during the library copy (`key` picks the library): the copy's own failure
// path reports it, the old library stays as it was, and of the new files only the small project
// files are there: no temporary file is left.
void Setup::copy_meets_a_write_error(const PtyTerminal::Options& options, const std::string& key) {
    put("Tarnel1.Lib", "the library already there");
    PtyTerminal t;
    ASSERT_TRUE(t.start(options));
    ASSERT_TRUE(t.wait_text("» Cancel «"));
    finish(t, key, 1);
    EXPECT_EQ(result_line(t), kFailure);
    EXPECT_EQ(file("Tarnel1.Lib"), "the library already there");
    EXPECT_EQ(files(),
              (std::vector<std::string>{"GameDemo.Dsw", "Pack1.Dat", "Pack2.Dat", "Pack3.Dat",
                                        "Pack4.Dat", "Project4.Dsw", "Tarnel1.Lib"}));
}

// As `(ulimit -f 1000; setup)`: the write past the limit fails.
TEST_F(Setup, FileSizeLimitDuringTheCopyIsAFailure) {
    PtyTerminal::Options options{{kSetup}, dir};
    options.file_size_limit = 1000 * 1024;
    copy_meets_a_write_error(options, "3");
}

// A tmpfs over the scratch folder, where the machine lets the test mount one (root, and mount
// permission in a container); by default with room for the four packs (3.9 MB) but not for the
// 2.1 MB library of button 4 beside them.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const std::string& dir, const char* options = "size=5m,mode=0755")
        : dir_(dir) {
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }

  private:
    std::string dir_;
    bool mounted_ = false;
};

// The disk fills up during the copy of the largest library.
TEST_F(Setup, FullFileSystemDuringTheCopyIsAFailure) {
    SmallFileSystem small(dir);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    put_distribution();  // the packs copied before are under the mount
    copy_meets_a_write_error({{kSetup}, dir}, "4");
}

// TERM unknown, unset, or naming a terminal that cannot place the cursor: setup says so in one
// line of its own (the kit adds none) and touches nothing.
TEST_F(Setup, TerminalItCannotDrawOnIsRefusedAndTouchesNothing) {
    for (const char* term : {"no-such-terminal", "dumb", ""}) {
        SCOPED_TRACE(term);
        const std::vector<std::string> before = files();
        PtyTerminal t;
        PtyTerminal::Options options{{kSetup}, dir};
        options.term = term;
        ASSERT_TRUE(t.start(options));
        t.send("3");
        ASSERT_TRUE(t.wait_exit());
        EXPECT_TRUE(WIFEXITED(t.status()));
        EXPECT_EQ(WEXITSTATUS(t.status()), 3);
        const std::string& out = t.output();
        // (An empty term leaves TERM unset.)
        const std::string line = std::string("setup: cannot draw on this terminal (") +
                                 (*term ? "TERM=" + std::string(term) : "TERM is not set") +
                                 "): set TERM";
        EXPECT_NE(out.find(line), std::string::npos) << out;
        EXPECT_EQ(out.find("cannot draw"), out.rfind("cannot draw")) << "one line: " << out;
        EXPECT_TRUE(given_back(t));
        EXPECT_EQ(files(), before);
    }
}

// No inode left for the temporary file: the copy fails and the old library stays byte for
// byte, where it once was cut to a partial copy written in place; the project files cannot be
// created either.
TEST_F(Setup, NoInodeLeftIsAFailureAndKeepsTheOldLibrary) {
    SmallFileSystem starved(dir, "size=8m,nr_inodes=6,mode=0755");  // the folder and 5 files
    if (!starved.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    put_distribution();
    put("Tarnel1.Lib", "the library already there");
    ASSERT_LT(open((dir + "/probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644), 0);
    ASSERT_EQ(errno, ENOSPC) << "every inode in use";
    PtyTerminal t;
    start(t);
    finish(t, "4", 1);
    EXPECT_EQ(result_line(t), kFailure);
    // Compared whole, not printed: a cut copy runs to megabytes.
    EXPECT_TRUE(file("Tarnel1.Lib") == "the library already there");
    EXPECT_EQ(files(), (std::vector<std::string>{"Pack1.Dat", "Pack2.Dat", "Pack3.Dat", "Pack4.Dat",
                                                 "Tarnel1.Lib"}));
}

// The ways the library comes to be written in place: as root, a library with a second name (a
// hard link, "Backup.Lib"); as nobody, a writable library in a folder that takes no new file.
struct InPlaceWay {
    const char* name;
    bool unprivileged;
};
const InPlaceWay kInPlaceWays[] = {{"hard link", false}, {"read-only folder as nobody", true}};

class InPlace : public Setup {
  protected:
    // Puts the old library in place the `way` says; false when the machine cannot run it so.
    bool prepare(const InPlaceWay& way) {
        put("Tarnel1.Lib", kOld);
        chmod(tmpdir.dir().c_str(), 0777);
        if (!way.unprivileged)
            return link((dir + "/Tarnel1.Lib").c_str(), (dir + "/Backup.Lib").c_str()) == 0;
        if (geteuid() != 0) return false;
        chmod((dir + "/Tarnel1.Lib").c_str(), 0666);
        return chmod(dir.c_str(), 0555) == 0;
    }
    PtyTerminal::Options options(const InPlaceWay& way) {
        std::vector<std::string> argv = {kSetup};
        if (way.unprivileged)
            argv.insert(argv.begin(),
                        {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        PtyTerminal::Options o(argv, dir);
        o.env.push_back("TMPDIR=" + tmpdir.dir());
        return o;
    }
    // The library holds its old content by every name.
    void expect_old_library(const InPlaceWay& way) {
        EXPECT_TRUE(file("Tarnel1.Lib") == kOld) << file("Tarnel1.Lib").size() << " bytes";
        if (!way.unprivileged) {
            EXPECT_TRUE(file("Backup.Lib") == kOld) << file("Backup.Lib").size() << " bytes";
        }
    }

    const std::string kOld = "the library already there";
    ScratchFolder tmpdir;
};

// No room for the library on the disk: the copy fails before a byte of the old library is
// written over, with the usual message and status, and nothing is left in $TMPDIR.
TEST_F(InPlace, NoRoomForTheLibraryIsAFailureAndKeepsTheOldOne) {
    for (const InPlaceWay& way : kInPlaceWays) {
        SCOPED_TRACE(way.name);
        SmallFileSystem small(dir);
        if (!small.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
        put_distribution();
        if (!prepare(way)) GTEST_SKIP() << "cannot run as nobody here";
        PtyTerminal t;
        ASSERT_TRUE(t.start(options(way)));
        ASSERT_TRUE(t.wait_text("» Cancel «"));
        finish(t, "4", 1);
        EXPECT_EQ(result_line(t), kFailure);
        expect_old_library(way);
        EXPECT_TRUE(tmpdir.files().empty());
    }
}

// A signal that ends setup during the library copy puts the old library back before setup dies
// of it, the terminal given back; SIGKILL, which cannot be caught, leaves a mix and the old
// bytes in a file of $TMPDIR.
TEST_F(InPlace, AnEndingSignalDuringTheCopyPutsTheOldLibraryBack) {
    for (const InPlaceWay& way : kInPlaceWays) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
            SCOPED_TRACE(std::string(way.name) + ", " + strsignal(sig));
            chmod(dir.c_str(), 0755);
            for (const char* name : {"Tarnel1.Lib", "Backup.Lib", "Project4.Dsw", "GameDemo.Dsw"})
                unlink((dir + "/" + name).c_str());
            if (!prepare(way)) GTEST_SKIP() << "cannot run as nobody here";
            PtyTerminal t;
            ASSERT_TRUE(t.start(options(way)));
            ASSERT_TRUE(t.wait_text("» Cancel «"));
            t.send("4");
            ASSERT_TRUE(t.wait_for([&] { return t.glyph(11, 30) == U'■'; }));
            t.signal(sig);
            ASSERT_TRUE(t.wait_exit(10000));
            EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == sig);
            if (sig != SIGKILL) {
                expect_old_library(way);
                EXPECT_TRUE(given_back(t));
                EXPECT_TRUE(tmpdir.files().empty());
                continue;
            }
            EXPECT_TRUE(file("Tarnel1.Lib") != kOld);
            std::vector<std::string> left = tmpdir.files();
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].rfind("Tarnel1.Lib.old.", 0), 0u) << left[0];
            EXPECT_TRUE(tmpdir.read(left[0]) == kOld);
            unlink(tmpdir.path(left[0]).c_str());
        }
    }
}

// Ctrl+C typed during the library copy interrupts setup as SIGINT would, whether the library is
// replaced whole or written in place: the terminal is given back and the old library stays.
TEST_F(InPlace, CtrlCDuringTheCopyInterruptsItAndKeepsTheOldLibrary) {
    for (bool in_place : {false, true}) {
        SCOPED_TRACE(in_place ? "written in place" : "replaced whole");
        unlink((dir + "/Backup.Lib").c_str());
        put("Tarnel1.Lib", kOld);
        if (in_place) {
            ASSERT_EQ(link((dir + "/Tarnel1.Lib").c_str(), (dir + "/Backup.Lib").c_str()), 0);
        }
        PtyTerminal t;
        ASSERT_TRUE(t.start(options(kInPlaceWays[0])));
        ASSERT_TRUE(t.wait_text("» Cancel «"));
        t.send("4");
        ASSERT_TRUE(t.wait_for([&] { return t.glyph(11, 30) == U'■'; }));
        t.send("\x03");
        ASSERT_TRUE(t.wait_exit(10000));
        EXPECT_TRUE(WIFSIGNALED(t.status()) && WTERMSIG(t.status()) == SIGINT) << t.status();
        EXPECT_TRUE(given_back(t));
        EXPECT_TRUE(file("Tarnel1.Lib") == kOld);
        if (in_place) {
            EXPECT_TRUE(file("Backup.Lib") == kOld);
        }
        std::vector<std::string> expected = {"Pack1.Dat", "Pack2.Dat", "Pack3.Dat", "Pack4.Dat",
                                             "Tarnel1.Lib"};
        if (in_place) expected.insert(expected.begin(), "Backup.Lib");
        EXPECT_EQ(files(), expected);
        EXPECT_TRUE(tmpdir.files().empty());
    }
}

std::string sample(const std::string& name) {
    std::ifstream in(KIT_SAMPLE_DIST "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library's name a link to a file of the distribution (symbolic or hard): the copy over it
// fails as for a source that cannot be read, and the distribution stays as it was; the project
// files are copied as usual.
TEST_F(Setup, LibraryLinkedToADistributionFileIsNotWrittenThrough) {
    const std::string pack1 = sample("Pack1.Dat");
    ASSERT_NE(pack1, sample("Pack4.Dat"));
    for (bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        for (const char* name : {"Tarnel1.Lib", "Project4.Dsw", "GameDemo.Dsw"})
            unlink((dir + "/" + name).c_str());
        const std::string lib = dir + "/Tarnel1.Lib";
        ASSERT_EQ(symbolic ? symlink("Pack1.Dat", lib.c_str())
                           : link((dir + "/Pack1.Dat").c_str(), lib.c_str()),
                  0);
        PtyTerminal t;
        start(t);
        finish(t, "4", 1);
        EXPECT_EQ(result_line(t), kFailure);
        for (const char* pack : {"Pack1.Dat", "Pack2.Dat", "Pack3.Dat", "Pack4.Dat"})
            EXPECT_TRUE(file(pack) == sample(pack)) << pack;
        struct stat st;
        ASSERT_EQ(lstat(lib.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), symbolic);
        EXPECT_TRUE(file("Project4.Dsw") == sample("Pack2.Dat"));
        EXPECT_TRUE(file("GameDemo.Dsw") == sample("Pack3.Dat"));
    }
}

TEST_F(Setup, NotATerminalIsRefusedAndTouchesNothing) {
    const std::vector<std::string> before = files();
    PipedRun run = run_piped({kSetup}, "3", dir);
    EXPECT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 3);
    EXPECT_NE(run.err.find("setup: needs a terminal"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(files(), before);
}

}  // namespace
