// The personal guide inside the process, on fixture databases and on the
// databases the site's generators write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "platform/errors.h"
#include "reports/astrology_guide.h"
#include "reports/moon_transits.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/reports/guide_fixture.h"

using namespace guide;

namespace {

const std::string Star =
    "<img src=\"/site/rpics/star_ani.gif\"align= left alt=\"You are especially susceptible to this transit because "
    "your natal chart (horoscope) contains the same configuration\">";
const std::string Indent = "<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

std::string Guide(TAstroChartA& charts, TADOTable& ADOT) {
    std::string content;
    AstrologyGuide(charts, ADOT, 1, JDToDateTime(NowJD()), content);
    return content;
}

}  // namespace

TEST_F(GuideTest, NumberedTextsStarAndWeekTables) {
    MarchForecast(Forecast());
    Transits(2026, MarchRows);
    const std::string content = Guide(charts, ADOT);
    EXPECT_FALSE(ADOT.Active());
    EXPECT_NE(content.find("Personal Daily Astrological Guide. <b>Tom, Mar 10, 2026- Apr 09, 2026</b>"),
              std::string::npos)
        << content;

    const std::vector<TGuideRow> rows = GuideRows(content);
    ASSERT_EQ(rows.size(), 6u) << content;
    const struct {
        const char* left;  // the date cell begins so
        std::string list;
    } expected[] = {
        {"10 March<br>Tuesday", "<b><font color= #0000FF>1. Opposition</font></b> 00:00 \r\nBody<br><br>"},
        // The phase of the day: last quarter at 09:38 UT (12:38 local), swetest
        // in the Astro Calendar's tests.
        {"11 March<br>Wednesday<br><img src=\"/site/rpics/moon6.gif\"alt=\"Last quarter\"><font color= blue>Last "
         "quarter</font>",
         Star + "<b><font color= #00FF00>1. Moon trine Jupiter</font></b> 09:00 \r\nGood luck." + Indent +
             "Удача.<br><br><b><font color= #FF0000></font></b> 11:30 2. Plain text<br><br>"},
        {"12 March<br>Thursday", "<b><font color= #0000FF>1. Opposition</font></b> 09:00 \r\nBody<br><br>"},
        {"15 March<br><FONT COLOR= \"#FF0000\">Sunday</FONT>",
         Star + "<b><font color= #00FF00>1. Moon trine Jupiter</font></b> 13:00 \r\nGood luck." + Indent +
             "Удача.<br><br>"},
        {"16 March<br>Monday", "<b><font color= #FF0000></font></b> 00:30 1. Plain text<br><br>"},
        {"23 March<br>Monday", "<b><font color= #0000FF>1. Opposition</font></b> 13:00 \r\nBody<br><br>"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].left.rfind(expected[i].left, 0), 0u) << rows[i].left;
        EXPECT_EQ(rows[i].list, expected[i].list) << i;
    }
    // Only the Sunday with a row closes its week's table.
    const std::string split = "</table><br><table class=Treb>";
    ASSERT_EQ(content.find(split), content.rfind(split));
    EXPECT_LT(content.find("15 March"), content.find(split));
    EXPECT_GT(content.find("16 March"), content.find(split));

    // The Russian page: weekdays, phases and the title in Russian, the
    // months of the dates and of the period in English.
    Language = 1;
    const std::string ru = Guide(charts, ADOT);
    for (const char* piece : {"Персональный прогноз на месяц. <b>Tom, Mar 10, 2026- Apr 09, 2026</b>",
                              "15 March<br><FONT COLOR= \"#FF0000\">Воскресенье</FONT>",
                              "alt=\"Последняя четверть\"><font color= blue>Последняя четверть</font>"})
        EXPECT_NE(ru.find(piece), std::string::npos) << piece;
}

