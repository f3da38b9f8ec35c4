#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <string>

#include "calc/aspect_times.h"
#include "calc/globals.h"
#include "tests/support/ephemeris.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "web/db.h"

namespace {

// The searches' error text, which each call empties or fills: it must stay
// empty on the installed files, and is checked after each call.
class AspectTimes : public LibraryTest {
protected:
    std::string err;
};

double SeparationAt(double JD, int p0, int p1) {
    return AngularDistance(_CalcPLon(JD, p0, nullptr), _CalcPLon(JD, p1, nullptr));
}

}  // namespace

// Exact moments found by bisection (to 1e-8 day) on swetest longitudes of the
// signed difference lon(p0) - lon(p1) - angle, each step one call of
//   swetest -bj<JD> -ut -p<p0><p1> -fl -head -edir/usr/share/libswe/ephe
// The search must end within 0.001 degree, which is a few seconds for the
// Moon and a few minutes for Venus and Mars.
TEST_F(AspectTimes, ExactMomentsAgreeWithBisectionOnSwetest) {
    struct Case {
        const char* what;
        Byte p0, p1;
        double angle, exact, start, tolDays;
    } cases[] = {
        {"Moon-Sun conjunction, from 2 h after", oMoon, oSun, 0, 2459021.778788, 2459021.778788 + 2.0 / 24, 2e-4},
        {"Moon-Saturn square, from 5 h before", oMoon, oSaturn, 90, 2459318.270972, 2459318.270972 - 5.0 / 24, 2e-4},
        {"Venus-Mars trine, from 3 days before", oVenus, oMars, 120, 2460591.931737, 2460591.931737 - 3, 5e-3},
        {"Sun-Moon opposition, from 6 h after", oSun, oMoon, 180, 2459331.646906, 2459331.646906 + 0.25, 2e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double JD = c.start;
        EXPECT_TRUE(CalcAspectTimes(JD, c.p0, c.p1, c.angle, err));
        EXPECT_EQ(err, "");
        EXPECT_NEAR(JD, c.exact, c.tolDays);
        EXPECT_LT(std::fabs(SeparationAt(JD, c.p0, c.p1) - c.angle), 0.001);
    }
}

TEST_F(AspectTimes, StartAtExactnessReturnsTheStartUnchanged) {
    double JD = 2459021.0;
    double exact = JD;
    ASSERT_TRUE(CalcAspectTimes(exact, oMoon, oSun, 0, err));
    EXPECT_EQ(err, "");
    // From the moment found the first round is already within 0.001 degree.
    double again = exact;
    EXPECT_TRUE(CalcAspectTimes(again, oMoon, oSun, 0, err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(again, exact);
}

// A body against itself has no speed difference: the search cannot step and
// says so, leaving a finite moment (the start) rather than a NaN.
TEST_F(AspectTimes, EqualSpeedsFailWithoutNaN) {
    double JD = 2459000.5;
    EXPECT_FALSE(CalcAspectTimes(JD, oMars, oMars, 10, err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(JD, 2459000.5);
    JD = 2459000.5;
    EXPECT_TRUE(CalcAspectTimes(JD, oMars, oMars, 0, err));  // already exact
    EXPECT_EQ(err, "");
    EXPECT_EQ(JD, 2459000.5);
}

// Mercury never stands 90 degrees from the Sun: the search runs out of rounds
// and keeps the closest moment it saw.
TEST_F(AspectTimes, UnreachableAngleEndsAfterItsRounds) {
    double JD = 2459000.5;
    EXPECT_FALSE(CalcAspectTimes(JD, oSun, oMercury, 90, err));
    EXPECT_EQ(err, "");
    EXPECT_TRUE(std::isfinite(JD));
    EXPECT_LT(std::fabs(JD - 2459000.5), 400);
    EXPECT_LT(SeparationAt(JD, oSun, oMercury), 29);
}

TEST_F(AspectTimes, SortAspectItemsAscendingByDistance) {
    TAspectItemA items = {{1, 0, 0.5}, {2, 0, 0.1}, {3, 0, 0.3}, {4, 0, 0.1}};
    SortAspectItems(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].d, 0.1);
    EXPECT_EQ(items[1].d, 0.1);
    EXPECT_EQ(items[2].JD, 3);
    EXPECT_EQ(items[3].JD, 1);
}

namespace {

// Catalogue data of sefstars.txt (ICRS, J2000.0): right ascension, declination,
// proper motions in mas/year (RA as mu_alpha * cos(delta)).
struct CatalogueStar {
    const char* name;
    double raH, raM, raS, decD, decM, decS, pmRA, pmDec;
};

TStarPlace FromCatalogue(const CatalogueStar& s) {
    TStarPlace p;
    p.RA = (s.raH + s.raM / 60 + s.raS / 3600) * 15;
    const double sign = s.decD < 0 ? -1 : 1;
    p.Decl = sign * (std::fabs(s.decD) + s.decM / 60 + s.decS / 3600);
    // Arc seconds of right ascension (not of a great circle) per century.
    p.RAMot = s.pmRA / 10 / std::cos(p.Decl * M_PI / 180);
    p.DeclMot = s.pmDec / 10;
    return p;
}

}  // namespace

// Ecliptic longitude and latitude of date against libswe's own star positions
// (swe_fixstar2_ut, mean equinox of date: no nutation, aberration or light
// deflection). The method's older precession angles and linear proper motion
// stay within 2 arc seconds (about 1 found) a century either side of J2000.
TEST_F(AspectTimes, PrecessionAgreesWithLibraryStarPositions) {
    const CatalogueStar stars[] = {
        {"Aldebaran", 4, 35, 55.23907, 16, 30, 33.4885, 63.45, -188.94},
        {"Sirius", 6, 45, 8.91728, -16, 42, 58.0171, -546.01, -1223.07},
    };
    const double dates[] = {2415020.5, 2469807.5};  // 1900-01-01, 2050-01-01
    for (const CatalogueStar& s : stars) {
        for (double JD : dates) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(JD));
            TStarPlace p = FromCatalogue(s);
            PrecessStarPlace(p, JD, 51.5, 0);
            char name[SE_MAX_STNAME * 2] = "";
            std::snprintf(name, sizeof name, "%s", s.name);
            double xx[6] = {};
            char serr[AS_MAXCH] = "";
            ASSERT_GE(swe_fixstar2_ut(name, JD, SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_NOABERR | SEFLG_NOGDEFL, xx, serr),
                      0)
                << serr;
            EXPECT_NEAR(std::remainder(p.lon - xx[0], 360.0), 0, 2.0 / 3600);
            EXPECT_NEAR(p.lat, xx[1], 2.0 / 3600);
        }
    }
}

TEST_F(AspectTimes, PrecessionAtJ2000KeepsTheCatalogueAndFillsTheRest) {
    TStar star;  // the star catalogue's record
    star.RA = 101.287155;
    star.Decl = -16.716116;
    star.RAMot = -57.0;
    star.DeclMot = -122.3;
    PrecessCoordinates(star, 2451545.0, 51.5, 0);
    EXPECT_NEAR(star.RA, 101.287155, 1e-9);
    EXPECT_NEAR(star.Decl, -16.716116, 1e-9);
    // Sirius at J2000: ecliptic 104.08, -39.6 (swetest -pf -xfSirius).
    EXPECT_NEAR(star.lon, 104.08, 0.05);
    EXPECT_NEAR(star.lat, -39.6, 0.05);
    // Noon UT in London in January: Sirius is below the horizon.
    EXPECT_LT(star.alt, 0);
    EXPECT_GE(star.azi, 0);
    EXPECT_LT(star.azi, 360);
}
