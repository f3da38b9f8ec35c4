#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "tests/support/ephemeris.h"
#include "calc/houses.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr double Second = 1.0 / 86400;

// The searches' error text, which each call empties or fills: it must stay
// empty on the installed files, and is checked after each call.
class Searches : public LibraryTest {
protected:
    std::string err;
};

// One void-of-course period computed independently from swetest longitudes:
// the Moon's ingresses of the month by bisection on
//   swetest -bj<JD> -ut -p1 -fl -head -edir/usr/share/libswe/ephe
// and, for each, the last moment before it at which the Moon's longitude
// minus a planet's crossed 0, 60, 90, 120, 180, 240, 270 or 300 degrees
// (10-minute table of swetest -p1023456789 -n433 -s10m over the three days
// before, then bisection to 0.01 second), for Sun to Pluto and for the seven
// classical planets.
struct VOCRef {
    int year, month;
    double ingress;
    int sign;
    double last;
    int planet, aspect;
    double last7;
    int planet7;
};

const VOCRef VOCRefs[] = {
    {2021, 3, 2459276.359881, 8, 2459276.089816, 10, 2, 2459275.456451, 6},
    {2021, 3, 2459278.446372, 9, 2459278.173293, 10, 4, 2459277.556633, 6},
    {2021, 3, 2459280.597459, 10, 2459279.905463, 9, 2, 2459279.774646, 3},
    {2021, 3, 2459282.820075, 11, 2459282.536347, 10, 0, 2459281.927026, 1},
    {2021, 3, 2459285.113874, 12, 2459284.647057, 3, 0, 2459284.647057, 3},
    {2021, 3, 2459287.488847, 1, 2459287.192918, 10, 4, 2459286.931361, 1},
    {2021, 3, 2459289.955772, 2, 2459289.652935, 10, 2, 2459289.111341, 6},
    {2021, 3, 2459292.491032, 3, 2459292.361072, 1, 4, 2459292.361072, 1},
    {2021, 3, 2459295.012229, 4, 2459295.002791, 4, 2, 2459295.002791, 4},
    {2021, 3, 2459297.414013, 5, 2459297.143262, 10, 1, 2459295.740076, 3},
    {2021, 3, 2459299.642687, 6, 2459299.060795, 6, 1, 2459299.060795, 6},
    {2021, 3, 2459301.723801, 7, 2459301.491766, 10, 3, 2459300.817391, 3},
    {2021, 3, 2459303.731483, 8, 2459303.505412, 10, 2, 2459303.250753, 6},
    // Neptune stands at 29 degrees 55 of Pisces: most aspects come minutes
    // before the ingress, later than a search that starts 80 minutes before
    // it would see them.
    {2024, 7, 2460494.159776, 3, 2460494.154828, 9, 4, 2460493.394251, 7},
    {2024, 7, 2460496.369011, 4, 2460496.363797, 9, 2, 2460495.581656, 7},
    {2024, 7, 2460498.663720, 5, 2460498.657917, 9, 3, 2460498.185411, 4},
    {2024, 7, 2460501.074648, 6, 2460500.752598, 8, 2, 2460500.387501, 5},
    {2024, 7, 2460503.587773, 7, 2460503.579865, 9, 1, 2460503.035748, 5},
    {2024, 7, 2460506.119888, 8, 2460505.450569, 1, 2, 2460505.450569, 1},
    {2024, 7, 2460508.558875, 9, 2460508.548961, 9, 3, 2460508.337373, 5},
    {2024, 7, 2460510.842845, 10, 2460510.832193, 9, 2, 2460510.349792, 3},
    {2024, 7, 2460512.988197, 11, 2460512.976667, 9, 4, 2460512.928581, 1},
    {2024, 7, 2460515.057614, 12, 2460514.915318, 3, 1, 2460514.915318, 3},
    {2024, 7, 2460517.119656, 1, 2460517.105073, 9, 0, 2460516.355046, 7},
    {2024, 7, 2460519.223976, 2, 2460518.426640, 4, 3, 2460518.426640, 4},
    {2024, 7, 2460521.394221, 3, 2460521.374633, 9, 4, 2460520.781146, 4},
};

std::vector<VOCRef> RefsOf(int year, int month) {
    std::vector<VOCRef> out;
    for (const VOCRef& r : VOCRefs)
        if (r.year == year && r.month == month) out.push_back(r);
    return out;
}

}  // namespace