TEST_F(GuideTest, PhasesOfThePeriodOnTheirLocalDaysNextMonthIncluded) {
    // A Moon row on every day, so that every day shows its phase.
    PinClock(UnixUT(2026, 3, 16, 12, 0));
    WriteForecast(Forecast(), {{"Moo 000 Sun", "Daily"}});
    Transits(2026, DailyMoonRows(2026, 3, 15, 33));
    const std::vector<TGuideRow> rows = GuideRows(Guide(charts, ADOT));
    ASSERT_EQ(rows.size(), 31u);
    // The Moon's elongation from the Sun passing a multiple of 45 degrees,
    // UT, in one-minute steps of
    // swetest -b14.3.2026 -ut0:00 -p01 -fTl -head -n14400 -s1m -edir/usr/share/libswe/ephe
    // (and from 24.3., 3.4. and 13.4.2026): 19.3. 01:23 new Moon, 22.3. 10:27,
    // 25.3. 19:17, 29.3. 08:05, 2.4. 02:11 full Moon, 6.4. 02:06, 10.4. 04:51,
    // 14.4. 01:29; local (+3) days below. The April phases lie beyond a
    // calendar month from the 16th.
    const std::vector<std::string> expected = {"19 March 0", "22 March 1", "25 March 2", "29 March 3",
                                               "02 April 4", "06 April 5", "10 April 6", "14 April 7"};
    std::vector<std::string> shown;
    static const std::regex phase(
        "^(\\d\\d \\w+)<br>(?:<FONT COLOR= \"#FF0000\">)?\\w+(?:</FONT>)?<br><img src=\"/site/rpics/moon(\\d)\\.gif\"");
    for (const TGuideRow& r : rows) {
        std::smatch m;
        if (std::regex_search(r.left, m, phase)) shown.push_back(m[1].str() + " " + m[2].str());
    }
    EXPECT_EQ(shown, expected);
}

TEST(MoonTransitDays, PhasesAndRowsBelongToTheirLocalDayFromMidnightToMidnight) {
    // Zone +3 from 1 March 2026: per phase (local moment) the day that shows it.
    TMoonTransits month;
    month.d0 = JDToDateTime(JulDay(1, 3, 2026, 0));
    month.z = 3.0 / 24;
    const struct {
        int d, hh, mi, ss;
        double fraction;  // of the second
        int day;          // 1 or 2
    } cases[] = {
        {1, 0, 0, 0, 0, 1},      // the day's first second
        {1, 23, 59, 59, 0.5, 1},  // within its last second
        {2, 0, 0, 0, 0, 2},      // the next day's 00:00:00
    };
    for (const auto& c : cases) {
        month.phases = {TLunation{JulDayHMS(c.d, 3, 2026, c.hh, c.mi, c.ss) + c.fraction / 86400 - month.z}};
        for (int day : {1, 2})
            EXPECT_EQ(month.FirstPhase(month.Day(day)) != nullptr, day == c.day) << c.d << " " << c.hh << " " << day;
    }
    // The Moon's rows (UT) of the day's first and last second and of the
    // next day's 00:00:00, each on its own day.
    month.query.rows = {{20260228210000, 0, 2, 1}, {20260301205959, 0, 2, 1}, {20260301210000, 0, 2, 1}};
    auto moments = [&](int day) {
        std::vector<std::int64_t> found;
        for (const TTransitRow& r : month.MoonRows(month.Day(day))) found.push_back(r.DateTime);
        return found;
    };
    EXPECT_EQ(moments(1), (std::vector<std::int64_t>{20260228210000, 20260301205959}));
    EXPECT_EQ(moments(2), (std::vector<std::int64_t>{20260301210000}));
}

