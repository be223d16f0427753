// The dialog with every control has a sample of each control that controls.h lists, so a new
// control reaches the palette test, the allocation sweep and the controls' fuzz target.
#include "every_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(EveryControl, HasASampleOfEachListedControl) {
    std::ifstream list(KIT_CONTROLS_HEADER);
    ASSERT_TRUE(list) << KIT_CONTROLS_HEADER;
    std::vector<std::string> listed;
    // The lines #include "tname.h" (read by sscanf: GCC 12 warns inside std::regex under the
    // sanitizers).
    for (std::string line; std::getline(list, line);) {
        char name[64];
        if (std::sscanf(line.c_str(), "#include \"%63[a-z].h\"", name) == 1 && name[0] == 't')
            listed.push_back(std::string(name) + ".h");
    }
    std::vector<std::string> sampled = every_control::sampled();
    std::sort(listed.begin(), listed.end());
    std::sort(sampled.begin(), sampled.end());
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(sampled, listed);
}

}  // namespace
