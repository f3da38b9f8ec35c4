#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "calc/calendar.h"
#include "reports/astro_calendar.h"
#include "web/html.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/support/text.h"

namespace {

// Moon ingresses of March 2026 (local days of zone +3), UT, interpolated
// from one-minute steps of:
// swetest -b28.2.2026 -ut0:00 -p01 -fTl -head -n14400 -s1m -edir/usr/share/libswe/ephe
// (and the same from 10.3., 20.3. and 30.3.2026): the minute the Moon's
// longitude passes a multiple of 30 degrees (kPhases come from the same
// output).
const TUTRef kIngresses[] = {
    {2, 3, 12, 33, 41, 6},  {4, 3, 18, 55, 47, 7},  {7, 3, 4, 1, 28, 8},    {9, 3, 15, 36, 31, 9},
    {12, 3, 4, 7, 7, 10},   {14, 3, 15, 13, 30, 11}, {16, 3, 23, 15, 39, 12}, {19, 3, 4, 2, 58, 1},
    {21, 3, 6, 35, 6, 2},   {23, 3, 8, 18, 39, 3},  {25, 3, 10, 32, 56, 4}, {27, 3, 14, 10, 12, 5},
    {29, 3, 19, 33, 20, 6},
};
constexpr double kZoneMinutes = 180;

// Minutes since 1 March 2026 00:00 UT of a cell's local "hh:mm".
double CellMinutes(int day, const std::string& hh, const std::string& mm) {
    return (day - 1) * 1440 + std::stoi(hh) * 60 + std::stoi(mm) - kZoneMinutes;
}

int DayOf(const TCell& c) {
    static const std::regex day("<font size= \\+1>(\\d\\d)</font>");
    std::smatch m;
    return std::regex_search(c.text, m, day) ? std::stoi(m[1]) : 0;
}

// The events of a cell as "Moo Opp Sun 14:37".
std::vector<std::string> Events(const std::string& text) {
    static const std::regex ev("rpics/(\\w+)\\.gif\"align= left[^>]*><img src=\"[^\"]*rpics/(\\w+)\\.gif\"align= left"
                               "[^>]*><img src=\"[^\"]*rpics/(\\w+)\\.gif\"align= left[^>]*> (\\d\\d:\\d\\d)<br><br>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ev); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str());
    return out;
}

}  // namespace

TEST_F(CalendarTest, MoonIngressesAndPhasesOfMarchAgreeWithSwetest) {
    std::string content;
    AstroCalendarCGI(charts, 1, 1, content);
    const std::vector<TCell> cells = DayCells(content);
    static const std::regex ingress("(\\d\\d):(\\d\\d)-24:00 <b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b>");
    static const std::regex phase("moon(\\d)\\.gif\"align=right title=\"[^\"]* (\\d\\d):(\\d\\d)\" alt=");
    std::vector<std::pair<double, std::string>> ingresses;
    std::vector<std::pair<double, int>> phases;
    for (const TCell& c : cells) {
        const int day = DayOf(c);
        for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), ingress); it != std::sregex_iterator(); ++it)
            ingresses.push_back({CellMinutes(day, (*it)[1], (*it)[2]), (*it)[3]});
        for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), phase); it != std::sregex_iterator(); ++it)
            phases.push_back({CellMinutes(day, (*it)[2], (*it)[3]), std::stoi((*it)[1])});
    }
    static const char* const signs[13] = {"", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    ASSERT_EQ(ingresses.size(), std::size(kIngresses));
    for (std::size_t i = 0; i < ingresses.size(); ++i) {
        // The page shows whole minutes: the reference lies within that minute.
        EXPECT_NEAR(ingresses[i].first + 0.5, kIngresses[i].Minutes(), 0.5 + 1e-9) << "ingress " << i;
        EXPECT_EQ(ingresses[i].second, signs[kIngresses[i].value]);
    }
    // The phases come from the program's own Moon series and phase formulas,
    // which give dynamical time (no correction to universal time is made):
    // they run late by that difference (swetest -b1.3.2026 -ut0 -p0 -fTq
    // -edir/usr/share/libswe/ephe: "delta t: 68.880460 sec"). Within that
    // shift they agree to a minute.
    constexpr double kDeltaTMinutes = 68.88 / 60;
    ASSERT_EQ(phases.size(), std::size(kPhases));
    for (std::size_t i = 0; i < phases.size(); ++i) {
        EXPECT_NEAR(phases[i].first + 0.5, kPhases[i].Minutes() + kDeltaTMinutes, 1.0) << "phase " << i;
        EXPECT_EQ(phases[i].second, kPhases[i].value);
    }
}

