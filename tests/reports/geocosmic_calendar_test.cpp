// The Geocosmic Trading Calendar (GCTC) and the Cosmo-energy calendar (PSYC).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>

#include "calc/calendar.h"
#include "platform/errors.h"
#include "reports/geocosmic_calendar.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/text.h"

namespace {

// A row of a fixture transit table: UT moment, bodies, aspect, rating.
struct TRow {
    std::string dt;
    int p0, p1, typ;
    int ocen = 0;
};

// A transit database of fixture rows in the script folder.
void WriteRows(const std::string& file, const std::string& table, const std::vector<TRow>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string create = "CREATE TABLE " + table +
                               " (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, ocen REAL)";
    sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    for (const TRow& r : rows) {
        const auto part = [&](int pos, int len) { return std::stoi(r.dt.substr(pos, len)); };
        const double jd = JDToDateTime(JulDayHMS(part(6, 2), part(4, 2), part(0, 4), part(8, 2), part(10, 2), part(12, 2)));
        const std::string sql = "INSERT INTO " + table + " VALUES (" + r.dt + ", " + std::to_string(jd) + ", " +
                                std::to_string(r.p0) + ", " + std::to_string(r.p1) + ", " + std::to_string(r.typ) +
                                ", " + std::to_string(r.ocen) + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// The day cells of each grid of a content (after each weekday row), by
// their day of the month.
std::vector<std::map<int, TCell>> Grids(const std::string& content) {
    std::vector<std::map<int, TCell>> grids;
    static const std::regex day("<font size= (?:3|\\+1)>(\\d\\d)");
    for (std::size_t p = 0; (p = content.find("<table class=Treb>", p)) != std::string::npos; ++p) {
        const std::size_t end = content.find("</table>", p);
        const std::vector<TCell> cells = Cells(content.substr(p, end - p));
        std::map<int, TCell> grid;
        for (std::size_t i = 7; i < cells.size(); ++i) {
            std::smatch m;
            if (std::regex_search(cells[i].text, m, day)) grid[std::stoi(m[1])] = cells[i];
        }
        grids.push_back(grid);
    }
    return grids;
}

std::string Img(const std::string& stem) { return "<img src=\"/site/rpics/" + stem + ".gif\"align= left>"; }

// The site folder with its script folder, so that files are named from the
// site folder down.
class CalendarSiteTest : public CalendarTest {
protected:
    TTempFolder site{"gctc_psyc_site"};
    std::string script;
    void SetUp() override {
        CalendarTest::SetUp();
        CGIConfig.P.PathTranslated = site.str();
        script = site.str() + "/cgi-bin/";
        std::filesystem::create_directories(script);
        CGIConfig.P.ScriptPath = script;
    }
};

class GeocosmicTest : public CalendarSiteTest {
protected:
    void SetUp() override {
        CalendarSiteTest::SetUp();
        CGIConfig.RepNum = 59;
        // Wednesday 12 March 2025: the weeks of 24 February to 23 March.
        PinClock(UnixUT(2025, 3, 12, 12, 0));
    }
};

class CosmoEnergyTest : public CalendarSiteTest {
protected:
    void SetUp() override {
        CalendarSiteTest::SetUp();
        CGIConfig.RepNum = 91;
        ColPal[1].clHighlight1 = 0xE0FFE0;
        // Zone +3 with the daylight saving guessed for April and May.
        charts[1].zon = 2;
        // Wednesday 15 April 2026: 13 to 30 April and 1 to 14 May.
        PinClock(UnixUT(2026, 4, 15, 12, 0));
    }
};

}  // namespace

// --- Geocosmic Trading Calendar.

TEST_F(GeocosmicTest, DailyIndexItsColourAndShading) {
    // Zone +3: local days begin at 21:00 UT of the day before. 4, 5, 7, 8 and
    // 9 March 2025 have no Moon phase.
    WriteRows(script + "transits.sqlite", "transits",
              {// The first second of the period (24 February 00:00 local) is
               // in it, the second before is not.
               {"20250223205959", 5, 6, 0},
               {"20250223210000", 5, 6, 0},
               // Two aspects of the Sun and one of the Moon: 11.
               {"20250304070000", 1, 5, 2},
               {"20250304090000", 1, 6, 3},
               {"20250304110000", 2, 7, 0},
               // One of Mars: 5.
               {"20250305120000", 5, 7, 4},
               // Four of the Moon: 4.
               {"20250307030000", 2, 3, 0},
               {"20250307060000", 2, 4, 1},
               {"20250307090000", 2, 5, 2},
               {"20250307120000", 2, 6, 3},
               // Rows the calendar leaves out: rated, Pluto, an aspect beyond
               // the five.
               {"20250309060000", 5, 7, 0, 1},
               {"20250309070000", 1, 10, 0},
               {"20250309080000", 1, 5, 5}});
    std::string content;
    CalcGeocosmicCalendar(charts, content);
    const auto grids = Grids(content);
    ASSERT_EQ(grids.size(), 1u);
    std::map<int, TCell> cells = grids[0];
    const std::string red = "</font><FONT COLOR= \"#FF0000\"><b>11</b></FONT>";
    EXPECT_EQ(cells[4].text, "<!--M--><b><font size= 3>04</font></b>" + Img("Sun") + Img("Squ") + Img("Mar") +
                                 "10:00 <br><br>" + Img("Sun") + Img("Tri") + Img("Jup") + "12:00 <br><br>" +
                                 Img("Moo") + Img("Cnj") + Img("Sat") + "14:00 <br><br>" + "<br><br>GCI= " + red);
    EXPECT_EQ(cells[4].attrs, " bgcolor= #F0FFFF");
    EXPECT_EQ(cells[5].text.substr(cells[5].text.find("GCI= ")), "GCI= </font><FONT COLOR= \"#0000FF\"><b>5</b></FONT>");
    EXPECT_EQ(cells[5].attrs, " bgcolor= #F0FFFF");
    EXPECT_EQ(cells[7].text.substr(cells[7].text.find("GCI= ")), "GCI= </font><FONT COLOR= \"#808080\"><b>4</b></FONT>");
    EXPECT_EQ(cells[7].attrs, "");
    for (int day : {8, 9}) {
        EXPECT_EQ(cells[day].text, "<!--M--><b><font size= 3>0" + std::to_string(day) + "</font></b><br><br>GCI= ");
        EXPECT_EQ(cells[day].attrs, "");
    }
    // 24 February: the first cell, with the month's short name, and the row
    // of its first second; 1 March with its month's name.
    EXPECT_NE(cells[24].text.find("<font size= 3>24 Feb</font>"), std::string::npos);
    EXPECT_NE(cells[24].text.find("GCI= </font><FONT COLOR= \"#0000FF\"><b>5</b></FONT>"), std::string::npos);
    EXPECT_NE(cells[1].text.find("<font size= 3>01 Mar</font>"), std::string::npos);
    EXPECT_NE(cells[25].text.find("<font size= 3>25</font>"), std::string::npos);
    EXPECT_EQ(Count(content, "GCI= </font>"), 4u);
    // The title without heading tags, the month of the period's start.
    EXPECT_NE(content.find("<font color= blue>Geocosmic Trading Calendar. <b>February 2025</b></font>"),
              std::string::npos);
}

TEST_F(GeocosmicTest, FourWeeksAroundTheCurrentWeekAndTheFullMoon) {
    CGIConfig.P.ScriptPath = TransitFolder(2025, 2025);
    std::string monday, sunday;
    PinClock(UnixUT(2025, 3, 10, 0, 30));
    CalcGeocosmicCalendar(charts, monday);
    PinClock(UnixUT(2025, 3, 16, 23, 30));
    CalcGeocosmicCalendar(charts, sunday);
    EXPECT_EQ(monday, sunday);
    // Four rows of seven days from 24 February, the current week the third,
    // the weekday row only above them.
    EXPECT_EQ(Count(monday, "<tr valign= top>"), 4u);
    EXPECT_EQ(Count(monday, "<b>Monday</b>"), 1u);
    const std::vector<TCell> cells = Cells(monday.substr(monday.find("<table class=Treb>")));
    ASSERT_EQ(cells.size(), 7u + 28);
    EXPECT_NE(cells[7].text.find("<font size= 3>24 Feb</font>"), std::string::npos);
    EXPECT_NE(cells[7 + 14].text.find("<font size= 3>10</font>"), std::string::npos);
    EXPECT_NE(cells[7 + 27].text.find("<font size= 3>23</font>"), std::string::npos);

    // The full Moon of 14 March 2025 in zone +3:
    // swetest -b14.3.2025 -ut6:50 -p1 -d0 -fTl -head -s1m -n8 -edir/usr/share/libswe/ephe
    //   6:54 179.9949464, 6:55 -179.9973579: 06:54:40 UT;
    // swetest -b1.3.2025 -ut0 -p0 -fTq: delta t 68.98 s, by which the
    // program's phase formulas run late. Local 09:55:49.
    static const std::regex phase("<img src=\"/site/rpics//moon4\\.gif\"align=right alt= \"Full Moon (\\d\\d):(\\d\\d)\">"
                                  "<b><font size= 3>14</font></b>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(monday, m, phase));
    EXPECT_NEAR(std::stoi(m[1]) * 60 + std::stoi(m[2]) + 0.5, 9 * 60 + 55 + 49 / 60.0, 1.0);
}

TEST_F(GeocosmicTest, ResidenceFileAndRowFailures) {
    std::string content;
    // No residence: only the message.
    for (const auto& [lat, lon] : {std::pair{0.0, 37.6}, std::pair{55.75, 0.0}}) {
        charts[1].lat = lat;
        charts[1].lon = lon;
        Language = 1;
        CalcGeocosmicCalendar(charts, content);
        EXPECT_EQ(content, Highlight("Ошибка! Место жительства не определено"));
        Language = 0;
        CalcGeocosmicCalendar(charts, content);
        EXPECT_EQ(content, Highlight("Error. Place of residence is not set!"));
    }
    charts[1].lat = 55.75;
    charts[1].lon = 37.6167;
    // The database missing, named from the site folder down.
    CalcGeocosmicCalendar(charts, content);
    EXPECT_EQ(content, "Transit Query error. File cgi-bin/transits.sqlite not found");
    // No row in the period.
    WriteRows(script + "transits.sqlite", "transits", {{"20250401120000", 1, 5, 0}});
    CalcGeocosmicCalendar(charts, content);
    EXPECT_EQ(content, "Transit Query error. RecordCount< 1");
    // A moment that does not exist ends the request rather than show a date.
    WriteRows(script + "transits.sqlite", "transits", {{"20250230120000", 1, 5, 0}});
    EXPECT_THROW(CalcGeocosmicCalendar(charts, content), ERequestFatal);
    // A damaged file is named as a missing one is, with SQLite's reason.
    ResetGlobals();
    SetUp();
    std::ofstream(script + "transits.sqlite") << "not a database, only text";
    CalcGeocosmicCalendar(charts, content);
    EXPECT_EQ(content, "Transit Query error. File cgi-bin/transits.sqlite cannot be read: file is not a database");
    // A zone beyond 14 hours is refused.
    charts[1].zon = 14.5;
    EXPECT_THROW(CalcGeocosmicCalendar(charts, content), ERefusedField);
}

// --- Cosmo-energy calendar.

TEST(CosmoEnergyParts, FromTheMondayToTheDayBeforeTodayNextMonth) {
    const struct {
        int y, m, d;
        Byte per;
        std::vector<std::string> parts;  // start-end, 14 digits each
    } cases[] = {
        // A Wednesday the 15th. Each part ends at the midnight after its
        // last day.
        {2026, 4, 15, 1, {"20260413000000-20260501000000", "20260501000000-20260515000000"}},
        // The 31st before a month of 30 days: to its last day.
        {2026, 3, 31, 1, {"20260330000000-20260401000000", "20260401000000-20260501000000"}},
        // A Monday the 1st: the month alone.
        {2026, 6, 1, 1, {"20260601000000-20260701000000"}},
        // A Wednesday the 1st: the Monday's month and the whole month of today.
        {2026, 4, 1, 1, {"20260330000000-20260401000000", "20260401000000-20260501000000"}},
        // A Thursday the 2nd: to the 1st of the next month.
        {2026, 4, 2, 1,
         {"20260330000000-20260401000000", "20260401000000-20260501000000", "20260501000000-20260502000000"}},
        // December: into January of the next year.
        {2026, 12, 10, 1, {"20261207000000-20270101000000", "20270101000000-20270110000000"}},
        // No count: one month from a month earlier (Sunday 15 March).
        {2026, 4, 15, 0, {"20260309000000-20260401000000", "20260401000000-20260415000000"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> parts;
        for (const TCalendarPart& p : CosmoEnergyParts(JDToDateTime(JulDay(c.d, c.m, c.y, 15.5)), c.per))
            parts.push_back(DateTimeDigits(p.start) + "-" + DateTimeDigits(p.end));
        EXPECT_EQ(parts, c.parts) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(CosmoEnergyTest, DailySumsOfTheWeights) {
    // 15, 16, 18, 19, 21, 22 and 23 April 2026 have no Moon phase; zone +3.
    WriteRows(script + "transit.sqlite", "transit",
              {// Sun conjunct Moon (stored Moon first) and Moon square Saturn.
               {"20260415060000", 2, 1, 0},
               {"20260415090000", 2, 7, 2},
               // Sun opposite Saturn.
               {"20260416090000", 1, 7, 1},
               // Moon opposite, then square Uranus.
               {"20260418090000", 2, 8, 1},
               {"20260419090000", 2, 8, 2},
               // Sun square Mercury weighs nothing.
               {"20260421090000", 1, 3, 2},
               // Left out: rated, Pluto, an aspect beyond the five.
               {"20260423060000", 1, 7, 0, 1},
               {"20260423070000", 1, 10, 0},
               {"20260423080000", 1, 7, 6}});
    std::string content;
    CosmoEnergyCalendarCGI(charts, 1, content);
    const auto grids = Grids(content);
    ASSERT_EQ(grids.size(), 1u);
    std::map<int, TCell> april = grids[0];
    const std::string hr = "<hr noshade color= silver size=1>";
    EXPECT_EQ(april[15].text, "<!--M--><b><font size= +1>15</font></b><font size= 1>" + hr + Img("Moo") + Img("Cnj") +
                                  Img("Sun") + "09:00 <br><br>" + Img("Moo") + Img("Squ") + Img("Sat") +
                                  "12:00 <br><br>" + hr + "</font><FONT COLOR= \"#0000FF\"><b>3869914</b></FONT>");
    const auto value = [&](int day) {
        const std::string& t = april[day].text;
        const std::size_t p = t.rfind("</font><FONT");
        return p == std::string::npos ? std::string() : t.substr(p);
    };
    EXPECT_EQ(value(16), "</font><FONT COLOR= \"#FF0000\"><b>-95000</b></FONT>");
    EXPECT_EQ(value(18), "</font><FONT COLOR= \"#FF0000\"><b>-1342</b></FONT>");
    EXPECT_EQ(value(19), "</font><FONT COLOR= \"#FF0000\"><b>-37</b></FONT>");
    EXPECT_EQ(value(21), "");
    EXPECT_NE(april[21].text.find(Img("Mer") + "12:00 <br><br>" + hr), std::string::npos);
    for (int day : {22, 23}) EXPECT_EQ(april[day].text, "<!--M--><b><font size= +1>" + std::to_string(day) + "</font></b>");
    // The weights of the table either way round; Sun square Mercury and
    // pairs without weights give 0.
    EXPECT_EQ(CosmoEnergyWeight(1, 2, 0), 3870000);
    EXPECT_EQ(CosmoEnergyWeight(2, 1, 0), 3870000);
    EXPECT_EQ(CosmoEnergyWeight(2, 1, 2), -1968);
    EXPECT_EQ(CosmoEnergyWeight(1, 4, 1), 0);
    EXPECT_EQ(CosmoEnergyWeight(1, 6, 4), 548);
    EXPECT_EQ(CosmoEnergyWeight(3, 5, 0), 0);
    // The May part has no row: its line in place of the grid.
    EXPECT_NE(content.find("</table>\r\n\r\n<br>Query didn't return transit records. Q.RecordCount< 1<br>"),
              std::string::npos);
}

TEST_F(CosmoEnergyTest, PartsOfTheMonthsAndTheirDays) {
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    std::string content;
    CosmoEnergyCalendarCGI(charts, 1, content);
    EXPECT_NE(content.find("Cosmo-energy calendar. <b>April 2026</b>"), std::string::npos);
    EXPECT_NE(content.find("Cosmo-energy calendar. <b>May 2026</b>"), std::string::npos);
    const auto grids = Grids(content);
    ASSERT_EQ(grids.size(), 2u);
    // April from the Monday 13th: its first row; May to the 14th: three rows,
    // the 15th to the 17th with day number, phase and shading but no event
    // (new Moon on 16 May at 20:01 UT, swetest -b16.5.2026 -ut0:00 -p1 -d0
    // -s1m -n1440: the 17th is the first day of the waxing Moon).
    EXPECT_EQ(grids[0].begin()->first, 13);
    EXPECT_EQ(Count(content, "<tr valign= top>"), 3u + 3u);
    EXPECT_NE(grids[1].at(14).text.find("<hr noshade"), std::string::npos);
    for (int day : {15, 16, 17}) EXPECT_EQ(grids[1].at(day).text.find("<hr noshade"), std::string::npos) << day;
    EXPECT_EQ(grids[1].at(16).text.rfind("<img src=\"/site/rpics//moon0.gif\"align=right alt= \"New Moon 23:0", 0), 0u);
    EXPECT_EQ(grids[1].at(16).attrs, "");
    EXPECT_EQ(grids[1].at(17).attrs, " bgcolor= #E0FFE0");
    // The shading colour is written as configured, its bytes not reordered.
    ColPal[1].clHighlight1 = 0x123456;
    CosmoEnergyCalendarCGI(charts, 1, content);
    EXPECT_NE(content.find(" bgcolor= #123456>"), std::string::npos);
}

TEST_F(CosmoEnergyTest, AnEventInThePartsLastSecondStandsOnItsLastDay) {
    // Zone +3: the April part ends at 1 May 00:00 local, 30 April 21:00 UT;
    // the May part at 15 May 00:00 local.
    WriteRows(script + "transit.sqlite", "transit",
              {{"20260430205959", 1, 5, 0},    // 30 April 23:59:59 local
               {"20260430210000", 1, 6, 0},    // 1 May 00:00:00
               {"20260514205959", 1, 7, 0},    // 14 May 23:59:59
               {"20260514210000", 1, 8, 0}});  // 15 May 00:00:00: after the part
    std::string content;
    CosmoEnergyCalendarCGI(charts, 1, content);
    const auto grids = Grids(content);
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_NE(grids[0].at(30).text.find(Img("Mar") + "23:59 "), std::string::npos);
    EXPECT_NE(grids[1].at(1).text.find(Img("Jup") + "00:00 "), std::string::npos);
    EXPECT_NE(grids[1].at(14).text.find(Img("Sat") + "23:59 "), std::string::npos);
    EXPECT_EQ(grids[1].at(15).text.find("<hr noshade"), std::string::npos);
    EXPECT_EQ(Count(content, Img("Ura")), 0u);
}

TEST_F(CosmoEnergyTest, WaxingShadeByTheMoonAgeAtLocalNoon) {
    // swetest -b1.5.2026 -ut12:00 -p1 -d0 -fTl -head -s1m -n1440 -edir/usr/share/libswe/ephe:
    // elongation / 360 x 29.530589 passes 14.9 days at 20:55-20:56 UT and
    // 15.0 days at 23:33-23:34 UT on 1 May 2026. The program's Moon age runs
    // late by delta t (69 s, 0.0008 days), so 15.0 is taken at 23:37 UT
    // (15.0024 days by swetest).
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    // A southern place: no daylight saving guessed in May.
    charts[1].lat = -33.9;
    charts[1].lon = 151.2;
    const struct {
        double zone;  // local noon of 1 May is this UT moment
        const char* attrs;
    } cases[] = {{-(8 + 56 / 60.0), " bgcolor= #E0FFE0"}, {-(11 + 37 / 60.0), ""}};
    for (const auto& c : cases) {
        charts[1].zon = c.zone;
        std::string content;
        CosmoEnergyCalendarCGI(charts, 1, content);
        const auto grids = Grids(content);
        ASSERT_EQ(grids.size(), 2u);
        EXPECT_EQ(grids[1].at(1).attrs, c.attrs) << c.zone;
    }
}

TEST_F(CosmoEnergyTest, ResidenceFileAndRowFailures) {
    std::string content;
    charts[1].lon = 0;
    Language = 1;
    CosmoEnergyCalendarCGI(charts, 1, content);
    EXPECT_EQ(content, Highlight("Ошибка! Место жительства не определено"));
    Language = 0;
    charts[1].lon = 37.6167;
    // Each part names the missing database.
    CosmoEnergyCalendarCGI(charts, 1, content);
    const std::string missing = "Transit Query error. File cgi-bin/transit.sqlite not found<br>";
    EXPECT_EQ(content, missing + missing);
    // A damaged file: each part names it as a missing one, with SQLite's
    // reason.
    std::ofstream(script + "transit.sqlite") << "not a database, only text";
    CosmoEnergyCalendarCGI(charts, 1, content);
    const std::string damaged =
        "Transit Query error. File cgi-bin/transit.sqlite cannot be read: file is not a database<br>";
    EXPECT_EQ(content, damaged + damaged);
    // A moment that does not exist ends the request.
    ResetGlobals();
    SetUp();
    std::filesystem::remove(script + "transit.sqlite");
    WriteRows(script + "transit.sqlite", "transit", {{"20260431120000", 2, 7, 0}});
    EXPECT_THROW(CosmoEnergyCalendarCGI(charts, 1, content), ERequestFatal);
    charts[1].zon = -15.5;
    EXPECT_THROW(CosmoEnergyCalendarCGI(charts, 1, content), ERefusedField);
}

// --- Whole pages.

TEST_F(CalendarSiteTest, GoldenPagesOfBothCalendars) {
    // Wednesday 15 July 2026, Moscow; the place's name carries markup.
    PinClock(UnixUT(2026, 7, 15, 9, 0));
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    ColPal[1].clHighlight1 = 0xE0FFE0;
    charts[1].place = "Moscow <b>centre</b>";
    for (Byte lang : {0, 1}) {
        Language = lang;
        const std::string suffix = lang == 0 ? "_en.html" : "_ru.html";
        std::string content;
        CGIConfig.RepNum = 59;
        CalcGeocosmicCalendar(charts, content);
        EXPECT_NE(content.find("Moscow &lt;b&gt;centre&lt;/b&gt;"), std::string::npos);
        ExpectGolden("gctc" + suffix, content);
        CGIConfig.RepNum = 91;
        CosmoEnergyCalendarCGI(charts, 1, content);
        ExpectGolden("psyc" + suffix, content);
    }
}
