// The "Working" gauge as setup shows it: the installer's copy of a scratch file, with its pop-up.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_copy.h"
#include "gallery.h"
#include "pause_tone.h"
#include "video.h"

namespace {

constexpr int kScratchBytes = 64000;    // two blocks: the gauge fills in two steps
constexpr unsigned kFullGaugeMs = 500;  // the full gauge stays this long

bool write_scratch(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    static char bytes[kScratchBytes / 16];
    std::memset(bytes, 'x', sizeof bytes);
    bool ok = true;
    for (int i = 0; i < 16 && ok; ++i)
        ok = write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    return close(fd) == 0 && ok;
}

}  // namespace

void showWorking(Choices& choices) {
    drawDesk("Working: the gauge of a copy, one mark per twentieth of the file");
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/gallery.XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return;
    std::string from = folder + "/source", to = folder + "/target";
    if (write_scratch(from)) choices.copied = copy(from.c_str(), to.c_str(), 1);
    delay(kFullGaugeMs);
    if (winbuf != nullptr) fpo_scrnd(winbuf);
    unlink(to.c_str());
    unlink(from.c_str());
    rmdir(folder.c_str());
}
