// House systems: the rules each system must keep, on charts set up by hand.
// (Agreement with the reference program is checked in chart_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>

#include "calc/houses.h"
#include "swephexp.h"
#include "tests/support/angles.h"

namespace {

// A chart with RAMC, obliquity, Asc and MC worked out as CalcChart does.
TAstroChart ChartAt(double ramcDeg, double lat, Byte hsys, double rSid = 0) {
    TAstroChart c;
    c.hsys = hsys;
    c.lat = lat;
    c.JD = 2451545.0;
    c.RA = ramcDeg * M_PI / 180;
    c.OB = 23.44 * M_PI / 180;
    c.rSid = rSid;
    double cusps[13], ascmc[10];
    swe_houses_armc(ramcDeg, lat, 23.44, 'P', cusps, ascmc);
    c.Asc = std::fmod(ascmc[0] + rSid + 360, 360);
    c.MC = std::fmod(ascmc[1] + rSid + 360, 360);
    return c;
}

TEST(HousesTest, AnglesAreCuspsWhereTheSystemSaysSo) {
    // cusp 1 is the Ascendant in 0, 1, 3, 5, 6, 7, 9, 10; cusp 10 the MC in 0, 1, 3, 4, 5, 6, 7, 9, 11.
    const bool ascIsCusp[14] = {1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0};
    const bool mcIsCusp[14] = {1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0};
    for (double ramc : {15.0, 100.0, 200.0, 333.0}) {
        for (double lat : {-45.0, 0.0, 51.5}) {
            for (Byte hsys = 0; hsys <= 13; ++hsys) {
                SCOPED_TRACE(std::to_string(ramc) + " " + std::to_string(lat) + " " + std::to_string(hsys));
                TAstroChart c = ChartAt(ramc, lat, hsys);
                CalcHouseCusps(c);
                EXPECT_EQ(c.hsys, hsys);
                // Campanus divides from 60.000001 degrees: its angles are off by about 1e-6.
                if (ascIsCusp[hsys]) {
                    EXPECT_NEAR(LonDiff(c.cusp[1], c.Asc), 0, 1e-5);
                }
                if (mcIsCusp[hsys]) {
                    EXPECT_NEAR(LonDiff(c.cusp[10], c.MC), 0, 1e-5);
                }
                for (int i = 1; i <= 12; ++i) {
                    EXPECT_GE(c.cusp[i], 0);
                    EXPECT_LT(c.cusp[i], 360);
                    EXPECT_EQ(c.plon[20 + i], c.cusp[i]);
                }
            }
        }
    }
}

TEST(HousesTest, SiderealShiftMovesEveryCuspButSignHouses) {
    const double shift = -23.85;
    for (Byte hsys = 0; hsys <= 13; ++hsys) {
        TAstroChart trop = ChartAt(140, 40, hsys), sid = ChartAt(140, 40, hsys, shift);
        CalcHouseCusps(trop);
        CalcHouseCusps(sid);
        if (hsys == 12 || hsys == 13) continue;  // whole signs and natural houses start at sign boundaries
        for (int i = 1; i <= 12; ++i)
            EXPECT_NEAR(LonDiff(sid.cusp[i], trop.cusp[i]), shift, 1e-7) << int(hsys) << " cusp " << i;
    }
}

TEST(HousesTest, SystemsBuiltOnTheAngles) {
    // Porphyry: Asc 350, MC 260 (IC 80): the lower quadrant spans 90 degrees.
    TAstroChart c = ChartAt(0, 0, 6);
    c.Asc = 350;
    c.MC = 260;
    CalcHouseCusps(c);
    EXPECT_NEAR(c.cusp[2], 20, 1e-9);
    EXPECT_NEAR(c.cusp[3], 50, 1e-9);
    EXPECT_NEAR(c.cusp[4], 80, 1e-9);
    EXPECT_NEAR(c.cusp[11], 290, 1e-9);
    // Neo-Porphyry with Asc - MC = 90: equal 30-degree houses from the angles.
    c.hsys = 7;
    CalcHouseCusps(c);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(c.cusp[i], std::fmod(350 + 30 * (i - 1), 360.0), 1e-9) << i;
    // Neo-Porphyry with a 110-degree upper quadrant: 35, 40, 35 from the MC.
    c.Asc = 10;
    c.MC = 260;
    CalcHouseCusps(c);
    EXPECT_NEAR(c.cusp[11], 295, 1e-9);
    EXPECT_NEAR(c.cusp[12], 335, 1e-9);
    EXPECT_NEAR(c.cusp[9], 235, 1e-9);
    EXPECT_NEAR(c.cusp[8], 215, 1e-9);
    // Whole signs start at 0 degrees of the Ascendant's sign.
    c.hsys = 12;
    c.Asc = 29.99;
    CalcHouseCusps(c);
    EXPECT_EQ(c.cusp[1], 0);
    c.Asc = 30.0;
    CalcHouseCusps(c);
    EXPECT_EQ(c.cusp[1], 30);
    EXPECT_EQ(c.cusp[12], 0);
    // Natural houses ignore the chart, sidereal or not; an unknown system
    // gives equal houses from the Ascendant and keeps its number.
    TAstroChart n = ChartAt(77, 10, 13, -24);
    CalcHouseCusps(n);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(n.cusp[i], 30.0 * (i - 1));
    TAstroChart e = ChartAt(77, 10, 200);
    CalcHouseCusps(e);
    EXPECT_EQ(e.hsys, 200);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(LonDiff(e.cusp[i], e.Asc + 30 * (i - 1)), 0, 1e-9);
    // Equal from the MC: cusp 1 is MC + 90.
    TAstroChart m = ChartAt(77, 10, 11);
    CalcHouseCusps(m);
    EXPECT_NEAR(LonDiff(m.cusp[1], m.MC + 90), 0, 1e-9);
}

TEST(HousesTest, PolarFallbackAtTheFixedLimit) {
    for (double lat : {66.56, -70.0}) {
        for (Byte hsys : {Byte(0), Byte(1)}) {
            TAstroChart c = ChartAt(30, lat, hsys);
            CalcHouseCusps(c);
            EXPECT_EQ(c.hsys, 10);
            EXPECT_NEAR(c.cusp[1], c.Asc, 1e-12);
        }
    }
    TAstroChart kept = ChartAt(30, PolarHouseLimit, 0);
    CalcHouseCusps(kept);
    EXPECT_EQ(kept.hsys, 0);
    // Other systems keep their number beyond the limit.
    TAstroChart r = ChartAt(30, 70, 5);
    CalcHouseCusps(r);
    EXPECT_EQ(r.hsys, 5);
}

// Inside the polar circles the formulas of Campanus, Regiomontanus and
// Topocentric give the setting point for cusp 1 at some moments; cusp 1 is
// still the Ascendant (the rising point) and cusp 7 the point opposite, at
// every sidereal time. (Campanus divides from 60.000001 degrees, an offset
// that grows where the Ascendant moves fast; the Topocentric formula loses
// its precision at a RAMC of exactly 0 or 180, which the steps avoid.)
TEST(HousesTest, FirstCuspIsTheAscendantInsideThePolarCircles) {
    for (double lat : {-89.0, -80.0, -72.5, -67.0, 67.0, 72.5, 80.0, 89.0}) {
        for (double ramc = 2.5; ramc < 360; ramc += 5) {
            for (Byte hsys : {Byte(3), Byte(5), Byte(9)}) {
                SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(ramc) + " " + std::to_string(hsys));
                TAstroChart c = ChartAt(ramc, lat, hsys);
                CalcHouseCusps(c);
                EXPECT_EQ(c.hsys, hsys);
                EXPECT_NEAR(LonDiff(c.cusp[1], c.Asc), 0, 1e-3);
                EXPECT_NEAR(LonDiff(c.cusp[7], c.Asc + 180), 0, 1e-3);
            }
        }
    }
}

}  // namespace
