// Fixture of the panchanga tests: fresh globals, the installed
// ephemeris folder, the server's clock pinned in UTC (10 March 2026, 12:00)
// and Delhi as the place.
#pragma once

#include <gtest/gtest.h>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "vedic/panchanga.h"

inline constexpr double kDelhiLat = 28.61, kDelhiLon = 77.21, kDelhiZone = 5.5;

class PanchangaTest : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TFreshGlobals globals;

    void SetUp() override {
        SetEphePath(kEphe);
        OutputFormat = 1;
    }
};

// A panchanga of Delhi (Lahiri) for the month of JD with the tables given,
// not yet calculated.
inline TPanchanga DelhiPanchanga(double JD, Word tables) {
    TPanchanga p;
    p.SetJD(JD);
    p.pan.Tables = tables;
    p.pan.place.nam = "Delhi";
    p.pan.place.lat = kDelhiLat;
    p.pan.place.lon = kDelhiLon;
    p.pan.place.zon = kDelhiZone;
    TAyanamsa lahiri;
    lahiri.typ = 3;
    p.SetAyan(lahiri);
    return p;
}
