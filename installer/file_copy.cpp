#include "file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framed_box.h"
#include "pause_tone.h"
#include "terminal_exit.h"
#include "video.h"

unsigned char buffer[kBlockSize];
unsigned char* winbuf = nullptr;

namespace {

constexpr int kGaugeRow = 11;
constexpr int kGaugeStart = 29;  // the first mark goes one column after it
constexpr int kMarks = 20;
constexpr unsigned kMarkPauseMs = 50;

// The temporary file of the copy under way, removed if the program is stopped by a signal.
char g_partial[4096];

void remove_partial(bool) {
    if (g_partial[0] != '\0') unlink(g_partial);
    g_partial[0] = '\0';
}

// Reads until the block is full or the file ends; -1 on a read error.
long read_block(int fd) {
    long got = 0;
    while (got < kBlockSize) {
        ssize_t n = read(fd, buffer + got, static_cast<std::size_t>(kBlockSize - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool write_block(int fd, long length) {
    long put = 0;
    while (put < length) {
        ssize_t n = write(fd, buffer + put, static_cast<std::size_t>(length - put));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += n;
    }
    return true;
}

// "dir/name" -> "dir/.name.XXXXXX", in the target's directory so that rename() replaces it.
bool temporary_name(const char* target, char* out, std::size_t size) {
    const char* slash = std::strrchr(target, '/');
    int dir_length = slash ? static_cast<int>(slash - target + 1) : 0;
    const char* base = slash ? slash + 1 : target;
    int n = std::snprintf(out, size, "%.*s.%s.XXXXXX", dir_length, target, base);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// An existing target must be writable, as a DOS read-only file was not, even for root.
bool target_writable(const char* target, struct stat& st, bool& exists) {
    exists = stat(target, &st) == 0;
    if (!exists) return errno == ENOENT;
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return false;
    int fd = open(target, O_WRONLY | O_CLOEXEC);  // no O_TRUNC: only asks whether we may
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

truth copy(const char* ffrom, const char* fto, truth show) {
    if (show) drawWindow("Working", 29, 10, 50, 12);

    int from = open(ffrom, O_RDONLY | O_CLOEXEC);
    if (from < 0) return 0;
    struct stat source = {};
    struct stat target = {};
    bool exists = false;
    if (fstat(from, &source) != 0 || !target_writable(fto, target, exists) ||
        !temporary_name(fto, g_partial, sizeof g_partial)) {
        close(from);
        g_partial[0] = '\0';
        return 0;
    }
    terminal_exit::on_restore(remove_partial);
    int to = mkstemp(g_partial);
    if (to < 0) {
        g_partial[0] = '\0';
        close(from);
        return 0;
    }
    bool ok = fchmod(to, exists ? (target.st_mode & 07777) : new_file_mode()) == 0;

    long twentieth = static_cast<long>(source.st_size / kMarks);
    long done = 0;
    long nexttwent = twentieth;
    int marks = 1;
    long ii = kBlockSize;
    while (ok && ii == kBlockSize) {
        ii = read_block(from);
        if (ii < 0 || !write_block(to, ii)) {
            ok = false;
            break;
        }
        if (!show) continue;
        done += ii;
        while (done >= nexttwent && marks <= kMarks) {
            nexttwent += twentieth;
            v_color = 0x1F;
            d_chat(kGaugeRow, kGaugeStart + marks, 0xFE);
            ++marks;
            delay(kMarkPauseMs);
        }
    }
    close(from);
    if (close(to) != 0) ok = false;
    if (ok && rename(g_partial, fto) != 0) ok = false;
    if (!ok) unlink(g_partial);
    g_partial[0] = '\0';
    return ok ? 1 : 0;
}

void drawWindow(const char* name, word left, word top, word right, word bottom) {
    delete[] winbuf;
    winbuf = save_framed_area(left, top, right, bottom);
    if (winbuf == nullptr) return;
    v_color = 0x1F;
    draw_framed_box(left, top, right, bottom, name, 0x01);
}
