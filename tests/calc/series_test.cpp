// Built-in planetary series and the Moon's 1900 series.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/series.h"
#include "tests/support/angles.h"

namespace {

TAstroChart ChartAt(double JD, Byte ocen = 0) {
    TAstroChart c;
    c.pton.SetLength(100);
    for (int id = 0; id <= 15; ++id) c.pton[id] = true;
    c.JD = JD;
    c.T = (JD - 2415020) / 36525;
    c.ocen = ocen;
    return c;
}

TEST(BuiltinSeries, ElementRowsOfObjectIds) {
    struct Case {
        Byte id;
        int row;
    };
    for (Case k : {Case{0, 0}, Case{1, 0}, Case{3, 1}, Case{10, 8}, Case{11, 9}, Case{15, 13}, Case{33, 14},
                   Case{40, 21}}) {
        double el[16];
        GetOrbitalElements(el, k.id);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(el[i], OrbitalElements[k.row][i]) << int(k.id) << " " << i;
    }
    EXPECT_EQ(OrbitalElements[0][1], 35999.0498);  // the Earth's mean motion
    EXPECT_EQ(OrbitalElements[21][6], 83.493733);  // Poseidon's distance
}

TEST(BuiltinSeries, PerturbationOfJupiterFromTheLeadingRows) {
    // At T = 0 only c0 and A cos(C) count; the table knows Jupiter's X rows only.
    double X = 1, Y = 2, Z = 3;
    PerturbOuterPlanet(oJupiter, X, Y, Z, 0);
    const double dx = -0.001 + 0.0051 * std::cos(-9.7 * M_PI / 180) - 0.0005 * std::cos(-12.5 * M_PI / 180) -
                      0.0026 * std::cos(-61.4 * M_PI / 180);
    EXPECT_NEAR(X, 1 + dx, 1e-15);
    EXPECT_EQ(Y, 2);
    EXPECT_EQ(Z, 3);
    X = 1;
    PerturbOuterPlanet(oPluto, X, Y, Z, 0.5);  // rows not known: zero
    EXPECT_EQ(X, 1);
    PerturbOuterPlanet(oMars, X, Y, Z, 0.5);  // not an outer planet
    EXPECT_EQ(X, 1);
}

// Geocentric longitudes (UT, apparent) from
//   swetest -bjJD -ut -p023456789DFGHIt -fl -head -eswe -edir/usr/share/libswe/ephe
// Mean elements without perturbations are a rough model: the tolerances
// per body are the errors of the model over 1900..2050 with a margin.
struct PlanetRef {
    double JD;
    double lon[14];  // ids 1, 3..15
};
const PlanetRef kPlanetRefs[] = {
    {2415020.5, {280.1533611, 258.9977696, 306.3744394, 283.8677409, 241.1359432, 267.7168085, 250.1392952,
                 85.2186529, 75.2514785, 258.8959411, 271.0201775, 260.6134133, 292.3479400, 17.3355825}},
    {2433447.5, {83.3320915, 60.4779657, 45.4598910, 181.1807977, 337.2213719, 163.3777110, 94.4490784,
                 194.6104412, 136.2740937, 258.3189568, 250.3652747, 211.6847562, 172.2540034, 28.6517144}},
    {2451545.0, {280.3689187, 271.8892770, 241.5657884, 327.9633026, 25.2530878, 40.3956635, 314.8091867,
                 303.1930118, 251.4547772, 251.6176213, 184.4530250, 134.0430916, 277.9960802, 245.9719484}},
    {2460389.5, {359.8713904, 17.2524571, 340.0115058, 327.6729304, 44.8597022, 342.2101521, 50.2484127,
                 357.4553975, 301.6581257, 18.2529849, 283.2718991, 248.2539898, 159.8263713, 87.0207790}},
    {2470089.5, {196.8922100, 199.0957484, 207.6068123, 321.1765297, 148.5355128, 302.2813281, 172.7631760,
                 57.9788813, 338.8327130, 248.6981626, 180.9854457, 146.0732590, 194.1706241, 217.4387721}},
};
const Byte kRefIds[14] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const double kTolerance[14] = {0.02, 0.02, 0.02, 0.03, 0.4, 0.2, 0.3, 0.5, 0.8, 2.5, 1.5, 4.5, 4.5, 6.5};

TEST(BuiltinSeries, GeocentricPlanetsAgainstSwetest) {
    for (const PlanetRef& r : kPlanetRefs) {
        TAstroChart c = ChartAt(r.JD);
        CalcBuiltinPlanets(c);
        for (int i = 0; i < 14; ++i)
            EXPECT_NEAR(LonDiff(c.plon[kRefIds[i]], r.lon[i]), 0, kTolerance[i]) << r.JD << " id " << int(kRefIds[i]);
    }
}

TEST(BuiltinSeries, EarthSunAndTheCentre) {
    TAstroChart geo = ChartAt(2451545.0);
    geo.rSid = -20;
    CalcBuiltinPlanets(geo);
    // The Earth keeps its heliocentric place; the Sun is opposite, less light time.
    const double lightTime = geo.splon[oSun] * 180 / M_PI * 0.0057756 * 0.98333;
    EXPECT_NEAR(LonDiff(geo.plon[oSun], geo.plon[oEarth] + 180), -lightTime, 1e-4);
    EXPECT_NEAR(geo.splon[oSun] * 180 / M_PI, 1.019, 0.001);  // degrees per day in January
    EXPECT_NEAR(LonDiff(geo.plon[oSun] + 20, 280.3689), 0, 0.02);

    TAstroChart helio = ChartAt(2451545.0, 1);
    CalcBuiltinPlanets(helio);
    EXPECT_EQ(helio.plon[oSun], 0);
    EXPECT_EQ(helio.plat[oSun], 0);
    EXPECT_NEAR(LonDiff(helio.plon[oEarth], geo.plon[oEarth] + 20), 0, 1e-9);
    EXPECT_EQ(helio.plat[oEarth], 0);
    // Heliocentric Mars and Jupiter, no light time:
    //   swetest -b1.1.2000 -ut12:00 -p45 -hel -fl -head -eswe -edir/usr/share/libswe/ephe
    EXPECT_NEAR(LonDiff(helio.plon[oMars], 359.4388752), 0, 0.05);
    EXPECT_NEAR(LonDiff(helio.plon[oJupiter], 36.2881917), 0, 0.3);
}

TEST(BuiltinSeries, UranianPointsOnlyWhenSwitchedOn) {
    TAstroChart c = ChartAt(2451545.0);
    CalcBuiltinPlanets(c);
    EXPECT_FALSE(c.Uranians);
    for (int id = oCupido; id <= oPoseidon; ++id) EXPECT_EQ(c.plon[id], 0) << id;

    TAstroChart u = ChartAt(2451545.0);
    u.pton[oCupido] = true;
    u.pton[oPoseidon] = true;
    CalcBuiltinPlanets(u);
    EXPECT_TRUE(u.Uranians);
    EXPECT_NE(u.plon[oCupido], 0);
    EXPECT_NE(u.plon[oPoseidon], 0);
    for (int id = oCupido + 1; id < oPoseidon; ++id) EXPECT_EQ(u.plon[id], 0) << id;
    EXPECT_NEAR(u.plat[oCupido], 0, 1e-9);  // circular orbits in the ecliptic

    TAstroChart keep = ChartAt(2451545.0);
    keep.Uranians = true;  // an earlier setting stays; still only switched-on points
    CalcBuiltinPlanets(keep);
    EXPECT_TRUE(keep.Uranians);
    EXPECT_EQ(keep.plon[oCupido], 0);
}

TEST(BuiltinSeries, LilithFromTheLibrary) {
    // Lilith is the mean apogee: swetest -b1.1.2000 -ut12:00 -pA -fl -head -emos
    TAstroChart c = ChartAt(2451545.0);
    c.pton[oLilith] = true;
    c.rSid = -10;
    CalcBuiltinPlanets(c);
    EXPECT_NEAR(c.plon[oLilith], 263.4643327 - 10, 1e-6);
    TAstroChart off = ChartAt(2451545.0);
    CalcBuiltinPlanets(off);
    EXPECT_EQ(off.plon[oLilith], 0);
}

TEST(MoonSeries, LongitudeAtTheEpochs) {
    EXPECT_NEAR(MoonLongitudeSeries(2415020.0), 265.292, 0.0005);
    EXPECT_NEAR(MoonLongitudeSeries(2451545.0), 223.321, 0.0005);
}

TEST(MoonSeries, LongitudeAgainstSwetest) {
    // Apparent Moon at the same moment read as dynamical time, e.g.
    //   swetest -b1.1.1900 -t6:00 -p1 -fJl -head -eswe -edir/usr/share/libswe/ephe
    // The 16-term series stays within 0.05 degree over 1820..2180.
    const double refs[][2] = {{2385925.5, 306.8405792}, {2415020.75, 276.0072534}, {2433447.5, 75.9404947},
                              {2451545.0, 223.3148703}, {2460389.5 + 3.1 / 24, 123.8055098},
                              {2470089.5 + 18.5 / 24, 142.0881326}, {2488069.5 - 1.0 / 24, 156.8165537},
                              {2517471.0, 201.5949302}};
    for (const auto& r : refs) {
        const double lon = MoonLongitudeSeries(r[0]);
        EXPECT_NEAR(LonDiff(lon, r[1]), 0, 0.05) << r[0];
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360);
    }
}

