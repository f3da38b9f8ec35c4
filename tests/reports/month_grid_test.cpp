#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "calc/calendar.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "reports/month_grid.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/reports/transit_rows.h"

namespace {

TDateTime LocalDateTime(int y, int m, int d, int hh, int mi, int ss) {
    return JDToDateTime(JulDayHMS(d, m, y, hh, mi, ss));
}

}  // namespace

TEST(MonthGrid, WeekRowsOfCalendarMonths) {
    struct {
        int y, m, days, rows;
    } cases[] = {
        {2026, 8, 31, 6},   // begins on a Saturday
        {2026, 11, 30, 6},  // 30 days from a Sunday
        {2028, 4, 30, 5},   // 30 days from a Saturday
        {2026, 2, 28, 5},   // 28 days from a Sunday
        {2027, 2, 28, 5},   // 28 days from a Monday: the fifth row empty
        {2026, 12, 31, 5},  // begins on a Tuesday
    };
    for (const auto& c : cases) {
        const TDateTime start = LocalDateTime(c.y, c.m, 1, 0, 0, 0), end = LocalDateTime(c.y, c.m, c.days, 0, 0, 0) + 1;
        EXPECT_EQ(WeekRows(start, end), c.rows) << c.y << "-" << c.m;
        const TDateTime first = FirstCell(start + 0.5);
        EXPECT_EQ(WeekdayOfJD(0, DateTimeToJD(first)), 1);
        EXPECT_LE(start - first, 6.0 + 1e-9);
        EXPECT_EQ(first - std::floor(first), 0.5) << "keeps the time of day";
    }
}

TEST(MonthGrid, MonthPeriodsFromTheServerClock) {
    TServerZone zone("UTC");
    TPinnedClock clock(UnixUT(2027, 12, 20, 9, 30));
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20271201000000");
    EXPECT_EQ(DateTimeDigits(end), "20280101000000");
    // Each month runs to the next one's 1st at 00:00; February of a leap
    // year ends after the 29th.
    NextMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20280101000000");
    EXPECT_EQ(DateTimeDigits(end), "20280201000000");
    NextMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20280201000000");
    EXPECT_EQ(DateTimeDigits(end), "20280301000000");
    // The month's last second is in its window, the next midnight is not.
    EXPECT_TRUE(InDayWindow(LocalDateTime(2028, 2, 29, 23, 59, 59), start, end));
    EXPECT_FALSE(InDayWindow(end, start, end));
    // A period from a day within the month ends with the month.
    EXPECT_EQ(DateTimeDigits(MonthEnd(LocalDateTime(2028, 2, 14, 17, 0, 0))), "20280301000000");
}

TEST(MonthGrid, ExtraWeekRows) {
    // Calendars that add a row for months beginning late in the week: a
    // 30-day month from a Friday gets a sixth (empty) row, a 31-day month
    // from a Saturday keeps its six.
    const TDateTime may = LocalDateTime(2026, 5, 1, 0, 0, 0), mayEnd = MonthEnd(may);
    const TDateTime jan = LocalDateTime(2027, 1, 1, 0, 0, 0), janEnd = MonthEnd(jan);
    const TDateTime aug = LocalDateTime(2026, 8, 1, 0, 0, 0), augEnd = MonthEnd(aug);
    EXPECT_EQ(WeekRows(may, mayEnd), 5);  // 1 May 2026 is a Friday
    EXPECT_EQ(WeekRows(may, mayEnd, 1), 6);
    EXPECT_EQ(WeekRows(jan, janEnd, 1), 6);  // 1 January 2027 is a Friday
    EXPECT_EQ(WeekRows(aug, augEnd, 1), 6);  // a Saturday: the end row already makes six
}

TEST(MonthGrid, WeekRowRulesOfTheCalendars) {
    // Per month the rows of the three rules: the end date's week (the wine
    // calendar), one more for a month beginning on a Sunday (Bacchus), one
    // more for a Friday, Saturday or Sunday (realtor).
    struct {
        int y, m, days;
        const char* first;
        int wine, bacchus, realtor;
    } cases[] = {
        {2026, 2, 28, "Sunday", 5, 6, 6},   {2026, 3, 31, "Sunday", 6, 6, 6},   {2026, 11, 30, "Sunday", 6, 6, 6},
        {2026, 8, 31, "Saturday", 6, 6, 6}, {2025, 2, 28, "Saturday", 5, 5, 6}, {2028, 4, 30, "Saturday", 5, 5, 6},
        {2026, 5, 31, "Friday", 5, 5, 6},   {2027, 1, 31, "Friday", 5, 5, 6},   {2024, 2, 29, "Thursday", 5, 5, 5},
        {2026, 12, 31, "Tuesday", 5, 5, 5}, {2027, 2, 28, "Monday", 5, 5, 5},
    };
    static const char* const weekdays[8] = {"", "Monday", "Tuesday", "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    for (const auto& c : cases) {
        const TDateTime start = LocalDateTime(c.y, c.m, 1, 0, 0, 0), end = MonthEnd(start);
        ASSERT_EQ(end - start, c.days) << c.y << "-" << c.m;
        ASSERT_STREQ(weekdays[WeekdayOfJD(0, DateTimeToJD(start))], c.first) << c.y << "-" << c.m;
        EXPECT_EQ(WeekRows(start, end), c.wine) << c.y << "-" << c.m;
        EXPECT_EQ(WeekRows(start, end, ExtraRowFrom(start, 7)), c.bacchus) << c.y << "-" << c.m;
        EXPECT_EQ(WeekRows(start, end, ExtraRowFrom(start, 5)), c.realtor) << c.y << "-" << c.m;
    }
}

