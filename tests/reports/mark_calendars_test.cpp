// The wine (WINE), Bacchus (BACC) and realtor (RELT) calendars with the
// server's clock pinned in March 2025: their marks from hand-written rows
// and against swetest, their months, files and error lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "calc/calendar.h"
#include "platform/errors.h"
#include "reports/bacchus_calendar.h"
#include "reports/realtor_calendar.h"
#include "reports/wine_calendar.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/reports/moon_2025_reference.h"
#include "tests/reports/transit_rows.h"
#include "tests/support/golden.h"
#include "tests/support/real_entry.h"

namespace {

class MarkCalendars : public CalendarTest {
protected:
    TTempFolder site{"mark_site"};

    void SetUp() override {
        CalendarTest::SetUp();
        clock.Move(UnixUT(2025, 3, 10, 12, 0));
        CGIConfig.P.ScriptPath = TransitFolder(2025, 2025);
        charts[1].zon = 0;
    }
    // A script folder under a site folder, for databases of fixture rows:
    // error lines name files from the site folder down.
    std::string FixtureScript() {
        fs::create_directories(site / "cgi-bin");
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.ScriptPath = site.str() + "/cgi-bin/";
        return CGIConfig.P.ScriptPath;
    }
};

using TCalendar = void (*)(TAstroChartA&, Byte, std::string&);

// The months of a calendar's content, each from its header table on.
std::vector<std::string> Months(const std::string& content) {
    std::vector<std::string> months;
    const std::string head = "<table class= Treb width= 100%>";
    for (std::size_t p = content.find(head); p != std::string::npos;) {
        const std::size_t next = content.find(head, p + 1);
        months.push_back(content.substr(p, next == std::string::npos ? std::string::npos : next - p));
        p = next;
    }
    return months;
}

int DayOf(const TCell& c) {
    static const std::regex day("<font size= \\+1>(\\d\\d)</font>");
    std::smatch m;
    return std::regex_search(c.text, m, day) ? std::stoi(m[1]) : 0;
}
// The day cells of a month by day of the month; other months' cells are
// checked to be empty.
std::map<int, TCell> Days(const std::string& month) {
    std::map<int, TCell> days;
    for (const TCell& c : DayCells(month)) {
        const int d = DayOf(c);
        if (d == 0) {
            EXPECT_EQ(c.attrs + c.text, "");
        } else {
            days[d] = c;
        }
    }
    return days;
}

std::string Sign(const char* name) { return "<b><FONT COLOR= \"#000000\">" + std::string(name) + "</FONT></b>"; }
std::string Day(int d) {
    char s[48];
    std::snprintf(s, sizeof s, "<b><font size= +1>%.2d</font> </b>", d);
    return s;
}
// The three pictures of an event with the attributes after each source.
std::string Event(const char* p0, const char* typ, const char* p1, const std::string& a0, const std::string& at,
                  const std::string& a1) {
    return "<img src=\"/site/rpics/" + std::string(p0) + ".gif\"align= left" + a0 + "><img src=\"/site/rpics/" + typ +
           ".gif\"align= left" + at + "><img src=\"/site/rpics/" + p1 + ".gif\"align= left" + a1 + ">";
}
std::string Plain(const char* p0, const char* typ, const char* p1) { return Event(p0, typ, p1, "", "", ""); }

const std::string kGrape = "<img src= \"/site/rpics/grape.jpg\" align= right>";
const std::string kGlass = "<img src= \"/site/rpics/wine-glass.gif\" align= right>";
const std::string kSeal = "<img src= \"/site/rpics/seal-rate-protection.gif\" align= right title=\"Good time to sign "
                          "contract\" alt=\"Good time to sign contract\">";
const std::string kStop = "<img src= \"/site/rpics/stop-sign-40px.gif\" align= right title=\"Avoid to sign contract\" "
                          "alt=\"Avoid to sign contract\">";

}  // namespace

