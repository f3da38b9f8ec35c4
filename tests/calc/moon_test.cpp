// The Sun, the Moon, their tables, the phase times and the month lunations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/moon.h"
#include "calc/moon_tables.h"
#include "calc/series.h"
#include "tests/support/angles.h"

namespace {

// Pins the size and first entries of each series table, so a shifted or truncated row is caught
// here and not later as a small error in the computed positions.
TEST(MoonTables, RowCountsAndFirstRows) {
    EXPECT_EQ(std::size(NutationRows), 31u);
    const TNutationRow& n0 = NutationRows[0];
    // OR-ing the four multipliers gives zero only when every one is zero, so the first nutation
    // row has Om as its only argument.
    EXPECT_EQ(n0.D | n0.M | n0.Mp | n0.F, 0);
    EXPECT_EQ(n0.Om, 1);
    EXPECT_EQ(n0.A, -171996);
    EXPECT_EQ(n0.B, -1742);
    // The longitude/distance table and the latitude table hold 60 rows each.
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
    // Mp and M give the argument whose sine the term multiplies; EPower 1 means the term carries
    // one factor E.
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
    // Index 13 is A14, because the array counts from zero.
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].a0, 331.55);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].a1, 3.592518);
    EXPECT_DOUBLE_EQ(PlanetaryArguments[13].coef, 0.000023);
}

// Calls the conversion and expects it to throw ERequestFatal carrying exactly this text. A normal
// return is reported as a failure, and any other exception escapes to gtest.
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
    // 1582-10-04 and 1582-10-15 are consecutive Julian days: the Julian calendar applies up to the
    // change and the Gregorian after it.
    EXPECT_EQ(CalendarToJulian(1582, 10, 4), 2299159.5);
    EXPECT_EQ(CalendarToJulian(1582, 10, 15), 2299160.5);
    // CalendarToDateTime counts days from the TDateTime epoch, so JulianOffset is the JD of day 0:
    // 2451544.5 - 36526 = 2415018.5.
    EXPECT_EQ(CalendarToDateTime(2000, 1, 1), 36526);
    EXPECT_EQ(Date2000, 36526);
    EXPECT_EQ(JulianOffset, 2415018.5);
    // 1900-02-29 exists only in the Julian calendar, 13 days behind the Gregorian then, so it
    // equals Gregorian 1900-03-13. The Gregorian calendar rejects it because 1900 is a century
    // year not divisible by 400.
    EXPECT_EQ(JulianCalendarToJD(1900, 2, 29), GregorianCalendarToJD(1900, 3, 13));
    EXPECT_NO_THROW(GregorianCalendarToJD(2000, 2, 29));
    // The days from 5 to 14 October 1582 do not exist, so the 10th is rejected. The last two cases
    // show years are accepted only from 1 to 9999.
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
    // Angles are in degrees and distances in AU; kAU turns the AU into the kilometres that
    // TSkyPosition.dist holds.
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
    // LonDiff takes the signed difference across 0/360, so the 2024 row, with the Sun at 359.999
    // degrees, compares correctly; latitude needs no wrap.
    EXPECT_NEAR(LonDiff(p.lon, lon) * 3600, 0, tolLon) << JD;
    EXPECT_NEAR((p.lat - lat) * 3600, 0, tolLat) << JD;
    EXPECT_NEAR(p.dist, au * kAU, tolKm) << JD;
    // The longitude must come back normalised to [0, 360).
    EXPECT_GE(p.lon, 0);
    EXPECT_LT(p.lon, 360);
}

