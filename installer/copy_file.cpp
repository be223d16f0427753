#include "copy_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block_move.h"
#include "old_content.h"
#include "signals_held.h"
#include "target_file.h"
#include "terminal_exit.h"

unsigned char buffer[kBlockSize];

namespace {

// The files no copy writes (keep_unwritten), or null.
const char* const* g_kept = nullptr;

// Whether `a` and `b` name the same place, for files that need not exist: the same folder
// (compared as a file) and the same last part of the name (compared as text).
bool same_place(const char* a, const char* b) {
    char folder_a[PATH_MAX], folder_b[PATH_MAX];
    const char* base_a = split_folder(a, folder_a, sizeof folder_a);
    const char* base_b = split_folder(b, folder_b, sizeof folder_b);
    struct stat sa, sb;
    return std::strcmp(base_a, base_b) == 0 && stat(folder_a, &sa) == 0 &&
           stat(folder_b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether `target` (links already followed) is one of the kept files, by any of its names, or
// where a missing kept file would be.
bool kept(const char* target) {
    if (g_kept == nullptr) return false;
    struct stat t;
    bool exists = stat(target, &t) == 0;
    for (const char* const* name = g_kept; *name != nullptr; ++name) {
        char resolved[PATH_MAX];
        if (!resolve_links(*name, resolved, sizeof resolved)) continue;
        struct stat k;
        if (stat(resolved, &k) == 0) {
            if (exists && t.st_dev == k.st_dev && t.st_ino == k.st_ino) return true;
        } else if (!exists && same_place(target, resolved)) {
            return true;
        }
    }
    return false;
}

// The temporary file of the copy under way, removed if the program is stopped by a signal. The
// name is set only once the file exists, and only with the signals held back.
char g_partial[PATH_MAX];
volatile std::sig_atomic_t g_partial_exists = 0;

void remove_partial(bool) {
    if (g_partial_exists) unlink(g_partial);
    g_partial_exists = 0;
}

// Opens without blocking (a FIFO would wait for a writer in open) and keeps only a regular file,
// then reads and writes blocking as usual. -1 otherwise.
int open_regular(const char* name, int flags, struct stat& st) {
    int fd = open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// "dir/name" -> "dir/.name.XXXXXX", in the target's folder so that rename() replaces it.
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

// Gives the new file the old one's owner and permissions, or a new file's permissions. An owner
// the user may not give (the old file is another user's, in a folder the user may write) leaves
// the file the user's, in the old group where the user belongs to it; the set-user and
// set-group bits meant for the old owner and group are then not carried over. The permissions
// come last, as a change of owner clears those bits.
bool take_looks(int fd, const struct stat* old) {
    if (old == nullptr) return fchmod(fd, new_file_mode()) == 0;
    struct stat made;
    if (fstat(fd, &made) != 0) return false;
    mode_t mode = old->st_mode & 07777;
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
        fchown(fd, old->st_uid, old->st_gid) != 0) {
        mode &= ~S_ISUID;
        if (made.st_gid != old->st_gid && fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0)
            mode &= ~S_ISGID;
    }
    return fchmod(fd, mode) == 0;
}

// Why no temporary file was made.
enum class NoTemporary {
    kFolderRefuses,  // the folder's permissions or a read-only file system: the target itself
                     // may still be written
    kFailed,         // anything else (no space, no inode, a quota): the copy fails
};

// A temporary file beside `target` that looks as the target does (permissions, owner), its name
// in the cleanup slot; -1 when none can be made, with the reason in `why`.
int open_temporary(const char* target, const struct stat* old, NoTemporary& why) {
    why = NoTemporary::kFailed;
    char name[PATH_MAX];
    if (!temporary_name(target, name, sizeof name)) return -1;
    terminal_exit::on_restore(remove_partial);
    SignalsHeld held;
    int fd = copy_calls::make_temporary(name);
    if (fd < 0) {
        if (errno == EACCES || errno == EROFS) why = NoTemporary::kFolderRefuses;
        return -1;
    }
    if (!take_looks(fd, old)) {
        close(fd);
        unlink(name);
        return -1;
    }
    std::memcpy(g_partial, name, sizeof name);
    g_partial_exists = 1;
    return fd;
}

// Where the bytes go: a temporary file that replaces the target at the end, or the target
// itself, its old content kept until the copy is complete.
struct Destination {
    int fd = -1;
    bool temporary = false;
};

// The target written in place: it must exist (a folder that refuses a temporary file refuses a
// new target too), be readable, so that its old content can be kept, and have room for `length`
// bytes.
int open_in_place(const char* target, long length) {
    struct stat st;
    int fd = open_regular(target, O_RDWR, st);
    if (fd >= 0 && !keep_old_content(fd, target, length)) {
        close(fd);
        return -1;
    }
    return fd;
}

Destination open_destination(const char* target, long length) {
    Destination d;
    struct stat old;
    bool exists = stat(target, &old) == 0;
    if (!exists && errno != ENOENT) return d;
    if (exists && (!S_ISREG(old.st_mode) || read_only(target))) return d;
    // A hard-linked target is written in place, so that every name of it shows the copy.
    if (!exists || old.st_nlink == 1) {
        NoTemporary why;
        d.fd = open_temporary(target, exists ? &old : nullptr, why);
        d.temporary = d.fd >= 0;
        // Only a folder that takes no new file may have its target written in place: with no
        // room for one more file the old target is kept whole.
        if (d.fd >= 0 || why != NoTemporary::kFolderRefuses) return d;
    }
    d.fd = open_in_place(target, length);
    return d;
}

// Puts the copy in place, or takes the temporary file away after a failure. The bytes are on
// the disk before the temporary file takes the target's name: a crash after the rename finds
// the whole copy there, on every file system. Written in place, a longer old target is cut to
// the copy's length and the copy synced before its old content is let go; after a failure the
// old content is put back.
bool finish(const Destination& d, const char* target, long length, bool ok) {
    if (ok && !d.temporary && ftruncate(d.fd, length) != 0) ok = false;
    if (ok && copy_calls::fsync(d.fd) != 0) ok = false;
    if (!d.temporary) {
        if (ok) {
            drop_old_content();
        } else {
            put_back_old_content();
        }
        return close(d.fd) == 0 && ok;
    }
    if (close(d.fd) != 0) ok = false;
    {
        SignalsHeld held;
        if (ok && copy_calls::rename(g_partial, target) != 0) ok = false;
        if (!ok) unlink(g_partial);
        g_partial_exists = 0;
    }
    if (ok) sync_folder(target);
    return ok;
}

// Block by block, ending at the first short block; the source must turn out as long as it was.
bool copy_blocks(int from, const Destination& to, long length, CopyProgress* progress) {
    BlockMover mover(from, 0, to.fd, 0);
    long done = 0;
    long ii = kBlockSize;
    while (ii == kBlockSize) {
        if (!to.temporary) overwriting_up_to(done + kBlockSize);
        ii = mover.move(kBlockSize);
        if (ii < 0) return false;
        done += ii;
        if (done > length) return false;  // a source that grows could go on for ever
        if (progress) progress->copied(done);
    }
    return done == length;
}

}  // namespace

bool copy_file(const char* from, const char* to, CopyProgress* progress) {
    struct stat source;
    int in = open_regular(from, O_RDONLY, source);
    if (in < 0) return false;
    long length = static_cast<long>(source.st_size);
    char target[PATH_MAX];
    Destination out;
    if (resolve_links(to, target, sizeof target)) {
        // Written in place, a target that is the source itself would be cut before it is read;
        // it already holds the copy.
        struct stat st;
        if (stat(target, &st) == 0 && st.st_dev == source.st_dev && st.st_ino == source.st_ino) {
            close(in);
            if (progress) {
                progress->started(length);
                progress->copied(length);
            }
            return true;
        }
        if (kept(target)) {
            close(in);
            return false;
        }
        out = open_destination(target, length);
    }
    if (out.fd < 0) {
        close(in);
        return false;
    }
    if (progress) progress->started(length);
    bool ok = copy_blocks(in, out, length, progress);
    close(in);
    return finish(out, target, length, ok);
}

void keep_unwritten(const char* const* names) {
    g_kept = names;
}