TEST_F(MarkCalendars, WineGrapeDaysAgreeWithSwetest) {
    CGIConfig.RepNum = 93;
    for (double zone : {0.0, 3.0}) {
        charts[1].zon = zone;
        std::string content;
        WineCalendarCGI(charts, 5, content);  // any per: one month, no notice
        ASSERT_EQ(Months(content).size(), 1u);
        EXPECT_EQ(content.rfind("<table class= Treb width= 100%>", 0), 0u);
        const std::map<int, TCell> days = Days(content);
        ASSERT_EQ(days.size(), 31u);
        int grapes = 0;
        for (const auto& [d, c] : days) {
            // The Moon's sign at the day's local start and end, from swetest.
            const double start = (d - 1) * 1440 - zone * 60;
            const int s0 = MoonSign2025(start), s1 = MoonSign2025(start + 1440);
            const bool grape = s0 == s1 && (s0 == 2 || s0 == 12);
            EXPECT_EQ(c.text.find(kGrape) != std::string::npos, grape) << zone << " " << d;
            grapes += grape;
            EXPECT_EQ(c.attrs, "") << "no cell is marked, today's included";
            // A rule stands before the events of every other day.
            const bool events = c.text.find("align= left>") != std::string::npos;
            EXPECT_EQ(c.text.find("<hr color=silver size=1><img src=\"/site/rpics/Moo.gif\"align= left>") !=
                          std::string::npos,
                      events && !grape)
                << zone << " " << d;
        }
        EXPECT_EQ(grapes, 3);  // 4 March in Taurus, 27 March in Pisces, 31 March in Taurus
    }
}

TEST_F(MarkCalendars, WineCellsFromFixtureRows) {
    CGIConfig.RepNum = 93;
    WriteTransitRows(FixtureScript() + "transit.sqlite",
                     {{"20250303150000", 2, 5, 2},
                      {"20250304080000", 2, 6, 3, 2},  // a rating: the wine calendar does not read it
                      {"20250304150000", 2, 1, 4},     // the Sun
                      {"20250311120000", 2, 7, 2},
                      // Not read: the Moon second, Uranus, an aspect beyond 4.
                      {"20250311130000", 3, 4, 0},
                      {"20250311140000", 2, 8, 3},
                      {"20250311150000", 2, 7, 5}});
    std::string content;
    WineCalendarCGI(charts, 0, content);
    std::map<int, TCell> days = Days(content);
    // In Taurus all day with two Moon aspects: the grape and no rule.
    EXPECT_EQ(days[4].text, Day(4) + Sign("Taurus") + "<br>" + kGrape + Plain("Moo", "Tri", "Jup") + " 08:00<br><br>" +
                                Plain("Moo", "Sex", "Sun") + " 15:00<br><br>");
    // In Leo all day with one aspect: the rule before it.
    EXPECT_EQ(days[11].text, Day(11) + Sign("Leo") + "<br><hr color=silver size=1>" + Plain("Moo", "Squ", "Sat") +
                                 " 12:00<br><br>");
    // Entering Taurus at 10:36: no grape; the lines end without "<br>" and
    // the phase picture has no alt text and no "<br>" after it.
    static const std::regex day3("^" + std::regex_replace(Day(3), std::regex("[+]"), "\\+") +
                                 "<br>00:00-10:36 <b><FONT COLOR= \"#000000\">Aries</FONT></b><br>10:36-24:00 "
                                 "<b><FONT COLOR= \"#000000\">Taurus</FONT></b><img src=\"/site/rpics/moon1.gif\"align=right "
                                 "title=\"Waxing crescent 07:1[78]\"><hr color=silver size=1><img .*> 15:00<br><br>$");
    EXPECT_TRUE(std::regex_match(days[3].text, day3)) << days[3].text;
}

