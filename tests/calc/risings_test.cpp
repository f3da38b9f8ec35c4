#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/calendar.h"
#include "calc/chart.h"
#include "calc/globals.h"
#include "tests/support/ephemeris.h"
#include "calc/houses.h"
#include "calc/risings.h"
#include "calc/searches.h"
#include "calc/swelib.h"

namespace {

constexpr double Second = 1.0 / 86400;

using Risings = LibraryTest;

double UT(int d, int m, int y, int h, int mi, double s) { return JulDay(d, m, y, h + mi / 60.0 + s / 3600); }

TAstroChart PlaceChart(double JD, double lon, double lat, double zon) {
    TAstroChart c = NewChart(1);
    c.JD = JD;
    c.lon = lon;
    c.lat = lat;
    c.zon = zon;
    c.apparent = true;  // with refraction, as the references
    return c;
}

}  // namespace

// The events of the local civil day of the birth, from
//   swetest -b15.3.2021 -ut0:00 -p<0|1|4> -rise -geopos-0.13,51.5,0 -emos -disccenter -at1013,15 -head
//           -edir/usr/share/libswe/ephe        (and -metr -n2 for the transits)
//   swetest -b1.7.2022 -ut14:00 -p<0|1> -rise -geopos151.21,-33.87,0 -emos -norefrac -at1013,15 -head ...
// (local midnight of 2 July 2022 in zone +10 is 1 July 14:00 UT).
TEST_F(Risings, CalcRiseSetAgreesWithSwetestOnTheBirthDay) {
    struct Event {
        int id;
        double rise, set, upper, lower;
    };
    struct Case {
        const char* what;
        TAstroChart chart;
        bool upperLimb, apparent;
        Event events[3];
        int count;
    } cases[] = {
        {"London, afternoon UT, disc centre with refraction",
         PlaceChart(UT(15, 3, 2021, 14, 30, 0), -0.13, 51.5, 0), false, true,
         {{oSun, UT(15, 3, 2021, 6, 16, 5.0), UT(15, 3, 2021, 18, 3, 38.3), UT(15, 3, 2021, 12, 9, 22.3),
           UT(15, 3, 2021, 0, 9, 30.7)},
          {oMoon, UT(15, 3, 2021, 7, 24, 10.3), UT(15, 3, 2021, 20, 19, 41.3), UT(15, 3, 2021, 13, 44, 46.3),
           UT(15, 3, 2021, 1, 24, 12.4)},
          {oMars, UT(15, 3, 2021, 8, 32, 58.4), UT(15, 3, 2021, 0, 58, 22.6), UT(15, 3, 2021, 16, 45, 4.7),
           UT(15, 3, 2021, 4, 45, 47.4)}},
         3},
        {"Sydney, zone +10, upper limb without refraction",
         PlaceChart(UT(1, 7, 2022, 20, 0, 0), 151.21, -33.87, 10), true, false,
         {{oSun, UT(1, 7, 2022, 21, 4, 8.5), UT(2, 7, 2022, 6, 54, 19.6), UT(2, 7, 2022, 1, 59, 11.1),
           UT(2, 7, 2022, 13, 59, 16.8)},
          {oMoon, UT(1, 7, 2022, 23, 23, 27.7), UT(2, 7, 2022, 9, 32, 55.8), UT(2, 7, 2022, 4, 25, 49.2),
           UT(1, 7, 2022, 16, 2, 8.6)}},
         2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.chart.upper_limb = c.upperLimb;
        c.chart.apparent = c.apparent;
        c.chart.atm_press = 1013;
        c.chart.temperature = 15;
        std::bitset<256> bodies;
        for (int k = 0; k < c.count; ++k) bodies.set(c.events[k].id);
        CalcRiseSet(c.chart, evRise | evSet | evUpperTransit | evLowerTransit, bodies);
        const double tz = c.chart.zon / 24;
        for (int k = 0; k < c.count; ++k) {
            const Event& e = c.events[k];
            SCOPED_TRACE(e.id);
            EXPECT_NEAR(c.chart.pris[e.id], e.rise, Second);
            EXPECT_NEAR(c.chart.pset[e.id], e.set, Second);
            EXPECT_NEAR(c.chart.pmc[e.id], e.upper, Second);
            EXPECT_NEAR(c.chart.pic[e.id], e.lower, Second);
            EXPECT_NEAR(c.chart.prist[e.id], HourOfJD(e.rise + tz), 1e-3);
            EXPECT_NEAR(c.chart.psett[e.id], HourOfJD(e.set + tz), 1e-3);
            EXPECT_NEAR(c.chart.pmct[e.id], HourOfJD(e.upper + tz), 1e-3);
            EXPECT_NEAR(c.chart.pict[e.id], HourOfJD(e.lower + tz), 1e-3);
        }
    }
}

TEST_F(Risings, CalcRiseSetFillsOnlyTheChosenEventsAndBodies) {
    TAstroChart c = PlaceChart(UT(15, 3, 2021, 14, 30, 0), -0.13, 51.5, 3);
    std::bitset<256> bodies;
    bodies.set(oSun).set(oMoon).set(oChiron).set(200);
    CalcRiseSet(c, evUpperTransit | evLowerTransit, bodies);
    for (int id : {oSun, oMoon}) {
        EXPECT_GT(c.pmc[id], 0);
        EXPECT_GT(c.pic[id], 0);
        EXPECT_EQ(c.pris[id], 0);
        EXPECT_EQ(c.pset[id], 0);
        EXPECT_EQ(c.prist[id], 0);
        EXPECT_EQ(c.psett[id], 0);
    }
    EXPECT_EQ(c.pmc[oChiron], 0);
    EXPECT_EQ(c.pmc[oMercury], 0);
    // Zone +3: the Sun's upper transit near 12:09 UT is 15:09 on the clock.
    EXPECT_NEAR(c.pmct[oSun], 15 + 9 / 60.0, 0.02);
}

TEST_F(Risings, CalcChartFillsTheSunsRisingAndSetting) {
    for (Byte flag : {2, 4}) {
        TAstroChart c = PlaceChart(UT(15, 3, 2021, 14, 30, 0), -0.13, 51.5, 0);
        c.pton[oSun] = c.pton[oMoon] = true;
        c.CalcFlag = flag;
        c.atm_press = 1013;
        c.temperature = 15;
        std::string msg;
        CalcChart(c, msg);
        EXPECT_EQ(msg.find("rising and setting"), std::string::npos);
        EXPECT_NEAR(c.pris[oSun], UT(15, 3, 2021, 6, 16, 5.0), Second);
        EXPECT_NEAR(c.pset[oSun], UT(15, 3, 2021, 18, 3, 38.3), Second);
        EXPECT_EQ(c.pris[oMoon], 0);
    }
}

namespace {

// Sunrise and sunset at longitude 0, latitude 51.5, disc centre with
// refraction, the library's standard atmosphere:
//   swetest -b14.3.2021 -ut0:00 -p0 -rise -n3 -geopos0,51.5,0 -emos -disccenter -at1013.25,0 -head
//           -edir/usr/share/libswe/ephe
const double Set14 = UT(14, 3, 2021, 18, 1, 44.6);
const double Rise15 = UT(15, 3, 2021, 6, 15, 13.6);
const double Set15 = UT(15, 3, 2021, 18, 3, 27.3);
const double Rise16 = UT(16, 3, 2021, 6, 12, 57.6);
const double Set16 = UT(16, 3, 2021, 18, 5, 9.8);

// Eighths (counted from the start of the day or night) at which the points
// 38..43 stand, from the rows of the tables.
struct Portions {
    double start, length;  // JD, days
    double eighths[6];
};

void ExpectPortions(const TAstroChart& c, const Portions& p) {
    for (int id = 38; id <= 43; ++id) {
        SCOPED_TRACE(id);
        const double t = p.start + p.eighths[id - 38] * p.length / 8;
        // The sunrise and sunset of the chart are within a second of swetest's;
        // the ascendant moves about a degree in four minutes.
        EXPECT_NEAR(std::remainder(c.plon[id] - AscendantAtJD(t, c.lat, c.lon, 0), 360.0), 0, 0.01);
    }
}

}  // namespace

// 15 March 2021 is a Monday. Day row 2 (Moon, Mars, Mercury, Jupiter, Venus,
// Saturn, none, Sun): Gulika at the start of Saturn's eighth (5), the others
// in the middle of their lord's: Jupiter 3.5, Mercury 2.5, Sun 7.5, Mars 1.5,
// Saturn 5.5. Monday's night row (Venus, Saturn, none, Sun, Moon, Mars,
// Mercury, Jupiter): Gulika 1, Jupiter 7.5, Mercury 6.5, Sun 3.5, Mars 5.5,
// Saturn 1.5.
TEST_F(Risings, DayPortionsOfDayAndNightBirths) {
    const Portions mondayDay{Rise15, Set15 - Rise15, {5, 3.5, 2.5, 7.5, 1.5, 5.5}};
    const Portions mondayNight{Set15, Rise16 - Set15, {1, 7.5, 6.5, 3.5, 5.5, 1.5}};
    struct Case {
        const char* what;
        double JD;
        double rise, set, prevSet;
        const Portions* portions;
    } cases[] = {
        {"Monday 14:00 UT: by day", UT(15, 3, 2021, 14, 0, 0), Rise15, Set15, Set14, &mondayDay},
        {"Monday 21:00 UT, after sunset: Monday's night", UT(15, 3, 2021, 21, 0, 0), Rise16, Set16, Set15,
         &mondayNight},
        {"Tuesday 02:00 UT, before sunrise: still Monday's night", UT(16, 3, 2021, 2, 0, 0), Rise16, Set16, Set15,
         &mondayNight},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TAstroChart c = PlaceChart(k.JD, 0, 51.5, 0);
        CalcPortionUpagrahas(c);
        EXPECT_NEAR(c.pris[oSun], k.rise, Second);
        EXPECT_NEAR(c.pset[oSun], k.set, Second);
        EXPECT_NEAR(c.psetp[oSun], k.prevSet, Second);
        ExpectPortions(c, *k.portions);
    }
}

// A birth at the very moment of sunrise belongs to the night before it
// (Sunday's night row: Jupiter, Venus, Saturn, none, Sun, Moon, Mars,
// Mercury), and a zone moves nothing but the weekday's civil date.
TEST_F(Risings, SunriseItselfCountsAsNight) {
    TAstroChart c = PlaceChart(UT(15, 3, 2021, 12, 0, 0), 0, 51.5, 0);
    CalcPortionUpagrahas(c);
    const double sunrise = c.pris[oSun];
    c = PlaceChart(sunrise, 0, 51.5, 0);
    CalcPortionUpagrahas(c);
    EXPECT_EQ(c.pris[oSun], sunrise);
    EXPECT_NEAR(c.psetp[oSun], Set14, Second);
    ExpectPortions(c, Portions{Set14, Rise15 - Set14, {2, 0.5, 7.5, 4.5, 6.5, 2.5}});
}

TEST_F(Risings, SiderealChartsGetSiderealPoints) {
    TAstroChart trop = PlaceChart(UT(15, 3, 2021, 14, 0, 0), 0, 51.5, 0);
    TAstroChart sid = trop;
    sid.Ayan.typ = 3;  // Lahiri
    CalcPortionUpagrahas(trop);
    CalcPortionUpagrahas(sid);
    TAyanamsa lahiri;
    lahiri.typ = 3;
    lahiri.JD = trop.JD;
    const double ayan = _GetAyanVal(lahiri);
    EXPECT_GT(ayan, 24);
    for (int id = 38; id <= 43; ++id)
        EXPECT_NEAR(std::remainder(trop.plon[id] - sid.plon[id] - ayan, 360.0), 0, 1e-3);
}

TEST_F(Risings, NoSunriseLeavesThePointsWithoutPosition) {
    TAstroChart c = PlaceChart(UT(21, 6, 2021, 12, 0, 0), 15, 78, 1);
    for (int id = 38; id <= 43; ++id) c.plon[id] = 123;
    CalcPortionUpagrahas(c);
    for (int id = 38; id <= 43; ++id) EXPECT_EQ(c.plon[id], 0);
}
