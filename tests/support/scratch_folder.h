// A temporary folder for one test, removed with everything in it (read-only files included).
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array. If it
        // fails, dir_ stays empty, which the destructor checks.
        char pattern[] = "/tmp/kittest.XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
    }
    ~ScratchFolder() {
        // The chmod comes first because rm -rf can't take entries out of a folder that lacks write
        // permission.
        std::string cmd = "chmod -R u+w " + dir_ + " && rm -rf " + dir_;
        if (!dir_.empty() && std::system(cmd.c_str()) != 0) std::abort();
    }
    // A copy would remove the same folder twice, and the second chmod would fail and reach the
    // abort.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty file; exists() tells them
    // apart.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return access(path(name).c_str(), F_OK) == 0; }
    // Every entry of the folder, or of its subfolder `sub`, hidden ones included, sorted.
    std::vector<std::string> files(const std::string& sub = "") const {
        std::vector<std::string> names;
        if (DIR* d = opendir(sub.empty() ? dir_.c_str() : path(sub).c_str())) {
            // readdir gives entries in no set order, hence the sort below.
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string dir_;
};