TEST_F(Searches, VoidOfCourseMoonAgreesWithSwetestWithinAMinute) {
    for (bool sept : {false, true}) {
        for (auto [year, month] : {std::pair{2021, 3}, std::pair{2024, 7}}) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + (sept ? " seven planets" : ""));
            TVOC voc;
            voc.yea = year;
            voc.mon = month;
            voc.sept = sept;
            CalcVOCMoon(voc, err);
            EXPECT_EQ(err, "");
            const std::vector<VOCRef> refs = RefsOf(year, month);
            ASSERT_EQ(voc.per.size(), refs.size());
            for (std::size_t i = 0; i < refs.size(); ++i) {
                const TVOCPeriod& p = voc.per[i];
                const VOCRef& r = refs[i];
                SCOPED_TRACE("ingress " + std::to_string(i));
                EXPECT_EQ(p.err, "");
                EXPECT_NEAR(p.En, r.ingress, Minute);
                EXPECT_NEAR(p.St, sept ? r.last7 : r.last, Minute);
                EXPECT_EQ(p.p1, sept ? r.planet7 : r.planet);
                if (!sept) {
                    EXPECT_EQ(p.atyp, r.aspect);
                }
                EXPECT_EQ(p.p0, oMoon);
                EXPECT_EQ(p.zs, r.sign);
                EXPECT_EQ(p.zsla, r.sign == 1 ? 12 : r.sign - 1);
                EXPECT_LE(p.St, p.En);
            }
        }
    }
}

// A sidereal search finds the same aspects; the ingresses are those of the
// sidereal signs.
TEST_F(Searches, VoidOfCourseMoonSiderealUsesSiderealIngresses) {
    TVOC voc;
    voc.yea = 2021;
    voc.mon = 3;
    voc.atyp = 3;  // Lahiri
    CalcVOCMoon(voc, err);
    EXPECT_EQ(err, "");
    ASSERT_GE(voc.per.size(), 12u);
    TAyanamsa ayan;
    ayan.typ = 3;
    for (const TVOCPeriod& p : voc.per) {
        EXPECT_EQ(p.err, "");
        EXPECT_NEAR(std::remainder(_CalcPLon(p.En, oMoon, &ayan), 30.0), 0, 0.001);
        EXPECT_LT(p.St, p.En);
        EXPECT_GT(p.St, p.En - 3);
    }
}

TEST_F(Searches, ChartAspectGridUsesStrictOrbsAndTheHighestMatch) {
    TAstroChart c = NewChart(1);
    c.pton[1] = c.pton[2] = true;
    c.plon[1] = 0;
    c.plon[2] = 90.25;    // square within orb
    c.plon[3] = 0.5;      // exactly at the orb from the Sun: outside the strict test
    c.plon[4] = 30.25;    // semisextile within orb
    c.plon[5] = 0.25;     // conjunction, and with these orbs the parallels too
    c.splon[1] = 1;
    c.splon[2] = 13;
    double orbs[AspectCount];
    for (double& o : orbs) o = 0.5;
    TAspects& g = AspGrid[0];
    CalcChartAspectGrid(c, g, orbs);
    EXPECT_EQ(g.typ[1][2], 2);
    EXPECT_EQ(g.typ[2][1], 2);
    EXPECT_EQ(g.ang[1][2], 90.25);
    EXPECT_EQ(g.apl[1][2], 0);   // the Moon runs ahead of the Sun, away from the square
    EXPECT_EQ(g.typ[1][3], -1);
    EXPECT_EQ(g.typ[1][4], 6);
    EXPECT_EQ(g.typ[1][5], 23);  // the last matching aspect number wins
    // The search's own orbs give the parallels none.
    CalcChartAspectGrid(c, g, VOCOrbs);
    EXPECT_EQ(g.typ[1][5], 0);
}

TEST_F(Searches, SortVOCAspectsPutsTheLastExactFirst) {
    TAspVOCA list = {{0, 1, 0, 5}, {2, 3, 0, 7}, {4, 4, 0, 6}};
    SortVOCAspects(list);
    EXPECT_EQ(list[0].pl, 3);
    EXPECT_EQ(list[1].pl, 4);
    EXPECT_EQ(list[2].pl, 1);
}

// A natal Moon 90 degrees ahead of the Sun returns at each first quarter,
// not at the last quarters between them.
TEST_F(Searches, PhaseAngleReturnsFindTheSameSideOnly) {
    const double start = JulDay(1, 3, 2021, 0);
    for (int months : {1, 2}) {
        SCOPED_TRACE(months);
        std::vector<double> list;
        CalcPhaseAngleReturns(list, start, start + 29.53 * months, 100, 190, err);
        EXPECT_EQ(err, "");
        ASSERT_EQ(list.size(), static_cast<std::size_t>(months));
        for (double dt : list) {
            const double JD = DateTimeToJD(dt);
            const double sun = _CalcPLon(JD, oSun, nullptr), moon = _CalcPLon(JD, oMoon, nullptr);
            EXPECT_NEAR(Norm360(moon - sun), 90, 0.001);
        }
    }
}

