// The copy with its gauge, headless, with the pause recorded instead of slept.
#include "file_copy.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "screen_fixture.h"
#include "stand_ins.h"

namespace {

// At each pause: how many marks the gauge shows and how many bytes the copy has written.
struct PauseRecord {
    int marks;
    long written;
};
std::vector<PauseRecord> g_pauses;

int marks_on_screen() {
    int n = 0;
    for (int c = 30; c <= 49; ++c)
        if (video::grid().cells[11][c].ch == 0xFE) ++n;
    return n;
}

// The bytes in the copy's temporary file, the only hidden file of the folder.
const ScratchFolder* g_folder = nullptr;
long bytes_written() {
    for (const std::string& name : g_folder->files()) {
        struct stat st;
        if (name[0] == '.' && stat(g_folder->path(name).c_str(), &st) == 0) return st.st_size;
    }
    return -1;
}

// Run once at the first pause, which comes after the first block: a way to change the source
// while the copy is under way.
void (*g_between_blocks)() = nullptr;

void record_pause(unsigned ms) {
    EXPECT_EQ(ms, 50u);
    g_pauses.push_back({marks_on_screen(), bytes_written()});
    if (g_between_blocks != nullptr) {
        g_between_blocks();
        g_between_blocks = nullptr;
    }
}

class Copy : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_folder = &scratch;
        g_pauses.clear();
        standIns.on_pause = record_pause;
        // Where an in-place copy keeps the old content.
        const char* tmpdir = std::getenv("TMPDIR");
        if (tmpdir != nullptr) old_tmpdir = tmpdir;
        setenv("TMPDIR", kept.dir().c_str(), 1);
    }
    void TearDown() override {
        copy_calls::set_hooks(nullptr);
        keep_unwritten(nullptr);
        g_between_blocks = nullptr;
        if (old_tmpdir.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", old_tmpdir.c_str(), 1);
        }
    }

    wintest::PauseToneStandIns standIns;
    std::string path(const std::string& name) { return scratch.path(name); }
    std::string write(const std::string& name, std::size_t size, char seed = 'a') {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(seed + i % 23);
        scratch.put(name, data);
        return data;
    }
    std::string read(const std::string& name) { return scratch.read(name); }
    bool exists(const std::string& name) { return scratch.exists(name); }
    std::vector<std::string> files(const std::string& sub = "") { return scratch.files(sub); }

    ScratchFolder scratch;
    ScratchFolder kept;  // $TMPDIR
    std::string old_tmpdir;
};

// The gauge for sources of different sizes: how many marks each pause sees.
TEST_F(Copy, GaugeFillsWithTwentyMarksWhateverTheSize) {
    for (std::size_t size : {std::size_t(0), std::size_t(10), std::size_t(399), std::size_t(32000),
                             std::size_t(100000)}) {
        video::reset();
        g_pauses.clear();
        std::string data = write("src", size);
        ASSERT_EQ(copy(path("src").c_str(), path("dst").c_str(), 1), 1) << size;
        EXPECT_EQ(read("dst"), data) << size;
        ASSERT_EQ(g_pauses.size(), 20u) << size;
        for (int i = 0; i < 20; ++i) EXPECT_EQ(g_pauses[i].marks, i + 1) << size;
        EXPECT_EQ(text(11, 30, 20), std::string(20, '\xFE'));
        EXPECT_EQ(attrs(11, 30, 1), "1F");
        EXPECT_EQ(cell(11, 50).ch, 0xBA) << "never beyond column 49";
        EXPECT_EQ(v_color, 0x1F);
        unlink(path("dst").c_str());
    }
}

TEST_F(Copy, SixtyFourThousandBytesGiveTenMarksPerBlock) {
    write("src", 64000);
    ASSERT_EQ(copy(path("src").c_str(), path("dst").c_str(), 1), 1);
    ASSERT_EQ(g_pauses.size(), 20u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g_pauses[i].written, 32000) << i;
    for (int i = 10; i < 20; ++i) EXPECT_EQ(g_pauses[i].written, 64000) << i;
}

