// Test fixture for calculations on the library's ephemeris files: fresh
// globals, the installed ephemeris folder and the automatic ephemeris mode.
#pragma once

#include <gtest/gtest.h>

#include "calc/globals.h"
#include "calc/swelib.h"

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        SetEphePath("/usr/share/libswe/ephe");
        EphMode = 1;
    }
    void TearDown() override { ResetGlobals(); }
};
