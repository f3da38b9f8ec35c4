/*
 * Checks this program's calendar against the Swiss Ephemeris library (swe_julday, swe_revjul). Day
 * 0 of the Julian Day count falls at noon, and the calendar switches from Julian to Gregorian at
 * 15 October 1582. The tests cover month and day normalisation, shifting, carries, date-time
 * values counted from JD 2415018.5, formatting in three languages and the server's time zone under
 * a pinned clock. DateOf and Fmt wrap JDToCalendar and FormatJD for the assertions. Bad input ends
 * the request with ERequestFatal.
 */
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <time.h>

#include "calc/calendar.h"
#include "calc/textfmt.h"
#include "calc/tzhistory.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "tests/support/clock.h"

namespace {

// Date part of a JDToCalendar result; the hour is dropped.
struct YMD {
    int y, m, d;
};

// With julian set, the date is given in the Julian calendar even after 1582: JD 2451544.5, which
// is 1 January 2000 Gregorian, comes back as 19 December 1999.
YMD DateOf(double JD, bool julian = false) {
    YMD r;
    double h;
    JDToCalendar(JD, julian, r.d, r.m, r.y, h);
    return r;
}

// Language 0 gives English, 1 Russian and 2 French, as the token cases below show.
std::string Fmt(const char* format, double JD, Byte language = 0) { return FormatJD(format, language, false, JD); }

}  // namespace

// JulDay takes day, month, year and hours. 15 October 1582 is the first Gregorian day, 2299160.5.
// A 14 October of that year is read as Julian and so lands nine days later, at 2299169.5.
TEST(Calendar, JulDayExamplesAndCalendarSwitch) {
    EXPECT_EQ(JulDay(15, 10, 1582, 0), 2299160.5);
    EXPECT_EQ(JulDay(14, 10, 1582, 0), 2299169.5);  // read as a Julian-calendar date
    EXPECT_EQ(JulDay(4, 10, 1582, 0), 2299159.5);   // the day before the reform
    EXPECT_EQ(JulDay(1, 1, 2000, 12), 2451545.0);
    EXPECT_EQ(JulDay(30, 12, 1899, 0), 2415018.5);
    EXPECT_EQ(JulDay(0, 3, 2024, 0), JulDay(29, 2, 2024, 0));  // day 0: last day of the month before
    EXPECT_EQ(JulDay(1, 13, 2023, 0), JulDay(1, 1, 2024, 0));  // month 13: January next year
    EXPECT_EQ(JulDay(1, 1, 2000, 30), JulDay(2, 1, 2000, 6));  // hours carry linearly
    // 30 minutes and 36 seconds are 0.5 + 0.01 hours, so both sides are exactly 18.51 hours.
    EXPECT_EQ(JulDayHMS(1, 1, 2000, 18, 30, 36), JulDay(1, 1, 2000, 18.51));
}

// Reference: the library's own calendar conversion (swe_julday, swe_revjul),
// the same as `swetest -b<date> -j` prints; Julian calendar before
// 15 October 1582, Gregorian from then on, as this program reads and writes
// dates.
TEST(Calendar, AgreesWithLibraryAcrossBCAndADYears) {
    // The years reach from before JD 0 (-4712) past the reform and the Gregorian century years.
    // Year 0 is counted astronomically.
    const int years[] = {-100000, -20000, -4801, -4800, -4712, -3000, -1000, -500, -1, 0, 1, 4, 100, 300, 301,
                         1000, 1500, 1582, 1583, 1600, 1700, 1899, 1900, 2000, 2024, 2100, 4000, 9999};
    // Days 1, 4, 15 and 28 exist in every month, and 4 and 15 sit on either side of the 1582 gap.
    for (int y : years)
        for (int m = 1; m <= 12; ++m)
            for (int d : {1, 4, 15, 28}) {
                // This is the program's rule for which calendar a date is read in: everything
                // before 15 October 1582 is Julian.
                bool julianDate = y < 1582 || (y == 1582 && (m < 10 || (m == 10 && d < 15)));
                // 7.25 hours puts a fraction of a day into the JD, so the round trip also tests
                // the time of day.
                double ref = swe_julday(y, m, d, 7.25, julianDate ? SE_JUL_CAL : SE_GREG_CAL);
                ASSERT_NEAR(JulDay(d, m, y, 7.25), ref, 1e-9) << y << "-" << m << "-" << d;
                // Back to a date: in the calendar it was read in, or Julian
                // with the flag.
                for (bool flag : {false, true}) {
                    // Without the flag, JDToCalendar answers in the calendar of the moment itself.
                    // With the flag, it always answers in Julian, so the library is asked for the
                    // same calendar.
                    const int cal = flag || julianDate ? SE_JUL_CAL : SE_GREG_CAL;
                    int ry, rm, rd, dd, mm, yy;
                    double rh, hh;
                    swe_revjul(ref, cal, &ry, &rm, &rd, &rh);
                    JDToCalendar(ref, flag, dd, mm, yy, hh);
                    ASSERT_EQ(yy, ry) << ref;
                    ASSERT_EQ(mm, rm) << ref;
                    ASSERT_EQ(dd, rd) << ref;
                    ASSERT_NEAR(hh, 7.25, 1e-9);
                }
            }
}

