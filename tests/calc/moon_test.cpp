// The Sun, the Moon, their tables, the phase times and the month lunations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/moon.h"
#include "calc/moon_tables.h"
#include "calc/series.h"

namespace {

double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(MoonTables, RowCountsAndFirstRows) {
    EXPECT_EQ(std::size(NutationRows), 31u);
    const TNutationRow& n0 = NutationRows[0];
    EXPECT_EQ(n0.D | n0.M | n0.Mp | n0.F, 0);
    EXPECT_EQ(n0.Om, 1);
    EXPECT_EQ(n0.A, -171996);
    EXPECT_EQ(n0.B, -1742);
    EXPECT_EQ(std::size(MoonLRRows), 60u);
    EXPECT_EQ(MoonLRRows[0].Mp, 1);
    EXPECT_EQ(MoonLRRows[0].l, 6288774);
    EXPECT_EQ(MoonLRRows[0].r, -20905355);
    EXPECT_EQ(std::size(MoonBRows), 60u);
    EXPECT_EQ(MoonBRows[0].F, 1);
    EXPECT_EQ(MoonBRows[0].b, 5128122);
    // Phase corrections: -0.4072 sin M' + 0.17241 E sin M (new), -0.40614 ... (full),
    // -0.62801 sin M' + 0.17172 E sin M (quarters).
    EXPECT_DOUBLE_EQ(NewMoonTerms[0].coef, -0.4072);
    EXPECT_EQ(NewMoonTerms[0].Mp, 1);
    EXPECT_DOUBLE_EQ(NewMoonTerms[1].coef, 0.17241);
    EXPECT_EQ(NewMoonTerms[1].EPower, 1);
    EXPECT_EQ(NewMoonTerms[1].M, 1);
    EXPECT_DOUBLE_EQ(FullMoonTerms[0].coef, -0.40614);
    EXPECT_DOUBLE_EQ(FullMoonTerms[1].coef, 0.17302);
    EXPECT_DOUBLE_EQ(QuarterTerms[0].coef, -0.62801);
    EXPECT_DOUBLE_EQ(QuarterTerms[1].coef, 0.17172);
    // A1 = 299.77 + 0.107408 k - 0.009173 T², A2 = 251.88 + 0.016321 k, A14 = 331.55 + 3.592518 k.
    EXPECT_DOUBLE_EQ(PlanetaryArguments[0].a0, 299.77);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[0].a1, 0.107408);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[0].a2, -0.009173);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[0].coef, 0.000325);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[1].a0, 251.88);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[1].a1, 0.016321);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].a0, 331.55);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].a1, 3.592518);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].coef, 0.000023);
}

void ExpectConvertError(double (*fn)(Word, Word, Word), Word y, Word m, Word d, const std::string& text) {
    try {
        fn(y, m, d);
        ADD_FAILURE() << y << "-" << m << "-" << d << " accepted";
    } catch (const ERequestFatal& e) {
        EXPECT_EQ(e.what(), text);
    }
}

TEST(MoonCalendar, DatesToJulianDays) {
    EXPECT_EQ(CalendarToJulian(2000, 1, 1), 2451544.5);
    EXPECT_EQ(CalendarToJulian(1582, 10, 4), 2299159.5);
    EXPECT_EQ(CalendarToJulian(1582, 10, 15), 2299160.5);
    EXPECT_EQ(CalendarToDateTime(2000, 1, 1), 36526);
    EXPECT_EQ(Date2000, 36526);
    EXPECT_EQ(JulianOffset, 2415018.5);
    EXPECT_EQ(JulianCalendarToJD(1900, 2, 29), GregorianCalendarToJD(1900, 3, 13));
    EXPECT_NO_THROW(GregorianCalendarToJD(2000, 2, 29));
    ExpectConvertError(CalendarToJulian, 1582, 10, 10, "Date invalid due to calendar change");
    ExpectConvertError(GregorianCalendarToJD, 1900, 2, 29, "Invalid day");
    ExpectConvertError(GregorianCalendarToJD, 2023, 4, 31, "Invalid day");
    ExpectConvertError(JulianCalendarToJD, 2000, 0, 1, "Invalid month");
    ExpectConvertError(GregorianCalendarToJD, 2000, 13, 1, "Invalid month");
    ExpectConvertError(GregorianCalendarToJD, 0, 1, 1, "Invalid year");
    ExpectConvertError(GregorianCalendarToJD, 10000, 1, 1, "Invalid year");
}

