// Moving bytes from one regular file to another, block by block: inside the kernel where the two
// file systems allow it, through the copy buffer where they do not.
#pragma once

#include <sys/types.h>

class BlockMover {
  public:
    // From `from` at `from_offset` to `to` at `to_offset`; the descriptors' own offsets are
    // neither used nor moved.
    BlockMover(int from, off_t from_offset, int to, off_t to_offset)
        : from_(from), to_(to), from_offset_(from_offset), to_offset_(to_offset) {}

    // Moves up to `length` bytes (at most kBlockSize), short only at the end of the source, and
    // advances both offsets. The bytes moved, 0 at the end of the source, -1 on a failure (errno
    // tells which).
    long move(long length);

    off_t from_offset() const { return from_offset_; }
    off_t to_offset() const { return to_offset_; }

  private:
    long move_in_kernel(long length);
    long move_through_buffer(long length);

    int from_;
    int to_;
    off_t from_offset_;
    off_t to_offset_;
    // Cleared for good at the first refusal: the file systems will not change their minds.
    bool in_kernel_ = true;
};
