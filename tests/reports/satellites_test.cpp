// The pages of the planetary moons and of the distant minor planets: moons
// against swetest, moons outside their files, minor planets that have no
// file and one that has, and a golden page of each.
#include <cmath>

#include "reports/satellites.h"
#include "tests/reports/ephemeris_fixture.h"
#include "tests/support/angles.h"

namespace {

class Satellites : public EphemerisPage {
protected:
    static std::string Content(void (*report)(const TWebRequest&, std::string&), const TWebRequest& r) {
        std::string page = "<!--#CONTENT-->";
        report(r, page);
        return page;
    }
    static std::string Exotic(const TWebRequest& r, const std::vector<TExoticBody>& bodies) {
        std::string page = "<!--#CONTENT-->";
        ExoticBodiesPage(r, page, bodies);
        return page;
    }
};

}  // namespace

// 1 March 2024 00:00 UT, each moon beside its planet:
//   swetest -b1.3.2024 -ut0:00 -pv -xv9401 -fPl -head -edir/usr/share/libswe/ephe   (9402, 9501..9504 alike)
//   swetest -b1.3.2024 -ut0:00 -p45 -fPl -head -edir/usr/share/libswe/ephe          Mars 312.9171489, Jupiter 41.3141829
TEST_F(Satellites, MoonsOfMarsAndJupiterAgreeWithSwetest) {
    const double moons[6] = {312.9155907, 312.9132548, 41.3129015, 41.2687931, 41.3348053, 41.2544321};
    const std::string html = Content(SatellitesReport, Request({{"edYear", "2024"}, {"cmbMonth", "3"}}));
    const std::vector<TDayRow> rows = DayRows(html);
    ASSERT_EQ(rows.size(), 31u);
    ASSERT_EQ(rows[0].cells.size(), 10u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_LE(std::fabs(LonDiff(CellLongitude(rows[0].cells[2 + k]), moons[k])), 0.6 / 60) << rows[0].cells[2 + k];
        EXPECT_LE(std::fabs(LonDiff(moons[k], k < 2 ? 312.9171489 : 41.3141829)), 0.1);
    }
    EXPECT_EQ(rows[0].cells[1], "10:37:10");
    // Amalthea and Himalia have no file: "-" every day, named once before the title.
    for (const TDayRow& r : rows) {
        EXPECT_EQ(r.cells[8], "-");
        EXPECT_EQ(r.cells[9], "-");
    }
    EXPECT_EQ(html.find("<font color=red>No position (\"-\") of Amalthea, Himalia: no ephemeris file, or the day lies "
                        "outside it.</font><br><h3>March 2024, 00:00 GMT </h3>"),
              0u);
    EXPECT_EQ(Count(html, "<tr align=center><td colspan=2></td><td colspan=2><b>Mars</td><td colspan=6><b>Jupiter</td></tr>"), 2u);
}

// Phobos's file ends in 2047; the moon files begin in 1800.
TEST_F(Satellites, MoonsOutsideTheirFiles) {
    std::string html = Content(SatellitesReport, Request({{"edYear", "2050"}, {"cmbMonth", "3"}}));
    std::vector<TDayRow> rows = DayRows(html);
    ASSERT_EQ(rows.size(), 31u);
    for (const TDayRow& r : rows) {
        EXPECT_EQ(r.cells[2], "-");
        EXPECT_NE(r.cells[3], "-");  // Deimos
    }
    // The moons without a file are named as such; Phobos, whose file ends
    // in 2047, by the library's text, which names the file.
    EXPECT_TRUE(Has(html, "No position (\"-\") of Amalthea, Himalia:"));
    EXPECT_TRUE(Has(html, "<font color=red>CalcSatellites: no ephemeris file for Amalthea, Himalia, Phoebe; "
                          "no position of Phobos, Mimas"));
    EXPECT_TRUE(Has(html, "(sepm9401.se1)"));

    // No moon at all: the library's text stands in place of each month's
    // table.
    html = Content(SatellitesReport, Request({{"edYear", "1790"}, {"cmbMonth", "3"}, {"cmbPeriods", "2"}}));
    EXPECT_TRUE(DayRows(html).empty());
    EXPECT_EQ(Count(html, "No position (\"-\") of Amalthea, Himalia:"), 2u);
    EXPECT_EQ(Count(html, "no position of Phobos, Deimos, Io, Europa, Ganymede, Callisto, Mimas"), 2u);
    EXPECT_EQ(Count(html, " GMT </h3><font color=red>CalcSatellites: "), 2u);
    EXPECT_FALSE(Has(html, "Sid.Time"));
    Language = 1;
    html = Content(SatellitesReport, Request({{"edYear", "1790"}, {"cmbMonth", "3"}}));
    EXPECT_TRUE(Has(html, "Нет положения (\"-\") для Amalthea, Himalia:"));
    EXPECT_TRUE(Has(html, "<h3>март 1790, 00:00 GMT </h3><font color=red>"));
}

