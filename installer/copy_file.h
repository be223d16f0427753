// Copying one file over another in 32000-byte blocks, with no drawing of its own: a caller that
// shows progress is told after every block.
#pragma once

constexpr int kBlockSize = 32000;

// Every block of every copy passes through this buffer.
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
// user may write becomes the user's. Where the folder takes no new file (its permissions, a
// read-only file system), or the target has other hard links, the target is written in place,
// as an ordinary open for writing would: such a copy is not atomic, and a failure part way
// leaves a cut target. Any other failure to make the temporary file (no space, no inode left, a
// quota) fails the copy and leaves the old target as it was.
//
// A target that is one of the files kept by keep_unwritten, by whatever name, is not written:
// the copy fails as for a source that cannot be read.
bool copy_file(const char* from, const char* to, CopyProgress* progress);

// Files no copy writes, whichever name leads to them (a symbolic link, another hard link): the
// distribution's own. `names` ends with a null and outlives the copies; null keeps none.
void keep_unwritten(const char* const* names);

namespace copy_calls {

// Stand-ins for the file-system calls a test watches or makes fail. Null puts the real ones
// back.
struct Hooks {
    int (*make_temporary)(char* name_template);  // mkstemp
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
void set_hooks(const Hooks* hooks);

}  // namespace copy_calls
