// The star ephemeris page: positions against swetest, the magnitude limit,
// the missing catalogue, and one golden page.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "platform/errors.h"
#include "reports/star_ephemeris.h"
#include "tests/reports/ephemeris_fixture.h"

namespace {

class StarPage : public EphemerisPage {
protected:
    // The star catalogue of the site, made by the project's generator.
    void SetUp() override {
        EphemerisPage::SetUp();
        const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_stars " + kEphe + "/sefstars.txt " + site +
                                "/cgi-bin/stars.sqlite >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::string Content(const TWebRequest& r) {
        std::string page = "<!--#CONTENT-->";
        StarEphemeris(r, page);
        return page;
    }
    // Stars of the catalogue below a magnitude.
    int CatalogueCount(double limit) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        sqlite3_open_v2((site + "/cgi-bin/stars.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM stars WHERE magn < ?", -1, &st, nullptr);
        sqlite3_bind_double(st, 1, limit);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
};

// Degrees of an angle cell ("-16°45'03"" inside its font element).
double CellAngle(const std::string& cell) {
    static const std::regex dms("(-?)(\\d+)°(\\d\\d)'(\\d\\d)\"");
    std::smatch m;
    if (!std::regex_search(cell, m, dms)) return 1e9;
    const double a = std::stod(m[2]) + std::stod(m[3]) / 60 + std::stod(m[4]) / 3600;
    return m[1].matched && m[1].length() ? -a : a;
}

int SignIndex(const std::string& cell) {
    for (int s = 1; s <= 12; ++s)
        if (Has(cell, std::string(">") + SignNames[0][s] + "<")) return s;
    return 0;
}

}  // namespace

// Mean places of date without aberration and nutation:
//   swetest -b1.1.2024 -ut0:00 -pf -xfRegulus -fPlbad -true -nonut -head -edir/usr/share/libswe/ephe
//     Regulus,alLeo    150.1628538   0.4656242  152.4118781  11.8490110
//   swetest -b1.1.2024 -ut0:00 -pf -xfSirius -fPlbad -true -nonut -head -edir/usr/share/libswe/ephe
//     Sirius,alCMa     104.4124433 -39.6108260  101.5514609 -16.7507849
// (longitude, latitude, right ascension, declination)
TEST_F(StarPage, SiriusAndRegulusAgreeWithSwetest) {
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "1"}, {"cmbDay", "1"}}));
    EXPECT_TRUE(Has(html, "<caption><H3>01 January 2024, JD=2460310.5000</H3></caption>"));
    const std::vector<TDayRow> rows = DayRows(html);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].cells[0], "01. <b>Sirius</b>");
    EXPECT_EQ(rows[0].cells[2], "-1.46 ");
    const struct {
        const char* name;
        double lon, lat, RA, decl;
        const char* constellation;
    } stars[] = {{"Sirius", 104.4124433, -39.6108260, 101.5514609, -16.7507849, "Canis Major"},
                 {"Regulus", 150.1628538, 0.4656242, 152.4118781, 11.8490110, "Leo"}};
    const double arcsec2 = 2.0 / 3600;
    for (const auto& star : stars) {
        const TDayRow* row = nullptr;
        for (const TDayRow& r : rows)
            if (Has(r.cells[0], std::string("<b>") + star.name + "</b>")) row = &r;
        ASSERT_TRUE(row) << star.name;
        const int sign = SignIndex(row->cells[4]);
        EXPECT_NEAR((sign - 1) * 30 + CellAngle(row->cells[5]), star.lon, arcsec2) << star.name;
        EXPECT_NEAR(CellAngle(row->cells[3]), star.lat, arcsec2) << star.name;
        EXPECT_NEAR(CellAngle(row->cells[7]), star.RA, arcsec2) << star.name;
        EXPECT_NEAR(CellAngle(row->cells[6]), star.decl, arcsec2) << star.name;
        EXPECT_EQ(row->cells[8], star.constellation);
    }
    // Sirius: latitude and declination south, maroon; its right ascension,
    // read as a longitude, lies in Cancer (blue in the demo palette).
    EXPECT_EQ(rows[0].cells[3], "<FONT COLOR= \"#800000\">-39°36'39\"</FONT>");
    EXPECT_EQ(rows[0].cells[7], "<FONT COLOR= \"#0000FF\">101°33'05\"</FONT>");
    // Shaded rows: the first, third ...; the palette's table colour lightened.
    EXPECT_EQ(rows[0].attrs, "#FFFFFF");
    EXPECT_TRUE(Has(html, "<tr >"));
}