// The form's hour is UT; its zone (here +09:30) changes nothing:
//   swetest -b1.3.2024 -ut12:00 -pv -xv9501 -fPl -head -edir/usr/share/libswe/ephe   41.3709191
// (at 0:00 UT 41.3129015, 3.5 minutes of arc less)
TEST_F(Satellites, FormTimeShiftsTheRowsAndTheZoneDoesNot) {
    const std::string html = Content(
        SatellitesReport, Request({{"edYear", "2024"}, {"cmbMonth", "3"}, {"cmbHour", "12"}, {"cmbTimeZone", "40"}}));
    EXPECT_TRUE(Has(html, "<h3>March 2024, 12:00 GMT </h3>"));
    EXPECT_LE(std::fabs(LonDiff(CellLongitude(DayRows(html)[0].cells[4]), 41.3709191)), 0.6 / 60);
    EXPECT_TRUE(Has(Content(SatellitesReport, Request({{"cmbPeriods", "13"}})), "At most 12 months"));
}

// No minor-planet file in the packages: one line per body under "Errors:",
// the library's text escaped and naming no server folder, and "-" in every
// cell.
TEST_F(Satellites, DistantBodiesWithoutFiles) {
    const std::string html = Content(ExoticBodiesReport, Request({{"edYear", "2024"}, {"cmbMonth", "3"}, {"cmbPeriods", "2"}}));
    ASSERT_EQ(html.find("Errors:<br>Varuna (20000): SwissEph file &#39;se20000s.se1&#39; not found<br>Ixion (28978): "),
              0u)
        << html.substr(0, 400);
    EXPECT_TRUE(
        Has(html, "<br>UB313 (999001): SwissEph file &#39;s999001s.se1&#39; not found<br><h3>March 2024, 00:00 GMT"));
    EXPECT_EQ(Count(html, "not found<br>"), 7u);
    EXPECT_FALSE(Has(html, site));
    EXPECT_FALSE(Has(html, "/usr/"));
    const std::vector<TDayRow> rows = DayRows(html);
    ASSERT_EQ(rows.size(), 61u);
    for (const TDayRow& r : rows)
        for (std::size_t k = 2; k < r.cells.size(); ++k) EXPECT_EQ(r.cells[k], "-");
}

// Minor planets 1 (Ceres) and 3 (Juno) lie in the packaged files:
//   swetest -b1.3.2024 -ut0:00 -ps -xs1 -fPls -head -edir/usr/share/libswe/ephe   277.7060382  0.3180593
//   swetest -b1.3.2024 -ut0:00 -ps -xs3 -fPls -head -edir/usr/share/libswe/ephe   164.3474625 -0.2542859
// (the page passes UT where the library reads its own time scale: about a
// minute of motion, far below the minute of arc shown)
TEST_F(Satellites, DistantBodiesFromTheirFiles) {
    const std::vector<TExoticBody> bodies = {{1, {"Ceres", "Церера"}}, {3, {"Juno", "Юнона"}}};
    const std::string html = Exotic(Request({{"edYear", "2024"}, {"cmbMonth", "3"}, {"cbOmitZS", "1"}}), bodies);
    EXPECT_FALSE(Has(html, "Errors:"));
    const std::vector<TDayRow> rows = DayRows(html);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0].cells[2], "07°42 <FONT COLOR= \"#0000FF\">Capricorn</FONT>");
    EXPECT_EQ(rows[0].cells[3], "14°21 <b>r</b> <FONT COLOR= \"#0000FF\">Virgo</FONT>");
    EXPECT_EQ(rows[1].cells[2], "08°01");
    EXPECT_TRUE(Has(rows[30].cells[2], "Capricorn"));
    EXPECT_TRUE(Has(html, "<font color= white>Ceres"));
}

TEST_F(Satellites, GoldenPages) {
    ExpectGoldenPage("satl_en.html", Content(SatellitesReport, Request({{"edYear", "2023"},
                                                                        {"cmbMonth", "2"},
                                                                        {"cmbHour", "6"},
                                                                        {"cbOmitZS", "1"}})));
    ExpectGoldenPage("exot_en.html", Content(ExoticBodiesReport, Request({{"edYear", "2023"}, {"cmbMonth", "2"}})));
}
