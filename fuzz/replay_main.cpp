// A fuzz target's inputs replayed without the fuzzer: the `main` of the <target>_replay tests.
//
// Usage: <target>_replay PATH...
// A file is one input; a folder holds one in each regular file, run in the order of their names
// so that runs repeat; a path that does not exist is passed over without a word (the corpus
// that make fuzz keeps is there only after it ran). Each input is handed to the target in a heap
// block of its exact size, as the fuzzer hands it, so a read past its end is the sanitizers' to
// catch. A broken check aborts and a sanitizer ends the process: the input's name is printed
// before it runs, so the last name in the output is the input that failed. The exit status is
// 0 when every input ran and at least one did.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some targets have one: weak, so that it is null in those that do not.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

enum class Outcome { kRan, kGone, kUnreadable };

// The whole of the file at `path` into `bytes`.
Outcome read_whole(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return errno == ENOENT ? Outcome::kGone : Outcome::kUnreadable;
    bytes.clear();
    std::uint8_t chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok ? Outcome::kRan : Outcome::kUnreadable;
}

// Runs the input in the file at `path`. A file that went away since its folder was listed is
// passed over: a fuzzer running at the same time replaces inputs by shorter ones.
Outcome run_file(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    const Outcome read = read_whole(path, bytes);
    if (read == Outcome::kUnreadable)
        std::fprintf(stderr, "replay: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    if (read != Outcome::kRan) return read;
    std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
    // Exactly as large as the input (never null, also for an empty one).
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    LLVMFuzzerTestOneInput(block.get(), bytes.size());
    return Outcome::kRan;
}

// The regular files of the folder `dir`, by name.
bool files_in(const fs::path& dir, std::vector<fs::path>& files) {
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    if (error) {
        std::fprintf(stderr, "replay: cannot list %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    int ran = 0;
    bool failed = false;
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) continue;
        std::vector<fs::path> files;
        if (fs::is_directory(status)) {
            failed |= !files_in(path, files);
        } else if (fs::is_regular_file(status)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", path.c_str());
            failed = true;
        }
        int here = 0;
        for (const fs::path& file : files) {
            const Outcome outcome = run_file(file);
            here += outcome == Outcome::kRan;
            failed |= outcome == Outcome::kUnreadable;
        }
        std::printf("%d inputs from %s\n", here, path.c_str());
        ran += here;
    }
    std::printf("ran %d inputs\n", ran);
    // Nothing run is nothing checked: a seed folder moved or misspelt.
    if (ran == 0) std::fprintf(stderr, "replay: no inputs\n");
    return failed || ran == 0 ? 1 : 0;
}
