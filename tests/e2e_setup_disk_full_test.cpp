// The installer when the disk fills up during the library copy, on a real small file system where
// the machine lets the test mount one: the result is the failure line and status 1, the old
// library is untouched and no temporary file is left behind. The portable case, a file-size
// limit, is Setup.FileSizeLimitDuringTheCopyIsAFailure beside the other runs of setup.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "scratch_folder.h"

namespace {

const std::string kSetup = KIT_BUILD_DIR "/installer/setup";
const std::string kFailure = "FAILURE!  An disk error has occured.";
const std::string kOldLibrary = "the library already there";

class SetupDiskFull : public ::testing::Test {
  protected:
    void TearDown() override {
        if (mounted_) umount2(scratch.dir().c_str(), MNT_DETACH);
    }

    // A tmpfs over the scratch folder with room for the distribution and little more; false
    // where the machine does not allow it (not root, no mount permission in a container).
    bool mount_small_file_system() {
        if (geteuid() != 0) return false;
        // The four packs take 3.9 MB; the 2.1 MB library build of button 4 cannot fit beside them.
        mounted_ = mount("tmpfs", scratch.dir().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         "size=5m,mode=0755") == 0;
        return mounted_;
    }

    void put_distribution() {
        std::string cmd = "cp " KIT_SAMPLE_DIST "/Pack*.Dat " + scratch.dir();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        scratch.put("Tarnel1.Lib", kOldLibrary);
    }

    // Runs setup with `command` (which ends by starting it) and presses button 4, whose library
    // copy is the largest.
    void run_and_check(const std::vector<std::string>& command) {
        PtyTerminal t;
        ASSERT_TRUE(t.start({command, scratch.dir()}));
        ASSERT_TRUE(t.wait_text("» Cancel «"));
        t.send("4");
        ASSERT_TRUE(t.wait_exit(20000));
        EXPECT_TRUE(WIFEXITED(t.status())) << "killed by signal " << WTERMSIG(t.status());
        EXPECT_EQ(WEXITSTATUS(t.status()), 1);
        std::string line = t.row(0);
        EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), kFailure);
        EXPECT_TRUE(t.modes_restored());
        EXPECT_EQ(scratch.read("Tarnel1.Lib"), kOldLibrary);
        // The project files are small enough to be copied; nothing else is left.
        EXPECT_EQ(scratch.files(),
                  (std::vector<std::string>{"GameDemo.Dsw", "Pack1.Dat", "Pack2.Dat", "Pack3.Dat",
                                            "Pack4.Dat", "Project4.Dsw", "Tarnel1.Lib"}));
    }

    ScratchFolder scratch;

  private:
    bool mounted_ = false;
};

TEST_F(SetupDiskFull, SmallFileSystemFillsUp) {
    if (!mount_small_file_system()) GTEST_SKIP() << "cannot mount a tmpfs here";
    put_distribution();
    run_and_check({kSetup});
}

}  // namespace