TEST(MonthGrid, DayCellsWindowsAndShownRows) {
    TFreshGlobals globals;
    OutputFormat = 1;
    // February 2027 begins on a Monday; six rows scanned from the grid's
    // first cell at local noon, zone -5 hours.
    TMonthGridLayout layout;
    layout.firstCell = FirstCell(LocalDateTime(2027, 2, 1, 12, 0, 0));
    layout.z = -5.0 / 24;
    layout.weekdayRow = "W";
    std::vector<TGridDay> days;
    auto writer = [&](const TGridDay& d) -> TGridCell {
        days.push_back(d);
        return {"<td>" + std::to_string(d.day) + "</td>", d.month == 2};
    };
    const std::string all = MonthGridHTML(layout, writer);
    ASSERT_EQ(days.size(), 42u);
    EXPECT_EQ(days[0].day, 1);
    EXPECT_EQ(days[0].weekday, 1);
    EXPECT_EQ(days[6].weekday, 7);
    EXPECT_EQ(days[28].month, 3);
    // The cell's moment in UT: 12:00 local is 17:00 UT in zone -5; its day
    // window starts at the local 00:00:00 of its date whatever that moment,
    // 05:00 UT.
    EXPECT_NEAR(days[0].moment, JulDayHMS(1, 2, 2027, 17, 0, 0), 1e-9);
    EXPECT_NEAR(days[0].t0, JulDayHMS(1, 2, 2027, 5, 0, 0), 1e-9);
    EXPECT_NEAR(days[0].t1 - days[0].t0, 1, 1e-12);
    EXPECT_NEAR(days[0].localJD, DateTimeToJD(days[0].local) - 0.5, 1e-9);
    auto rows = [](const std::string& html) {
        std::size_t n = 0;
        for (std::size_t p = html.find("<tr "); p != std::string::npos; p = html.find("<tr ", p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(rows(all), 6u);
    EXPECT_EQ(all.rfind("<table class=Treb>\r\nW<tr valign= top>", 0), 0u) << all;
    // Only the rows holding a day of the month; the weekday row above and
    // below, rows without attributes.
    layout.shown = TShownRows::Used;
    layout.weekdayRowBelow = true;
    layout.rowAttrs = "";
    layout.tableAttrs = "class=Simple";
    const std::string used = MonthGridHTML(layout, writer);
    EXPECT_EQ(rows(used), 4u);
    EXPECT_EQ(used.rfind("<table class=Simple>\r\nW<tr >", 0), 0u) << used;
    EXPECT_TRUE(used.ends_with("</tr>\r\nW</table>\r\n\r\n")) << used;
}

// A grid's phases are those of [first - 1 day, end of the month after), where
// first is 0h UT of JD's date and the window a month long, whether or not the
// request already holds neighbouring lists: none, the month before (the 1st
// of March after February's grid) or lists whose windows do not end at first
// (the 31st of March after the grid of 28 February, whose window ends on the
// 28th).
TEST(MonthGrid, GridPhasesWithAndWithoutTheNeighboursLists) {
    TFreshGlobals globals;
    auto expected = [](double JD) {
        const double first = std::floor(JD + 0.5) - 0.5, last = first + DaysInMonthOfJD(first);
        TLunations list;
        LunationsBetween(list, first - 1, last + DaysInMonthOfJD(last));
        return list;
    };
    auto expectSame = [](const TLunations& got, const TLunations& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].phase, want[i].phase) << what << " #" << i;
            EXPECT_NEAR(got[i].JD, want[i].JD, 1.0 / 86400) << what << " #" << i;
        }
    };
    const double feb1 = JulDay(1, 2, 2026, 0), mar1 = JulDay(1, 3, 2026, 0);
    const double feb28 = JulDay(28, 2, 2026, 0), mar31 = JulDay(31, 3, 2026, 0);
    expectSame(GridLunations(mar1 + 0.3), expected(mar1), "1 March alone");
    ResetGlobals();
    GridLunations(feb1);
    expectSame(GridLunations(mar1), expected(mar1), "1 March after February");
    ResetGlobals();
    GridLunations(feb28);
    expectSame(GridLunations(mar31), expected(mar31), "31 March after 28 February");
}