TEST(MoonTransitDays, VoidOfCourseOnEveryDayItOverlapsClippedToTheDay) {
    // Periods in local time from 30 January 2026 on: one that began before
    // the first day, one across a midnight, one across the month's end and
    // two midnights, one that ends exactly at a midnight and one that begins
    // exactly at one.
    TMoonTransits month;
    month.d0 = JDToDateTime(JulDay(30, 1, 2026, 0));
    const auto at = [](int d, int m, int hh, int mi) { return JulDayHMS(d, m, 2026, hh, mi, 0); };
    for (const auto& [St, En] : {std::pair{at(29, 1, 22, 0), at(30, 1, 6, 30)}, {at(30, 1, 20, 10), at(31, 1, 3, 40)},
                                 {at(31, 1, 21, 51), at(2, 2, 0, 8)}, {at(2, 2, 18, 0), at(3, 2, 0, 0)},
                                 {at(4, 2, 0, 0), at(4, 2, 5, 0)}}) {
        TVOCPeriod p;
        p.St = St;
        p.En = En;
        month.voc.push_back(p);
    }
    const struct {
        int day;  // index from 30 January
        std::vector<std::string> guide, horoscope;
    } cases[] = {
        {1, {"V00:00 - 06:30</font>", "V20:10 - 24:00"}, {"V 00:00 - 06:30</font>", "V20:10 - 24:00"}},
        {2, {"V00:00 - 03:40</font>", "V21:51 - 24:00"}, {"V 00:00 - 03:40</font>", "V21:51 - 24:00"}},
        {3, {"V00:00 - 24:00"}, {"V 00:00 - 24:00"}},
        {4, {"V00:00 - 00:08</font>", "V18:00 - 24:00"}, {"V 00:00 - 00:08</font>", "V18:00 - 24:00"}},
        {5, {}, {}},
        {6, {"V00:00 - 05:00</font>"}, {"V 00:00 - 05:00</font>"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(month.VOCLines(month.Day(c.day), "V", "hh:mm"), c.guide) << c.day;
        EXPECT_EQ(month.VOCLines(month.Day(c.day), "V", " hh:mm"), c.horoscope) << c.day;
    }
}

TEST_F(GuideTest, LastDayOfTheYearReadsTheNextYearsFile) {
    PinClock(UnixUT(2026, 12, 31, 12, 0));
    MarchForecast(Forecast());
    Transits(2026, DailyMoonRows(2026, 12, 1, 31));
    EXPECT_EQ(Guide(charts, ADOT), "AstrologyGuideMonth error. File cgi-bin/transit2027.sqlite not found<br>");
    EXPECT_TRUE(ADOT.Active());  // the forecast table stays open on this end
    Transits(2027, {{"20270101120000", 2, 1, 1}});
    const std::string content = Guide(charts, ADOT);
    EXPECT_NE(content.find("<b>Tom, Dec 31, 2026- Jan 30, 2027</b>"), std::string::npos) << content;
    const std::vector<TGuideRow> rows = GuideRows(content);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].left.rfind("01 January<br>Friday", 0), 0u);
}