// Apparent geocentric Sun and Moon from swetest at the same moment read as
// dynamical time (the routines apply no delta T), e.g.
//   swetest -b1.1.1900 -t6:00 -p01 -fJPlbR -head -eswe -edir/usr/share/libswe/ephe
// Tolerances: Sun 1" in longitude and latitude, 20 km; Moon (60-term series)
// 15" in longitude, 5" in latitude, 50 km.
struct SkyRef {
    double JD, sunLon, sunLat, sunR, moonLon, moonLat, moonR;  // degrees, AU
};
const SkyRef kSkyRefs[] = {
    {2385925.5, 44.3709425, -0.0000505, 1.009299950, 306.8405792, -4.1907259, 0.002484284},  // 1820-05-05 0h
    {2415020.75, 280.4083476, 0.0000627, 0.983265247, 276.0072534, 1.4283710, 0.002456238},  // 1900-01-01 6h
    {2433447.5, 83.3317696, 0.0002172, 1.015841282, 75.9404947, 4.7594692, 0.002693425},  // 1950-06-15 0h
    {2451545.0, 280.3681656, 0.0002274, 0.983327631, 223.3148703, 5.1708721, 0.002689975},  // 2000-01-01 12h
    {2460389.5 + 3.1 / 24, 359.9989269, 0.0001051, 0.995863088, 123.8055098, 5.0066671, 0.002682164},  // 2024-03-20 3:06
    {2470089.5 + 18.5 / 24, 197.6530639, -0.0001239, 0.998636975, 142.0881326, -5.1541884, 0.002702561},  // 2050-10-10 18:30
    {2488069.5 - 1.0 / 24, 280.5608738, 0.0000801, 0.983358330, 156.8165537, 1.1431486, 0.002484861},  // 2099-12-31 23:00
    {2517471.0, 100.4401060, -0.0001567, 1.016511473, 201.5949302, -2.8771144, 0.002473372},  // 2180-07-01 12h
};
constexpr double kAU = 149597870.7;

void ExpectSky(const TSkyPosition& p, double lon, double lat, double au, double tolLon, double tolLat,
               double tolKm, double JD) {
    EXPECT_NEAR(AngleDiff(p.lon, lon) * 3600, 0, tolLon) << JD;
    EXPECT_NEAR((p.lat - lat) * 3600, 0, tolLat) << JD;
    EXPECT_NEAR(p.dist, au * kAU, tolKm) << JD;
    EXPECT_GE(p.lon, 0);
    EXPECT_LT(p.lon, 360);
}

TEST(MoonSky, SunAndMoonAgainstSwetest) {
    for (const SkyRef& r : kSkyRefs) {
        const TDateTime dt = JulianToDateTime(r.JD);
        ExpectSky(SunPosition(dt), r.sunLon, r.sunLat, r.sunR, 1.0, 1.0, 20, r.JD);
        ExpectSky(MoonPosition(dt), r.moonLon, r.moonLat, r.moonR, 15, 5, 50, r.JD);
    }
}

TEST(MoonSky, NutationAtJ2000) {
    // The full IAU 1980 series gives -13.924" at J2000.0 (Meeus, example 22.a
    // gives -3.788" for 1987-04-10); the 31 largest terms stay within 0.01".
    EXPECT_NEAR(Nutation(JulianToDateTime(2451545.0)) * 3600, -13.92, 0.02);
    EXPECT_NEAR(Nutation(JulianToDateTime(2446895.5)) * 3600, -3.788, 0.01);
}

TEST(MoonAge, NearANewMoon) {
    const TDateTime newMoon = JulianToDateTime(2460320.99820 + 69.2 / 86400);  // 2024-01-11
    EXPECT_NEAR(MoonAge(newMoon + 0.01), 0.01, 0.002);
    EXPECT_NEAR(MoonAge(newMoon - 0.01), 29.530589 - 0.01, 0.002);
    for (double dt = newMoon; dt < newMoon + 30; dt += 0.7) {
        const double age = MoonAge(dt);
        EXPECT_GE(age, 0);
        EXPECT_LT(age, 29.530589);
    }
}