// Ascendants from swetest -house (Placidus), e.g.
//   swetest -b15.3.2021 -ut14:30 -p -house-0.13,51.5,P -fPl -head -edir/usr/share/libswe/ephe
// with -sid1 for Lahiri. The ascendant's own sidereal time and obliquity are
// older formulas without nutation: within 0.02 degree.
TEST_F(Searches, AscendantOfPlaceAgreesWithSwetest) {
    struct Case {
        int d, m, y;
        double hour, lon, lat;
        int ayan;
        double asc;
    } cases[] = {
        {15, 3, 2021, 14.5, -0.13, 51.5, 0, 138.4570549},
        {1, 7, 2022, 20, 151.21, -33.87, 0, 84.7047694},
        {1, 7, 2022, 20, 151.21, -33.87, 3, 60.5368147},
        {3, 11, 1985, 3 + 10.0 / 60, 37.62, 55.75, 0, 204.8529952},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asc);
        const double JD = JulDay(c.d, c.m, c.y, c.hour);
        TAyanamsa ayan;
        ayan.typ = c.ayan;
        const double asc = AscendantOfPlace(c.ayan ? &ayan : nullptr, JD, c.lat, c.lon);
        EXPECT_NEAR(std::remainder(asc - c.asc, 360.0), 0, 0.02);
        if (c.ayan) {
            EXPECT_EQ(ayan.JD, JD);  // the record is moved to the moment
        } else {
            EXPECT_EQ(asc, AscendantAtJD(JD, c.lat, c.lon, 0));
        }
    }
    // At the equator with the obliquity's effect aside the ascendant is
    // RAMC + 90: a shift of the sidereal angle moves it by as much there.
    const double JD = JulDay(1, 1, 2000, 0);
    EXPECT_NEAR(std::remainder(AscendantAtJD(JD, 0, 0, 30) - AscendantAtJD(JD, 0, 0, 0) - 30, 360.0), 0, 3);
}

TEST_F(Searches, DefaultDSTGuessesByMonthAndHemisphere) {
    struct Case {
        double lat;
        int month;
        double dst;
    } cases[] = {{50, 7, 1}, {50, 1, 0}, {-30, 7, 0}, {-30, 1, 1}, {0, 1, 1}, {0, 7, 0}, {50, 4, 1}, {50, 11, 0}};
    for (const Case& c : cases) {
        TAstroChart chart;
        chart.lat = c.lat;
        chart.JD = JulDay(15, c.month, 2020, 12);
        chart.dst = 7;
        DefaultDST(chart);
        EXPECT_EQ(chart.dst, c.dst) << c.lat << " " << c.month;
    }
}

// swetest -b15.3.2021 -ut0:00 -p0 -rise -geopos-0.13,51.5,0 -emos -at1013,20 -head -edir/usr/share/libswe/ephe
// swetest -b15.3.2021 -ut0:00 -p1 -rise -geopos-0.13,51.5,0 -emos -at1013,20 -disccenter -norefrac -head ...
TEST_F(Searches, RiseSetTimesAgreeWithSwetest) {
    const double start = JulDay(15, 3, 2021, 0);
    struct Case {
        bool upperLimb, refraction;
        Byte body;
        double rise, set;  // hours UT on 15.3.2021
    } cases[] = {
        {true, true, oSun, 6 + 14 / 60.0 + 27.8 / 3600, 18 + 5 / 60.0 + 15.8 / 3600},
        {false, false, oMoon, 7 + 27 / 60.0 + 48.6 / 3600, 20 + 15 / 60.0 + 53.2 / 3600},
    };
    for (const Case& c : cases) {
        double rise = -1, set = -1;
        RiseSetTimes(c.upperLimb, c.refraction, c.body, 51.5, -0.13, start, rise, set, err);
        EXPECT_EQ(err, "");
        EXPECT_NEAR(rise, start + c.rise / 24, Second);
        EXPECT_NEAR(set, start + c.set / 24, Second);
    }
    // No body, and the Sun at midsummer inside the Arctic circle: no times.
    double rise = -1, set = -1;
    RiseSetTimes(true, true, oFortune, 51.5, 0, start, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(set, 0);
    RiseSetTimes(true, true, oSun, 78, 15, JulDay(21, 6, 2021, 0), rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(set, 0);
}

// A sunset minutes after the search's start (the library alone returned the
// next day's), and one just before it (the next day's is the first after):
// swetest -b19.6.2020 -ut12:00 -p0 -rise -geopos-21.94,64.15,0 -emos -at1013,20 -n2 -head -edir/usr/share/libswe/ephe
//   rise 20.06.2020 02:55:50.3, set 20.06.2020 00:02:52.8 and 21.06.2020 00:03:10.5
TEST_F(Searches, RiseSetNearTheSearchStart) {
    const double midnight = JulDay(20, 6, 2020, 0);
    const double set20 = midnight + (2 / 60.0 + 52.8 / 3600) / 24, set21 = midnight + 1 + (3 / 60.0 + 10.5 / 3600) / 24;
    double rise = -1, set = -1;
    RiseSetTimes(true, true, oSun, 64.15, -21.94, midnight, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(set, set20, Second);
    EXPECT_NEAR(rise, midnight + (2 + 55 / 60.0 + 50.3 / 3600) / 24, Second);
    RiseSetTimes(true, true, oSun, 64.15, -21.94, set20 + 1.0 / 1440, rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(set, set21, Second);
}
