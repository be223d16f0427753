/*
 * Path helpers built on plain file calls, with no state kept between them. Links are followed by
 * hand, one readlink at a time, each step rewriting the caller's buffer until it names something
 * that is not a link. The deletion asks the read-only test first, and the folder sync opens the
 * folder that the split yields.
 */
#include "target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "copy_file.h"

namespace {

// As many links as the kernel follows before it calls it a loop.
constexpr int kMaxLinks = 40;

}  // namespace

bool resolve_links(const char* name, char* out, std::size_t size) {
    if (std::strlen(name) >= size) return false;
    std::strcpy(out, name);
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        // Any lstat failure ends the walk as a success, not just a missing file.
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[PATH_MAX];
        // readlink adds no terminator, so a byte is kept back for it.
        ssize_t n = readlink(out, link, sizeof link - 1);
        if (n < 0) return false;
        link[n] = '\0';
        if (link[0] == '/') {
            if (static_cast<std::size_t>(n) >= size) return false;
            std::strcpy(out, link);
            continue;
        }
        // A relative link is read from the folder of the link itself.
        const char* slash = std::strrchr(out, '/');
        // The slash is kept: "a/b" linking to "c" gives 2 and joins to "a/c".
        int folder = slash ? static_cast<int>(slash - out + 1) : 0;
        char joined[PATH_MAX];
        int length = std::snprintf(joined, sizeof joined, "%.*s%s", folder, out, link);
        if (length < 0 || static_cast<std::size_t>(length) >= size ||
            static_cast<std::size_t>(length) >= sizeof joined)
            return false;
        std::strcpy(out, joined);
    }
    return false;
}

bool read_only(const char* name) {
    struct stat st;
    if (stat(name, &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0;
}

bool delete_unless_read_only(const char* name) {
    return !read_only(name) && unlink(name) == 0;
}

const char* split_folder(const char* name, char* folder, std::size_t size) {
    const char* slash = std::strrchr(name, '/');
    // Without a slash the precision of 1 prints "."; "/etc" gives "/" and returns "etc".
    std::snprintf(folder, size, "%.*s", slash ? static_cast<int>(slash - name + 1) : 1,
                  slash ? name : ".");
    return slash ? slash + 1 : name;
}

void sync_folder(const char* name) {
    char folder[PATH_MAX];
    split_folder(name, folder, sizeof folder);
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    copy_calls::fsync(fd);
    close(fd);
}