TEST(MoonPhases, MainPhaseRejectsIntermediatePhases) {
    for (TMoonPhase p : {mpWaxingCrescrent, mpWaxingGibbous, mpWaningGibbous, mpWaningCrescent}) {
        try {
            MainPhaseTime(p, 36526);
            ADD_FAILURE() << "phase " << int(p) << " accepted";
        } catch (const E_OutOfAlgorithmRange& e) {
            EXPECT_STREQ(e.what(), "Invalid TMoonPhase");
        }
    }
    EXPECT_EQ(NearestPhaseTime(8, 2451545.0), 0);
}

// Every phase of 2024 (UT): the moments at which the Moon's elongation from
// the Sun crosses a multiple of 45 degrees, interpolated from
//   swetest -b1.1.2024 -ut00:00 -p1 -d0 -fJl -head -n18400 -s0.02 -eswe -edir/usr/share/libswe/ephe
// The routines apply no delta T, so they answer about 69 s (delta T in 2024)
// after these; checked within 20 s of that.
struct PhaseRef {
    double JD;
    int phase;
};
const PhaseRef kPhases2024[] = {
        {2460313.64615, 6}, {2460317.54830, 7}, {2460320.99820, 0}, {2460324.25934, 1},
        {2460327.66153, 2}, {2460331.33445, 3}, {2460335.24584, 4}, {2460339.36350, 5},
        {2460343.47082, 6}, {2460347.17410, 7}, {2460350.45777, 0}, {2460353.66358, 1},
        {2460357.12566, 2}, {2460360.94919, 3}, {2460365.02113, 4}, {2460369.17663, 5},
        {2460373.14131, 6}, {2460376.66931, 7}, {2460379.87531, 0}, {2460383.10589, 1},
        {2460386.67411, 2}, {2460390.64393, 3}, {2460394.79189, 4}, {2460398.85631, 5},
        {2460402.63523, 6}, {2460406.05120, 7}, {2460409.26449, 0}, {2460412.58768, 1},
        {2460416.30078, 2}, {2460420.38515, 3}, {2460424.49235, 4}, {2460428.37082, 5},
        {2460431.97727, 6}, {2460435.35128, 7}, {2460438.64023, 0}, {2460442.11241, 1},
        {2460445.99167, 2}, {2460450.12148, 3}, {2460454.07857, 4}, {2460457.73893, 5},
        {2460461.21714, 6}, {2460464.60825, 7}, {2460468.02621, 0}, {2460471.69021, 1},
        {2460475.72115, 2}, {2460479.80199, 3}, {2460483.54714, 4}, {2460487.01052, 5},
        {2460490.41210, 6}, {2460493.86708, 7}, {2460497.45653, 0}, {2460501.32902, 1},
        {2460505.45057, 2}, {2460509.39795, 3}, {2460512.92858, 4}, {2460516.24468, 5},
        {2460519.61914, 6}, {2460523.17868, 7}, {2460526.96741, 0}, {2460531.01972, 1},
        {2460535.13805, 2}, {2460538.91031, 3}, {2460542.26793, 4}, {2460545.49621, 5},
        {2460548.89296, 6}, {2460552.59533, 7}, {2460556.58027, 0}, {2460560.72907, 1},
        {2460564.75393, 2}, {2460568.35979, 3}, {2460571.60727, 4}, {2460574.81041, 5},
        {2460578.28464, 6}, {2460582.15795, 7}, {2460586.28422, 0}, {2460590.41035, 1},
        {2460594.28829, 2}, {2460597.77071, 3}, {2460600.97667, 4}, {2460604.22313, 5},
        {2460607.83548, 6}, {2460611.87545, 7}, {2460616.03274, 0}, {2460620.02554, 1},
        {2460623.74686, 2}, {2460627.16058, 3}, {2460630.39481, 4}, {2460633.76129, 5},
        {2460637.56106, 6}, {2460641.70728, 7}, {2460645.76488, 0}, {2460649.56050, 1},
        {2460653.14349, 2}, {2460656.54155, 3}, {2460659.87617, 4}, {2460663.43722, 5},
        {2460667.42930, 6}, {2460671.57173, 7}, {2460675.43528, 0},
};
constexpr double kDeltaT2024 = 69.2 / 86400;
constexpr double kPhaseTolerance = 20.0 / 86400;

