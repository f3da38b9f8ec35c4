#include <gtest/gtest.h>

#include <cmath>

#include "calc/calendar.h"
#include "reports/calendar_frame.h"
#include "tests/reports/calendar_fixture.h"

namespace {

TDateTime LocalDateTime(int y, int m, int d, int hh, int mi, int ss) {
    return JDToDateTime(JulDayHMS(d, m, y, hh, mi, ss));
}

}  // namespace

TEST(CalendarFrame, WeekRowsOfCalendarMonths) {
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
        const TDateTime start = LocalDateTime(c.y, c.m, 1, 0, 0, 1), end = LocalDateTime(c.y, c.m, c.days, 23, 59, 59);
        EXPECT_EQ(WeekRows(start, end), c.rows) << c.y << "-" << c.m;
        const TDateTime first = FirstCell(start);
        EXPECT_EQ(WeekdayOfJD(0, DateTimeToJD(first)), 1);
        EXPECT_LE(start - first, 6.0 + 1e-9);
        EXPECT_NEAR(first - std::floor(first), 1.0 / 86400, 1e-9) << "keeps the time of day";
    }
}

TEST(CalendarFrame, MonthPeriodsFromTheServerClock) {
    TServerZone zone("UTC");
    TPinnedClock clock(UnixUT(2027, 12, 20, 9, 30));
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20271201000001");
    EXPECT_EQ(DateTimeDigits(end), "20271231235959");
    // The next months start at 00:00:59 of their 1st; February of a leap year
    // ends on the 29th.
    NextMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20280101000059");
    EXPECT_EQ(DateTimeDigits(end), "20280131235959");
    NextMonthPeriod(start, end);
    EXPECT_EQ(DateTimeDigits(start), "20280201000059");
    EXPECT_EQ(DateTimeDigits(end), "20280229235959");
}