TEST_F(MarkCalendars, BacchusGlassFromFixtureRows) {
    CGIConfig.RepNum = 95;
    WriteTransitRows(FixtureScript() + "transit.sqlite",
                     {{"20250305060000", 2, 6, 3}, {"20250305070000", 2, 7, 2},  // trine Jupiter, square Saturn
                      {"20250306060000", 2, 6, 3},                               // trine Jupiter alone
                      {"20250307060000", 2, 8, 2},                               // square Uranus
                      {"20250308060000", 2, 8, 4},                               // sextile Uranus
                      {"20250309060000", 2, 5, 0},                               // conjunction Mars
                      {"20250312060000", 2, 9, 0, 1},                            // rated: read all the same
                      {"20250313060000", 2, 10, 3}});                            // Pluto: not read
    std::string content;
    BacchusCalendarCGI(charts, 5, content);
    const std::vector<std::string> months = Months(content);
    ASSERT_EQ(months.size(), 1u);
    // April has no row in the file; March is still shown. April starts in
    // daylight saving (DefaultDST), an hour ahead of UT.
    const std::string april = "</table>\r\n\r\n<br>CalcBacchusCalendar. Transit Query (20250331230000-20250503000000) "
                              "error. RecordCount< 1<br>";
    EXPECT_EQ(content.substr(content.size() - april.size()), april);
    std::map<int, TCell> days = Days(months[0]);
    for (int d : {5, 7, 9, 13}) EXPECT_EQ(days[d].text.find(kGlass), std::string::npos) << d;
    for (int d : {6, 8, 12}) EXPECT_EQ(days[d].text.rfind(kGlass + Day(d), 0), 0u) << d;
    EXPECT_EQ(days[8].text, kGlass + Day(8) + Sign("Cancer") + "<br>" +
                                Event("Moo", "Sex", "Ura", " title=\"Moon\"", " title=\"sextile\"", " title=\"Uranus\"") +
                                " 06:00<br><br>");
    EXPECT_EQ(days[13].text.find("Plu.gif"), std::string::npos);
    // The first quarter of 6 March: a title, no alt text, a "<br>" after it.
    EXPECT_TRUE(std::regex_search(days[6].text, std::regex("<img src=\"/site/rpics/moon2.gif\"align=right "
                                                          "title=\"First quarter 16:3[23]\"><br><img src=")));
    // Today is marked.
    for (const auto& [d, c] : days) EXPECT_EQ(c.attrs, d == 10 ? "bgcolor=#FFFFFF" : "") << d;
    EXPECT_EQ(DayCells(months[0]).size(), 42u);  // begins on a Saturday, 31 days

    // Titles in the page's language.
    Language = 1;
    BacchusCalendarCGI(charts, 0, content);
    EXPECT_NE(content.find("title=\"Луна\"><img src=\"/site/rpics/Sex.gif\"align= left title=\"секстиль\"><img "
                           "src=\"/site/rpics/Ura.gif\"align= left title=\"Уран\"> 06:00"),
              std::string::npos);
}