TEST(MoonPhases, PhaseTimesOf2024AgainstSwetest) {
    ASSERT_EQ(std::size(kPhases2024), 99u);
    for (const PhaseRef& r : kPhases2024) {
        const double expected = r.JD + kDeltaT2024;
        // Main phases belong to the lunation counted from the search date:
        // search from the lunation's new Moon; intermediate ones from nearby.
        const double from = (r.phase % 2 == 0) ? r.JD - r.phase * 29.530589 / 8 : r.JD + 3;
        EXPECT_NEAR(NearestPhaseTime(static_cast<Byte>(r.phase), from), expected, kPhaseTolerance)
            << "phase " << r.phase << " at " << r.JD;
    }
}

// The reference events of 2024 inside [from, to).
std::vector<PhaseRef> RefEventsIn(double from, double to) {
    std::vector<PhaseRef> out;
    for (const PhaseRef& r : kPhases2024)
        if (r.JD + kDeltaT2024 >= from && r.JD + kDeltaT2024 < to) out.push_back(r);
    return out;
}

void ExpectLunations(const TLunations& list, const std::vector<PhaseRef>& expected, const std::string& what) {
    ASSERT_EQ(list.size(), expected.size()) << what;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].phase, expected[i].phase) << what << " #" << i;
        EXPECT_NEAR(list[i].JD, expected[i].JD + kDeltaT2024, kPhaseTolerance) << what << " #" << i;
        EXPECT_DOUBLE_EQ(list[i].lon, MoonLongitudeSeries(list[i].JD));
        EXPECT_EQ(list[i].ecl, EclNone);
        if (i > 0) {
            EXPECT_LT(list[i - 1].JD, list[i].JD);
            EXPECT_NE(std::trunc(list[i - 1].JD), std::trunc(list[i].JD));
        }
    }
}

TEST(MonthLunations, EveryMonthOf2024UpToItsLastDay) {
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double start = 2460310.5;  // 2024-01-01 0h UT
    for (int m = 0; m < 12; ++m) {
        const std::vector<PhaseRef> expected = RefEventsIn(start, start + days[m]);
        for (double at : {start, start + 0.5, start + 0.99}) {  // any moment of the first day
            TLunations list;
            MonthLunations(true, list, at);
            ExpectLunations(list, expected, "month " + std::to_string(m + 1) + " from " + std::to_string(at));
        }
        start += days[m];
    }
}

TEST(MonthLunations, SpanFromAMidMonthDate) {
    const double start = 2460384.5;  // 2024-03-15 0h UT: 31 days, to 2024-04-15 0h
    TLunations list;
    MonthLunations(true, list, start + 0.25);
    ExpectLunations(list, RefEventsIn(start, start + 31), "from 2024-03-15");
}

TEST(MonthLunations, AMonthWithTwoFullMoons) {
    // August 2023: full Moons on 1 August 18:31 and 31 August 01:36 UT, from
    //   swetest -b25.7.2023 -ut00:00 -p1 -d0 -fJl -head -n2500 -s0.02 -eswe -edir/usr/share/libswe/ephe
    const PhaseRef expected[] = {{2460158.27199, 4}, {2460161.45403, 5}, {2460164.93642, 6},
                                 {2460168.81054, 7}, {2460172.90152, 0}, {2460177.01655, 1},
                                 {2460180.91476, 2}, {2460184.38780, 3}, {2460187.56641, 4}};
    TLunations list;
    list.push_back(TLunation{1, 2, mpNewMoon, EclTotal});  // a list is filled afresh
    MonthLunations(true, list, 2460157.5);
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].phase, expected[i].phase) << i;
        EXPECT_NEAR(list[i].JD, expected[i].JD + 69.0 / 86400, kPhaseTolerance) << i;
    }
}

TEST(MonthLunations, SortKeepsRecordsWhole) {
    TLunations list = {{3, 30, mpFullMoon, EclNone}, {1, 10, mpNewMoon, EclPartial}, {2, 20, mpLastQuarter, EclTotal}};
    SortLunations(list, true);
    EXPECT_EQ(list[0].JD, 1);
    EXPECT_EQ(list[0].lon, 10);
    EXPECT_EQ(list[0].phase, mpNewMoon);
    EXPECT_EQ(list[0].ecl, EclPartial);
    EXPECT_EQ(list[1].lon, 20);
    EXPECT_EQ(list[2].phase, mpFullMoon);
    SortLunations(list, false);
    EXPECT_EQ(list[0].JD, 3);
    EXPECT_EQ(list[0].lon, 30);
    EXPECT_EQ(list[2].ecl, EclPartial);
}

}  // namespace