TEST(Calendar, JDToCalendarExamples) {
    YMD r = DateOf(2299160.5);
    EXPECT_EQ(r.y * 10000 + r.m * 100 + r.d, 15821015);
    // The 13-day difference between the calendars in 2000 gives 19 December.
    r = DateOf(2451544.5, true);
    EXPECT_EQ(r.y * 10000 + r.m * 100 + r.d, 19991219);
    // In and out as a Julian-calendar date.
    EXPECT_EQ(Fmt("dd MM yyyy", JulDay(1, 1, 1500, 0)), "01 January 1500");
    // The day changes at n + 0.5; time of day in whole seconds.
    r = DateOf(2451545.4999);
    // A day runs from n + 0.5 to n + 1.5, so .4999 still belongs to 1 January.
    EXPECT_EQ(r.d, 1);
    r = DateOf(2451545.5);
    EXPECT_EQ(r.d, 2);
    int d, m, y;
    double h;
    // The time of day comes back as 13 + 0.75 + 0.004722… hours, the seconds kept to 1e-12.
    JDToCalendar(JulDayHMS(5, 6, 2021, 13, 45, 17), false, d, m, y, h);
    EXPECT_NEAR(h, 13 + 45 / 60.0 + 17 / 3600.0, 1e-12);
    // Less than half a second before midnight is 0:00 of the next day.
    JDToCalendar(2451545.5 - 0.2 / 86400, false, d, m, y, h);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(h, 0);
    // An absurdly large JD and NaN are both refused rather than converted.
    EXPECT_THROW(JDToCalendar(1e12, false, d, m, y, h), ERequestFatal);
    EXPECT_THROW(JDToCalendar(NAN, false, d, m, y, h), ERequestFatal);
}

