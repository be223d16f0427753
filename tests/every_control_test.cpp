// The dialog with every control has a sample of each control that controls.h lists, so a new
// control reaches the palette test, the allocation sweep and the controls' fuzz target.
#include "every_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(EveryControl, HasASampleOfEachListedControl) {
    std::ifstream list(KIT_CONTROLS_HEADER);
    ASSERT_TRUE(list) << KIT_CONTROLS_HEADER;
    std::vector<std::string> listed;
    const std::regex include("^#include \"(t[a-z]+\\.h)\"$");
    std::smatch m;
    for (std::string line; std::getline(list, line);)
        if (std::regex_match(line, m, include)) listed.push_back(m[1]);
    std::vector<std::string> sampled = every_control::sampled();
    std::sort(listed.begin(), listed.end());
    std::sort(sampled.begin(), sampled.end());
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(sampled, listed);
}

}  // namespace