TEST_F(MarkCalendars, RealtorMarksAndMercuryRetrograde) {
    CGIConfig.RepNum = 96;
    clock.Move(UnixUT(2025, 3, 20, 12, 0));
    WriteTransitRows(FixtureScript() + "transit2025.sqlite",
                     {{"20250303060000", 2, 3, 3}, {"20250303070000", 2, 7, 2},  // favourable and unfavourable
                      {"20250304060000", 2, 6, 3},                               // Moon trine Jupiter
                      {"20250305060000", 2, 6, 2},                               // Moon square Jupiter
                      {"20250306060000", 3, 7, 4},                               // Mercury sextile Saturn
                      // Not read: the Sun, Uranus, a rated row.
                      {"20250307060000", 2, 1, 0},
                      {"20250308060000", 2, 8, 3},
                      {"20250309060000", 2, 4, 3, 1},
                      {"20250316060000", 2, 3, 4}});
    std::string content;
    RealtorCalendarCGI(charts, 5, content);
    const std::vector<std::string> months = Months(content);
    ASSERT_EQ(months.size(), 1u);
    EXPECT_NE(content.find("<br>CalcRealtorCalendar() Transit Query error for 20250331230000-20250503000000. "
                           "RecordCount< 1<br>"),
              std::string::npos);
    EXPECT_NE(months[0].find("<font color= blue>Realtor Calendar. <b>March 2025</b>"), std::string::npos);
    std::map<int, TCell> days = Days(months[0]);
    for (int d : {3, 4, 7, 8, 9}) {
        EXPECT_EQ(days[d].text.find(kSeal), std::string::npos) << d;
        EXPECT_EQ(days[d].text.find(kStop), std::string::npos) << d;
    }
    EXPECT_EQ(days[5].text.rfind(kStop + Day(5), 0), 0u);
    EXPECT_EQ(days[6].text, kSeal + Day(6) + Sign("Gemini") + "<br>" +
                                Event("Mer", "Sex", "Sat", " title=\"Mercury\" alt=\"Mercury\"",
                                      " title=\"sextile\" alt=\"sextile\"", " title=\"Saturn\" alt=\"Saturn\"") +
                                " 06:00<br><br>");
    for (int d : {7, 8, 9}) EXPECT_EQ(days[d].text.find("align= left"), std::string::npos) << d;
    EXPECT_EQ(days[16].text.rfind(kSeal + Day(16), 0), 0u);
    EXPECT_EQ(content.find("moon"), std::string::npos) << "no phase pictures";
    // Mercury's speed at 12:00 UT is negative from 15 March on:
    //   swetest -b1.3.2025 -ut12:00 -p2 -fTs -head -n31 -edir/usr/share/libswe/ephe
    //   14.03.2025 0.1118954, 15.03.2025 -0.0308411, ... 31.03.2025 -0.6254053
    // Today, the 20th, is white instead.
    for (const auto& [d, c] : days)
        EXPECT_EQ(c.attrs, d == 20 ? "bgcolor=#FFFFFF" : d >= 15 ? "bgcolor= #FFE0E0" : "") << d;
    EXPECT_EQ(DayCells(months[0]).size(), 42u);

    // Titles and alt texts both in the page's language.
    Language = 1;
    RealtorCalendarCGI(charts, 0, content);
    EXPECT_NE(content.find("<img src=\"/site/rpics/Mer.gif\"align= left title=\"Меркурий\" alt=\"Меркурий\">"),
              std::string::npos);
    EXPECT_NE(content.find(kSeal), std::string::npos) << "the contract texts stay English";
}

TEST_F(MarkCalendars, RealtorDecemberReadsTheNextYearsFile) {
    CGIConfig.RepNum = 96;
    clock.Move(UnixUT(2025, 12, 10, 12, 0));
    const std::string script = FixtureScript();
    WriteTransitRows(script + "transit2025.sqlite", {{"20251203060000", 2, 3, 3}});
    std::string content;
    RealtorCalendarCGI(charts, 0, content);
    ASSERT_EQ(Months(content).size(), 1u);
    EXPECT_EQ(content.substr(content.rfind("</table>")),
              "</table>\r\n\r\n<br>Transit Query error. File cgi-bin/transit2026.sqlite not found<br>");
    WriteTransitRows(script + "transit2026.sqlite", {{"20260105060000", 2, 3, 3}});
    RealtorCalendarCGI(charts, 0, content);
    const std::vector<std::string> months = Months(content);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_NE(months[1].find("<b>January 2026</b>"), std::string::npos);
    EXPECT_EQ(Days(months[1])[5].text.rfind(kSeal, 0), 0u);
    // January 2026 begins on a Thursday: five rows.
    EXPECT_EQ(DayCells(months[1]).size(), 35u);
}