TEST_F(CalendarTest, DayAspectsAreTheDatabaseRowsOfTheDayWindow) {
    std::string content;
    AstroCalendarCGI(charts, 1, 1, content);
    // 3 March 2026 in zone +3: the UT window 2 March 21:00:01 .. 3 March 21:00:01.
    std::vector<std::string> expected;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((CGIConfig.P.ScriptPath + "transit2026.sqlite").c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT p0, p1, typ, DateTime FROM transit WHERE DateTime >= 20260302210001 AND "
                       "DateTime <= 20260303210001 ORDER BY DateTime",
                       -1, &st, nullptr);
    static const char* const bodies[11] = {"", "Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu"};
    static const char* const aspects[5] = {"Cnj", "Opp", "Squ", "Tri", "Sex"};
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string dt = std::to_string(sqlite3_column_int64(st, 3));
        const int localHour = std::stoi(dt.substr(8, 2)) + 3;
        char hhmm[8];
        std::snprintf(hhmm, sizeof hhmm, "%.2d:%s", localHour % 24, dt.substr(10, 2).c_str());
        expected.push_back(std::string(bodies[sqlite3_column_int(st, 0)]) + " " + aspects[sqlite3_column_int(st, 2)] +
                           " " + bodies[sqlite3_column_int(st, 1)] + " " + hhmm);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The same rows checked against swetest at their moments:
    // swetest -b3.3.2026 -ut11:37 -p01 -fTl -head -n2 -s1m: Sun 342.8975212/342.8982173, Moon
    //   162.8898342/162.8990654, opposite at 11:37:54;
    // swetest -b3.3.2026 -ut15:45 -p15 -fTl -head -n2 -s1m: Moon 165.1752193/165.1844184, Jupiter
    //   105.1790856/105.1790686, sextile at 15:45:25.
    const std::vector<std::string> reference = {"Moo Opp Sun 14:37", "Moo Sex Jup 18:45"};
    EXPECT_EQ(expected, reference);

    const std::vector<TCell> cells = DayCells(content);
    for (const TCell& c : cells)
        if (DayOf(c) == 3) {
            EXPECT_EQ(Events(c.text), expected);
        }
}

TEST_F(CalendarTest, EventsOfTheFirstHoursOfTheFirstEastOfGreenwich) {
    // Moon trine Saturn at 2026-01-31 21:51 UT is 1 February 00:51 in zone +3:
    // sqlite3 transit2026.sqlite "select DateTime,p0,p1,typ from transit
    //   where DateTime > 20260131210000 and DateTime < 20260201000001"
    //   -> 20260131215152|2|7|3
    PinClock(UnixUT(2026, 2, 10, 12, 0));
    std::string content;
    AstroCalendarCGI(charts, 1, 1, content);
    bool found = false;
    for (const TCell& c : DayCells(content))
        if (DayOf(c) == 1) {
            const std::vector<std::string> ev = Events(c.text);
            found = !ev.empty() && ev.front() == "Moo Tri Sat 00:51";
        }
    EXPECT_TRUE(found);
}

TEST_F(CalendarTest, EventAtTheFirstSecondOfTheFirstInAnyZone) {
    // A database of fixture rows: per zone one event stored at the first
    // second of the local 1 March 2026, its local 00:00:00 in UT, one a
    // second earlier, which belongs to 28 February, and one in mid-month. The start of the day
    // window of the 1st is included, west of Greenwich as well as east.
    struct Case {
        double zone;
        const char* first;   // 1 March 00:00:00 local, in UT
        const char* before;  // one second earlier
    } cases[] = {
        {-5, "20260301050000", "20260301045959"},
        {0, "20260301000000", "20260228235959"},
        {3, "20260228210000", "20260228205959"},
    };
    for (const Case& c : cases) {
        const TTempFolder folder("acal_first_second");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "transit2026.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE transit (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, "
                         "ocen REAL)", nullptr, nullptr, nullptr);
        for (const std::string dt : {c.first, c.before, "20260315120000"}) {
            // Moon trine Saturn; JD is the same UT moment as a date-time value.
            const double jd = JDToDateTime(JulDayHMS(std::stoi(dt.substr(6, 2)), std::stoi(dt.substr(4, 2)), 2026,
                                                     std::stoi(dt.substr(8, 2)), std::stoi(dt.substr(10, 2)),
                                                     std::stoi(dt.substr(12, 2))));
            const std::string sql = "INSERT INTO transit VALUES (" + dt + ", " + std::to_string(jd) + ", 2, 7, 3, 0)";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        CGIConfig.P.ScriptPath = folder.str() + "/";
        charts[1].zon = c.zone;
        std::string content;
        AstroCalendarCGI(charts, 1, 1, content);
        ASSERT_EQ(content.find("CalcAstroCalendar."), std::string::npos) << content;
        for (const TCell& cell : DayCells(content)) {
            if (DayOf(cell) == 1) {
                EXPECT_EQ(Events(cell.text), std::vector<std::string>{"Moo Tri Sat 00:00"}) << c.zone;
            }
        }
    }
}

