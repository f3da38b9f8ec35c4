// Golden files: whole pages or blocks kept byte for byte under
// tests/fixtures/golden/. VIREON_UPDATE_GOLDEN=1 rewrites them from the
// actual output (then look at the diff before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline void ExpectGolden(const std::string& file, const std::string& actual) {
    const std::string path = std::string(VIREON_SOURCE_DIR) + "/tests/fixtures/golden/" + file;
    if (std::getenv("VIREON_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << path;
}