// A birth date goes in as the request reads it (local date and time less the
// zone) and comes out in the header as local time, and in UT: both in the
// calendar the date was read in.
TEST(Calendar, OldDatesAreWrittenAsEntered) {
    // The zone is in hours and positive east. UT is the local time less the zone.
    const struct {
        int day, month, year, hour, minute;
        double zone;
        const char *local, *ut;
    } cases[] = {
        {14, 7, 1582, 9, 30, 3, "14 July 1582 09:30", "14 July 1582 06:30"},
        {4, 10, 1582, 23, 59, -11, "04 October 1582 23:59", "15 October 1582 10:59"},
        {15, 10, 1582, 0, 0, 0, "15 October 1582 00:00", "15 October 1582 00:00"},
        {15, 10, 1582, 1, 0, 5.5, "15 October 1582 01:00", "04 October 1582 19:30"},
        {3, 3, 1200, 12, 0, 0, "03 March 1200 12:00", "03 March 1200 12:00"},
        {29, 2, 1500, 6, 15, 1, "29 February 1500 06:15", "29 February 1500 05:15"},
        {1, 1, -20000, 0, 0, 3, "01 January -20000 00:00", "31 December -20001 21:00"},
        {1, 3, -20000, 12, 0, 0, "01 March -20000 12:00", "01 March -20000 12:00"},
        {13, 7, 1985, 9, 10, 1, "13 July 1985 09:10", "13 July 1985 08:10"},
    };
    for (const auto& c : cases) {
        // For the case of 4 October 1582 23:59 at zone -11, UT is 10:59 on the next day. Because
        // of the switch, that next day is written as 15 October.
        const double JD = JulDayHMS(c.day, c.month, c.year, c.hour, c.minute, 0) - c.zone / 24;
        // Adding the zone back gives the local header text. For 15 October 1582 01:00 at +5.5, UT
        // 19:30 falls before the switch and is printed as 4 October.
        EXPECT_EQ(Fmt("dd MM yyyy hh:mm", JD + c.zone / 24), c.local);
        EXPECT_EQ(Fmt("dd MM yyyy hh:mm", JD), c.ut) << c.local;
    }
    // Around the switch the calendar follows the moment rounded to the second.
    EXPECT_EQ(Fmt("dd MM yyyy hh:mm:ss", GregorianSwitchJD - 0.2 / 86400), "15 October 1582 00:00:00");
    EXPECT_EQ(Fmt("dd MM yyyy hh:mm:ss", GregorianSwitchJD - 0.6 / 86400), "04 October 1582 23:59:59");
    // Every day of these years goes in and comes back as it was entered, one
    // JD after the day before: 4 October 1582 is followed by 15 October.
    for (int year : {-20000, -4801, -1, 0, 1200, 1500, 1582, 1583, 1700, 2024}) {
        // Day 0 of January gives 31 December of the year before, the seed for the one-day step
        // check.
        double previous = JulDay(0, 1, year, 0);
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                // In Julian reading, 5 to 14 October 1582 name the same moments as 15 to 24
                // October, so they would come back as the later dates.
                if (year == 1582 && month == 10 && day > 4 && day < 15) continue;
                const double JD = JulDay(day, month, year, 0);
                // Consecutive dates differ by exactly one JD, across the switch too: 4 October is
                // followed directly by 15 October.
                ASSERT_EQ(JD, previous + 1) << year << "-" << month << "-" << day;
                const YMD back = DateOf(JD);
                ASSERT_EQ(back.y * 10000 + back.m * 100 + back.d, year * 10000 + month * 100 + day);
                previous = JD;
            }
    }
    // October 1582 has 31 - 10 = 21 days. February 1500 and February -20000 are Julian leap
    // months, since the year divides by 4. 1700 and -20001 are not leap years.
    EXPECT_EQ(DaysInMonthOfJD(JulDay(20, 10, 1582, 0)), 21);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(20, 2, 1500, 0)), 29);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(20, 2, 1700, 0)), 28);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(20, 2, -20000, 0)), 29);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(20, 2, -20001, 0)), 28);
}

TEST(Calendar, PartsOfJD) {
    // JD 2451545.0 is noon, so adding 0.25 gives 18:00.
    const double JD = 2451545.25;  // 1 January 2000, 18:00, a Saturday
    EXPECT_EQ(DayOfJD(JD), 1);
    EXPECT_EQ(MonthOfJD(JD), 1);
    EXPECT_EQ(YearOfJD(JD), 2000);
    EXPECT_DOUBLE_EQ(HourOfJD(JD), 18);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(10, 2, 2024, 0)), 29);
    EXPECT_EQ(DaysInMonthOfJD(JulDay(10, 2, 1900, 0)), 28);
    // The first argument chooses the numbering. Mode 0 counts Monday as 1, so Saturday is 6. Mode
    // 1 counts Sunday as 1, so Saturday is 7. Mode 2 counts Monday as 0, so Saturday is 5.
    EXPECT_EQ(WeekdayOfJD(0, 2451544.5), 6);
    EXPECT_EQ(WeekdayOfJD(1, 2451544.5), 7);
    EXPECT_EQ(WeekdayOfJD(2, 2451544.5), 5);
    EXPECT_EQ(WeekdayOfJD(0, JulDay(3, 1, 2000, 0)), 1);  // Monday
    EXPECT_EQ(WeekdayOfJD(1, JulDay(2, 1, 2000, 23.9)), 1);  // Sunday
    // The weekdays run on unbroken across the ten skipped dates.
    EXPECT_EQ(WeekdayOfJD(0, JulDay(4, 10, 1582, 0)), 4);  // Thursday, before a Friday 15 October
    EXPECT_EQ(WeekdayOfJD(0, JulDay(15, 10, 1582, 0)), 5);
    int year, month, day, hour, minute, second;
    // A second before midnight is split as it stands, without rounding into the next day.
    JDToDateTimeParts(JulDayHMS(31, 12, 1999, 23, 59, 59), false, year, month, day, hour, minute, second);
    EXPECT_EQ(year * 10000 + month * 100 + day, 19991231);
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 235959);
}

