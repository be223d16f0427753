// copy() without the gauge against cp on the same 256 MB file, best of three runs each; and, for
// comparison, against dd with the same 32000-byte blocks. copy() moves each 32000-byte block
// inside the kernel (copy_file_range) where the file systems allow it; cp moves the whole file in
// one call, dd each block through user space. copy() syncs its file and folder to the disk,
// which cp does not: the block copy is measured with the syncs left out against cp, and the copy
// as setup runs it against cp followed by a sync of the file.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_copy.h"

namespace {

double seconds(const std::chrono::steady_clock::time_point& t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Stands in for fsync: the copy without its syncs.
int no_sync(int) {
    return 0;
}

// Stands in for copy_file_range on a kernel without it: every block through the buffer.
ssize_t no_kernel_copy(int, off_t*, int, off_t*, std::size_t, unsigned) {
    errno = ENOSYS;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "/tmp";
    std::string src = dir + "/bench_copy_src.bin", dst = dir + "/bench_copy_dst.bin";
    {
        std::FILE* f = std::fopen(src.c_str(), "wb");
        if (!f) return 1;
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
        for (int i = 0; i < 256; ++i) std::fwrite(block.data(), 1, block.size(), f);
        std::fclose(f);
    }
    const copy_calls::Hooks unsynced = {nullptr, no_sync, nullptr, nullptr, nullptr};
    const copy_calls::Hooks through_buffer = {nullptr, no_sync, nullptr, no_kernel_copy, nullptr};
    double best_copy = 1e9, best_cp = 1e9, best_dd = 1e9, best_synced = 1e9, best_cp_sync = 1e9;
    double best_buffer = 1e9;
    for (int run = 0; run < 3; ++run) {
        unlink(dst.c_str());
        copy_calls::set_hooks(&unsynced);
        auto t = std::chrono::steady_clock::now();
        bool copied = copy(src.c_str(), dst.c_str(), 0);
        best_copy = std::min(best_copy, seconds(t));
        unlink(dst.c_str());
        copy_calls::set_hooks(&through_buffer);
        t = std::chrono::steady_clock::now();
        copied = copy(src.c_str(), dst.c_str(), 0) && copied;
        best_buffer = std::min(best_buffer, seconds(t));
        copy_calls::set_hooks(nullptr);
        if (!copied) return 1;
        unlink(dst.c_str());
        t = std::chrono::steady_clock::now();
        if (!copy(src.c_str(), dst.c_str(), 0)) return 1;
        best_synced = std::min(best_synced, seconds(t));
        unlink(dst.c_str());
        std::string cmd = "cp " + src + " " + dst;
        t = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) return 1;
        best_cp = std::min(best_cp, seconds(t));
        unlink(dst.c_str());
        cmd = "cp " + src + " " + dst + " && sync " + dst;
        t = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) return 1;
        best_cp_sync = std::min(best_cp_sync, seconds(t));
        unlink(dst.c_str());
        cmd = "dd status=none bs=32000 if=" + src + " of=" + dst;
        t = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) return 1;
        best_dd = std::min(best_dd, seconds(t));
    }
    unlink(dst.c_str());
    unlink(src.c_str());
    double ratio = best_copy / best_cp;
    std::printf(
        "copy 256 MB: copy() without the syncs %.3f s, cp %.3f s, ratio %.2f (target <= 1.2)%s\n",
        best_copy, best_cp, ratio, ratio <= 1.2 ? "" : "  OVER");
    std::printf("copy 256 MB: copy() synced %.3f s, cp then sync %.3f s, ratio %.2f\n", best_synced,
                best_cp_sync, best_synced / best_cp_sync);
    std::printf(
        "copy 256 MB: copy() through the buffer (no kernel copy), without the syncs %.3f s, "
        "ratio to cp %.2f\n",
        best_buffer, best_buffer / best_cp);
    std::printf("copy 256 MB: dd bs=32000 %.3f s, ratio %.2f\n", best_dd, best_copy / best_dd);
    return 0;
}