TEST_F(GuideTest, DecemberGuideFindsJanuaryInTheGeneratedFileOfTheYear) {
    // The site's generators: the 2026 file holds the first 35 days of 2027.
    const std::string folder = TransitFolder(2026, 2026);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder + "transit2026.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [db](const char* from, const char* to) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM transit WHERE DateTime >= ? AND DateTime < ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, from, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to, -1, SQLITE_STATIC);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_GT(count("20270120000000", "20270121000000"), 0);
    // 4 February 2027 has no aspect at all.
    EXPECT_GT(count("20270203000000", "20270204000000"), 0);
    EXPECT_EQ(count("20270205000000", "20280101000000"), 0);
    sqlite3_close(db);

    // The forecast database of the site: 45 rules, each text a title in both
    // languages, the English sentence and the indented Russian one.
    GenerateForecast(Forecast());
    ASSERT_EQ(sqlite3_open_v2(Forecast().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rule, text0 FROM moon_transit", -1, &st, nullptr);
    static const std::regex rule("Moo (000|180|090|120|060) (Sun|Mer|Ven|Mar|Jup|Sat|Ura|Nep|Plu)");
    static const std::regex text("Moon [a-z]+ \\w+ / Луна [^\r\n]+\r\n[A-Z][^\r\n]+\\.\r\n\t[А-Я][^\r\n]+\\.");
    std::set<std::string> rules;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        EXPECT_TRUE(std::regex_match(r, rule)) << r;
        EXPECT_TRUE(std::regex_match(t, text)) << t;
        rules.insert(r);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rules.size(), 45u);

    // A guide from 15 December reads the 2026 file only, January included.
    PinClock(UnixUT(2026, 12, 15, 12, 0));
    CGIConfig.P.ScriptPath = folder;
    const std::vector<TGuideRow> rows = GuideRows(Guide(charts, ADOT));
    int january = 0;
    for (const TGuideRow& r : rows) january += r.left.find("January") != std::string::npos;
    EXPECT_EQ(january, 12);  // 5 and 10 January have no aspect of the Moon
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back().list.find("Moon "), std::string::npos);

    // Its void-of-course Moon at Greenwich, on the first day (a period that
    // began the day before) and on the days of the next month. The ingresses
    // at the ends, e.g. swetest -b1.1.2027 -ut10:14 -p1 -fTl -head -n3 -s1m
    // (209.99 at 10:15, 210.0009 at 10:16), -b15.12.2026 -ut4:34 (330 after
    // 04:35), -b13.1.2027 -ut21:12 (0 after 21:13).
    CGIConfig.cli_zon = 0;
    charts[1].zon = charts[1].dst = 0;
    const std::map<std::string, std::string> voc = {
        {"15 December", "00:00 - 04:35</font>"}, {"01 January", "03:27 - 10:15</font>"},
        {"03 January", "13:33 - 20:56</font>"},  {"06 January", "01:23 - 09:17</font>"},
        {"08 January", "05:11 - 22:10</font>"},  {"11 January", "01:58 - 10:35</font>"},
        {"13 January", "07:32 - 21:13</font>"}};
    std::size_t shown = 0;
    const std::string head = "<BR><font color=red size =-2>VOC Moon<BR>";
    for (const TGuideRow& r : GuideRows(Guide(charts, ADOT))) {
        const auto it = voc.find(r.left.substr(0, r.left.find("<br>")));
        if (it == voc.end()) continue;
        EXPECT_EQ(r.left.substr(r.left.find(head)), head + it->second) << r.left;
        ++shown;
    }
    EXPECT_EQ(shown, voc.size());
}

TEST_F(GuideTest, ErrorTextsAndBadInput) {
    // No forecast database.
    Transits(2026, MarchRows);
    std::string content = Guide(charts, ADOT);
    EXPECT_EQ(content.rfind("<br>DB_COM: : ReadRecord() error. MDB_COM.ConnectADOT error", 0), 0u) << content;
    EXPECT_EQ(content.substr(content.size() - 4), "<br>");
    EXPECT_FALSE(ADOT.Active());

    // No transit file; a month without rows.
    MarchForecast(Forecast());
    std::filesystem::remove(Script() / "transit2026.sqlite");
    EXPECT_EQ(Guide(charts, ADOT), "AstrologyGuideMonth error. File cgi-bin/transit2026.sqlite not found<br>");
    Transits(2026, {{"20260101120000", 2, 6, 3}});
    EXPECT_EQ(Guide(charts, ADOT), "Transit Query error. RecordCount< 1<br>");

    // No month; a text with more than 13 indented lines keeps the rest.
    AstrologyGuide(charts, ADOT, 0, JDToDateTime(NowJD()), content);
    EXPECT_EQ(content, "");
    std::string lines;
    for (int i = 0; i < 15; ++i) lines += "\r\n\tx";
    const std::string indented = IndentTransitLines(lines);
    EXPECT_EQ(indented.find("\r\n\t"), indented.size() - 2 * std::string("\r\n\tx").size());

    // A residence zone beyond 14 hours is refused; digits of a moment that is
    // no date end the request.
    charts[1].zon = 14.5;
    EXPECT_THROW(Guide(charts, ADOT), ERefusedField);
    charts[1].zon = 3;
    Transits(2026, {{"20260311120000", 2, 6, 3}, {"20260311250000", 2, 6, 3}});
    EXPECT_THROW(Guide(charts, ADOT), ERequestFatal);
}