TEST(Calendar, LeapYearsAndMonthArithmetic) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_TRUE(IsLeapYear(0));
    EXPECT_EQ(DaysInMonth(2, 2024), 29);
    EXPECT_EQ(DaysInMonth(2, 2100), 28);
    EXPECT_EQ(DaysInMonth(4, 2023), 30);
    // Months outside 1..12 give 0 days instead of failing.
    EXPECT_EQ(DaysInMonth(13, 2023), 0);
    EXPECT_EQ(DaysInMonth(0, 2023), 0);
    // LeapDayOfMonth is 1 for February of a leap year and 0 for other months.
    EXPECT_EQ(LeapDayOfMonth(2, 2000), 1);
    EXPECT_EQ(LeapDayOfMonth(3, 2000), 0);

    struct Case {
        int month, year, wantMonth, wantYear;
    };
    // NormalizeMonth carries whole years in both directions. For example, month -12 of 2023 adds
    // 12 twice, ending at month 12 of 2021.
    for (Case c : {Case{0, 2023, 12, 2022}, {13, 2023, 1, 2024}, {24, 2023, 12, 2024}, {-12, 2023, 12, 2021},
                   {5, 2023, 5, 2023}}) {
        int m = c.month, y = c.year;
        NormalizeMonth(m, y);
        EXPECT_EQ(m, c.wantMonth) << c.month;
        EXPECT_EQ(y, c.wantYear) << c.month;
    }
    int y = 2023, m = 12;
    // December wraps to January and the year advances.
    NextMonth(y, m);
    EXPECT_EQ(y * 100 + m, 202401);
    int d = 31;
    m = 14;
    y = 2023;
    // Month 14 of 2023 becomes February 2024. Day 31 is then 2 past the 29 days of that February,
    // giving 2 March.
    NormalizeDay(d, m, y);  // 31 February 2024 -> 2 March 2024 (one month carried)
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240302);
    d = 70, m = 1, y = 2023;
    // 70 less January's 31 leaves 39 February. No second month is taken, so the day stays out of
    // range.
    NormalizeDay(d, m, y);  // only one month of surplus
    EXPECT_EQ(y * 10000 + m * 100 + d, 20230239);
}

TEST(Calendar, ShiftAndSet) {
    // Arguments run hours, days, months, years. A month overflow carries into days instead of
    // clamping: 31 February 2023 becomes 3 March, and 31 February 2024 becomes 2 March.
    EXPECT_EQ(ShiftJD(0, 0, 1, 0, JulDay(31, 1, 2023, 0)), JulDay(3, 3, 2023, 0));
    EXPECT_EQ(ShiftJD(0, 0, 1, 0, JulDay(31, 1, 2024, 0)), JulDay(2, 3, 2024, 0));
    EXPECT_EQ(ShiftJD(0, 0, -1, 0, JulDay(15, 1, 2023, 0)), JulDay(15, 12, 2022, 0));
    EXPECT_EQ(ShiftJD(0, 0, 12, 0, JulDay(1, 12, 2023, 0)), JulDay(1, 12, 2024, 0));
    EXPECT_EQ(ShiftJD(0, 1, 0, 0, JulDay(31, 12, 2023, 6)), JulDay(1, 1, 2024, 6));
    // One year on from 29 February 2024 gives 1 March 2025. Adding 20 hours to 06:00 gives 26
    // hours, so the result is 2 March at 02:00.
    EXPECT_EQ(ShiftJD(20, 0, 0, 1, JulDay(29, 2, 2024, 6)), JulDay(2, 3, 2025, 2));
    double JD = JulDay(10, 5, 2020, 8);
    // Going 9 hours back from 08:00 crosses midnight into the previous day, at 23:00.
    ShiftJDVar(JD, -9, 0, 0, 0);
    EXPECT_EQ(JD, JulDay(9, 5, 2020, 23));

    const double t = JulDay(17, 6, 2021, 15.5);
    // SetDayOfJD and SetDayMonthOfJD keep the year and the time of day. SetHourOfJD replaces only
    // the time of day.
    EXPECT_EQ(SetDayOfJD(3, t), JulDay(3, 6, 2021, 15.5));
    EXPECT_EQ(SetHourOfJD(t, 0), JulDay(17, 6, 2021, 0));
    EXPECT_EQ(SetDayMonthOfJD(1, 2, t), JulDay(1, 2, 2021, 15.5));
    // Dates of the Julian calendar stay in it.
    const double old = JulDay(17, 6, 1200, 15.5);
    EXPECT_EQ(SetDayOfJD(3, old), JulDay(3, 6, 1200, 15.5));
    EXPECT_EQ(SetDayMonthOfJD(1, 1, old), JulDay(1, 1, 1200, 15.5));
    // In the Julian calendar February 1500 has 29 days, so no overflow carries into March.
    EXPECT_EQ(ShiftJD(0, 0, 1, 0, JulDay(29, 1, 1500, 0)), JulDay(29, 2, 1500, 0));
}