TEST(MoonSky, SunAndMoonAgainstSwetest) {
    for (const SkyRef& r : kSkyRefs) {
        // The routines take a TDateTime, so each reference JD is converted first and read as
        // dynamical time.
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
    // The 2024-01-11 new Moon from kPhases2024, moved by delta T into the time scale MoonAge works
    // in.
    const TDateTime newMoon = JulianToDateTime(2460320.99820 + 69.2 / 86400);  // 2024-01-11
    EXPECT_NEAR(MoonAge(newMoon + 0.01), 0.01, 0.002);
    // Just before the new Moon the age is one mean synodic month, 29.530589 days, less 0.01, so
    // the age drops back to zero at each new Moon.
    EXPECT_NEAR(MoonAge(newMoon - 0.01), 29.530589 - 0.01, 0.002);
    // Steps of 0.7 days through one month; every age must stay in [0, 29.530589).
    for (double dt = newMoon; dt < newMoon + 30; dt += 0.7) {
        const double age = MoonAge(dt);
        EXPECT_GE(age, 0);
        EXPECT_LT(age, 29.530589);
    }
}

TEST(MoonPhases, MainPhaseRejectsIntermediatePhases) {
    // Only main phases are accepted: each intermediate phase throws E_OutOfAlgorithmRange with
    // this text.
    for (TMoonPhase p : {mpWaxingCrescrent, mpWaxingGibbous, mpWaningGibbous, mpWaningCrescent}) {
        try {
            MainPhaseTime(p, 36526);
            ADD_FAILURE() << "phase " << int(p) << " accepted";
        } catch (const E_OutOfAlgorithmRange& e) {
            EXPECT_STREQ(e.what(), "Invalid TMoonPhase");
        }
    }
    // Phase numbers run from 0 to 7; 8 gives 0 instead of throwing.
    EXPECT_EQ(NearestPhaseTime(8, 2451545.0), 0);
}

// Every phase of 2024 (UT): the moments at which the Moon's elongation from
// the Sun crosses a multiple of 45 degrees, interpolated from
//   swetest -b1.1.2024 -ut00:00 -p1 -d0 -fJl -head -n18400 -s0.02 -eswe -edir/usr/share/libswe/ephe
// The routines apply no delta T, so they answer about 69 s (delta T in 2024)
// after these; checked within 20 s of that.
struct PhaseRef {
    double JD;
    // Phase k is the crossing of k times 45 degrees of elongation: 0 is the new Moon, 4 the full
    // Moon, and odd numbers are the intermediate phases.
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
// Delta T for 2024, 69.2 s, as a fraction of a day; the routines answer this much after the UT
// references. The tolerance is 20 s in the same unit.
constexpr double kDeltaT2024 = 69.2 / 86400;
constexpr double kPhaseTolerance = 20.0 / 86400;

TEST(MoonPhases, PhaseTimesOf2024AgainstSwetest) {
    // Guards the table: 99 crossings, from phase 6 in early January to the new Moon at the end of
    // December.
    ASSERT_EQ(std::size(kPhases2024), 99u);
    for (const PhaseRef& r : kPhases2024) {
        const double expected = r.JD + kDeltaT2024;
        // Main phases belong to the lunation counted from the search date:
        // search from the lunation's new Moon; intermediate ones from nearby.
        const double from = (r.phase % 2 == 0) ? r.JD - r.phase * 29.530589 / 8 : r.JD + 3;
        // For a full Moon, phase 4, the search starts 4/8 of 29.530589 days (about 14.77 days)
        // before the event, close to that lunation's new Moon. The answer is compared with r.JD
        // plus delta T.
        EXPECT_NEAR(NearestPhaseTime(static_cast<Byte>(r.phase), from), expected, kPhaseTolerance)
            << "phase " << r.phase << " at " << r.JD;
    }
}

// The reference events of 2024 inside [from, to).
std::vector<PhaseRef> RefEventsIn(double from, double to) {
    std::vector<PhaseRef> out;
    // The references are shifted by delta T before being compared with the half-open span, so the
    // bounds are in the routines' time scale.
    for (const PhaseRef& r : kPhases2024)
        if (r.JD + kDeltaT2024 >= from && r.JD + kDeltaT2024 < to) out.push_back(r);
    return out;
}

// Checks count, phase and time against the references, and that lon equals the series longitude of
// the Moon at the returned JD. It also checks that no eclipse is marked, and that times rise
// strictly with no two events on the same whole Julian day number.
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
    // 2024 is a leap year, so February has 29 days.
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double start = 2460310.5;  // 2024-01-01 0h UT
    for (int m = 0; m < 12; ++m) {
        const std::vector<PhaseRef> expected = RefEventsIn(start, start + days[m]);
        // Any start within the first day must give the same list. The expected events are
        // therefore taken from start, the day's 0h, and not from at.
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
    // A start at 06:00 still lists from 0h of that day, and the span covers 31 days from there.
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
    // A stale record goes in first; the exact expected count shows MonthLunations clears the list
    // before filling it.
    list.push_back(TLunation{1, 2, mpNewMoon, EclTotal});  // a list is filled afresh
    // 2460157.5 is 2023-08-01 0h UT. The month opens and closes with a full Moon, nine events in
    // all, checked against delta T of 69 s for 2023.
    MonthLunations(true, list, 2460157.5);
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].phase, expected[i].phase) << i;
        EXPECT_NEAR(list[i].JD, expected[i].JD + 69.0 / 86400, kPhaseTolerance) << i;
    }
}

