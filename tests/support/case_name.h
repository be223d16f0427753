// The name of a row of a table of cases in GoogleTest: its own `name` with each character that
// is not a letter or a digit as '_', then its index, so that two rows never share a name.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& param) {
    std::string name;
    for (char ch : std::string(param.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name + "_" + std::to_string(param.index);
}