TEST(Calendar, Carries) {
    struct Case {
        int w, m, s, ww, wm, ws;
    };
    // 60 seconds carry into minutes and 60 minutes into the whole part. A negative whole part
    // moves further from zero: -3 with 59' 60" becomes -4.
    for (Case c : {Case{0, 60, 0, 1, 0, 0}, {-3, 59, 60, -4, 0, 0}, {10, 125, 130, 12, 7, 10}, {5, 59, 59, 5, 59, 59}}) {
        int w = c.w, m = c.m, s = c.s;
        CarryDMS(w, m, s);
        EXPECT_EQ(w, c.ww);
        EXPECT_EQ(m, c.wm);
        EXPECT_EQ(s, c.ws);
    }
    Byte h = 23, mi = 59, s = 60;
    // The hour wraps past 23 to 0. With no day field, the day carry is lost.
    CarryHMS(h, mi, s);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(mi, 0);
    EXPECT_EQ(s, 0);
}

TEST(Calendar, DateTimeValues) {
    // Date-time values count days from JD 2415018.5, 30 December 1899 at 00:00. J2000DateTime is
    // therefore 36526.
    EXPECT_EQ(DateTimeToJD(0), 2415018.5);
    EXPECT_EQ(JDToDateTime(2451544.5), J2000DateTime);
    EXPECT_EQ(DateTimeJDOffset, 2415018.5);
    // 5 April 2022 14:30:00.
    EXPECT_NEAR(CompactToDateTime("20220405143000"), 44656 + 14.5 / 24, 1e-9);
    // Missing parts take their defaults: 1 January 2000 12:04:05.
    EXPECT_NEAR(CompactToDateTime("0405"), 36526 + (12 * 3600 + 4 * 60 + 5) / 86400.0, 1e-9);
    // With every field defaulted, the value is 1 January 2000 at noon, 36526.5.
    EXPECT_NEAR(CompactToDateTime(""), 36526.5, 1e-9);
    int y, mo, d, h, mi, s;
    // Each field is a fixed two-character slice after the four-digit year. A slice that does not
    // parse takes that field's default and leaves the later slices in place.
    SplitCompactDateTime("20220405g13015", y, mo, d, h, mi, s);  // "g1" is not a number: hour 12
    EXPECT_EQ(y, 2022);
    EXPECT_EQ(mo, 4);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(mi, 30);
    EXPECT_EQ(s, 15);
    // Unlike JulDay, impossible fields are refused instead of carried.
    EXPECT_THROW(CompactToDateTime("20221305120000"), ERequestFatal);  // month 13
    EXPECT_THROW(CompactToDateTime("20230229120000"), ERequestFatal);  // no leap day
    EXPECT_THROW(CompactToDateTime("20230228240000"), ERequestFatal);  // hour 24
    // 18 December 1875, before the epoch of date-time values.
    EXPECT_EQ(CompactToDateTime("18751218000000"), JulDay(18, 12, 1875, 0) - 2415018.5);
}

