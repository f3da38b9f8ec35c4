/*
 * Tests the free angle and helper functions of calc/angles.h one at a time: range reduction, a
 * quadrant-aware arctangent, packed degrees-and-minutes, house lookup, coordinate rotations, polar
 * and screen mapping, sign arithmetic, small array helpers and number parsing. The tests share no
 * state, only the constants Pi, TwoPi and RadPerDeg. Two of them check the rotations and the
 * horizon conversion against the Swiss Ephemeris calls swe_cotrans and swe_sidtime. Input that a
 * function rejects is expected to throw ERequestFatal.
 */
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <vector>

#include "calc/angles.h"
#include "platform/errors.h"

TEST(Angles, RangeReduction) {
    struct Case {
        double x, want;
    };
    // Whole turns drop out in both directions: -725 is -2*360 - 5, so it gives 355. A value just
    // under 360 must come back unchanged and not wrap to 0.
    for (Case c : {Case{360, 0}, {-30, 330}, {725, 5}, {-725, 355}, {0, 0}, {359.9999999999999, 359.9999999999999},
                   {720, 0}, {-360, 0}})
        EXPECT_DOUBLE_EQ(Norm360(c.x), c.want) << c.x;
    // A hair below zero rounds to 360 itself; the result stays in [0, 360).
    EXPECT_LT(Norm360(-1e-17), 360.0);
    EXPECT_GE(Norm360(-1e-17), 0.0);
    // Unlike std::fmod, which gives -1 here, RealMod keeps the remainder non-negative: -1 mod 24
    // is 23.
    EXPECT_DOUBLE_EQ(RealMod(-1, 24), 23);
    EXPECT_NEAR(Norm2Pi(-0.5), TwoPi - 0.5, 1e-15);
    EXPECT_NEAR(Norm2Pi(1e6), std::fmod(1e6, TwoPi), 1e-9);
    // The expected values fit a + b*t + c*t*t in degrees, returned in radians: 1 + 2*2 + 3*4 = 17
    // degrees, and 180 degrees is Pi.
    EXPECT_NEAR(PolyRad(180, 0, 0, 5), Pi, 1e-15);
    EXPECT_NEAR(PolyRad(1, 2, 3, 2), 17 * RadPerDeg, 1e-15);
}

