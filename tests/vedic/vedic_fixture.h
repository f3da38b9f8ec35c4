// Shared set-up of the Vedic tests: fresh globals with the settings an
// empty "config.ini" gives, the installed ephemeris, a palette with one
// distinct colour per planet, and the reference native (17 May 1990
// 08:03:09 UT, Moscow) with a residence chart (London, 1 June 2026 12:00).
#pragma once

#include <gtest/gtest.h>
#include <swephexp.h>

#include <string>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "tests/support/persons.h"
#include "tests/support/text.h"

namespace vedicfixture {

// The reference birth moment, Julian day UT.
inline double BirthJD() { return swe_julday(1990, 5, 17, 8 + 3 / 60.0 + 9 / 3600.0, SE_GREG_CAL); }

// Settings the Vedic pages read, as the configuration's defaults give them.
inline void DefaultSettings() {
    SetEphePath(kEphe);
    EphMode = 1;
    OutputFormat = 1;
    Language = 0;
    Prefs.ColPatt = 1;
    Prefs.AstroFontNameBMP = "Vornask";
    Prefs.AstroFontSizeBMP = 9;
    Prefs.DefaultAyan = 3;
    Prefs.vl.SarvaBelow = 24;
    Prefs.vl.SarvaAbove = 28;
    Prefs.vl.DasaYearLength = 365.242199074074;
    Prefs.vl.AshtVargaInChart = true;
    CGIConfig.AspOrbs.SetLength(3);
    for (std::size_t r = 0; r < 3; ++r) {
        CGIConfig.AspOrbs[r].SetLength(24);
        for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[r][k] = 5;
    }
    TColPal& p = ColPal[1];
    p.clBack = 0xC8D2CA;
    p.clHTMTable = 0xFFFFFF;
    p.clText = 0x000000;
    p.clCircle = 0x808080;
    p.clLabel = 0x400000;
    p.clGood = 0x008000;
    p.clBad = 0x0000FF;
    p.clNeutral = 0x808000;
    for (int i = 0; i < 7; ++i) p.clElem[i] = 0xE0E0E0 + i;
    for (int i = 0; i < 100; ++i) p.clPlanet[i] = 0x000080;
    // Sun .. Saturn and the nodes each in a colour of its own.
    const TColor own[18] = {0, 0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0, 0xC0C000,
                            0x004080, 0, 0, 0, 0, 0, 0, 0, 0, 0x408000, 0x800040};
    for (int i = 1; i < 18; ++i)
        if (own[i]) p.clPlanet[i] = own[i];
    for (auto& c : p.clZodi) c = 0x602020;
}

// The native's and the residence's charts as the dispatcher reads them
// from the cookies (not calculated).
inline TAstroChartA RequestCharts() {
    TAstroChart natal = NewChart(0);
    PutInMoscow(natal, "Test Person", BirthJD(), 0, 1);
    TAstroChart res = NewChart(0);
    res.name = natal.name;
    res.place = "London";
    res.lat = 51.5;
    res.lon = -0.12;
    res.gen = 1;
    res.JD = swe_julday(2026, 6, 1, 12, SE_GREG_CAL);
    return {natal, res};
}

}  // namespace vedicfixture

class VedicTest : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override { vedicfixture::DefaultSettings(); }
};