TEST(Calendar, FormatJDTokens) {
    const double JD = 2451545.25;  // 1 January 2000, 18:00:00, a Saturday
    struct Case {
        const char* format;
        Byte language;
        const char* want;
    };
    const Case cases[] = {
        {"M dd, yyyy hh:mm", 0, "Jan 01, 2000 18:00"},
        {"dd MM yyyy", 1, "01 январь 2000"},
        {"dd MG yyyy", 1, "01 января 2000"},
        {"dd MG yyyy", 0, "01 January 2000"},
        {"d dow", 0, "1 Sat"},
        {"d dow", 1, "1 Сб"},
        {"DOW", 0, "Saturday"},
        {"DOW", 2, "samedi"},
        {"hh:mm AP", 0, "06:00 pm"},
        {"oo-dd-yyyy hh:mm", 0, "01-01-2000 18:00"},
        {"yyyy-oo-dd hh:mm:ss", 0, "2000-01-01 18:00:00"},
        {"dd MM yyyy hh:mm", 2, "01 janvier 2000 18:00"},
        {"dd M yyyy hh:mm:ss", 1, "01 янв 2000 18:00:00"},
        {"MM yyyy", 0, "January 2000"},
        {"yyyy, MM dd", 0, "2000, January 01"},
        {"dd dow, hh:mm", 0, "01 Sat, 18:00"},
        {"<b>dd</b> MM yyyy,  dowf", 0, "<b>01</b> January 2000,  Saturday"},
        {"<b>dd</b> MM yyyy,  dowf", 1, "<b>01</b> январь 2000,  Суббота"},
        {"hh:mm", 0, "18:00"},
        {"dd_hh:mm:ss", 0, "01_18:00:00"},
        {"yy", 0, "00"},
        {"MM M", 0, "January M"},  // a format with "MM" never gets a short name
        {"Month: M", 0, "Month: M"},  // "MON" in the text keeps the single M
        {"dd.oo.yy dd.oo.yy", 0, "01.01.00 01.01.00"},
        {"[x]", 5, "[x]"},  // no name token: any language index
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt(c.format, JD, c.language), c.want) << c.format;
    // An empty or blank format gives this text instead of throwing.
    EXPECT_EQ(Fmt("", JD), "Empty format string");
    EXPECT_EQ(Fmt("   ", JD), "Empty format string");
    // Only tokens that need a name check the language index. Language 3 has no names, so these
    // formats throw.
    EXPECT_THROW(Fmt("MM", JD, 3), ERequestFatal);
    EXPECT_THROW(Fmt("d dow", JD, 3), ERequestFatal);
}

