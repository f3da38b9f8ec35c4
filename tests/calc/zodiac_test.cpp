/*
 * Checks the zodiac helpers in two groups. The sign arithmetic, aspect filtering, cusp distance,
 * longitude formatting and element balance run on hand-filled TAstroChart values and on the
 * WideGlyphs and Language globals, which each test sets before use and restores afterwards. The
 * ZodiacEphemerisTest fixture points the Swiss Ephemeris at kEphe before every test, and the
 * ayanamsa, elongation and Moon ingress tests then compare the code's results with positions the
 * library computes itself. For the sidereal checks, the library's Lahiri mode is set with
 * swe_set_sid_mode before swe_calc_ut, because SEFLG_SIDEREAL uses whatever sidereal mode is
 * currently set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/globals.h"
#include "calc/zodiac.h"
#include "platform/errors.h"
#include "swephexp.h"
#include "tests/support/ephemeris.h"

namespace {

TEST(ZodiacTest, SignArithmetic) {
    // Signs are numbered 1 to 12 from 0 degrees and longitudes wrap first, so -10 falls in sign 12
    // and 360 in sign 1.
    EXPECT_EQ(SignOf(0), 1);
    EXPECT_EQ(SignOf(29.999), 1);
    EXPECT_EQ(SignOf(30), 2);
    EXPECT_EQ(SignOf(-10), 12);
    EXPECT_EQ(SignOf(360), 1);
    EXPECT_NEAR(DegInSign(-10), 20, 1e-12);
    EXPECT_NEAR(DegInSign(725), 5, 1e-12);
    // Sign 12 begins at 330, and 330 + 40 = 370 wraps to 10.
    EXPECT_EQ(SignToLon(12, 40), 10);
    EXPECT_EQ(NextSign(12), 1);
    EXPECT_EQ(NextSign(3), 4);
    // SignPlus counts inclusively, with the starting sign as both step 1 and step -1: from 1,
    // seven forward ends on 7 and two back ends on 12; n of 0, 1 or -1 stays put, and 13 wraps to
    // the start.
    struct { int sign, n, result; } plus[] = {{1, 7, 7}, {1, -2, 12}, {12, 2, 1}, {5, 0, 5}, {5, 1, 5}, {5, -1, 5}, {3, 13, 3}};
    for (auto& k : plus) EXPECT_EQ(SignPlus(k.sign, k.n), k.result) << k.sign << " " << k.n;
    EXPECT_EQ(CountFrom(11, 4), 2);
    // Both ends are counted and a direction of -1 goes backwards, so from 1 to 12 is twelve signs
    // forward but two backward.
    EXPECT_EQ(SignCount(3, 3, 1), 1);
    EXPECT_EQ(SignCount(1, 12, 1), 12);
    EXPECT_EQ(SignCount(1, 12, -1), 2);
    // Nine parts of a sign are 3 degrees 20 minutes each, so 3.4 lies in part 2 and 29.9 in part
    // 9.
    EXPECT_EQ(SignPartOf(29.9, 9), 9);
    EXPECT_EQ(SignPartOf(3.4, 9), 2);
    // AngularDistance gives the shorter arc, while AngleDiff measures forward from the first angle
    // to the second, modulo its third argument.
    EXPECT_EQ(AngularDistance(350, 10), 20);
    EXPECT_EQ(AngleDiff(350, 10, 360), 20);
    EXPECT_EQ(AngleDiff(10, 350, 360), 340);
    EXPECT_EQ(AddAngles(350, 20), 10);
}

TEST(ZodiacTest, AspectPairFilter) {
    EXPECT_FALSE(AspectPairAllowed(17, 16, false));
    EXPECT_FALSE(AspectPairAllowed(16, 17, true));
    EXPECT_TRUE(AspectPairAllowed(21, 27, false));
    EXPECT_FALSE(AspectPairAllowed(27, 21, true));
    EXPECT_FALSE(AspectPairAllowed(24, 30, true));
    EXPECT_TRUE(AspectPairAllowed(5, 5, false));
    // The flag decides whether a body may pair with itself, and some pairs, such as 16 with 17,
    // are refused in either order.
    EXPECT_FALSE(AspectPairAllowed(5, 5, true));
    EXPECT_TRUE(AspectPairAllowed(1, 2, true));
}

TEST(ZodiacTest, DistanceToNextCusp) {
    TAstroChart c;
    // The cusps fall at 10, 40, ..., 340, so house 12 runs across 0 degrees from 340 to 10.
    for (int i = 1; i <= 12; ++i) c.cusp[i] = 30.0 * (i - 1) + 10;
    c.plon[5] = 345;
    // pinh names the body's house, so the next cusp is the following one, and the distance wraps
    // through 0: 15 + 10 = 25.
    c.pinh[5] = 12;
    EXPECT_NEAR(DistToNextCusp(5, c), 25, 1e-12);  // to cusp 1 at 10
    c.plon[6] = 50;
    c.pinh[6] = 2;
    EXPECT_NEAR(DistToNextCusp(6, c), 20, 1e-12);  // to cusp 3 at 70
}

TEST(ZodiacTest, FormatLongitudeMasks) {
    // FormatLongitude reads the global WideGlyphs, so it is fixed here for the glyph cases and set
    // back to false at the end.
    WideGlyphs = false;
    // Degrees are shown within the sign: 100 degrees plus 61 seconds lies 10°01'01" into the sign
    // that starts at 90, and with no minutes in the mask 359.99 is cut to 29 rather than carried
    // into the next sign.
    struct { const char* mask; Byte lang; double lon; const char* text; } cases[] = {
        {"dd°mm zs", 0, 0, "00°00  Aries"},
        {"dd°mm zs", 0, -10, "20°00  Pisces"},
        {"dd°mm'", 0, 59 + 59.7 / 60, "30°00'"},  // minutes carry into degrees, the sign stays
        {"dd°mm'", 0, 59.7 / 60, "01°00'"},
        {"dd°mm ss", 0, 12.5, "12°30 00"},
        {"dd°mm ss", 0, 100 + 61.0 / 3600, "10°01 01"},
        {"dd za mm", 1, 200.25, "20 ВЕ 15"},
        {"dd°mmzs", 1, 35, "05°00 Тельца"},
        {"dd°zbmm", 0, 61.5, "01°   30"},
        {"dd°", 0, 359.99, "29°"},
    };
    for (auto& k : cases) EXPECT_EQ(FormatLongitude(k.mask, k.lang, k.lon), k.text) << k.mask << " " << k.lon;
    // 45 degrees lies in sign 2; the narrow form is the single byte 193, and the wide form is the
    // UTF-8 encoding of U+00C1.
    EXPECT_EQ(FormatLongitude("zg", 0, 45), std::string(1, char(193)));
    WideGlyphs = true;
    EXPECT_EQ(FormatLongitude("zg", 0, 45), "\u00C1");
    WideGlyphs = false;
    EXPECT_THROW(FormatLongitude("dd", 2, 1), ERequestFatal);
}

TEST(ZodiacTest, ElementBalance) {
    TAstroChart c;
    // Id 30 is among the counted objects, which is why the weight array has 31 entries; the
    // 30-entry array at the end is refused.
    const int counted[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 30};
    for (int id : counted) c.plon[id] = 130;  // Leo
    TDoubleDynArray ones(31);
    for (double& w : ones) w = 1;
    CalcElementPoints(c, ones, false);
    // Leo here and Aries below show that slot 0 counts fire, 1 earth, 4 cardinal and 5 fixed.
    EXPECT_EQ(c.Elem.v[0], 12);
    EXPECT_EQ(c.Elem.v[5], 12);
    for (int i : {1, 2, 3, 4, 6}) EXPECT_EQ(c.Elem.v[i], 0);
    for (int id : counted) EXPECT_TRUE(c.Elem.obj[0].test(id));
    EXPECT_EQ(c.Elem.obj[0].count(), 12u);

    // Split: a body at 29.5 Aries counts half fire, half earth, once cardinal.
    for (int id : counted) c.plon[id] = 130;
    c.plon[5] = 29.5;
    CalcElementPoints(c, ones, true);
    // Fire drops to 11 + 0.5 = 11.5 and earth takes the other 0.5, so body 5 is recorded in both
    // obj[0] and obj[1].
    EXPECT_EQ(c.Elem.v[0], 11.5);
    EXPECT_EQ(c.Elem.v[1], 0.5);
    EXPECT_TRUE(c.Elem.obj[0].test(5));
    EXPECT_TRUE(c.Elem.obj[1].test(5));
    EXPECT_EQ(c.Elem.v[4], 1);

    // Built-in weights, mode 2: Sun 2, Moon 3, Asc 1.5, MC 0, outer planets 0.5.
    for (int id : counted) c.plon[id] = 130;
    CalcElements(c, 2);
    EXPECT_EQ(c.Elem.v[0], 2 + 3 + 5 + 1.5 + 1.5);
    EXPECT_TRUE(c.Elem.obj[0].test(30));  // weight 0 still counts the object
    // The mode 2 weights total 13 for these twelve bodies, and mode 4 lies outside the accepted
    // modes.
    EXPECT_THROW(CalcElements(c, 4), ERequestFatal);
    EXPECT_THROW(CalcElementPoints(c, TDoubleDynArray(30), false), ERequestFatal);
}

class ZodiacEphemerisTest : public ::testing::Test {
protected:
    // Runs before each test, so every swe_ call finds the ephemeris files.
    void SetUp() override { swe_set_ephe_path(kEphe); }
};

TEST_F(ZodiacEphemerisTest, AyanamsaCaption) {
    // ResetGlobals sets Language and the other globals back to their defaults, and the matching
    // call at the end keeps Language = 1 from reaching later tests.
    ResetGlobals();
    TAyanamsa ay;
    // A default TAyanamsa yields no caption unless the second argument asks for one, and that
    // caption reads NONE.
    EXPECT_EQ(AyanamsaCaption(ay, false), "");
    EXPECT_EQ(AyanamsaCaption(ay, true), "Ayan: NONE");
    // swetest -b1.1.2000 -ut12:00 -ay1 -head: Lahiri 23°51'11.6 (the seconds
    // depend on the library's nutation choice, so they are not compared).
    ay.typ = 3;
    ay.JD = 2451545.0;
    std::string c = AyanamsaCaption(ay, false);
    // rfind at position 0 matches only at the start, so this checks the prefix and leaves the
    // seconds out.
    EXPECT_EQ(c.rfind("Ayan. Lahiri, 23°51'", 0), 0u) << c;
    EXPECT_TRUE(c.ends_with("\""));
    Language = 1;
    EXPECT_EQ(AyanamsaCaption(ay, true).rfind("Аян. Лахири, 23°51'", 0), 0u);
    ay.typ = 23;
    EXPECT_THROW(AyanamsaCaption(ay, false), ERequestFatal);
    ResetGlobals();
}

TEST_F(ZodiacEphemerisTest, MoonSunElongation) {
    // swetest: new Moon 2000-01-06 18:14 UT, full Moon 2000-01-21 04:40 UT.
    EXPECT_NEAR(MoonSunElongation(swe_julday(2000, 1, 6, 18 + 14 / 60.0, 1)), 0, 0.001);
    EXPECT_NEAR(std::fabs(MoonSunElongation(swe_julday(2000, 1, 21, 4 + 40 / 60.0, 1))), 1, 0.001);
    EXPECT_GT(MoonSunElongation(swe_julday(2000, 1, 12, 0, 1)), 0.2);   // waxing
    EXPECT_LT(MoonSunElongation(swe_julday(2000, 1, 28, 0, 1)), -0.2);  // waning
}

TEST_F(ZodiacEphemerisTest, MoonIngressesAroundAMonth) {
    const double first = swe_julday(2024, 2, 1, 0, 1), next = swe_julday(2024, 3, 1, 0, 1);
    for (int sidereal = 0; sidereal <= 1; ++sidereal) {
        TAyanamsa lahiri;
        lahiri.typ = 3;
        TIngresA list;
        std::string err;
        // For a mid-month request, the list must reach back before the month's start and end
        // within 2.8 days after the month ends.
        CalcIngresses(list, sidereal ? &lahiri : nullptr, swe_julday(2024, 2, 17, 15, 1), err);
        EXPECT_EQ(err, "");
        // Thirteen entries means at least twelve inside the month plus one before it.
        ASSERT_GE(list.size(), 13u);
        EXPECT_LT(list.front().JD, first);
        EXPECT_LT(list.back().JD, next + 2.8);
        int inside = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TIngres& r = list[i];
            EXPECT_EQ(r.obj, 2);
            if (i > 0) {
                EXPECT_GT(r.JD, list[i - 1].JD);
                // The Moon's longitude only increases, so each ingress enters the sign after the
                // previous one.
                EXPECT_EQ(r.zs, NextSign(static_cast<Byte>(list[i - 1].zs)));
            }
            if (r.JD >= first && r.JD < next) ++inside;
            // The Moon stands on the first degree of the sign entered.
            double xx[6];
            char serr[256];
            int32 flags = SEFLG_SWIEPH;
            if (sidereal) {
                swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
                flags |= SEFLG_SIDEREAL;
            }
            swe_calc_ut(r.JD, SE_MOON, flags, xx, serr);
            // The Moon's distance from its sign's first degree, wrapped into -180..180 so that an
            // ingress into sign 1 near 360 also compares.
            const double d = std::remainder(xx[0] - (r.zs - 1) * 30.0, 360.0);
            EXPECT_NEAR(d, 0, 0.0002);
        }
        EXPECT_GE(inside, 12);
        // No ingress of the month is missed at its end.
        double xx[6];
        char serr[256];
        // In the sidereal pass this relies on the Lahiri mode set inside the loop above.
        swe_calc_ut(next, SE_MOON, sidereal ? SEFLG_SWIEPH | SEFLG_SIDEREAL : SEFLG_SWIEPH, xx, serr);
        // If the last ingress comes before the month's end, the Moon must still be in that sign at
        // the end, or an ingress was missed.
        if (list.back().JD < next) {
            EXPECT_EQ(SignOf(xx[0]), list.back().zs);
        }
    }
}

// Each ingress of January 2026 to December 2027, tropical and sidereal,
// brackets the Moon's crossing of its sign's first degree in libswe to a
// quarter of a second.
TEST_F(ZodiacEphemerisTest, MoonIngressesToAQuarterSecondOverTwoYears) {
    // A quarter second in days, the unit of Julian dates.
    constexpr double quarter = 0.25 / 86400;
    for (int sidereal = 0; sidereal <= 1; ++sidereal) {
        int32 flags = SEFLG_SWIEPH;
        if (sidereal) flags |= SEFLG_SIDEREAL;
        for (int m = 0; m < 24; ++m) {
            TAyanamsa lahiri;
            lahiri.typ = 3;
            TIngresA list;
            std::string err;
            // m / 12 picks 2026 or 2027 and m % 12 + 1 picks the month, and each request falls on
            // the 15th at 0h UT.
            CalcIngresses(list, sidereal ? &lahiri : nullptr, swe_julday(2026 + m / 12, m % 12 + 1, 15, 0, 1), err);
            EXPECT_EQ(err, "");
            ASSERT_GE(list.size(), 13u);
            if (sidereal) swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) {
                    EXPECT_EQ(list[i].zs, NextSign(static_cast<Byte>(list[i - 1].zs)));
                }
                double before[6], after[6];
                char serr[256];
                swe_calc_ut(list[i].JD - quarter, SE_MOON, flags, before, serr);
                swe_calc_ut(list[i].JD + quarter, SE_MOON, flags, after, serr);
                const double boundary = (list[i].zs - 1) * 30.0;
                // A negative offset a quarter second before and a positive one a quarter second
                // after place the crossing within that half-second window.
                EXPECT_LT(std::remainder(before[0] - boundary, 360.0), 0) << m << " " << i;
                EXPECT_GT(std::remainder(after[0] - boundary, 360.0), 0) << m << " " << i;
            }
        }
    }
}

}  // namespace