TEST_F(Copy, WorkingPopUp) {
    for (int r = 0; r < 25; ++r) d_nchat(r, 0, '.', 0x07, 80, 1);
    drawWindow("Working", 29, 10, 50, 12);
    EXPECT_EQ(text(10, 29, 22), "\xC9\xCD\xCD\xCD\xCD\xC4 Working \xC4\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(text(11, 29, 23), "\xBA" + std::string(20, ' ') + "\xBA\xB0");
    EXPECT_EQ(text(13, 29, 24), "." + std::string(22, '\xB0') + ".");
    EXPECT_EQ(attrs(13, 30, 1), "01");
    EXPECT_EQ(cell(14, 51).ch, '.');
    EXPECT_NE(winbuf, nullptr);
}

TEST_F(Copy, WithoutTheGaugeNothingIsDrawnOrPaused) {
    std::string data = write("src", 70000);
    v_color = 0x07;
    const std::string before = text_dump();
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 1);
    EXPECT_EQ(read("dst"), data);
    EXPECT_EQ(text_dump(), before);
    EXPECT_TRUE(g_pauses.empty());
    EXPECT_EQ(v_color, 0x07);
}

TEST_F(Copy, LongerOldTargetIsCutToTheSourceLength) {
    write("dst", 90000, 'z');
    std::string data = write("src", 1234);
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 1);
    EXPECT_EQ(read("dst"), data);
}

TEST_F(Copy, MissingSourceCreatesNothing) {
    EXPECT_EQ(copy(path("absent").c_str(), path("dst").c_str(), 1), 0);
    EXPECT_FALSE(exists("dst"));
    EXPECT_EQ(cell(10, 29).ch, 0xC9) << "the pop-up stays";
    EXPECT_TRUE(g_pauses.empty());
}

TEST_F(Copy, ReadOnlyTargetStaysAsItWas) {
    std::string old_target = write("dst", 500, 'q');
    chmod(path("dst").c_str(), 0444);
    write("src", 40000);
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 1), 0);
    EXPECT_EQ(read("dst"), old_target);
    EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
}

