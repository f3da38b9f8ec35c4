// Prenatal eclipses from the generated eclipse database, against swetest's
// eclipse search, and the edges of the year before a chart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calc/calendar.h"
#include "calc/chart.h"
#include "calc/eclipses.h"
#include "tests/support/ephemeris.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int oEclipse = 71;

class EclipsesTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        DataPath = dir_.str() + "/";
    }
    std::string File() const { return (dir_ / "eclipses.sqlite").string(); }
    // A database of the given moments in table solar (or another table).
    void WriteDatabase(std::initializer_list<double> moments, const char* create = "CREATE TABLE solar (timeclmax REAL)") {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, create, nullptr, nullptr, nullptr), SQLITE_OK);
        for (double m : moments) {
            const std::string sql = "INSERT INTO solar VALUES (" + std::to_string(m) + ")";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    static TAstroChart ChartAt(double JD) {
        TAstroChart c = NewChart(0);
        c.JD = JD;
        c.pton[oSun] = true;
        c.pton[oEclipse] = true;
        c.plon[oEclipse] = -1;
        return c;
    }
    TTempFolder dir_{"vireon_eclipses"};
};

// swetest -solecl -b15.6.1989 -n3 -edir/usr/share/libswe/ephe: 31.08.1989 (2447769.729796),
//   26.01.1990 19:30:23.7 annular (2447918.312774), 22.07.1990 (2448094.626525)
// swetest -solecl -b1.1.2000 -n4 -edir/usr/share/libswe/ephe: 05.02.2000 (2451580.034238),
//   01.07.2000 (2451727.314230), 31.07.2000 02:13:05.8 partial (2451756.592428), 25.12.2000
// Sun at the eclipse: swetest -bj<JD> -ut -p0 -fl -head -edir/usr/share/libswe/ephe
TEST_F(EclipsesTest, PrenatalEclipseOfTwoBirthsAgreesWithSwetest) {
    const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_eclipses '" + File() +
                            "' 1989 2000 /usr/share/libswe/ephe >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    struct Case { double birth, sun; };
    const Case cases[] = {
        {JulDay(15, 6, 1990, 12), 306.5913038},  // the later of two eclipses in the year before
        {JulDay(15, 8, 2000, 6), 128.1840019},   // the last of three
    };
    for (const Case& k : cases) {
        TAstroChart c = ChartAt(k.birth);
        std::string err = "x";
        CalcPrenatalEclipses(c, err);
        EXPECT_EQ(err, "");
        EXPECT_NEAR(c.plon[oEclipse], k.sun, 0.001);
    }
    // Through the chart calculation, when the chart asks for it.
    TAstroChart c = ChartAt(cases[0].birth);
    c.CalcPrenatEcl = true;
    std::string msg;
    CalcChart(c, msg);
    EXPECT_EQ(msg, "");
    EXPECT_NEAR(c.plon[oEclipse], cases[0].sun, 0.001);
}

TEST_F(EclipsesTest, TheYearBeforeExcludesItsStartAndIncludesTheMoment) {
    const double jd = JulDay(15, 6, 2000, 12);
    struct Case { std::initializer_list<double> rows; double found; };
    const Case cases[] = {
        {{jd - 365}, -1},              // exactly a year before: not found
        {{jd - 365, jd}, jd},          // exactly at the moment: found
        {{jd - 300, jd - 10}, jd - 10},  // two: the later
        {{jd + 0.001}, -1},            // after the moment
    };
    for (const Case& k : cases) {
        fs::remove(File());
        WriteDatabase(k.rows);
        TAstroChart c = ChartAt(jd);
        std::string err;
        CalcPrenatalEclipses(c, err);
        if (k.found < 0) {
            EXPECT_EQ(err, "Eclipses not found in 1999-06-16-2000-06-15 range");
            EXPECT_EQ(c.plon[oEclipse], -1);
        } else {
            EXPECT_EQ(err, "");
            EXPECT_NEAR(c.plon[oEclipse], _CalcPLon(k.found, oSun, nullptr), 1e-9);
        }
    }
}

TEST_F(EclipsesTest, MissingOrUnreadableDatabase) {
    const double jd = JulDay(15, 6, 2000, 12);
    TAstroChart c = ChartAt(jd);
    std::string err;
    CalcPrenatalEclipses(c, err);
    EXPECT_EQ(err, "File " + File() + " not found.\r\nEclipses will not be available.");
    EXPECT_EQ(c.plon[oEclipse], -1);
    // The chart calculation appends the text to its messages.
    TAstroChart chart = c;
    chart.CalcPrenatEcl = true;
    std::string msg;
    CalcChart(chart, msg);
    EXPECT_EQ(msg, err);
    EXPECT_GT(chart.plon[oSun], 0);  // the chart itself is complete

    std::ofstream(File()) << "not a database";
    CalcPrenatalEclipses(c, err);
    EXPECT_EQ(err, "CalcPrenatalEclipses() error");
    fs::remove(File());
    WriteDatabase({jd - 1}, "CREATE TABLE solar (timeclmax REAL); ALTER TABLE solar RENAME COLUMN timeclmax TO t");
    CalcPrenatalEclipses(c, err);
    EXPECT_EQ(err, "CalcPrenatalEclipses() error");
    EXPECT_EQ(c.plon[oEclipse], -1);

    // Switched off: nothing is looked up.
    fs::remove(File());
    WriteDatabase({jd - 1});
    c.pton[oEclipse] = false;
    CalcPrenatalEclipses(c, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(c.plon[oEclipse], -1);
}

}  // namespace
