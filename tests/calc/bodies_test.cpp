// Body positions and the choice of ephemeris files, with ephemeris folders
// made for the test.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "calc/bodies.h"
#include "calc/chart.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "swephexp.h"
#include "tests/support/ephemeris.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder holding links to some of the installed ephemeris files.
class EpheFolder : public TTempFolder {
public:
    explicit EpheFolder(std::initializer_list<const char*> files) : TTempFolder("vireon_ephe") {
        for (const char* f : files) fs::create_symlink(std::string(kEphe) + "/" + f, path() / f);
    }
};

class BodiesTest : public LibraryTest {
protected:
    void TearDown() override {
        SetEphePath(kEphe);
        LibraryTest::TearDown();
    }

    static TAstroChart Natal2000() {
        TAstroChart c = NewChart(0);
        for (int i = 1; i <= 32; ++i) c.pton[i] = true;
        c.pton[oLilith] = true;
        c.JD = 2451545.0;  // 2000-01-01 12:00 UT
        c.lat = 52.5;
        c.lon = 13.4;
        return c;
    }
};

TEST_F(BodiesTest, FileNamesOfAYear) {
    struct { int year, nn; const char* planets; const char* moon; const char* asteroids; } cases[] = {
        {1985, 18, "sepl_18.se1", "semo_18.se1", "seas_18.se1"},
        {599, 0, "sepl_00.se1", "semo_00.se1", "seas_00.se1"},
        {600, 6, "sepl_06.se1", "semo_06.se1", "seas_06.se1"},
        {0, 6, "seplm06.se1", "semom06.se1", "seasm06.se1"},
        {-1, 6, "seplm06.se1", "semom06.se1", "seasm06.se1"},
        {-700, 12, "seplm12.se1", "semom12.se1", "seasm12.se1"},
        {-2147483647 - 1, 21474840, "seplm21474840.se1", "semom21474840.se1", "seasm21474840.se1"},
    };
    for (auto& k : cases) {
        EXPECT_EQ(EphFileNumber(k.year), k.nn) << k.year;
        EXPECT_EQ(PlanetFileName(k.year), k.planets);
        EXPECT_EQ(MoonFileName(k.year), k.moon);
        EXPECT_EQ(AsteroidFileName(k.year), k.asteroids);
    }
}

TEST_F(BodiesTest, FilesChosenOnlyWhenTheyCoverTheDate) {
    const double jd2000 = 2451545.0, jd1700 = 2342045.77;
    EpheFolder both({"sepl_18.se1", "semo_18.se1"}), planetsOnly({"sepl_18.se1"});
    SetEphePath(both.str());
    EXPECT_TRUE(EphFilesExist(jd2000));
    EXPECT_FALSE(EphFilesExist(jd1700));
    SetEphePath(planetsOnly.str());
    EXPECT_FALSE(EphFilesExist(jd2000));

    TAstroChart c = Natal2000();
    std::string msg;
    CalcChart(c, msg);
    EXPECT_EQ(c.EphUsed, 2);
    EXPECT_EQ(EphePath, planetsOnly.str() + "/");
    // The analytical ephemeris still gives the Sun within an arc second or so.
    EXPECT_NEAR(c.plon[oSun], 280.3689187, 0.001);
}

// The asteroid check looks for the file of the chart's own date: files of
// other centuries do not make Chiron and the asteroids computable.
TEST_F(BodiesTest, AsteroidsNeedTheFileOfTheChartsDate) {
    {
        EpheFolder other({"seas_00.se1", "seas_24.se1"});
        SetEphePath(other.str());
        TAstroChart c = Natal2000();
        std::string msg;
        CalcChart(c, msg);
        EXPECT_EQ(c.EphUsed, 2);
        EXPECT_EQ(msg, "");
        for (int id = oChiron; id <= oVesta; ++id) {
            EXPECT_FALSE(c.pton[id]) << id;
            EXPECT_EQ(c.plon[id], 0);
        }
    }
    {
        EpheFolder own({"seas_18.se1"});
        SetEphePath(own.str());
        TAstroChart c = Natal2000();
        std::string msg;
        CalcChart(c, msg);
        EXPECT_EQ(c.EphUsed, 2);
        EXPECT_EQ(msg, "");
        // swetest -b1.1.2000 -ut12:00 -pD -fPl -head -edir/usr/share/libswe/ephe
        EXPECT_TRUE(c.pton[oChiron]);
        EXPECT_NEAR(c.plon[oChiron], 251.6176213, 0.002);
    }
}

