#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <string>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "tests/support/angles.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"

namespace {

class SweLib : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        SetEphePath(kEphe);
    }
};

}  // namespace

// Reference values from swetest 2.10.03, -fPlbs (longitude, latitude, speed):
//   swetest -b1.1.2000 -ut12:00 -p0149DFJ -fPlbs -head -edir/usr/share/libswe/ephe
//   swetest -b15.6.1985 -ut6:30 -p0125 -fPlbs -head -emos -edir/usr/share/libswe/ephe
//   swetest -b15.6.1985 -ut6:30 -p0125 -fPlbs -head -sid1 -edir/usr/share/libswe/ephe
//   swetest -b15.6.1985 -ut6:30 -p25 -fPlbs -head -hel -edir/usr/share/libswe/ephe
//   swetest -b15.6.1985 -ut6:30 -p25 -fPad -head -edir/usr/share/libswe/ephe   (RA, declination)
TEST_F(SweLib, PositionsAgreeWithSwetest) {
    const double J2000 = 2451545.0;                 // 1.1.2000 12:00 UT
    const double JD1985 = 2446231.5 + 6.5 / 24.0;   // 15.6.1985 06:30 UT
    struct Case {
        const char* what;
        int id;
        double JD;
        int iflag;
        int ayan;  // TAyanamsa.typ
        double lon, lat, spd;
    } cases[] = {
        {"files Sun", 1, J2000, 0x102, 0, 280.3689187, 0.0002274, 1.0194342},
        {"files Moon", 2, J2000, 0x102, 0, 223.3237512, 5.1707406, 12.0213038},
        {"files Mars", 5, J2000, 0x102, 0, 327.9633026, -1.0677855, 0.7756740},
        {"files Pluto", 10, J2000, 0x102, 0, 251.4547772, 10.8552337, 0.0351529},
        {"files Chiron", 11, J2000, 0x102, 0, 251.6176213, 4.0717299, 0.1143070},
        {"files Ceres", 12, J2000, 0x102, 0, 184.4530250, 11.8376003, 0.2196610},
        {"Cupido", 33, J2000, 0x102, 0, 243.8964584, 0.9745415, 0.0231322},
        {"analytical Sun", 1, JD1985, 0x104, 0, 84.1017821, -0.0000384, 0.9553485},
        {"analytical Moon", 2, JD1985, 0x104, 0, 47.9039746, 0.0031241, 11.9010496},
        {"analytical Mercury", 3, JD1985, 0x104, 0, 93.3599697, 1.7173805, 2.0826801},
        {"analytical Jupiter", 6, JD1985, 0x104, 0, 316.7933940, -0.6915888, -0.0328948},
        {"Lahiri Sun", 1, JD1985, 0x102, 3, 60.4514113, -0.0000352, 0.9553014},
        {"Lahiri Moon", 2, JD1985, 0x102, 3, 24.2536622, 0.0031851, 11.9010763},
        {"Lahiri Jupiter", 6, JD1985, 0x102, 3, 293.1429231, -0.6915781, -0.0329423},
        {"helio Mercury", 3, JD1985, 0x10A, 0, 123.8339288, 6.7890674, 5.7221877},
        {"helio Jupiter", 6, JD1985, 0x10A, 0, 307.6704843, -0.5993270, 0.0864826},
        {"equatorial Mercury", 3, JD1985, 0x902, 0, 93.7096495, 25.1169056, NAN},
        {"equatorial Jupiter", 6, JD1985, 0x902, 0, 319.4641279, -16.4646269, NAN},
    };
    for (const Case& c : cases) {
        TPlanet p;
        p.pl = static_cast<Byte>(c.id);
        p.JD = c.JD;
        p.iflag = c.iflag;
        TAyanamsa ayan;
        ayan.typ = c.ayan;
        std::string err = "stale text";
        _CalcPlanet(err, p, c.ayan ? &ayan : nullptr);
        EXPECT_EQ(err, "") << c.what;
        EXPECT_NEAR(LonDiff(p.lon, c.lon), 0, 2e-7) << c.what;
        EXPECT_NEAR(p.lat, c.lat, 2e-7) << c.what;
        if (!std::isnan(c.spd)) {
            EXPECT_NEAR(p.spd, c.spd, 2e-7) << c.what;
        }
    }
}