// Dates before 15 October 1582 are read in the Julian calendar, as they are
// entered, and the caption writes them back in it:
//   swetest -b1.1.1000 -ut0 -p0 -n1    UT: 2086307.5 ("1.1.1000 jul.")
//   swetest -b4.10.1582 -ut0 -p0 -n1   UT: 2299159.5 ("4.10.1582 jul.")
//   swetest -b15.10.1582 -ut0 -p0 -n1  UT: 2299160.5 ("15.10.1582 greg.")
//   swetest -b1.3.1500 -ut0 -p0 -n1    UT: 2268992.5 ("1.3.1500 jul.")
//   swetest -b29.2.1500 -ut0 -p0 -n1   UT: 2268991.5 ("29.2.1500 jul.")
TEST_F(StarPage, HistoricalDatesAreReadAsEntered) {
    const struct {
        const char *year, *month, *day, *caption;
    } cases[] = {{"1000", "1", "1", "01 January 1000, JD=2086307.5000"},
                 {"1582", "10", "4", "04 October 1582, JD=2299159.5000"},
                 {"1582", "10", "15", "15 October 1582, JD=2299160.5000"},
                 {"1500", "3", "1", "01 March 1500, JD=2268992.5000"},
                 {"1500", "2", "29", "29 February 1500, JD=2268991.5000"},
                 // Days that do not exist are refused, not read as others.
                 {"2023", "2", "29", nullptr},
                 {"1582", "10", "5", nullptr},
                 {"1582", "10", "14", nullptr}};
    for (const auto& c : cases) {
        const TWebRequest r = Request({{"edYear", c.year}, {"cmbMonth", c.month}, {"cmbDay", c.day}, {"cmbMagn", "1"}});
        if (!c.caption) {
            EXPECT_THROW(Content(r), ERefusedField) << c.year << "-" << c.month << "-" << c.day;
            continue;
        }
        EXPECT_TRUE(Has(Content(r), std::string("<H3>") + c.caption + "</H3>")) << c.caption;
    }
}

TEST_F(StarPage, MagnitudeLimit) {
    const struct {
        const char* field;
        double limit;
    } cases[] = {{"5", 5}, {"6", 1}, {"-3", 1}, {nullptr, 2}, {"-2", -2}};
    for (const auto& c : cases) {
        const TWebRequest r = c.field ? Request({{"cmbMagn", c.field}}) : TWebRequest();
        const std::string html = Content(r);
        const int expected = CatalogueCount(c.limit);
        if (expected == 0) {
            EXPECT_EQ(html, "<FONT COLOR= \"#FF0000\">ReadStars error. Q.RecordCount< 1</FONT>") << c.limit;
            continue;
        }
        const std::vector<TDayRow> rows = DayRows(html);
        EXPECT_EQ(static_cast<int>(rows.size() + Count(html, "<tr >")), expected) << c.limit;
        EXPECT_GT(expected, 5) << c.limit;
    }
    EXPECT_THROW(Content(Request({{"cmbMagn", "2.5"}})), ERefusedField);
}

TEST_F(StarPage, MissingCatalogueIsNamedFromTheSiteFolder) {
    CGIConfig.P.ScriptPath = site + "/cgi-bin/nothing/";
    std::string page = "<#YEAR>|<!--#CONTENT-->";
    StarEphemeris(Request({{"edYear", "2024"}}), page);
    EXPECT_EQ(page, "2024|<FONT COLOR= \"#FF0000\">ReadStars error. File cgi-bin/nothing/stars.sqlite not found</FONT>");
}

TEST_F(StarPage, RussianCaptions) {
    Language = 1;
    const std::string html = Content(Request({{"edYear", "2024"}, {"cmbMonth", "1"}, {"cmbMagn", "1"}}));
    EXPECT_TRUE(Has(html, "<font color= white><b>Прямое восх.</td>"));
    EXPECT_TRUE(Has(html, "<H3>01 January 2024, JD="));
    EXPECT_TRUE(Has(DayRows(html)[0].cells[4], "Рак"));
}

TEST_F(StarPage, GoldenPage) {
    ExpectGoldenPage("seph_en.html",
                     Content(Request({{"edYear", "2024"}, {"cmbMonth", "6"}, {"cmbDay", "21"}, {"cmbHour", "12"},
                                      {"cmbMinute", "30"}, {"cmbMagn", "1"}})));
}
