// The Swiss Ephemeris data folder the Debian data packages install, and a
// fixture that calculates on it with fresh globals.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"

inline constexpr const char* kEphe = "/usr/share/libswe/ephe";

// Fresh globals, the installed ephemeris folder and the automatic ephemeris
// mode; the globals are reset again afterwards.
class LibraryTest : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        SetEphePath(kEphe);
        EphMode = 1;
    }
};

// The library's text for a planet file of 1800-2399 cut to its first half.
inline constexpr const char* kDamagedPlanetFile = "Ephemeris file sepl_18.se1 is damaged";

// Puts the first half of the planet file of 1800-2399 in place of
// folder/sepl_18.se1 (a link to the installed file, or a copy).
inline void HalvePlanetFile(const std::filesystem::path& folder) {
    ASSERT_TRUE(HalveFile(folder / "sepl_18.se1"));
}

// LibraryTest on an ephemeris folder of links to the installed files
// (planetary moons in "sat") whose planet file of 1800-2399 is cut to its
// first half.
class DamagedPlanetFileTest : public ::testing::Test {
protected:
    TFreshGlobals globals;
    TTempFolder folder{"damaged_ephe"};
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(folder / "sat");
        for (const auto& e : fs::directory_iterator(kEphe))
            if (e.is_regular_file()) fs::create_symlink(e.path(), folder / e.path().filename().string());
        for (const auto& e : fs::directory_iterator(std::string(kEphe) + "/sat"))
            fs::create_symlink(e.path(), folder.path() / "sat" / e.path().filename());
        HalvePlanetFile(folder.path());
        SetEphePath(folder.str());
        EphMode = 1;
    }
};