TEST(MonthLunations, SortKeepsRecordsWhole) {
    // Records are {JD, lon, phase, ecl}, with every field different in each record, so a sort that
    // moved only the keys would be caught.
    TLunations list = {{3, 30, mpFullMoon, EclNone}, {1, 10, mpNewMoon, EclPartial}, {2, 20, mpLastQuarter, EclTotal}};
    // true sorts by ascending JD and false by descending, as the first element after each call
    // shows.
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

// Every phase of January 2026 to December 2027 as the month lists gave them
// before the phase search was reworked to search each phase once (main at
// a8786b8: MonthLunations(true, list, JulDay(1, m, y, 0)) month by month,
// the Julian days printed with "%.6f"). The times the pages print must stay
// within a second of these.
const PhaseRef kPhases2026To2027[] = {
    {2461043.919490, 4}, {2461047.317325, 5}, {2461051.159460, 6}, {2461055.292881, 7}, {2461059.328644, 0},
    {2461063.129875, 1}, {2461066.700484, 2}, {2461070.073257, 3}, {2461073.423914, 4}, {2461077.032358, 5},
    {2461081.030827, 6}, {2461085.141923, 7}, {2461089.001651, 0}, {2461092.582209, 1}, {2461096.020044, 2},
    {2461099.441646, 3}, {2461102.985479, 4}, {2461106.808931, 5}, {2461110.902627, 6}, {2461114.915404, 7},
    {2461118.558774, 0}, {2461121.936380, 1}, {2461125.304744, 2}, {2461128.838037, 3}, {2461132.592478, 4},
    {2461136.588970, 5}, {2461140.703410, 6}, {2461144.563029, 7}, {2461147.995092, 0}, {2461151.231562, 1},
    {2461154.606175, 2}, {2461158.287597, 3}, {2461162.225284, 4}, {2461166.323850, 5}, {2461170.383138, 6},
    {2461174.064933, 7}, {2461177.334841, 0}, {2461180.516507, 1}, {2461183.966739, 2}, {2461187.802214, 3},
    {2461191.865572, 4}, {2461195.980088, 5}, {2461199.917840, 6}, {2461203.434922, 7}, {2461206.621726, 0},
    {2461209.838075, 1}, {2461213.414236, 2}, {2461217.384117, 3}, {2461221.498523, 4}, {2461225.537609, 5},
    {2461229.312597, 6}, {2461232.712984, 7}, {2461235.906056, 0}, {2461239.233829, 1}, {2461242.963019, 2},
    {2461247.029165, 3}, {2461251.108937, 4}, {2461254.991360, 5}, {2461258.599099, 6}, {2461261.952267, 7},
    {2461265.234600, 0}, {2461268.728742, 1}, {2461272.616314, 2}, {2461276.724168, 3}, {2461280.680318, 4},
    {2461284.356103, 5}, {2461287.828061, 6}, {2461291.208248, 7}, {2461294.644494, 0}, {2461298.335432, 1},
    {2461302.364451, 2}, {2461306.441203, 3}, {2461310.201524, 4}, {2461313.667599, 5}, {2461317.059854, 6},
    {2461320.531318, 7}, {2461324.160537, 0}, {2461328.052710, 1}, {2461332.176217, 2}, {2461336.139699, 3},
    {2461339.675662, 4}, {2461342.975770, 5}, {2461346.353892, 6}, {2461349.961028, 7}, {2461353.793878, 0},
    {2461357.857380, 1}, {2461361.992347, 2}, {2461365.780502, 3}, {2461369.121300, 4}, {2461372.330847, 5},
    {2461375.756841, 6}, {2461379.521428, 7}, {2461383.536808, 0}, {2461387.694145, 1}, {2461391.738767, 2},
    {2461395.340572, 3}, {2461398.562065, 4}, {2461401.767019, 5}, {2461405.292166, 6}, {2461409.215256, 7},
    {2461413.351127, 0}, {2461417.481201, 1}, {2461421.358103, 2}, {2461424.817066, 3}, {2461428.012844, 4},
    {2461431.292038, 5}, {2461434.956043, 6}, {2461439.014804, 7}, {2461443.164786, 0}, {2461447.144326, 1},
    {2461450.833086, 2}, {2461454.221347, 3}, {2461457.475494, 4}, {2461460.892187, 5}, {2461464.720602, 6},
    {2461468.857382, 7}, {2461472.896312, 0}, {2461476.653539, 1}, {2461480.184968, 2}, {2461483.572654, 3},
    {2461486.947849, 4}, {2461490.548173, 5}, {2461494.538226, 6}, {2461498.660126, 7}, {2461502.494693, 0},
    {2461506.028172, 1}, {2461509.456814, 2}, {2461512.897393, 3}, {2461516.436299, 4}, {2461520.242823, 5},
    {2461524.346480, 6}, {2461528.354811, 7}, {2461531.958139, 0}, {2461535.315471, 1}, {2461538.697949, 2},
    {2461542.230507, 3}, {2461545.958422, 4}, {2461549.954471, 5}, {2461554.082635, 6}, {2461557.915281, 7},
    {2461561.320453, 0}, {2461564.568091, 1}, {2461567.956408, 2}, {2461571.613154, 3}, {2461575.531620, 4},
    {2461579.649757, 5}, {2461583.705202, 6}, {2461587.355607, 7}, {2461590.627210, 0}, {2461593.832948, 1},
    {2461597.277850, 2}, {2461601.084751, 3}, {2461605.157014, 4}, {2461609.289871, 5}, {2461613.205643, 6},
    {2461616.710953, 7}, {2461619.921002, 0}, {2461623.150223, 1}, {2461626.705061, 2}, {2461630.670235, 3},
    {2461634.812385, 4}, {2461638.847921, 5}, {2461642.603162, 6}, {2461646.020230, 7}, {2461649.237665, 0},
    {2461652.556888, 1}, {2461656.272489, 2}, {2461660.366141, 3}, {2461664.461633, 4}, {2461668.321327, 5},
    {2461671.931701, 6}, {2461675.318443, 7}, {2461678.609206, 0}, {2461682.087156, 1}, {2461685.992031, 2},
    {2461690.134755, 3}, {2461694.075144, 4}, {2461697.730972, 5}, {2461701.229400, 6}, {2461704.638223, 7},
    {2461708.067832, 0}, {2461711.762478, 1}, {2461715.834175, 2}, {2461719.917307, 3}, {2461723.643767, 4},
    {2461727.110305, 5}, {2461730.534244, 6}, {2461734.014928, 7}, {2461737.642713, 0}, {2461741.570488, 1},
    {2461745.724519, 2}, {2461749.659282, 3}, {2461753.173572, 4}, {2461756.491013, 5}, {2461759.883364, 6},
    {2461763.486112, 7}, {2461767.342732, 0}, {2461771.448310, 1},
};
// One second as a fraction of a day.
constexpr double kOneSecond = 1.0 / 86400;

TEST(MonthLunations, TwentyFourMonthsWithinASecondOfTheEarlierSearch) {
    std::vector<PhaseRef> found;
    // Each search starts on the first of a month at 0h, and DaysInMonthOfJD advances to the next
    // first, so 24 consecutive calendar months are covered without gaps or overlap.
    double first = 2461041.5;  // 2026-01-01 0h UT
    for (int m = 0; m < 24; ++m) {
        TLunations list;
        MonthLunations(true, list, first);
        // Only JD and phase are kept, for comparison with the earlier table.
        for (const TLunation& l : list) found.push_back({l.JD, l.phase});
        first += DaysInMonthOfJD(first);
    }
    ASSERT_EQ(found.size(), std::size(kPhases2026To2027));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].phase, kPhases2026To2027[i].phase) << i;
        EXPECT_NEAR(found[i].JD, kPhases2026To2027[i].JD, kOneSecond) << i;
    }
}

