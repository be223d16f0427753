// Writes a sample distribution folder for the installer: Pack1.Dat and Pack4.Dat (the library
// builds, large enough that the gauge is seen to fill) and Pack2.Dat and Pack3.Dat (the project
// files), each with contents of its own.
#include <cstdio>
#include <string>

namespace {

bool write_file(const std::string& path, const std::string& text, long repeat) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (long i = 0; i < repeat && ok; ++i) ok = std::fputs(text.c_str(), f) >= 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_dist FOLDER\n");
        return 2;
    }
    std::string dir = argv[1];
    bool ok =
        write_file(dir + "/Pack1.Dat", "Tarnel library, build for the 3.1 compiler. ", 40000) &&
        write_file(dir + "/Pack2.Dat", "[Project4]\r\nexamples=*.cpp\r\n", 1) &&
        write_file(dir + "/Pack3.Dat", "[GameDemo]\r\ndemo=game.cpp\r\n", 1) &&
        write_file(dir + "/Pack4.Dat", "Tarnel library, build for the 4.x and 5.x compilers. ",
                   40000);
    if (!ok) std::perror("make_sample_dist");
    return ok ? 0 : 1;
}
