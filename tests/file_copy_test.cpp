// The copy with its gauge, headless, with the pause recorded instead of slept.
#include "file_copy.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pause_tone.h"
#include "scratch_folder.h"
#include "screen_fixture.h"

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

void record_pause(unsigned ms) {
    EXPECT_EQ(ms, 50u);
    g_pauses.push_back({marks_on_screen(), bytes_written()});
}
void no_sound(unsigned) {}
void no_nosound() {}
const pause_tone::Hooks kHooks = {record_pause, no_sound, no_nosound};

class Copy : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_folder = &scratch;
        g_pauses.clear();
        pause_tone::set_hooks(&kHooks);
    }
    void TearDown() override { pause_tone::set_hooks(nullptr); }
    std::string path(const std::string& name) { return scratch.path(name); }
    std::string write(const std::string& name, std::size_t size, char seed = 'a') {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(seed + i % 23);
        scratch.put(name, data);
        return data;
    }
    std::string read(const std::string& name) { return scratch.read(name); }
    bool exists(const std::string& name) { return scratch.exists(name); }
    std::vector<std::string> files() { return scratch.files(); }

    ScratchFolder scratch;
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
    const std::string before = video::text_dump();
    EXPECT_EQ(copy(path("src").c_str(), path("dst").c_str(), 0), 1);
    EXPECT_EQ(read("dst"), data);
    EXPECT_EQ(video::text_dump(), before);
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
    umask(mask);
}

TEST_F(Copy, FailedReadIsAFailureAndLeavesNoTarget) {
    mkdir(path("folder").c_str(), 0755);  // opens for reading, but read() fails
    EXPECT_EQ(copy(path("folder").c_str(), path("dst").c_str(), 0), 0);
    EXPECT_EQ(files(), std::vector<std::string>{"folder"});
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

}  // namespace