// Any span lists exactly the phases that fall in it: a day without one,
// spans that begin or end a minute and a half from a phase, one between two
// phases and one of six weeks.
TEST(MonthLunations, PhasesOfAnySpan) {
    // a and b are consecutive events of the table; m is 0.001 day, 86.4 s.
    const double a = kPhases2026To2027[40].JD, b = kPhases2026To2027[41].JD, m = 0.001;
    // The spans are a day ending just before a, one just around a, one from just after a to just
    // after b, and one strictly between a and b that must be empty. The last runs about six weeks
    // around both.
    const double spans[][2] = {{a - 1, a - m}, {a - m, a + m}, {a + m, b + m}, {a + m, b - m}, {a - 20, b + 20}};
    for (const auto& span : spans) {
        TLunations list;
        LunationsBetween(list, span[0], span[1]);
        std::vector<PhaseRef> expected;
        for (const PhaseRef& r : kPhases2026To2027)
            if (r.JD >= span[0] && r.JD < span[1]) expected.push_back(r);
        ASSERT_EQ(list.size(), expected.size()) << span[0] << " " << span[1];
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].phase, expected[i].phase);
            EXPECT_NEAR(list[i].JD, expected[i].JD, kOneSecond);
            EXPECT_DOUBLE_EQ(list[i].lon, MoonLongitudeSeries(list[i].JD));
        }
    }
}

// An intermediate phase is found from ten days before it and from two days
// after it (from further after it, past the next new Moon, the search goes
// on to the next lunation's phase).
TEST(MoonPhases, IntermediatePhaseFromDaysAway) {
    // Every third table entry, keeping only the odd, intermediate phases.
    for (std::size_t i = 0; i < std::size(kPhases2026To2027); i += 3) {
        const PhaseRef& r = kPhases2026To2027[i];
        if (r.phase % 2 == 0) continue;
        for (double from : {r.JD - 10, r.JD + 2})
            EXPECT_NEAR(DateTimeToJD(IntermediatePhaseTime(static_cast<TMoonPhase>(r.phase), JDToDateTime(from))),
                        r.JD, kOneSecond)
                << i << " from " << from;
    }
}

}  // namespace
