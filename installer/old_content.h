// The old bytes of a file about to be written over in place, kept until its new content is
// complete: in a file of $TMPDIR (/tmp when unset), or in memory for a small file where no such
// file can be made. They are put back after a failure, at exit and on a signal that ends the
// program. Only SIGKILL or a crash can leave the file a mix of old and new, and the old bytes are
// then still in the kept file, "$TMPDIR/<name>.old.XXXXXX".
#pragma once

// Before the first byte of `fd` (open for reading and writing; `name` is the file's) is written:
// reserves room for `new_length` bytes in it, then keeps its present content. False when either
// cannot be done; the file is then as it was.
bool keep_old_content(int fd, const char* name, long new_length);

// Before each write into the file: the bytes up to `end` may be new from here on. Only those are
// put back, so that a file-size limit that stopped the copy cannot stop the putting back.
void overwriting_up_to(long end);

// The new content is complete and on the disk: the old one is let go.
void drop_old_content();

// Puts the old bytes and length back, syncs the file and lets the old content go; true when
// done. When they cannot be put back, the kept file stays with them.
bool put_back_old_content();