TEST_F(Copy, NewTargetIsAnOrdinaryFileAndAnOldOneKeepsItsMode) {
    write("src", 10);
    mode_t mask = umask(022);
    EXPECT_EQ(copy(path("src").c_str(), path("new").c_str(), 0), 1);
    struct stat st;
    ASSERT_EQ(stat(path("new").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    write("old", 10);
    chmod(path("old").c_str(), 0600);
    EXPECT_EQ(copy(path("src").c_str(), path("old").c_str(), 0), 1);
    ASSERT_EQ(stat(path("old").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (geteuid() == 0) {  // only root may give a file to another user
        ASSERT_EQ(chown(path("old").c_str(), 65534, 65534), 0);
        EXPECT_EQ(copy(path("src").c_str(), path("old").c_str(), 0), 1);
        ASSERT_EQ(stat(path("old").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    umask(mask);
}

// A source that is not a regular file is refused at once, before anything is read or written:
// a FIFO without a writer would block the open, a device could be read for ever.
TEST_F(Copy, SourcesThatAreNotRegularFilesAreRefused) {
    std::string old_target = write("dst", 300, 'k');
    mkdir(path("folder").c_str(), 0755);
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", path("zero").c_str()), 0);
    for (std::string source :
         {path("folder"), path("fifo"), path("zero"), std::string("/dev/null")}) {
        EXPECT_EQ(copy(source.c_str(), path("dst").c_str(), 1), 0) << source;
        EXPECT_EQ(read("dst"), old_target) << source;
        EXPECT_EQ(files(), (std::vector<std::string>{"dst", "fifo", "folder", "zero"})) << source;
        EXPECT_TRUE(g_pauses.empty()) << source;
    }
}

// The source is cut or grows after the first block: the bytes copied are not the source's length
// at open, so the copy fails and the old target stays.
TEST_F(Copy, ASourceThatChangesDuringTheCopyIsAFailure) {
    struct ChangeCase {
        const char* name;
        void (*change)();
    };
    static std::string source;
    source = path("src");
    for (ChangeCase c : {ChangeCase{"cut", [] { EXPECT_EQ(truncate(source.c_str(), 40000), 0); }},
                         ChangeCase{"grown", [] {
                                        std::ofstream(source, std::ios::app)
                                            << std::string(100000, 'g');
                                    }}}) {
        std::string old_target = write("dst", 300, 'k');
        write("src", 100000);
        g_between_blocks = c.change;
        EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 1), 0) << c.name;
        EXPECT_EQ(g_between_blocks, nullptr) << c.name << ": changed between blocks";
        EXPECT_EQ(read("dst"), old_target) << c.name;
        EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"})) << c.name;
    }
}

ino_t inode(const std::string& name) {
    struct stat st;
    return lstat(name.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool is_link(const std::string& name) {
    struct stat st;
    return lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A target that is a symbolic link: the file it names is replaced, in its own folder, and the
// link stays; a link to nothing creates the file it names. A hard-linked target is written in
// place, so every name of it shows the copy; one that is the source itself is left as it is.
TEST_F(Copy, LinkedTargets) {
    std::string data = write("src", 70000);
    mkdir(path("real").c_str(), 0755);
    write("real/lib", 500, 'q');
    ASSERT_EQ(symlink("real/lib", path("to_lib").c_str()), 0);
    ASSERT_EQ(symlink(path("to_lib").c_str(), path("to_to_lib").c_str()), 0);
    ASSERT_EQ(symlink("made", path("to_nothing").c_str()), 0);
    write("hard", 500, 'q');
    ASSERT_EQ(link(path("hard").c_str(), path("alias").c_str()), 0);
    ASSERT_EQ(link(path("src").c_str(), path("same").c_str()), 0);
    const ino_t lib = inode(path("real/lib")), hard = inode(path("hard"));

    EXPECT_EQ(copy(path("src").c_str(), path("to_to_lib").c_str(), 1), 1);
    EXPECT_TRUE(is_link(path("to_to_lib")) && is_link(path("to_lib")));
    EXPECT_EQ(read("real/lib"), data);
    EXPECT_NE(inode(path("real/lib")), lib) << "replaced whole, beside the old file";
    EXPECT_EQ(files("real"), std::vector<std::string>{"lib"}) << "no temporary file left";

    EXPECT_EQ(copy(path("src").c_str(), path("to_nothing").c_str(), 0), 1);
    EXPECT_TRUE(is_link(path("to_nothing")));
    EXPECT_EQ(read("made"), data);

    EXPECT_EQ(copy(path("src").c_str(), path("hard").c_str(), 0), 1);
    EXPECT_EQ(inode(path("hard")), hard);
    EXPECT_EQ(read("alias"), data);

    EXPECT_EQ(copy(path("src").c_str(), path("same").c_str(), 1), 1);
    EXPECT_EQ(read("src"), data);
    EXPECT_EQ(text(11, 30, 20), std::string(20, '\xFE'));

    EXPECT_EQ(files(), (std::vector<std::string>{"alias", "hard", "made", "real", "same", "src",
                                                 "to_lib", "to_nothing", "to_to_lib"}));
}

// Runs `body` in a child process as a user without root's rights (nobody, when the tests run as
// root); its result is the child's exit status, or -1 when no such user can be had.
int as_unprivileged_user(int (*body)()) {
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

// In a folder where no temporary file can be made, a writable target is written in place and a
// missing one cannot be created.
TEST_F(Copy, UnwritableFolderWithAWritableTarget) {
    static std::string dir;
    dir = scratch.dir();
    std::string data = write("src", 70000);
    chmod(dir.c_str(), 0755);
    chmod(path("src").c_str(), 0644);
    mkdir(path("locked").c_str(), 0755);
    write("locked/dst", 500, 'q');
    chmod(path("locked/dst").c_str(), 0666);
    chmod(path("locked").c_str(), 0555);
    const ino_t before = inode(path("locked/dst"));
    int result = as_unprivileged_user([] {
        std::string src = dir + "/src";
        return copy(src.c_str(), (dir + "/locked/dst").c_str(), 0) * 10 +
               copy(src.c_str(), (dir + "/locked/new").c_str(), 0);
    });
    if (result < 0) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(result, 10) << "the target written, the new file refused";
    EXPECT_EQ(scratch.read("locked/dst"), data);
    EXPECT_EQ(inode(path("locked/dst")), before);
    EXPECT_FALSE(exists("locked/new"));
}

TEST_F(Copy, FailedWriteIsAFailureAndKeepsTheOldTarget) {
    std::string old_target = write("dst", 300, 'k');
    write("src", 100000);
    // A file size limit makes the writes fail part way, as a full disk would.
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {50000, old_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    truth result = copy(path("src").c_str(), path("dst").c_str(), 1);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read("dst"), old_target);
    EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
}

// The errno the stand-in for mkstemp fails with.
int g_temporary_error = 0;
int failing_temporary(char*) {
    errno = g_temporary_error;
    return -1;
}

// No temporary file can be made: only a folder that refuses new files (its permissions, a
// read-only file system) has its target written in place; no space, no inode or a quota leaves
// the old target byte for byte, and the copy fails.
TEST_F(Copy, NoTemporaryFileWritesInPlaceOnlyWhereTheFolderRefusesNewFiles) {
    struct Case {
        int error;
        bool in_place;
    };
    const copy_calls::Hooks hooks = {failing_temporary, nullptr, nullptr, nullptr, nullptr};
    std::string data = write("src", 70000);
    for (Case c : {Case{ENOSPC, false}, Case{EDQUOT, false}, Case{EMFILE, false},
                   Case{EEXIST, false}, Case{EACCES, true}, Case{EROFS, true}}) {
        SCOPED_TRACE(std::strerror(c.error));
        std::string old_target = write("dst", 90000, 'k');
        const ino_t before = inode(path("dst"));
        g_temporary_error = c.error;
        copy_calls::set_hooks(&hooks);
        truth result = copy(path("src").c_str(), path("dst").c_str(), 0);
        copy_calls::set_hooks(nullptr);
        EXPECT_EQ(result, c.in_place ? 1 : 0);
        EXPECT_EQ(read("dst"), c.in_place ? data : old_target);
        EXPECT_EQ(inode(path("dst")), before);
        EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
    }
}

// What the file-system stand-ins saw, in order: "fsync <what>" and "rename".
std::vector<std::string> g_calls;
int recording_fsync(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    g_calls.push_back(S_ISDIR(st.st_mode) ? "fsync folder"
                                          : "fsync file of " + std::to_string(st.st_size));
    return fsync(fd);
}
int recording_rename(const char* from, const char* to) {
    g_calls.push_back("rename");
    return rename(from, to);
}
int failing_fsync(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return fsync(fd);
    errno = EIO;
    return -1;
}

// The whole copy is on the disk before it takes the target's name, and the folder is synced
// after; a failed sync is a failed copy that keeps the old target.
TEST_F(Copy, SyncedBeforeTheRenameAndTheFolderAfter) {
    write("src", 70000);
    write("dst", 500, 'q');
    const copy_calls::Hooks recording = {nullptr, recording_fsync, recording_rename, nullptr,
                                         nullptr};
    copy_calls::set_hooks(&recording);
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fsync file of 70000", "rename", "fsync folder"}));

    // Written in place (a hard-linked target): the old content kept on the disk first (its file
    // and the folder of that), then the copy synced all the same.
    write("dst", 500, 'q');
    ASSERT_EQ(link(path("dst").c_str(), path("alias").c_str()), 0);
    g_calls.clear();
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fsync file of 500", "fsync folder",
                                                 "fsync file of 70000"}));
    unlink(path("alias").c_str());

    std::string old_target = write("dst", 500, 'q');
    const copy_calls::Hooks failing = {nullptr, failing_fsync, recording_rename, nullptr, nullptr};
    g_calls.clear();
    copy_calls::set_hooks(&failing);
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 0);
    EXPECT_TRUE(g_calls.empty()) << "never renamed";
    EXPECT_EQ(read("dst"), old_target);
    EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
}

// Another user's writable file in a folder the user may write: the user cannot give the new file
// its owner, and replaces it all the same, as the user's, with the old permissions (but for the
// set-user and set-group bits, which were the old owner's).
TEST_F(Copy, AnOwnerThatCannotBeGivenLeavesTheReplacedFileTheUsers) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    static std::string dir;
    dir = scratch.dir();
    std::string data = write("src", 70000);
    chmod(dir.c_str(), 0755);
    chmod(path("src").c_str(), 0644);
    mkdir(path("open").c_str(), 0777);
    chmod(path("open").c_str(), 0777);
    struct Case {
        const char* name;
        mode_t old_mode;
        mode_t new_mode;
    };
    static const Case kCases[] = {{"open/plain", 0666, 0666}, {"open/setid", 06666, 0666}};
    for (const Case& c : kCases) {
        write(c.name, 500, 'q');
        ASSERT_EQ(chown(path(c.name).c_str(), 0, 0), 0);
        ASSERT_EQ(chmod(path(c.name).c_str(), c.old_mode), 0);
    }
    const ino_t before = inode(path("open/plain"));
    int result = as_unprivileged_user([] {
        int copied = 0;
        for (const Case& c : kCases)
            copied += copy((dir + "/src").c_str(), (dir + "/" + c.name).c_str(), 0);
        return copied;
    });
    if (result < 0) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(result, 2);
    EXPECT_NE(inode(path("open/plain")), before) << "replaced whole, not written in place";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.name), data);
        struct stat st;
        ASSERT_EQ(stat(path(c.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, c.new_mode);
    }
    EXPECT_EQ(files("open"), (std::vector<std::string>{"plain", "setid"}));
}

// A target that is a kept file by another name (a symbolic link, a hard link, a link to where a
// missing kept file would be) is not written: the copy fails, and the kept file stays as it was.
TEST_F(Copy, KeptFilesAreNotWrittenThroughAnyName) {
    std::string data = write("src", 70000);
    std::string pack = write("pack", 900, 'p');
    std::string kept[2];
    kept[0] = path("pack");
    kept[1] = path("missing");
    const char* names[] = {kept[0].c_str(), kept[1].c_str(), nullptr};
    keep_unwritten(names);
    ASSERT_EQ(symlink("pack", path("symbolic").c_str()), 0);
    ASSERT_EQ(link(path("pack").c_str(), path("hard").c_str()), 0);
    ASSERT_EQ(symlink("missing", path("dangling").c_str()), 0);
    for (const char* target : {"pack", "symbolic", "hard", "dangling"}) {
        EXPECT_EQ(copy(path("src").c_str(), path(target).c_str(), 1), 0) << target;
        EXPECT_TRUE(g_pauses.empty()) << target;
    }
    EXPECT_EQ(read("pack"), pack);
    EXPECT_EQ(files(), (std::vector<std::string>{"dangling", "hard", "pack", "src", "symbolic"}));
    // Another target beside them is copied as usual.
    EXPECT_EQ(copy(path("src").c_str(), path("other").c_str(), 0), 1);
    EXPECT_EQ(read("other"), data);
}

// The kernel's block copy as a test sees it: each call's length, and a refusal from a call on.
std::vector<std::size_t> g_kernel_calls;
int g_refused_from = -1;  // the call that first answers g_refusal, and every one after it
int g_refusal = 0;
ssize_t refusing_copy_range(int from, off_t* from_offset, int to, off_t* to_offset,
                            std::size_t length, unsigned flags) {
    g_kernel_calls.push_back(length);
    if (g_refused_from >= 0 && static_cast<int>(g_kernel_calls.size()) > g_refused_from) {
        errno = g_refusal;
        return -1;
    }
    return copy_file_range(from, from_offset, to, to_offset, length, flags);
}

// Each block is moved in the kernel, 32000 bytes a call. Where the file systems refuse that
// (other file systems, no such call), from the first block or part way, the rest goes through
// the buffer and the copy is the same, gauge included; a failure of the files themselves is a
// failed copy that keeps the old target.
TEST_F(Copy, BlocksMovedInTheKernelOrThroughTheBufferWhereItRefuses) {
    struct Case {
        int error;
        int from_call;
        bool copied;
    };
    const copy_calls::Hooks hooks = {nullptr, nullptr, nullptr, refusing_copy_range, nullptr};
    std::string data = write("src", 100000);
    for (Case c : {Case{0, -1, true}, Case{EXDEV, 0, true}, Case{EINVAL, 0, true},
                   Case{ENOSYS, 0, true}, Case{EOPNOTSUPP, 0, true}, Case{EXDEV, 1, true},
                   Case{EOPNOTSUPP, 2, true}, Case{EIO, 1, false}, Case{ENOSPC, 0, false}}) {
        SCOPED_TRACE(c.error ? std::strerror(c.error) : "no refusal");
        SCOPED_TRACE(c.from_call);
        std::string old_target = write("dst", 300, 'k');
        g_kernel_calls.clear();
        g_pauses.clear();
        g_refusal = c.error;
        g_refused_from = c.from_call;
        copy_calls::set_hooks(&hooks);
        truth result = copy(path("src").c_str(), path("dst").c_str(), 1);
        copy_calls::set_hooks(nullptr);
        EXPECT_EQ(result, c.copied ? 1 : 0);
        EXPECT_TRUE(read("dst") == (c.copied ? data : old_target));
        EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
        if (!c.copied) continue;
        // Three whole blocks, the last one short (4000 bytes, then the call that finds the end).
        const std::vector<std::size_t> whole = {32000, 32000, 32000, 32000, 28000};
        const std::vector<std::size_t> expected =
            c.from_call < 0
                ? whole
                : std::vector<std::size_t>(whole.begin(), whole.begin() + c.from_call + 1);
        EXPECT_EQ(g_kernel_calls, expected) << "none after a refusal";
        ASSERT_EQ(g_pauses.size(), 20u);
        EXPECT_EQ(g_pauses[0].written, 32000);
        EXPECT_EQ(g_pauses[19].written, 100000);
    }
}

// The stand-ins that make an in-place copy fail at one of its steps. Only the writes into the
// target are counted (the old content is copied out with the same call).
dev_t g_target_dev = 0;
ino_t g_target_ino = 0;
int g_target_writes = 0;
int g_failing_write = -1;  // the target write that fails with EIO, counted from 0; -1: none
ssize_t watched_copy_range(int from, off_t* from_offset, int to, off_t* to_offset,
                           std::size_t length, unsigned flags) {
    struct stat st;
    if (fstat(to, &st) == 0 && st.st_dev == g_target_dev && st.st_ino == g_target_ino &&
        g_target_writes++ == g_failing_write) {
        errno = EIO;
        return -1;
    }
    return copy_file_range(from, from_offset, to, to_offset, length, flags);
}
int no_room(int, int, off_t, off_t) {
    errno = ENOSPC;
    return -1;
}
int folder_refuses(char*) {
    errno = EACCES;
    return -1;
}
void watch_target(const std::string& name) {
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    g_target_dev = st.st_dev;
    g_target_ino = st.st_ino;
    g_target_writes = 0;
}

// A target written in place (hard-linked, or in a folder that takes no new file) keeps its old
// content, byte for byte and by every name, whatever fails: no room for the copy (nothing is
// written then), a write part way, the source cut part way. The old content is kept in a file
// of $TMPDIR, or in memory where $TMPDIR takes none; nothing is left there afterwards. A
// complete copy replaces it, a longer old target cut to the copy's length.
TEST_F(Copy, InPlaceTargetsKeepTheirOldContentWhateverFails) {
    enum class Failure { kNone, kNoRoom, kWriteFails, kSourceCut };
    struct FailureCase {
        const char* name;
        Failure failure;
    };
    static std::string source;
    source = path("src");
    for (bool hard_link : {true, false}) {
        for (bool tmpdir_usable : {true, false}) {
            for (FailureCase f :
                 {FailureCase{"none", Failure::kNone}, FailureCase{"no room", Failure::kNoRoom},
                  FailureCase{"a write fails", Failure::kWriteFails},
                  FailureCase{"the source cut", Failure::kSourceCut}}) {
                SCOPED_TRACE(std::string(hard_link ? "hard link, " : "folder refuses, ") +
                             (tmpdir_usable ? "kept in a file, " : "kept in memory, ") + f.name);
                std::string data = write("src", 100000);
                std::string old_target =
                    write("dst", f.failure == Failure::kNone ? 150000 : 90000, 'k');
                if (hard_link) {
                    ASSERT_EQ(link(path("dst").c_str(), path("alias").c_str()), 0);
                }
                if (!tmpdir_usable) setenv("TMPDIR", path("missing").c_str(), 1);
                const ino_t before = inode(path("dst"));
                watch_target(path("dst"));
                g_failing_write = f.failure == Failure::kWriteFails ? 1 : -1;
                const copy_calls::Hooks hooks = {hard_link ? nullptr : folder_refuses, nullptr,
                                                 nullptr, watched_copy_range,
                                                 f.failure == Failure::kNoRoom ? no_room : nullptr};
                copy_calls::set_hooks(&hooks);
                if (f.failure == Failure::kSourceCut)
                    g_between_blocks = [] { EXPECT_EQ(truncate(source.c_str(), 40000), 0); };
                g_pauses.clear();
                truth result = copy(path("src").c_str(), path("dst").c_str(), 1);
                copy_calls::set_hooks(nullptr);
                setenv("TMPDIR", kept.dir().c_str(), 1);
                const std::string& expected = f.failure == Failure::kNone ? data : old_target;
                EXPECT_EQ(result, f.failure == Failure::kNone ? 1 : 0);
                EXPECT_TRUE(read("dst") == expected) << read("dst").size() << " bytes";
                if (hard_link) {
                    EXPECT_TRUE(read("alias") == expected);
                    unlink(path("alias").c_str());
                }
                EXPECT_EQ(inode(path("dst")), before);
                if (f.failure == Failure::kNoRoom) {
                    EXPECT_EQ(g_target_writes, 0) << "nothing written";
                    EXPECT_TRUE(g_pauses.empty());
                }
                EXPECT_EQ(files(), (std::vector<std::string>{"dst", "src"}));
                EXPECT_TRUE(kept.files().empty());
            }
        }
    }
}

// Where neither $TMPDIR nor memory can keep the old content (more than a small file's worth and
// no folder for it), the in-place copy is refused and the target left alone.
TEST_F(Copy, AnInPlaceTargetWithNowhereToKeepItsOldContentIsLeftAlone) {
    write("src", 70000);
    std::string old_target = write("dst", 3000000, 'k');
    ASSERT_EQ(link(path("dst").c_str(), path("alias").c_str()), 0);
    setenv("TMPDIR", path("missing").c_str(), 1);
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 1), 0);
    EXPECT_TRUE(read("dst") == old_target);
    EXPECT_TRUE(g_pauses.empty());
}

// Runs `body` in a child process, as nobody when `unprivileged` (and the tests run as root);
// the child's wait status, or -1 when it cannot be run so.
int wait_status_of_child(bool unprivileged, void (*body)()) {
    pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        body();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 100 ? -1 : status;
}

// A signal that ends the program after the first block of an in-place copy: the old content is
// put back before the program dies of it, and nothing is left in $TMPDIR. SIGKILL cannot be
// caught: it leaves a mix, and the old bytes in the kept file. As root with a hard-linked
// target, and as an unprivileged user in a folder that takes no new file.
TEST_F(Copy, AnEndingSignalDuringAnInPlaceCopyPutsTheOldContentBack) {
    static std::string dir, target;
    static int g_signal;
    dir = scratch.dir();
    chmod(dir.c_str(), 0755);
    chmod(kept.dir().c_str(), 0777);
    mkdir(path("locked").c_str(), 0755);
    for (bool unprivileged : {false, true}) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
            SCOPED_TRACE(std::string(unprivileged ? "unprivileged, " : "root, ") + strsignal(sig));
            std::string data = write("src", 100000);
            chmod(path("src").c_str(), 0644);
            chmod(path("locked").c_str(), 0755);
            std::string old_target = write("locked/dst", 90000, 'k');
            target = path("locked/dst");
            chmod(target.c_str(), 0666);
            if (!unprivileged) {
                ASSERT_EQ(link(target.c_str(), path("alias").c_str()), 0);
            }
            chmod(path("locked").c_str(), 0555);
            g_signal = sig;
            g_between_blocks = [] { raise(g_signal); };
            int status = wait_status_of_child(
                unprivileged, [] { copy((dir + "/src").c_str(), target.c_str(), 1); });
            g_between_blocks = nullptr;
            if (status < 0) GTEST_SKIP() << "no unprivileged user to run as";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
            const std::string now = read("locked/dst");
            if (!unprivileged) {
                EXPECT_TRUE(read("alias") == now);
                unlink(path("alias").c_str());
            }
            if (sig != SIGKILL) {
                EXPECT_TRUE(now == old_target) << now.size() << " bytes";
                EXPECT_TRUE(kept.files().empty());
                continue;
            }
            EXPECT_EQ(now.substr(0, 32000), data.substr(0, 32000)) << "the first block is new";
            std::vector<std::string> left = kept.files();
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].rfind("dst.old.", 0), 0u) << left[0];
            EXPECT_TRUE(kept.read(left[0]) == old_target);
            unlink(kept.path(left[0]).c_str());
        }
    }
}

}  // namespace