TEST(Calendar, FormatJDClockAndYears) {
    struct Case {
        double JD;
        const char* format;
        const char* want;
    };
    const Case cases[] = {
        {JulDay(5, 3, 2024, 0.5), "hh AP", "12 am"},
        {JulDay(5, 3, 2024, 12.5), "hh AP", "12 pm"},
        {JulDay(5, 3, 2024, 13.5), "hh AP", "01 pm"},
        {JulDay(5, 3, 2024, 11.5), "hh:mm AP", "11:30 am"},
        {JulDay(5, 3, 2024, 23.5), "hh:mm AP", "11:30 pm"},
        {JulDay(5, 3, 2024, 0), "d M", "5 Mar"},
        {JulDay(5, 3, 5, 0), "yy", "05"},
        {JulDay(5, 3, 2024, 0), "yy", "24"},
        {JulDay(5, 3, 5, 0), "yyyy", "0005"},
        {JulDay(17, 8, 1999, 9.25), "dd.oo.yyyy hh:mm:ss", "17.08.1999 09:15:00"},
        // A time of day that rounds to midnight carries the weekday too.
        {2451545.5 - 0.2 / 86400, "dd dow hh:mm:ss", "02 Sun 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt(c.format, c.JD), c.want) << c.format;
    // Thirteen places at most for a token of two characters.
    std::string many;
    for (int i = 0; i < 14; ++i) many += "dd ";
    std::string want;
    for (int i = 0; i < 13; ++i) want += "01 ";
    // Only the first 13 "dd" tokens are replaced. The 14th stays in the output literally.
    EXPECT_EQ(Fmt(many.c_str(), 2451545.25), want + "dd ");
    // FormatDateTimeJD takes a date-time value: 36526.75 is 1 January 2000 at 18:00.
    EXPECT_EQ(FormatDateTimeJD("dd MM yyyy hh:mm", 0, 36526.75), "01 January 2000 18:00");
}

TEST(Calendar, FormatPartsForFileNames) {
    EXPECT_EQ(FormatJDParts("%.4d%.2d%.2d%.2d%.2d%.2d", JulDayHMS(7, 3, 2021, 4, 5, 6)), "20210307040506");
    // The %d fields take year, month, day, hour, minute and second in that order, with the usual
    // width and flag rules.
    EXPECT_EQ(FormatJDParts("%d/%d/%d %2d:%-3d|%.2d", JulDayHMS(7, 3, 2021, 4, 5, 6)), "2021/3/7  4:5  |06");
    EXPECT_EQ(FormatDateTimeParts("%.4d%.2d%.2d%.2d%.2d%.2d", 44656 + 14.5 / 24), "20220405143000");
    // Date-time parts add a seventh field, the milliseconds: 1.5 s past noon prints as
    // 12:00:01.500.
    EXPECT_EQ(FormatDateTimeParts("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d", 0.5 + 1.5 / 86400),
              "1899-12-30 12:00:01.500");
    // %% gives a literal percent sign, and fewer fields than six are allowed.
    EXPECT_EQ(FormatDateTimeParts("%d %d %d 100%%", 36526.0), "2000 1 1 100%");
    // A date-time a hair before midnight rounds into the next day.
    EXPECT_EQ(FormatDateTimeParts("%.4d%.2d%.2d%.2d%.2d%.2d", 36526.0 - 1e-10), "20000101000000");
    // A conversion other than %d, or a seventh field for JD parts, is refused.
    EXPECT_THROW(FormatJDParts("%s", 2451545.0), ERequestFatal);
    EXPECT_THROW(FormatJDParts("%d%d%d%d%d%d%d", 2451545.0), ERequestFatal);
}

TEST(Calendar, ServerZoneAndDaylightSaving) {
    {
        TServerZone zone("Europe/Berlin");
        // Each TServerZone block sets the zone in force, and PinClock fixes the current time
        // inside it.
        PinClock(1720000000);  // 3 July 2024 09:46:40 UT, summer time in Berlin
        EXPECT_EQ(LocalDSTOffset(), 1);
        TServerTimeZone tz = ReadServerTimeZone();
        // Bias is in minutes, positive west of Greenwich, so Berlin's UT+1 is -60.
        EXPECT_EQ(tz.Bias, -60);
        EXPECT_EQ(tz.DaylightBias, -60);
        EXPECT_TRUE(tz.InDaylight);
        // NowJD is the local JD: Unix seconds over 86400, plus JD 2440587.5 for 1970-01-01, plus 2
        // hours of summer time in Berlin.
        EXPECT_NEAR(NowJD(), 1720000000 / 86400.0 + 2440587.5 + 2 / 24.0, 1e-9);
        PinClock(1705000000);  // 11 January 2024
        EXPECT_EQ(LocalDSTOffset(), 0);
        EXPECT_NEAR(NowJD(), 1705000000 / 86400.0 + 2440587.5 + 1 / 24.0, 1e-9);
    }
    {
        TServerZone zone("Australia/Sydney");  // southern summer in January
        PinClock(1705000000);
        EXPECT_EQ(LocalDSTOffset(), 1);
        // Bias stays at the standard -600 even while daylight saving is active.
        EXPECT_EQ(ReadServerTimeZone().Bias, -600);
    }
    {
        TServerZone zone("Asia/Kolkata");  // no daylight saving
        PinClock(1720000000);
        EXPECT_EQ(LocalDSTOffset(), 0);
        TServerTimeZone tz = ReadServerTimeZone();
        EXPECT_EQ(tz.Bias, -330);
        EXPECT_EQ(tz.DaylightBias, 0);
        EXPECT_FALSE(tz.InDaylight);
    }
}

TEST(Calendar, PlaceUTOffset) {
    TPlace p;
    p.zon = 3;
    p.dst = 0;
    // The zone in hours becomes a fraction of a day.
    EXPECT_DOUBLE_EQ(PlaceUTOffset(p), 3 / 24.0);
    p.dstcode = 1;  // daylight saving by the place's own code
    // dstcode adds an hour even though dst is 0.
    EXPECT_DOUBLE_EQ(PlaceUTOffset(p), 4 / 24.0);
    p.UseGMT = true;
    // UseGMT overrides both the zone and daylight saving.
    EXPECT_EQ(PlaceUTOffset(p), 0);
}

TEST(Calendar, NameTables) {
    // Names are indexed by language, then by month 1..12 or weekday 1..7, with 7 being Sunday.
    EXPECT_STREQ(MonthNames[0][12], "December");
    EXPECT_STREQ(MonthNames[1][5], "май");
    EXPECT_STREQ(MonthNamesGen[1][8], "августа");
    EXPECT_STREQ(MonthNamesShort[2][8], "aou");
    EXPECT_STREQ(WeekdayNames[1][7], "Воскресенье");
    EXPECT_STREQ(WeekdayNamesShort[2][3], "mer");
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += MonthLengths[m];
    // MonthLengths holds the lengths of a common year.
    EXPECT_EQ(total, 365);
}
