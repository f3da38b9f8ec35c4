// The Earth's VSOP87D series, its FK5 conversion and the degree trigonometry.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/vsop87.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Each lookup runs on a fresh TVSOPEarth and starts from a term filled with -1, so a field the
// lookup leaves unwritten reads -1 and cannot pass the checks for zero.
TVSOPTerm Term(void (TVSOPEarth::*op)(int, int, TVSOPTerm&) const, int index, int order) {
    TVSOPEarth e;
    TVSOPTerm t{-1, -1, -1};
    (e.*op)(index, order, t);
    return t;
}

int CountTerms(void (TVSOPEarth::*op)(int, int, TVSOPTerm&) const, int order) {
    int n = 0;
    while (Term(op, n, order).A != 0) ++n;
    return n;
}

TEST(VSOP87Earth, TermCountsAndFirstRowsAreThePublishedOnes) {
    struct Coord {
        void (TVSOPEarth::*op)(int, int, TVSOPTerm&) const;
        std::vector<int> counts;
    };
    const Coord coords[] = {
        {&TVSOPEarth::LongitudeTerm, {559, 341, 142, 22, 11, 5}},
        {&TVSOPEarth::LatitudeTerm, {184, 99, 49, 11, 5}},
        {&TVSOPEarth::RadiusTerm, {526, 292, 139, 27, 10, 3}},
    };
    int total = 0;
    for (const Coord& c : coords) {
        // Orders 0 to 5 are tried for every coordinate, and orders beyond the listed counts, such
        // as latitude order 5, must hold no terms at all.
        for (int k = 0; k < 6; ++k) {
            const int expected = k < static_cast<int>(c.counts.size()) ? c.counts[k] : 0;
            EXPECT_EQ(CountTerms(c.op, k), expected) << "order " << k;
            total += expected;
            // Past the end of the order the term is empty.
            TVSOPTerm past = Term(c.op, expected, k);
            EXPECT_EQ(past.A, 0);
            EXPECT_EQ(past.B, 0);
            EXPECT_EQ(past.C, 0);
        }
    }
    // The three coordinates sum to 1080 + 348 + 997 = 2425 terms.
    EXPECT_EQ(total, 2425);

    TVSOPTerm l0 = Term(&TVSOPEarth::LongitudeTerm, 0, 0);
    EXPECT_DOUBLE_EQ(l0.A, 175347045.673);
    EXPECT_EQ(l0.B, 0);
    EXPECT_EQ(l0.C, 0);
    EXPECT_DOUBLE_EQ(Term(&TVSOPEarth::LongitudeTerm, 0, 1).A, 628331966747.491);
    TVSOPTerm b0 = Term(&TVSOPEarth::LatitudeTerm, 0, 0);
    EXPECT_DOUBLE_EQ(b0.A, 279.62);
    EXPECT_DOUBLE_EQ(b0.B, 3.19870156017);
    EXPECT_DOUBLE_EQ(b0.C, 84334.66158130829);
    EXPECT_DOUBLE_EQ(Term(&TVSOPEarth::RadiusTerm, 0, 0).A, 100013988.799);
    // An order that does not exist.
    EXPECT_EQ(Term(&TVSOPEarth::LatitudeTerm, 0, 5).A, 0);
}

// Check values published with VSOP87 (file vsop87.chk, VSOP87D Earth), in
// the series' own frame, before the conversion to FK5.
TEST(VSOP87Earth, ReproducesThePublishedCheckValues) {
    struct Check {
        double JD, l, b, r;
    };
    const Check checks[] = {
        {2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},  // 2000-01-01 12h
        {2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},  // 1899-12-31 12h
    };
    for (const Check& c : checks) {
        TVSOPEarth e;
        // SetDate takes days counted from JD 2415018.5, so JD 2451545.0 becomes 36526.5, the value
        // the later tests use for T = 0.
        e.SetDate(c.JD - 2415018.5);
        // std::remainder brings the difference into -pi..pi, so a longitude that differs by whole
        // turns still matches.
        EXPECT_NEAR(std::remainder(e.Longitude() - c.l, kTwoPi), 0, 2e-10) << c.JD;
        EXPECT_NEAR(e.Latitude(), c.b, 2e-10) << c.JD;
        EXPECT_NEAR(e.Radius(), c.r, 2e-10) << c.JD;
    }
}

TEST(VSOP87Earth, EarthPositionInFK5Degrees) {
    // At J2000.0 only the order-0 terms count.
    double l, b, r;
    EarthPosition(36526.5, l, b, r);
    // 1.7519238681 rad is about 100.378 degrees, and the FK5 offsets, well under an arc second,
    // stay inside the 0.01 tolerance.
    EXPECT_NEAR(l, 100.38, 0.01);
    EXPECT_NEAR(r, 0.9833, 0.0001);
    // Over three centuries: longitude normalised, latitude within a few arc seconds.
    for (double dt = 0; dt < 110000; dt += 3652.7) {
        EarthPosition(dt, l, b, r);
        EXPECT_GE(l, 0);
        EXPECT_LT(l, 360);
        EXPECT_LT(std::abs(b) * 3600, 5) << dt;
        EXPECT_NEAR(r, 1, 0.0175);
    }
}

TEST(VSOP87Earth, DynamicToFK5ShiftsByTheFixedOffsets) {
    TVSOPEarth e;
    e.SetDate(36526.5);  // T = 0: L' = L
    double lon = 0, lat = 0;
    // With both inputs zero and T = 0, the output holds only the conversion's constant offsets,
    // read here in arc seconds.
    e.DynamicToFK5(lon, lat);
    EXPECT_NEAR(RadToDeg(lon) * 3600, -0.09033, 1e-9);
    EXPECT_NEAR(RadToDeg(lat) * 3600, 0.03916, 1e-9);
}

TEST(VSOP87Trigonometry, DegreeAndRadianHelpers) {
    EXPECT_NEAR(ArcTan2Deg(1, -1), 135, 1e-12);
    // A third-quadrant angle comes back as 225 rather than -135, while the fourth-quadrant case
    // below stays at -45.
    EXPECT_NEAR(ArcTan2Deg(-1, -1), 225, 1e-12);
    EXPECT_NEAR(ArcTan2Deg(-1, 1), -45, 1e-12);
    // EXPECT_DOUBLE_EQ allows only four ulps, so an extra whole turn in the argument must leave
    // the result practically unchanged.
    EXPECT_DOUBLE_EQ(SinDeg(390), SinDeg(30));
    EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(CosDeg(-60), 0.5, 1e-15);
    EXPECT_NEAR(TanDeg(45), 1, 1e-15);
    EXPECT_NEAR(ArcSinDeg(0.5), 30, 1e-12);
    EXPECT_NEAR(DegToRad(180), 3.141592653589793, 1e-15);
    EXPECT_NEAR(RadToDeg(3.141592653589793), 180, 1e-12);
}

}  // namespace
