// The "Working" gauge as setup shows it, filled by a copy of a scratch file in 32000-byte blocks
// as the installer's copy goes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery.h"
#include "pause_tone.h"
#include "video.h"
#include "working_gauge.h"

namespace {

constexpr int kScratchBytes = 64000;    // two blocks: the gauge fills in two steps
constexpr unsigned kFullGaugeMs = 500;  // the full gauge stays this long
constexpr int kBlockBytes = 32000;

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

// Copies `from` to `to` block by block, telling the gauge after every block, up to the first
// short one. True when every byte went through.
bool copy_with_gauge(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) {
        close(in);
        return false;
    }
    WorkingGauge gauge;
    gauge.started(kScratchBytes);
    static char block[kBlockBytes];
    long done = 0;
    ssize_t got = kBlockBytes;
    bool ok = true;
    while (ok && got == kBlockBytes) {
        got = read(in, block, sizeof block);
        ok = got >= 0 && write(out, block, static_cast<std::size_t>(got)) == got;
        if (ok) done += got;
        gauge.copied(done);
    }
    close(in);
    return close(out) == 0 && ok && done == kScratchBytes;
}

}  // namespace

void showWorking(Choices& choices) {
    drawDesk("Working: the gauge of a copy, one mark per twentieth of the file");
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/gallery.XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return;
    std::string from = folder + "/source", to = folder + "/target";
    if (write_scratch(from)) {
        WorkingGauge::open();
        choices.copied = copy_with_gauge(from, to);
    }
    delay(kFullGaugeMs);
    if (winbuf != nullptr) fpo_scrnd(winbuf);
    unlink(to.c_str());
    unlink(from.c_str());
    rmdir(folder.c_str());
}