// Every body the library cannot compute is named in the message and keeps
// position 0, not only the last one.
TEST_F(BodiesTest, EveryFailedBodyIsReported) {
    EpheFolder noAsteroids({"sepl_18.se1", "semo_18.se1"});
    SetEphePath(noAsteroids.str());
    TAstroChart c = Natal2000();
    std::string msg;
    CalcChart(c, msg);
    EXPECT_EQ(c.EphUsed, 3);  // planet files present: the asteroids are asked for and fail
    // The library's text keeps a separator before the moment.
    for (const char* name : {"Chiron", "Ceres", "Pallas", "Juno", "Vesta"})
        EXPECT_NE(msg.find(std::string("' not found; 01-01-2000 12:00 : ") + name + "\r\n"), std::string::npos)
            << name << "\n" << msg;
    for (int id = oChiron; id <= oVesta; ++id) EXPECT_EQ(c.plon[id], 0);
    EXPECT_NEAR(c.plon[oSun], 280.3689187, 0.0001);
}

TEST_F(BodiesTest, ChironOnlyWithinItsRange) {
    TAstroChart c = Natal2000();
    c.JD = ChironFirstJD - 1;
    std::string msg;
    CalcPlanetsEph(c, 2, msg);
    EXPECT_FALSE(c.pton[oChiron]);
    EXPECT_EQ(c.plon[oChiron], 0);
    c.pton[oChiron] = true;
    c.JD = ChironFirstJD;
    CalcPlanetsEph(c, 2, msg);
    EXPECT_TRUE(c.pton[oChiron]);
}

TEST_F(BodiesTest, NodesLilithAndDeclinations) {
    // swetest -b1.1.2000 -ut12:00 -ptmA -fPl -head -edir/usr/share/libswe/ephe
    const double trueNode = 123.9540239, meanNode = 125.0406461, meanApogee = 263.4643327;
    TAstroChart c = Natal2000();
    std::string msg;
    CalcPlanetsEph(c, 3, msg);
    EXPECT_NEAR(c.plon[oNNode], meanNode, 1e-6);
    EXPECT_NEAR(c.plon[oSNode], meanNode + 180, 1e-6);
    EXPECT_NEAR(c.plon[oLilith], meanApogee, 1e-6);
    // swetest -b1.1.2000 -ut12:00 -p0 -fPd -head -edir/usr/share/libswe/ephe: Sun declination
    // -23.0324303; the chart converts with the mean obliquity (no nutation).
    EXPECT_NEAR(c.decl[oSun], -23.0324303, 0.003);
    c.TrueNode = true;
    CalcPlanetsEph(c, 3, msg);
    EXPECT_NEAR(c.plon[oNNode], trueNode, 1e-6);
    EXPECT_NEAR(c.plon[oSNode], trueNode + 180, 1e-6);
    // Equatorial positions leave the declinations alone.
    TAstroChart e = Natal2000();
    e.csys = 1;
    CalcPlanetsEph(e, 3, msg);
    EXPECT_EQ(e.decl[oSun], 0);
    EXPECT_NEAR(e.plat[oSun], -23.0324303, 1e-6);
}

// The Galilean moons stand within a few arc minutes of Jupiter; a moon
// without a data file is named and stays at 0.
TEST_F(BodiesTest, PlanetaryMoons) {
    TAstroChart c = Natal2000();
    std::string msg;
    CalcPlanetsEph(c, 3, msg);
    CalcSatellitesList(c, "BIN.000", msg);
    for (int id = 43; id <= 46; ++id) {  // Io, Europa, Ganymede, Callisto
        EXPECT_NE(c.plon[id], 0) << id;
        EXPECT_LT(std::fabs(std::remainder(c.plon[id] - c.plon[oJupiter], 360.0)), 0.2) << id;
    }
    EXPECT_NE(msg.find("Amalthea"), std::string::npos);
    EXPECT_EQ(c.plon[47], 0);
}

TEST(Poly3Test, Polynomial) { EXPECT_DOUBLE_EQ(Poly3(1, 2, 3, 4, 2), 1 + 4 + 12 + 32); }

}  // namespace