// A day's Moon sign comes from the ingress list where the list reaches and
// from the library beyond its first and last ingress: day by day from a
// week before the month to a week after it, a day without an ingress names
// the library's sign, a day with one of the list the library's signs at its
// two ends, and a day whose ingress the list does not hold no sign.
TEST_F(CalendarTest, MoonSignLinesFromTheIngressListAndBeyondIt) {
    const double first = JulDay(1, 3, 2026, 0), z = 5.0 / 24;
    TIngresA ingresses;
    std::string err;
    CalcIngresses(ingresses, nullptr, first, err);
    for (double t0 = first - 7 + 0.3; t0 < first + 38; t0 += 1) {
        const int s0 = SignOf(_CalcPLon(t0, 2, nullptr)), s1 = SignOf(_CalcPLon(t0 + 1, 2, nullptr));
        const std::string lines = MoonSignLines(t0, t0 + 1, z, ingresses, err);
        EXPECT_EQ(err, "") << t0;
        if (s0 == s1) {
            EXPECT_EQ(lines, SignText(s0) + "<br>") << t0;
        } else if (std::any_of(ingresses.begin(), ingresses.end(),
                               [&](const TIngres& in) { return in.JD >= t0 && in.JD <= t0 + 1; })) {
            EXPECT_EQ(lines.find("<br>00:00-"), 0u) << t0;
            EXPECT_NE(lines.find(" " + SignText(s0) + "<br>"), std::string::npos) << t0;
            EXPECT_TRUE(lines.ends_with("-24:00 " + SignText(s1) + "<br>")) << t0;
        } else {
            EXPECT_EQ(lines, "") << t0;  // the list does not hold that ingress
        }
    }
}

// An ingress at a local midnight changes the sign of the day it begins: the
// day before keeps its sign to its end and neither day lists the change.
TEST_F(CalendarTest, AnIngressAtALocalMidnightBelongsToTheDayItBegins) {
    const double z = 3.0 / 24, t0 = JulDay(10, 3, 2026, 0) - z;
    const TIngresA ingresses = {{oMoon, 5, t0 - 2}, {oMoon, 6, t0 + 1}, {oMoon, 7, t0 + 3.5}};
    std::string err;
    EXPECT_EQ(MoonSignLines(t0, t0 + 1, z, ingresses, err), SignText(5) + "<br>");
    EXPECT_EQ(MoonSignLines(t0 + 1, t0 + 2, z, ingresses, err), SignText(6) + "<br>");
    EXPECT_EQ(MoonSignAtEnd(t0 + 1, ingresses, err), 5);
    EXPECT_EQ(MoonSignAt(t0 + 1, ingresses, err), 6);
    EXPECT_EQ(err, "");
}

// A transit file that SQLite cannot read is named where a missing one is,
// with SQLite's reason, and gives no row.
TEST_F(CalendarTest, UnreadableTransitFilesAreNamedAsMissingOnesAre) {
    const TTempFolder folder("unreadable_transits");
    const std::string sql = TransitSQL("transit", ""), garbage = folder.str() + "/transit.sqlite",
                      noJD = folder.str() + "/transit2026.sqlite";
    TTransitQuery query;
    auto open = [&](const std::string& file) { return OpenTransits(query, file, "P. ", sql, "2026", "2027"); };
    EXPECT_EQ(open(garbage), "P. Transit Query error. File transit.sqlite not found");
    std::ofstream(garbage, std::ios::binary) << std::string(4096, 'x');
    EXPECT_EQ(open(garbage), "P. Transit Query error. File transit.sqlite cannot be read: file is not a database");
    WriteTransitRows(noJD, {{"20260310000000", 2, 7, 3}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(noJD.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "ALTER TABLE transit DROP COLUMN JD", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(open(noJD), "P. Transit Query error. File transit2026.sqlite cannot be read: no field JD");
    EXPECT_TRUE(query.rows.empty());
}

// A Moon sign the library cannot give leaves its text in an empty error
// text; a grid's first failure is kept.
TEST_F(DamagedPlanetFileTest, MoonSignKeepsTheLibrarysFirstText) {
    const double t0 = JulDay(10, 3, 2026, 0);
    std::string err;
    MoonSignLines(t0, t0 + 1, 0, {}, err);
    EXPECT_NE(err.find(kDamagedPlanetFile), std::string::npos) << err;
    err = "first";
    MoonSignAt(t0, {}, err);
    EXPECT_EQ(err, "first");
}
