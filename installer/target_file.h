// What the installer may do to a file of the current folder that it replaces or deletes.
#pragma once

#include <cstddef>

// The file that `name` stands for: symbolic links are followed to their end, a relative link
// read from the folder that holds it. A link that points nowhere yields the name it points to,
// the file a write would create. False when the chain is too long (a loop) or a name does not
// fit in `size` bytes.
bool resolve_links(const char* name, char* out, std::size_t size);

// True for an existing file that the user may not change: one without any write permission
// bit, even for root (whom the bits do not stop: a file marked read-only is kept all the same),
// or one the user has no write access to.
bool read_only(const char* name);

// Deletes `name` unless it is read-only. True when it is gone; false when it is kept or cannot
// be deleted, a missing file included.
bool delete_unless_read_only(const char* name);

// The folder that holds `name` into `folder` ("dir/", or "." for a bare name); returns the last
// part of the name.
const char* split_folder(const char* name, char* folder, std::size_t size);

// Syncs the folder that holds `name`, so that a new name in it is on the disk too. Its errors
// are not reported: the file's bytes are synced already, so a folder left unsynced can only bring
// back the old name after a crash, never a cut file.
void sync_folder(const char* name);
