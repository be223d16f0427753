#include "old_content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "block_move.h"
#include "copy_file.h"
#include "signals_held.h"
#include "target_file.h"
#include "terminal_exit.h"

namespace {

// The largest old content kept in memory where $TMPDIR takes no file.
constexpr long kInMemoryLimit = 1L << 20;

// Where the old content is. Written only while g_stage is kNone, or with the signals held.
struct Kept {
    int target = -1;
    int file = -1;                    // the kept file, or -1 for memory
    unsigned char* memory = nullptr;  // null for an empty file
    long length = 0;
    char name[PATH_MAX] = {};  // the kept file's
};
Kept g_kept;

enum Stage : int {
    kNone,
    kKeeping,  // the kept file is being filled, the target untouched: a signal removes it
    kKept,     // the target may be written: a signal puts the old content back
};
volatile std::sig_atomic_t g_stage = kNone;
// How far the target may have been written; read by the signal handler.
std::atomic<long> g_overwritten{0};
static_assert(std::atomic<long>::is_always_lock_free, "read in a signal handler");

bool read_fully(int fd, unsigned char* bytes, long length, off_t at) {
    long got = 0;
    while (got < length) {
        ssize_t n = pread(fd, bytes + got, static_cast<std::size_t>(length - got), at + got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += n;
    }
    return true;
}

bool write_fully(int fd, const unsigned char* bytes, long length, off_t at) {
    long put = 0;
    while (put < length) {
        ssize_t n = pwrite(fd, bytes + put, static_cast<std::size_t>(length - put), at + put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += n;
    }
    return true;
}

// The old bytes back into the target, through `buffer` from the kept file. Async-signal-safe.
bool write_back() {
    const long end = std::min(g_kept.length, g_overwritten.load());
    for (long done = 0; done < end;) {
        long n = std::min<long>(kBlockSize, end - done);
        const unsigned char* bytes = g_kept.memory != nullptr ? g_kept.memory + done : buffer;
        if (g_kept.memory == nullptr && !read_fully(g_kept.file, buffer, n, done)) return false;
        if (!write_fully(g_kept.target, bytes, n, done)) return false;
        done += n;
    }
    return ftruncate(g_kept.target, g_kept.length) == 0 && fsync(g_kept.target) == 0;
}

// At exit and on an ending signal. Async-signal-safe.
void put_back_at_exit(bool) {
    if (g_stage == kNone) return;
    bool back = g_stage == kKeeping || write_back();
    if (back && g_kept.file >= 0) unlink(g_kept.name);
    g_stage = kNone;
}

// Closes and frees what held the old content; the kept file is removed unless `leave_file`.
void let_go(bool leave_file) {
    if (g_kept.file >= 0) {
        close(g_kept.file);
        if (!leave_file) unlink(g_kept.name);
    }
    delete[] g_kept.memory;
    g_kept = Kept();
}

bool keep_in_file(int target, const char* name, long length) {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    const char* slash = std::strrchr(name, '/');
    char kept_name[PATH_MAX];
    int n = std::snprintf(kept_name, sizeof kept_name, "%s/%s.old.XXXXXX", folder,
                          slash ? slash + 1 : name);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof kept_name) return false;
    {
        SignalsHeld held;
        int fd = mkostemp(kept_name, O_CLOEXEC);
        if (fd < 0) return false;
        std::memcpy(g_kept.name, kept_name, sizeof kept_name);
        g_kept.file = fd;
        g_stage = kKeeping;
    }
    BlockMover mover(target, 0, g_kept.file, 0);
    bool ok = true;
    for (long done = 0; ok && done < length;) {
        long moved = mover.move(std::min<long>(kBlockSize, length - done));
        ok = moved > 0;
        done += moved;
    }
    // On the disk, by a name, before the target is touched: a crash then still finds them.
    ok = ok && copy_calls::fsync(g_kept.file) == 0;
    if (ok) {
        sync_folder(g_kept.name);
        return true;
    }
    SignalsHeld held;
    g_stage = kNone;
    let_go(false);
    return false;
}

bool keep_in_memory(int target, long length) {
    if (length > kInMemoryLimit) return false;
    if (length == 0) return true;
    unsigned char* memory = new (std::nothrow) unsigned char[static_cast<std::size_t>(length)];
    if (memory == nullptr || !read_fully(target, memory, length, 0)) {
        delete[] memory;
        return false;
    }
    g_kept.memory = memory;
    return true;
}

// What was reserved beyond the end of the file (all of it, or what was had before the space ran
// out) is freed by cutting the file to its own length.
void release_reserved(int fd, long length) {
    [[maybe_unused]] int cut = ftruncate(fd, length);
}

}  // namespace

bool keep_old_content(int fd, const char* name, long new_length) {
    terminal_exit::on_restore(put_back_at_exit);
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    const long old_length = static_cast<long>(st.st_size);
    // Room first, without changing the file: blocks reserved beyond its end count as used. A
    // file system without the call has it reserved by posix_fallocate, which may lengthen the
    // file, once the old content is kept.
    bool reserve_later = false;
    if (new_length > 0 && copy_calls::reserve(fd, FALLOC_FL_KEEP_SIZE, 0, new_length) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS) {
            release_reserved(fd, old_length);
            return false;
        }
        reserve_later = true;
    }
    if (!keep_in_file(fd, name, old_length) && !keep_in_memory(fd, old_length)) {
        release_reserved(fd, old_length);
        return false;
    }
    {
        SignalsHeld held;
        g_kept.target = fd;
        g_kept.length = old_length;
        g_overwritten = 0;
        g_stage = kKept;
    }
    if (reserve_later && posix_fallocate(fd, 0, new_length) != 0) {
        put_back_old_content();
        return false;
    }
    return true;
}

void overwriting_up_to(long end) {
    if (end > g_overwritten) g_overwritten = end;
}

void drop_old_content() {
    {
        SignalsHeld held;
        g_stage = kNone;
    }
    let_go(false);
}

bool put_back_old_content() {
    bool back;
    {
        SignalsHeld held;
        back = g_stage != kKept || write_back();
        g_stage = kNone;
    }
    let_go(!back);
    return back;
}