TEST_F(CalendarTest, GridRowsWeekdayRowsTodayAndOtherMonths) {
    std::string content;
    // 1 March 2026 is a Sunday: 31 days from a Sunday need six rows.
    AstroCalendarCGI(charts, 1, 1, content);
    std::vector<TCell> cells = DayCells(content);
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(DayOf(cells[6]), 1);
    EXPECT_EQ(DayOf(cells[36]), 31);
    int marked = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i < 6 || i > 36) {
            EXPECT_EQ(cells[i].attrs + cells[i].text, "") << i;
        }
        if (cells[i].attrs == "bgcolor=#FFFFFF") {
            ++marked;
            EXPECT_EQ(DayOf(cells[i]), 10);  // the pinned clock's day
        }
    }
    EXPECT_EQ(marked, 1);
    // The weekday row above and below the weeks, the Sunday in red, cells
    // 1024 / 7.2 = 142.2 wide.
    const std::vector<TCell> all = Cells(content.substr(content.find("<table class=Treb>")));
    for (std::size_t k : {std::size_t(0), all.size() - 7}) {
        EXPECT_EQ(all[k].attrs, "width= 142 bgcolor=\"#EAEAFF\"");
        EXPECT_EQ(all[k].text, "<FONT COLOR= \"#000080\"><b>Monday</b></FONT>");
        EXPECT_EQ(all[k + 6].text, "<FONT COLOR= \"#FF0000\"><b>Sunday</b></FONT>");
    }
    EXPECT_NE(content.find("<font color= blue><h1>Astro Calendar</1>. <b>March 2026</b></font>"), std::string::npos);

    // February 2027 begins on a Monday: five rows, the fifth of empty cells;
    // a wide screen gives wider cells (1062 / 7.2 = 147.5 rounds to 148).
    CGIConfig.P.ScriptPath = TransitFolder(2027, 2027);
    CGIConfig.ScrWid = 1062;
    PinClock(UnixUT(2027, 2, 14, 12, 0));
    AstroCalendarCGI(charts, 1, 1, content);
    cells = DayCells(content);
    ASSERT_EQ(cells.size(), 35u);
    EXPECT_EQ(DayOf(cells[0]), 1);
    EXPECT_EQ(DayOf(cells[27]), 28);
    for (std::size_t i = 28; i < 35; ++i) EXPECT_EQ(cells[i].text, "");
    EXPECT_NE(content.find("width= 148 bgcolor="), std::string::npos);
}

TEST_F(CalendarTest, MonthCountFilesOfTheYearAndMoonSwitch) {
    // No count: a notice, then one month.
    std::string content;
    AstroCalendarCGI(charts, 0, 1, content);
    EXPECT_EQ(content.rfind(Highlight("AstroCalendarCGI error. NumPer= 1"), 0), 0u);
    EXPECT_EQ(Cells(content).size(), 7u + 42 + 7 + 3);  // header cells, weekdays, days, weekdays

    // Without the Moon switch no event has the Moon as a body; the Sun trine
    // Jupiter of 5 March (17:13:52 UT) stays.
    AstroCalendarCGI(charts, 1, 0, content);
    EXPECT_EQ(content.find("Moo.gif"), std::string::npos);
    EXPECT_NE(content.find("title=\"Jupiter\" alt=\"Jupiter\"> 20:13<br><br>"), std::string::npos);

    // More than twelve months: one highlighted line in the page's language
    // and no month at all. Twelve are shown (here each stops at its missing
    // file, named from the site folder down).
    AstroCalendarCGI(charts, 13, 1, content);
    EXPECT_EQ(content, Highlight("At most 12 months can be shown at once; 13 were asked for."));
    Language = 1;
    AstroCalendarCGI(charts, 255, 1, content);
    EXPECT_EQ(content, Highlight("Можно показать не более 12 месяцев сразу, а запрошено 255."));
    Language = 0;
    const TTempFolder site("acal_site");
    std::filesystem::create_directories(site / "cgi-bin");
    CGIConfig.P.PathTranslated = site.str();
    CGIConfig.P.ScriptPath = site.str() + "/cgi-bin/";
    AstroCalendarCGI(charts, 12, 1, content);
    EXPECT_EQ(Count(content, "File cgi-bin/transit2026.sqlite not found<br>"), 10u);  // March to December; January and February read the next year's file
    EXPECT_NE(content.find("File cgi-bin/transit2027.sqlite not found<br>"), std::string::npos);

    // Two months from December: December reads this year's file, January
    // the next year's, which is missing here.
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    CGIConfig.P.PathTranslated = std::filesystem::path(CGIConfig.P.ScriptPath).parent_path().parent_path().string();
    PinClock(UnixUT(2026, 12, 5, 12, 0));
    AstroCalendarCGI(charts, 2, 1, content);
    EXPECT_NE(content.find("<b>December 2026</b>"), std::string::npos);
    const std::string missing = "CalcAstroCalendar. Transit Query error. File 2026_2026/transit2027.sqlite not found<br>";
    EXPECT_EQ(content.size() - content.rfind(missing), missing.size());
    EXPECT_EQ(charts[1].JD, JulDay(1, 1, 2027, 0)) << "next 1st, 00:00";
}