// swetest -b15.6.1985 -ut6:30 -p0m -fPl -head -sid1 -edir/usr/share/libswe/ephe
//   header "ayanamsa = 23°39' 1.3217 (Lahiri)"; mean Node 22.7461653
TEST_F(SweLib, AyanamsaAndSiderealModeOnEveryCall) {
    const double JD1985 = 2446231.5 + 6.5 / 24.0;
    TAyanamsa lahiri;
    lahiri.typ = 3;
    lahiri.JD = JD1985;
    EXPECT_NEAR(_GetAyanVal(lahiri), 23 + 39 / 60.0 + 1.3217 / 3600, 1e-6);
    EXPECT_DOUBLE_EQ(lahiri.ValOnJD, _GetAyanVal(lahiri));
    // The nodes are shifted by the caller: tropical node minus the ayanamsa.
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(JD1985, SE_MEAN_NODE, SEFLG_SWIEPH, xx, serr);
    EXPECT_NEAR(LonDiff(xx[0] - lahiri.ValOnJD, 22.7461653), 0, 2e-7);

    TAyanamsa tropical;
    tropical.JD = JD1985;
    tropical.ValOnJD = 5;
    EXPECT_EQ(_GetAyanVal(tropical), 0);
    EXPECT_EQ(tropical.ValOnJD, 0);

    // Another sidereal mode in between must not leak into the next call.
    TAyanamsa fagan;
    fagan.typ = 2;
    fagan.JD = JD1985;
    double lahiriSun = _CalcPLon(JD1985, 1, &lahiri);
    double faganSun = _CalcPLon(JD1985, 1, &fagan);
    EXPECT_NEAR(lahiriSun, 60.4514113, 2e-7);
    EXPECT_NEAR(LonDiff(faganSun, lahiriSun), -(_GetAyanVal(fagan) - _GetAyanVal(lahiri)), 1e-6);
    EXPECT_NEAR(_CalcPLon(JD1985, 1, &lahiri), lahiriSun, 1e-9);
    EXPECT_NEAR(_CalcPLon(JD1985, 1, nullptr), 84.1017821, 1e-5);

    // A user-defined zodiac: the value given at its epoch.
    TAyanamsa user;
    user.typ = 1;
    user.T0 = 2451545.0;
    user.ValOnT0 = 25.0;
    user.JD = 2451545.0;
    EXPECT_NEAR(_GetAyanVal(user), 25.0, 0.01);
}

TEST_F(SweLib, BuffersOfIdsWithoutBodiesAndFailures) {
    // Ids 16..32 must come back with an empty buffer (nodes, lots, points, cusps).
    for (int id = 16; id <= 32; ++id) {
        TPlanet p;
        p.pl = static_cast<Byte>(id);
        p.JD = 2451545.0;
        p.iflag = 0x104;
        std::string err = "stale";
        _CalcPlanet(err, p, nullptr);
        EXPECT_EQ(err, "") << id;
        if (id > 16) {
            EXPECT_EQ(p.lon, 0) << id;
        }
    }
    // Without ephemeris files libswe falls back to the analytical ephemeris and
    // writes a warning: that is a success.
    SetEphePath("/nonexistent-ephemeris");
    TPlanet mars;
    mars.pl = 5;
    mars.JD = 2451545.0;
    mars.iflag = 0x102;
    std::string err;
    _CalcPlanet(err, mars, nullptr);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(mars.lon, 327.9633, 1e-3);
    // An asteroid needs its file: a failure with a text that names no folder.
    TPlanet ceres;
    ceres.pl = 12;
    ceres.JD = 2451545.0;
    ceres.iflag = 0x102;
    _CalcPlanet(err, ceres, nullptr);
    EXPECT_NE(err, "");
    EXPECT_EQ(err.find("nonexistent"), std::string::npos) << err;
    EXPECT_EQ(ceres.lon, 0);
    // An id beyond the bodies.
    TPlanet moon41;
    moon41.pl = 41;
    _CalcPlanet(err, moon41, nullptr);
    EXPECT_NE(err, "");
}

