// Copying one file over another in 32000-byte blocks, with no drawing of its own: a caller that
// shows progress is told after every block.
#pragma once

#include <sys/types.h>

#include <cstddef>

constexpr int kBlockSize = 32000;

// The blocks the kernel cannot move between two files pass through this buffer.
extern unsigned char buffer[kBlockSize];

// Told how a copy goes: once the source is open, then after every block written.
class CopyProgress {
  public:
    virtual ~CopyProgress() = default;
    // The source's length when it was opened.
    virtual void started(long length) = 0;
    // The bytes copied so far.
    virtual void copied(long done) = 0;
};

// Copies `from` to `to`; `progress` may be null. True when the whole source went to the target.
// Each block is moved inside the kernel (copy_file_range) where the two file systems allow it,
// and through `buffer` where they refuse.
//
// The source must be a regular file (opened without blocking, so a FIFO or a device is refused
// at once) and must keep its length: a copy that reads more or fewer bytes than the source had
// when it was opened fails.
//
// The target is the file `to` names after following symbolic links. An existing target must be
// a regular file that is not read-only (see read_only); otherwise it is left alone and the copy
// fails. Where it can be, the target is replaced only by a complete copy: the bytes go to a
// temporary file in the target's folder, which takes the target's name at the end, so a failed,
// interrupted or killed copy leaves the old target (or none) as it was. The copy is synced to the
// disk before it takes the target's name, and the folder after. The replaced file keeps its
// permissions and, where the user may give it, its owner; another user's file in a folder the
// user may write becomes the user's. Any failure to make the temporary file other than the
// folder's refusal (no space, no inode left, a quota) fails the copy and leaves the old target
// as it was.
//
// Where the folder takes no new file (its permissions, a read-only file system), or the target
// has other hard links, an existing target is written in place, so that every name of it shows
// the copy: room for the whole copy is reserved first, and the old content is kept (old_content.h)
// until the new one is complete and synced. A failure, the exit or a signal that ends the
// program puts the old content back; only SIGKILL or a crash can leave a mix, and the old bytes
// are then still in the kept file in $TMPDIR. A target that cannot be kept so (no room for the
// copy, nowhere to keep its old content, no read access) is left alone and the copy fails; a
// missing one cannot be created there.
//
// A target that is one of the files kept by keep_unwritten, by whatever name, is not written:
// the copy fails as for a source that cannot be read.
bool copy_file(const char* from, const char* to, CopyProgress* progress);

// Files no copy writes, whichever name leads to them (a symbolic link, another hard link): the
// distribution's own. `names` ends with a null and outlives the copies; null keeps none.
void keep_unwritten(const char* const* names);

namespace copy_calls {

// Stand-ins for the file-system calls a test watches or makes fail. Null puts the real ones
// back; so does a null member, for that call.
struct Hooks {
    int (*make_temporary)(char* name_template);  // mkstemp, for the target's temporary file
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    ssize_t (*copy_range)(int from, off_t* from_offset, int to, off_t* to_offset,
                          std::size_t length, unsigned flags);     // copy_file_range
    int (*reserve)(int fd, int mode, off_t offset, off_t length);  // fallocate
};
void set_hooks(const Hooks* hooks);

// The calls in force.
int make_temporary(char* name_template);
int fsync(int fd);
int rename(const char* from, const char* to);
ssize_t copy_range(int from, off_t* from_offset, int to, off_t* to_offset, std::size_t length);
int reserve(int fd, int mode, off_t offset, off_t length);

}  // namespace copy_calls