TEST_F(CalendarTest, EmptySpanAndRussianPage) {
    // A file without rows for the month.
    const TTempFolder empty("acal_empty");
    const std::string dir = empty.str();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/transit2026.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE transit (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, ocen REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    CGIConfig.P.ScriptPath = dir + "/";
    std::string res;
    CalcAstroCalendar(charts, 1, 1, JDToDateTime(JulDay(1, 3, 2026, 0)), JDToDateTime(JulDay(1, 4, 2026, 0)), res);
    EXPECT_EQ(res, "CalcAstroCalendar. Transit Query (20260228210000-20260402000000) error. RecordCount< 1");

    // The Russian page: captions of the page's language, alt texts in English.
    CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
    Language = 1;
    AstroCalendarCGI(charts, 1, 1, res);
    for (const char* text : {"<h1>Астрологический календарь</1>. <b>март 2026</b>", "<b>Воскресенье</b>",
                             "title=\"Полнолуние ", "title=\"Луна\" alt=\"Moon\"", "title=\"оппозиция\" alt=\"opposition\"",
                             ">Дева</FONT>"})
        EXPECT_NE(res.find(text), std::string::npos) << text;
}

TEST_F(CalendarTest, PhaseOfTheFirstHoursOfTheFirstEastOfGreenwich) {
    // The Moon 45 degrees from the Sun (waxing crescent) at 2027-12-31
    // 22:44:26 UT, 1 January 01:44 in zone +3:
    // swetest -b31.12.2027 -ut22:40 -p01 -fTl -head -n10 -s1m -edir/usr/share/libswe/ephe
    //   22:44 elongation 44.9968, 22:45 45.0043.
    // The page's phases run late by delta t (about 69 s), so 01:44..01:46.
    CGIConfig.P.ScriptPath = TransitFolder(2028, 2028);
    PinClock(UnixUT(2028, 1, 10, 12, 0));
    std::string content;
    AstroCalendarCGI(charts, 1, 1, content);
    static const std::regex phase("moon1\\.gif\"align=right title=\"Waxing crescent 01:4([4-6])\" alt=\"Waxing crescent\">");
    int found = 0;
    for (const TCell& c : DayCells(content))
        if (std::regex_search(c.text, phase)) found = DayOf(c);
    EXPECT_EQ(found, 1);
}

TEST_F(CalendarTest, DayCellMarkupByteForByte) {
    // Sign colours by sign: Leo red, Virgo green (TColor, low byte red).
    ColPal[1].clZodi[4] = 0x0000FF;
    ColPal[1].clZodi[5] = 0x00FF00;
    std::string content;
    AstroCalendarCGI(charts, 1, 1, content);
    const std::string leo = "<b><FONT COLOR= \"#FF0000\">Leo</FONT></b>";
    const std::string virgo = "<b><FONT COLOR= \"#00FF00\">Virgo</FONT></b>";
    auto body = [](const std::string& stem, const std::string& name) {
        return "<img src=\"/site/rpics/" + stem + ".gif\"align= left title=\"" + name + "\" alt=\"" + name + "\">";
    };
    std::map<int, std::string> text;
    for (const TCell& c : DayCells(content)) text[DayOf(c)] = c.text;
    // 2 March: the Moon enters Virgo at 12:33:41 UT, 15:33 in zone +3 (see
    // kIngresses); the day's one event follows.
    EXPECT_EQ(text[2].substr(0, text[2].find("<img")),
              "<b><font size= +1>02</font> </b><br>00:00-15:33 " + leo + "<br>15:33-24:00 " + virgo + "<br>");
    // 3 March: one sign, the full Moon (11:37:54 UT and delta t), two events.
    EXPECT_EQ(text[3], "<b><font size= +1>03</font> </b>" + virgo + "<br>" +
                           "<img src=\"/site/rpics/moon4.gif\"align=right title=\"Full Moon 14:39\" alt=\"Full Moon\"><br>" +
                           body("Moo", "Moon") + body("Opp", "opposition") + body("Sun", "Sun") + " 14:37<br><br>" +
                           body("Moo", "Moon") + body("Sex", "sextile") + body("Jup", "Jupiter") + " 18:45<br><br>");
}