// Lilith (id 70) is the mean lunar apogee, as in the chart:
//   swetest -b1.3.2024 -ut0:00 -pA -fPls -head -edir/usr/share/libswe/ephe   166.6455845 0.1110789
TEST_F(SweLib, LilithIsTheMeanApogee) {
    TPlanet p;
    p.pl = oLilith;
    p.JD = 2460370.5;
    p.iflag = 0x102;
    std::string err = "stale";
    _CalcPlanet(err, p, nullptr);
    EXPECT_EQ(err, "");
    EXPECT_NEAR(p.lon, 166.6455845, 2e-7);
    EXPECT_NEAR(p.spd, 0.1110789, 2e-7);
    p.pl = 69;
    _CalcPlanet(err, p, nullptr);
    EXPECT_EQ(err, "CalcPlanet: object id 69 out of range");
}

// Library texts lose the folders searched and every server folder of the
// files they name; below the ephemeris folder a file keeps its subfolder.
TEST_F(SweLib, MessagesNameNoServerFolder) {
    SetEphePath("/srv/site/cgi-bin/eph");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SwissEph file 'se20000s.se1' not found in PATH '/srv/site/cgi-bin/eph/'", "SwissEph file 'se20000s.se1' not found"},
        {"error in ephemeris file /srv/site/cgi-bin/eph/ast20/se20000s.se1: 5 coefficients instead of 7. ",
         "error in ephemeris file ast20/se20000s.se1: 5 coefficients instead of 7. "},
        {"error in ephemeris file /usr/share/libswe/ephe/seas_18.se1: damaged", "error in ephemeris file seas_18.se1: damaged"},
        {"file '/var/www/other/sepl_18.se1' is damaged", "file 'sepl_18.se1' is damaged"},
        {"/tmp/x.se1 is damaged", "x.se1 is damaged"},
        {"Chiron's ephemeris is restricted to JD 1967601.5 - JD 3419437.5", "Chiron's ephemeris is restricted to JD 1967601.5 - JD 3419437.5"},
        {"jd 2469866.5 > upper limit 2469082.5 (sepm9401.se1 ok/no)", "jd 2469866.5 > upper limit 2469082.5 (sepm9401.se1 ok/no)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SweMessage(c.in), c.out) << c.in;
}

TEST_F(SweLib, EphemerisFolder) {
    std::string path;
    _get_ephe_path(path);
    EXPECT_EQ(path, "/usr/share/libswe/ephe/");
    SetEphePath("/srv/site/cgi-bin/eph");
    _get_ephe_path(path);
    EXPECT_EQ(path, "/srv/site/cgi-bin/eph/");
    ResetGlobals();
    _get_ephe_path(path);
    EXPECT_EQ(path, "/usr/share/libswe/ephe/");
}

// The object ids agree with libswe's own body names.
TEST(SweBodies, IdTableMatchesLibraryNames) {
    const char* names[41] = {
        "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
        "Pluto", "Chiron", "Ceres", "Pallas", "Juno", "Vesta", "true Node", nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, "Cupido", "Hades", "Zeus", "Kronos", "Apollon", "Admetos", "Vulcanus",
        "Poseidon"};
    for (int id = 0; id <= 40; ++id) {
        char name[AS_MAXCH];
        if (names[id]) {
            EXPECT_STREQ(swe_get_planet_name(SweBodyOfObject[id], name), names[id]) << id;
        } else if (id == 19 || id == 21 || id == 30) {
            // Vertex, Ascendant and Midheaven: indices among libswe's house points.
            EXPECT_EQ(SweBodyOfObject[id], id == 19 ? SE_VERTEX : id == 21 ? SE_ASC : SE_MC) << id;
        } else {
            EXPECT_EQ(SweBodyOfObject[id], -1) << id;
        }
    }
}

// swetest -b1.1.2000 -ut12:00 -pv -xv9401 -fPl -head -edir/usr/share/libswe/ephe   327.9613809
// swetest -b1.1.2000 -ut12:00 -pv -xv9606 -fPl -head -edir/usr/share/libswe/ephe    40.4487782
// swetest -b1.1.2000 -ut12:00 -pv -xv9901 -fPl -head -edir/usr/share/libswe/ephe   251.4547769
TEST_F(SweLib, PlanetaryMoons) {
    double v[25];
    std::string err;
    _CalcSatellites(err, "BIN.000", 2451545.0, v);
    EXPECT_NEAR(v[41 - 41], 327.9613809, 2e-7);  // Phobos
    EXPECT_NEAR(v[54 - 41], 40.4487782, 2e-7);   // Titan
    EXPECT_NEAR(v[65 - 41], 251.4547769, 2e-7);  // Charon
    // Moons without a file: a clear text and no position.
    EXPECT_EQ(err, "CalcSatellites: no ephemeris file for Amalthea, Himalia, Phoebe");
    EXPECT_EQ(v[47 - 41], 0);
    EXPECT_EQ(v[48 - 41], 0);
    EXPECT_EQ(v[57 - 41], 0);
    // Rhea (id 52) and Dione (id 53) are in id order, not libswe's order.
    EXPECT_NE(v[52 - 41], v[53 - 41]);
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(2451545.0, 9605, SEFLG_SWIEPH, xx, serr);
    EXPECT_DOUBLE_EQ(v[52 - 41], xx[0]);
    // A moment the moon files do not cover (year 1000): no position at all.
    _CalcSatellites(err, "BIN.000", 2086302.5, v);
    EXPECT_NE(err.find("no position of Phobos, Deimos"), std::string::npos) << err;
    EXPECT_EQ(v[0], 0);
}

TEST(SweCalendar, DatesAnglesAndObliquity) {
    EXPECT_DOUBLE_EQ(_sweDMYTToJul(2000, 1, 1, 0, 0, 0, 1), 2451544.5);
    EXPECT_DOUBLE_EQ(_sweDMYTToJul(1985, 6, 15, 6, 30, 0, 1), 2446231.5 + 6.5 / 24);
    struct Case {
        double JD;
        int d, m, y, h, mi, s;
    } cases[] = {
        {2451545.0, 1, 1, 2000, 12, 0, 0},
        {2451544.5 - 1e-9, 1, 1, 2000, 0, 0, 0},           // rounds up into the next day
        {2451544.5 + (23 * 3600 + 59 * 60 + 59.4) / 86400, 1, 1, 2000, 23, 59, 59},
        {2446231.5 + 6.5 / 24, 15, 6, 1985, 6, 30, 0},
        {2299160.5, 15, 10, 1582, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int d, m, y;
        Byte h, mi, s;
        double t = _sweJulToDMYT(c.JD, 1, d, m, y, h, mi, s);
        EXPECT_EQ(d, c.d) << c.JD;
        EXPECT_EQ(m, c.m) << c.JD;
        EXPECT_EQ(y, c.y) << c.JD;
        EXPECT_EQ(h, c.h) << c.JD;
        EXPECT_EQ(mi, c.mi) << c.JD;
        EXPECT_EQ(s, c.s) << c.JD;
        EXPECT_DOUBLE_EQ(t, c.h + c.mi / 60.0 + c.s / 3600.0);
    }
    EXPECT_DOUBLE_EQ(_Angle(1, 0), 0);
    EXPECT_DOUBLE_EQ(_Angle(0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(_Angle(-1, 0), M_PI);
    EXPECT_DOUBLE_EQ(_Angle(0, -1), -M_PI / 2);
    // Mean obliquity: swetest -b1.1.2000 -t12:00 -po -fPlb -edir/usr/share/libswe/ephe
    //   "Ecl. Obl.  23.4376767  23.4392794" (true, mean)
    EXPECT_NEAR(SweEpsiln(2451545.0) * 180 / M_PI, 23.4392794, 1e-6);
}