TEST(Angles, Atan2PosQuadrantsAndZeroes) {
    // The first argument is x and the second y, so (-1, 0) gives Pi. Results lie in [0, 2*Pi): (1,
    // -1) gives 7*Pi/4, not -Pi/4. The origin yields Pi/2.
    EXPECT_DOUBLE_EQ(Atan2Pos(0, 0), Pi / 2);
    EXPECT_DOUBLE_EQ(Atan2Pos(-1, 0), Pi);
    EXPECT_DOUBLE_EQ(Atan2Pos(0, -1), 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(Atan2Pos(1, -1), 7 * Pi / 4);
    EXPECT_DOUBLE_EQ(Atan2Pos(1, 0), 0);
    EXPECT_DOUBLE_EQ(Atan2Pos(-1, 1), 3 * Pi / 4);
    EXPECT_DOUBLE_EQ(Atan2Pos(-1, -1), 5 * Pi / 4);
}

TEST(Angles, SexagesimalAndTrig) {
    // Degrees and minutes are packed as D.MM, so -12.30 means -12 degrees 30 minutes, which is
    // -12.5. DecToSext packs the other way. MinutesToHours packs -90 minutes as -1.3 when its flag
    // is false and gives decimal -1.5 when it is true.
    EXPECT_DOUBLE_EQ(SextToDec(-12.30), -12.5);
    EXPECT_NEAR(DecToSext(12.5), 12.3, 1e-12);
    EXPECT_EQ(SextToDec(0), 0);
    EXPECT_NEAR(DecToSext(-0.25), -0.15, 1e-12);
    EXPECT_NEAR(CosD(60), 0.5, 1e-15);
    EXPECT_NEAR(SinD(-30), -0.5, 1e-15);
    EXPECT_DOUBLE_EQ(MinutesToHours(-90, false), -1.3);
    EXPECT_NEAR(MinutesToHours(-90, true), -1.5, 1e-12);
    EXPECT_EQ(MinutesToHours(0, true), 0);
}

TEST(Angles, WhatHouseIn) {
    // cusps[0] is unused, and house h opens at cusps[h]. A longitude on a cusp belongs to the
    // house it opens. 39.99999 already counts as house 2 while 39.9998 stays in house 1, so a
    // point that close short of a cusp is taken as on it. -350 reduces to 10, which is house 1.
    double cusps[13] = {0};
    for (int h = 1; h <= 12; ++h) cusps[h] = 10 + 30 * (h - 1);  // 10, 40, ..., 340
    struct Case {
        double lon;
        int house;
    };
    for (Case c : {Case{10, 1}, {9.999, 12}, {0, 0}, {359, 12}, {5, 12}, {39.9998, 1}, {39.99999, 2}, {40, 2}, {200, 7},
                   {-350, 1}})
        EXPECT_EQ(WhatHouseIn(cusps, c.lon), c.house) << c.lon;
    // Houses of unequal size, house 12 spanning 0 degrees.
    double spanning[13] = {0, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320, 350};
    EXPECT_EQ(WhatHouseIn(spanning, 355), 12);
    EXPECT_EQ(WhatHouseIn(spanning, 10), 12);
    EXPECT_EQ(WhatHouseIn(spanning, 20), 1);
    // House 1 spanning 0 degrees.
    double first[13] = {0, 350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320};
    EXPECT_EQ(WhatHouseIn(first, 355), 1);
    EXPECT_EQ(WhatHouseIn(first, 10), 1);
    EXPECT_EQ(WhatHouseIn(first, 345), 12);
}

TEST(Angles, CoordinateRotations) {
    // Ecliptic 90 degrees (the solstice point) goes to RA 90, declination eps.
    const double eps = 23.4392911 * RadPerDeg;
    double lon = Pi / 2, lat = 0;
    CoorXform(lon, lat, eps);
    EXPECT_NEAR(lon, Pi / 2, 1e-12);
    EXPECT_NEAR(lat, eps, 1e-12);
    CoorXform(lon, lat, -eps);  // and back
    EXPECT_NEAR(lon, Pi / 2, 1e-12);
    EXPECT_NEAR(lat, 0, 1e-12);
    // Against the library's own transformation for a general point.
    double l = 200 * RadPerDeg, b = 5 * RadPerDeg;
    CoorXform(l, b, eps);
    double xpo[3] = {200, 5, 1}, xpn[3];
    // swe_cotrans takes the obliquity in degrees with the opposite sign for this direction, so
    // -23.44 here matches CoorXform's +eps. Its output is in degrees, hence the division by
    // RadPerDeg.
    swe_cotrans(xpo, xpn, -23.4392911);
    EXPECT_NEAR(l / RadPerDeg, xpn[0], 1e-9);
    EXPECT_NEAR(b / RadPerDeg, xpn[1], 1e-9);
    double dlat = 5, dlon = 200;
    // Unlike CoorXform, EclipticToEquatorial works in degrees and takes the latitude before the
    // longitude.
    EclipticToEquatorial(dlat, dlon, 23.4392911);
    EXPECT_NEAR(dlon, xpn[0], 1e-12);
    EXPECT_NEAR(dlat, xpn[1], 1e-12);

    // Rotating a point on the x axis leaves its longitude; a point of the
    // y axis turned by 90 degrees about x lies on the z axis (longitude of
    // (x, y) = (0, ~0)).
    EXPECT_NEAR(std::remainder(RotatedLongitude(0, 0, 1.0), TwoPi), 0, 1e-8);
    EXPECT_NEAR(RotatedLongitude(0.3, 1.0, 0.0), 1.0, 1e-9);
    double x = 1, y = 0, z = 99;
    Rotate3D(x, y, z, Pi / 2, 0, Pi / 2);  // turn to the y axis, then tilt onto z
    EXPECT_NEAR(x, 0, 1e-8);
    EXPECT_NEAR(y, 0, 1e-8);
    EXPECT_NEAR(z, 1, 1e-8);
}

TEST(Angles, PolarAndScreen) {
    double a, r;
    RectToPolar(a, r, -3, 0);  // y of 0 is nudged, so the angle is just below pi
    EXPECT_NEAR(a, Pi, 1e-9);
    EXPECT_NEAR(r, 3, 1e-12);
    double x, y;
    PolarToRectDeg(x, y, 90, 2);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    std::int32_t sx, sy;
    PolarToScreen(sx, sy, 0, 200, 50);  // angle 0 is drawn on the left
    EXPECT_EQ(sx, 50);
    EXPECT_EQ(sy, 100);
    PolarToScreen(sx, sy, 90, 201, 0);  // 100.5 rounds to the even 100
    EXPECT_EQ(sx, 100);
    EXPECT_THROW(PolarToScreen(sx, sy, 0, 1e12, 1), ERequestFatal);
}

TEST(Angles, AzAltDueEastOnHorizon) {
    // The point of the equator with hour angle -90 degrees rises due east.
    const double JD = 2451545.0, geoLat = 52, geoLon = 13;
    // swe_sidtime returns hours; times 15 gives degrees, and adding the east longitude gives local
    // sidereal time. A right ascension of LST + 90 is an hour angle of -90. The expected azimuths
    // put east at 0 and north at 90.
    double lst = swe_sidtime(JD) * 15 + geoLon;
    double lat = 0, lon = lst + 90;
    AzAlt(lat, lon, 1, geoLat, geoLon, JD);
    EXPECT_NEAR(lat, 0, 1e-6);
    EXPECT_NEAR(std::fmod(lon + 180, 360) - 180, 0, 1e-6);
    // The celestial pole stands north at the height of the latitude.
    lat = 90, lon = 0;
    AzAlt(lat, lon, 1, geoLat, geoLon, JD);
    EXPECT_NEAR(lat, geoLat, 1e-6);
    EXPECT_NEAR(lon, 90, 1e-6);
}

TEST(Angles, IntegersSignsAndRanges) {
    // NextSignNum steps 12 back to 1 and answers 0 for signs outside 1..12. WrapTo12 maps any
    // integer into 1..12: -13 + 24 = 11 and 0 becomes 12.
    EXPECT_EQ(NextSignNum(12), 1);
    EXPECT_EQ(NextSignNum(1), 2);
    EXPECT_EQ(NextSignNum(0), 0);
    EXPECT_EQ(NextSignNum(13), 0);
    EXPECT_EQ(WrapTo12(-13), 11);
    EXPECT_EQ(WrapTo12(12), 12);
    EXPECT_EQ(WrapTo12(25), 1);
    EXPECT_EQ(WrapTo12(0), 12);
    EXPECT_EQ(CycleMod(24, 12, 1), 1);
    EXPECT_EQ(CycleMod(-13, 12, 12), -1);
    EXPECT_EQ(CycleMod(10, 10, 1), 1);
    EXPECT_EQ(SignStartLon(1), 0);
    EXPECT_EQ(SignStartLon(12), 330);
    EXPECT_EQ(LonToSignNum(359.9), 12);
    EXPECT_EQ(LonToSignNum(-10), 1);  // not normalised
    EXPECT_THROW(LonToSignNum(8000), ERequestFatal);
    // The first longitude is ahead when it lies less than half a circle forward of the second,
    // across 0 too: 10 is 20 degrees past 350. A point exactly opposite, 180 against 0, is not
    // ahead.
    EXPECT_TRUE(IsAhead(10, 350));
    EXPECT_FALSE(IsAhead(350, 10));
    EXPECT_TRUE(IsAhead(5, 5));
    EXPECT_FALSE(IsAhead(180, 0));

    EXPECT_TRUE(InTimeRange(0, true, 22, 2, 23));
    EXPECT_FALSE(InTimeRange(0, true, 22, 2, 1));
    EXPECT_FALSE(InTimeRange(0, false, 22, 2, 23));
    EXPECT_FALSE(InTimeRange(0, false, 1, 2, 2));
    EXPECT_TRUE(InTimeRange(1, false, 1, 2, 2));
    EXPECT_TRUE(InTimeRange(2, false, 1, 2, 1));
    EXPECT_FALSE(InTimeRange(2, false, 1, 2, 2));
    EXPECT_TRUE(InTimeRange(3, false, 1, 2, 2));
    EXPECT_FALSE(InTimeRange(4, false, 0, 5, 2));

    EXPECT_TRUE(FlagIsSet(6, 2));
    EXPECT_FALSE(FlagIsSet(6, 1));
    EXPECT_TRUE(MaskIsSet(0x80, 0xC0));
    EXPECT_TRUE(WordFlagIsSet(0x100, 0x300));
}

TEST(Angles, ArraysAndSorting) {
    std::vector<Byte> v{1, 2, 3, 4};
    // A positive count turns left. A count of 5 on four bytes is one whole turn plus 1, which
    // takes {4,1,2,3} back to {1,2,3,4}.
    RotateBytes(v, 1);
    EXPECT_EQ(v, (std::vector<Byte>{2, 3, 4, 1}));
    v = {1, 2, 3, 4};
    RotateBytes(v, -1);
    EXPECT_EQ(v, (std::vector<Byte>{4, 1, 2, 3}));
    RotateBytes(v, 0);
    EXPECT_EQ(v, (std::vector<Byte>{4, 1, 2, 3}));
    RotateBytes(v, 5);  // whole turns drop out
    EXPECT_EQ(v, (std::vector<Byte>{1, 2, 3, 4}));
    EXPECT_EQ(IndexOfByte(3, v), 2);
    EXPECT_EQ(IndexOfByte(9, v), -1);
    std::vector<std::int32_t> ints{5, -7, 9};
    EXPECT_TRUE(IntInArray(-7, ints));
    EXPECT_FALSE(IntInArray(7, ints));

    TPlanets p(4);
    const double lons[4] = {200, 10, 300, 10};
    for (int i = 0; i < 4; ++i) {
        p[i].pl = static_cast<Byte>(i + 1);
        p[i].lon = lons[i];
        p[i].lat = i;  // stays in place
    }
    // Ascending order gives planets 2, 4, 1, 3. The two planets at longitude 10 keep their input
    // order, 2 before 4. Only pl and lon move with the sort.
    SortPlanetsByLon(p, true);
    EXPECT_EQ(p[0].pl, 2);
    EXPECT_EQ(p[1].pl, 4);
    EXPECT_EQ(p[2].pl, 1);
    EXPECT_EQ(p[3].pl, 3);
    EXPECT_EQ(p[0].lat, 0);
    SortPlanetsByLon(p, false);
    EXPECT_EQ(p[0].lon, 300);
    EXPECT_EQ(p[3].lon, 10);
    double a = 1, b = 2;
    SwapDoubles(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Angles, StrToFloatAnySep) {
    // Either a comma or a dot is read as the decimal point, and surrounding blanks are ignored.
    // Empty, blank and "null" input read as 0 rather than throwing.
    EXPECT_EQ(StrToFloatAnySep("1,5"), 1.5);
    EXPECT_EQ(StrToFloatAnySep("1.5"), 1.5);
    EXPECT_EQ(StrToFloatAnySep(" -2,25 "), -2.25);
    EXPECT_EQ(StrToFloatAnySep(""), 0);
    EXPECT_EQ(StrToFloatAnySep("  "), 0);
    EXPECT_EQ(StrToFloatAnySep("null"), 0);
    EXPECT_THROW(StrToFloatAnySep("abc"), ERequestFatal);
    EXPECT_THROW(StrToFloatAnySep("1,234.5"), ERequestFatal);  // "." is the separator
}