TEST_F(MarkCalendars, MissingEmptyAndDamagedFiles) {
    const std::string script = FixtureScript();
    const struct {
        TCalendar calendar;
        const char* file;
        std::string missing, empty;
        int months;
    } cases[] = {
        {WineCalendarCGI, "transit.sqlite", "Transit Query error. File cgi-bin/transit.sqlite not found",
         "Transit Query error. RecordCount< 1", 1},
        {BacchusCalendarCGI, "transit.sqlite",
         "CalcBacchusCalendar. Transit Query error. File cgi-bin/transit.sqlite not found",
         "CalcBacchusCalendar. Transit Query (20250301000000-20250402000000) error. RecordCount< 1", 2},
        {RealtorCalendarCGI, "transit2025.sqlite", "Transit Query error. File cgi-bin/transit2025.sqlite not found",
         "CalcRealtorCalendar() Transit Query error for 20250301000000-20250402000000. RecordCount< 1", 2},
    };
    for (const auto& c : cases) {
        // A residence beyond the Earth's zones is refused first.
        std::string content;
        charts[1].zon = 15;
        EXPECT_THROW(c.calendar(charts, 1, content), ERefusedField);
        charts[1].zon = 0;

        const std::string file = script + c.file;
        fs::remove(file);
        c.calendar(charts, 1, content);
        std::string expected;
        for (int m = 0; m < c.months; ++m) expected += c.missing + "<br>";
        EXPECT_EQ(content, expected);

        // A file without rows of the span (one row in May).
        WriteTransitRows(file, {{"20250505060000", 2, 3, 3}});
        c.calendar(charts, 1, content);
        EXPECT_EQ(content.rfind(c.empty + "<br>", 0), 0u) << content.substr(0, 200);
        fs::remove(file);
        ResetGlobals();  // closes the request's databases
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.ScriptPath = script;

        // A damaged file: named as a missing one is, with SQLite's reason, in
        // each month.
        std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
        c.calendar(charts, 1, content);
        std::string damaged = c.missing;
        damaged.replace(damaged.size() - std::string(" not found").size(), std::string::npos,
                        " cannot be read: file is not a database");
        expected.clear();
        for (int m = 0; m < c.months; ++m) expected += damaged + "<br>";
        EXPECT_EQ(content, expected);
        fs::remove(file);
        ResetGlobals();
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.ScriptPath = script;
    }
}

TEST_F(MarkCalendars, GoldenPagesInBothLanguages) {
    charts[1].zon = 3;
    const struct {
        TCalendar calendar;
        int RepNum;
        const char* stem;
    } pages[] = {{WineCalendarCGI, 93, "wine"}, {BacchusCalendarCGI, 95, "bacc"}, {RealtorCalendarCGI, 96, "relt"}};
    for (const auto& p : pages)
        for (Byte lang : {0, 1}) {
            Language = lang;
            CGIConfig.RepNum = p.RepNum;
            std::string content;
            p.calendar(charts, 1, content);
            ExpectGolden(std::string(p.stem) + (lang == 0 ? "_en.html" : "_ru.html"), content);
        }
}

// The four pages through the real program on the demo site, with the
// transit files of the present year and the next: hostile and out-of-range
// cookies, a missing residence, and counts the calendars ignore.
TEST(MarkCalendarsEntry, HostileCookiesAndCounts) {
    const TDemoSite site("mark_calendars_entry");
    const int year = YearOfJD(NowJD());
    for (const auto& f : fs::directory_iterator(TransitFolder(year, year + 1)))
        fs::copy_file(f.path(), site.Script() / f.path().filename());
    const std::string place = "RES_LAT=55.75; RES_LON=37.62; RES_TZ=3; RES_PLACE=";
    const std::string script = "<script>alert(1)</script>";
    for (const char* code : {"mmon", "wine", "bacc", "relt"}) {
        const bool moon = code[0] == 'm';
        ExpectHostileAnswers(site, std::string("rep=") + code + "&per=5",
                             {
                                 // The section files are not on this site: their line names no server folder.
                                 {place + script, "Status: 200",
                                  moon ? "File \"cgi-bin/dat/moon_in_signs0.htm\" not found"
                                       : "<b>&lt;script&gt;alert(1)&lt;/script&gt;</b>"},
                                 {"RES_LAT=55.75; RES_LON=37.62; RES_TZ=15", "Status: 400", "zone (residence)"},
                                 {"RES_LAT=55.75; RES_LON=37.62; RES_TZ=3; RES_DST=12", "Status: 400",
                                  "zone (residence)"},
                                 {"RES_LAT=95; RES_LON=37.62; RES_TZ=3", "Status: 400", "latitude (residence)"},
                                 // No residence: the page still comes, with the frame's notice.
                                 {"NAT_NAME=A", "Status: 200", "Error! Set a correct place of residence"},
                             });
        ExpectHostileAnswers(site, std::string("rep=") + code + "&per=256", {{place + "Moscow", "Status: 400", "number of months"}});
    }
}
