// The frame the month calendars share: the month loop's periods, the week
// grid, the weekday row, the Moon-sign lines of a day cell, and reading the
// transit-event databases (one query per month, a filter per day).
//
// Periods are date-time values (days since 1899-12-30 00:00) read as local
// time of the residence; period lists (ingresses, lunations) hold UT Julian
// days; z is the residence's zone shift (zon + dst) / 24 in days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/moon.h"
#include "calc/types.h"
#include "calc/zodiac.h"

// The first month of a month loop: the 1st of the server clock's current
// month at 00:00:01 to its last day at 23:59:59.
void FirstMonthPeriod(TDateTime& start, TDateTime& end);
// The month after the period: start := end + 1 minute (the 1st at
// 00:00:59), end := start one calendar month later, minus 1 minute.
void NextMonthPeriod(TDateTime& start, TDateTime& end);

// Monday-to-Sunday rows of a month's grid: 5, or 6 when the end date falls
// in a sixth week.
int WeekRows(TDateTime start, TDateTime end);
// The grid's first cell: the Monday on or before start, at start's time of day.
TDateTime FirstCell(TDateTime start);
// Whether the local day and month of a Julian day are those of the server's
// clock (the year is not compared).
bool IsToday(double localJD);

// The weekday captions as one row: navy bold names, the Sunday red, cells
// ScrWid / 7.2 wide on a pale blue ground.
std::string WeekdayRowHTML();
// The address prefix of the site's static pictures: PathInfo + "/rpics/".
std::string RPicsPrefix();
// A sign's name in bold in its palette colour.
std::string SignText(int sign);
// "hh:mm" of a Julian day.
std::string TimeText(double JD);
// The 14 digits YYYYMMDDhhmmss of a date-time value.
std::string DateTimeDigits(TDateTime dt);

// The Moon-sign part of a day cell whose UT window is [t0, t1]: the sign
// when it stays the same, else per ingress in the window the lines
// "00:00-hh:mm old sign" and "hh:mm-24:00 new sign"; each ingress ends with
// "<br>" when ingressBreak is set.
std::string MoonSignLines(double t0, double t1, double z, const TIngresA& ingresses, bool ingressBreak = true);

// One row of a transit-event table.
struct TTransitRow {
    std::int64_t DateTime = 0;  // YYYYMMDDhhmmss, UT
    double JD = 0;              // the same moment as a date-time value, UT
    int p0 = 0, p1 = 0, typ = 0;
    double ocen = 0;
};

// The transit-event database of a year in the script folder:
// "transit" + yyyy + ".sqlite".
std::string TransitFileName(int year);

// The open result of one month's query. Open runs the SQL text with the
// parameters "dt_from" and "dt_to" bound as text and keeps the rows; a
// database that cannot be opened or read ends the request (ERequestFatal).
// Filter gives the rows whose DateTime lies in [from, to], in the order of
// the query.
class TTransitQuery {
public:
    std::vector<TTransitRow> rows;
    void Open(const std::string& fileName, const std::string& sql, const std::string& dtFrom,
              const std::string& dtTo);
    std::vector<TTransitRow> Filter(std::int64_t from, std::int64_t to) const;
};
