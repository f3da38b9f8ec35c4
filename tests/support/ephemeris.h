// The Swiss Ephemeris data folder the Debian data packages install, and a
// fixture that calculates on it with fresh globals.
#pragma once

#include <gtest/gtest.h>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "tests/support/globals.h"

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