TEST(MoonSeries, MoonAndNodesOfAChart) {
    TAstroChart c = ChartAt(2451545.0);
    c.rSid = -23.85;
    CalcMoonNodesSeries(c);
    EXPECT_NEAR(c.plon[oMoon], MoonLongitudeSeries(2451545.0) - 23.85, 1e-9);
    EXPECT_NEAR(c.plat[oMoon], 5.1709, 0.01);  // swetest: 5.1708721
    const double T = c.T;
    const double meanNode = 933060.0 / 3600 - 6962911 * T / 3600 + 7.5 * T * T / 3600 - 23.85;
    EXPECT_NEAR(c.plon[oNNode], std::fmod(meanNode + 3600, 360.0), 1e-9);
    EXPECT_NEAR(c.plon[oSNode], std::fmod(meanNode + 180 + 3600, 360.0), 1e-9);
    EXPECT_EQ(c.plat[oNNode], 0);
    EXPECT_NEAR(c.splon[oNNode] * 180 / M_PI, -0.053, 1e-12);
    EXPECT_NEAR(c.splon[oMoon] * 180 / M_PI, 12.5, 1e-12);

    // The true node against swetest -b1.1.2000 -ut12:00 -pt -fl (123.9540239).
    TAstroChart t = ChartAt(2451545.0);
    t.TrueNode = true;
    CalcMoonNodesSeries(t);
    EXPECT_NEAR(LonDiff(t.plon[oNNode], 123.9540239), 0, 0.1);
    // Southern latitudes keep their sign: 2050-10-10, swetest -5.1541884.
    TAstroChart s = ChartAt(2470089.5 + 18.5 / 24);
    CalcMoonNodesSeries(s);
    EXPECT_NEAR(s.plat[oMoon], -5.154, 0.05);
}

}  // namespace
