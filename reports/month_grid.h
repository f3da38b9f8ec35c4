// The frame the month calendars share: the months of a request, the zone of
// a month grid, the week rows and the day cell loop, the weekday row, the
// Moon-sign lines and phases of a day, and the transit-event query of a
// month with its UT bounds (one query per month, a filter per day).
//
// What differs from calendar to calendar is passed in by the calendar: which
// transit file and rows it reads, how a day cell is written, how many week
// rows are scanned and which are shown, the weekday row and where it stands,
// the table's attributes and the header it writes above the table.
//
// Periods are date-time values (days since 1899-12-30 00:00) read as local
// time of the residence; period lists (ingresses, lunations) hold UT Julian
// days; z is the zone shift in days: local time minus z is UT.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calendar.h"
#include "calc/moon.h"
#include "calc/types.h"
#include "calc/zodiac.h"

// --- The months of a request.
//
// A period [start, end) runs from a local midnight to a later one, which it
// excludes: a month from 00:00 of its 1st to 00:00 of the next month's 1st.

// The first month of a month loop: the server clock's current month.
void FirstMonthPeriod(TDateTime& start, TDateTime& end);
// The month after the period: start := end, end := the next month's 1st.
void NextMonthPeriod(TDateTime& start, TDateTime& end);
// The end of the month of dt: 00:00 of the next month's 1st (the end of a
// period that starts within the month, as on the Monday of the current
// week).
TDateTime MonthEnd(TDateTime dt);
// The same day and time `months` calendar months later (earlier when
// negative); a day beyond that month's length becomes its last day.
TDateTime IncMonth(TDateTime dt, int months = 1);
// The month loop: `count` periods from (start, end), each the month after
// the one before (NextMonthPeriod); `month` writes one of them, given its
// place 1, 2, ... in the loop, and each is appended to `content` followed
// by `separator`. A count above MaxMonths appends only the highlighted line
// of MonthCountNotice: no month is written.
using TMonthWriter = std::function<std::string(Byte monthNum, TDateTime start, TDateTime end)>;
void MonthLoop(TDateTime start, TDateTime end, int count, const TMonthWriter& month, std::string_view separator,
               std::string& content);
// The month loop of a calendar from the present month (FirstMonthPeriod),
// each month followed by "<br>".
void PresentMonths(int count, const TMonthWriter& month, std::string& content);
// The same for a month grid that takes the charts, the month's place in the
// loop, its result, and the month's start and end. The day windows are the
// residence's local days: a residence off the Earth's zones ends the
// request first (CheckPlace).
using TCalendarMonth = void (*)(TAstroChartA& charts, Byte monthNum, std::string& res, TDateTime start,
                                TDateTime end);
void PresentMonths(TAstroChartA& charts, int count, TCalendarMonth month, std::string& content);
// Such a month grid as a month writer of the loop.
TMonthWriter CalendarMonthWriter(TAstroChartA& charts, TCalendarMonth month);

// Whether a month is lost to the library: true when `failed` holds the text
// of a position or a search the library could not give, and res is then
// that text (CalcErrorHTML) in place of the month, of which nothing is
// shown.
bool MonthFailed(const std::string& failed, std::string& res);

// --- The grid of one month.

// The residence chart's moment set to JD and its daylight saving guessed
// for that month (DefaultDST); returns the zone shift z = (zon + dst) / 24.
double MonthZoneShift(TAstroChart& residence, double JD);
// Monday-to-Sunday rows of the grid of a month [start, end): 5 (+ extra),
// or more when its last day falls in a later week.
int WeekRows(TDateTime start, TDateTime end, int extra = 0);
// 1 when the weekday of start (1 Monday .. 7 Sunday) is `weekday` or later,
// else 0: the extra row of calendars that add one for months beginning late
// in the week (WeekRows(start, end, ExtraRowFrom(start, 7)) adds it for a
// Sunday, ExtraRowFrom(start, 5) for a Friday, a Saturday or a Sunday).
int ExtraRowFrom(TDateTime start, int weekday);
// The grid's first cell: the Monday on or before start, at start's time of day.
TDateTime FirstCell(TDateTime start);
// Whether the local day and month of a Julian day are those of the server's
// clock (the year is not compared).
bool IsToday(double localJD);

// One cell of a grid as its writer sees it. Its day window is the cell's
// local date from 00:00:00 to the next 00:00:00, whatever the time of day of
// the first cell, so a month's cells are the same whether the month is the
// first of a request or a later one.
struct TGridDay {
    TDateTime local = 0;  // the cell's moment, local time: the first cell plus whole days
    double moment = 0;    // the same moment in UT as a Julian day
    double t0 = 0, t1 = 0;  // the day window in UT: local 00:00:00 of the cell's date, and one day later
    double localJD = 0;     // t0 + z: local 00:00:00 of the cell's date as a Julian day
    int day = 0, month = 0;  // local day of the month and month of localJD
    int weekday = 0;         // 1 Monday .. 7 Sunday
    // Whether the UT Julian day t lies in the cell's window [t0, t1)
    // (InDayWindow).
    bool Holds(double t) const { return InDayWindow(t, t0, t1); }
};
// A written cell (CellHTML); `used` says the cell shows a day of the period,
// which keeps its week row when only such rows are shown.
struct TGridCell {
    std::string html;
    bool used = true;
};
using TCellWriter = std::function<TGridCell(const TGridDay&)>;

// Which of the scanned week rows a grid writes.
enum class TShownRows { All, Used };

// How a calendar lays out its month table.
struct TMonthGridLayout {
    TDateTime firstCell = 0;  // local moment of the first cell, a Monday
    double z = 0;             // zone shift of the day windows
    int rows = 6;             // week rows scanned
    TShownRows shown = TShownRows::All;
    std::string rowAttrs = "valign= top";
    std::string weekdayRow;        // above the weeks
    bool weekdayRowBelow = false;  // and again below them
    std::string tableAttrs = "class=Treb";
};
// The layout of a calendar that scans six weeks from firstCell and shows
// only the weeks that hold a used cell, under one weekday row.
TMonthGridLayout UsedWeeksLayout(TDateTime firstCell, double z);
// The month's table: the weekday row, the week rows of seven cells from the
// writer (RowHTML with rowAttrs), and the weekday row again when asked.
std::string MonthGridHTML(const TMonthGridLayout& layout, const TCellWriter& cell);

// The usual layout of a calendar month: the grid from the Monday on or
// before start, `rows` week rows, the weekday row (WeekdayRowHTML()) above
// and below the weeks.
TMonthGridLayout CalendarLayout(TDateTime start, double z, int rows);
// A calendar month's HTML: the residence chart's moment set to start, then
// CalendarHeaderHTML of the title ("class= Treb width= 100%"), "<br>" and
// the month's table.
std::string CalendarMonthHTML(TAstroChartA& charts, TDateTime start, const std::string& title,
                              const std::string& table);

// The weekday captions as one row: bold names, the Sunday red and the other
// days navy. Without arguments each cell is ScrWid / 7.2 wide on a pale blue
// ground ("width= W bgcolor=" q "#EAEAFF" q) and the row is centred
// ("align= center").
std::string WeekdayRowHTML();
std::string WeekdayRowHTML(const std::string& cellAttrs, const std::string& rowAttrs);
// ScrWid / 7.2, rounded: the width of a weekday cell.
int WeekdayCellWidth();

// --- Texts of a day cell.

// The day number that opens a day cell: "<font size= +1>dd</font>" and
// `after` in bold.
std::string DayNumberText(int day, std::string_view after = " ");
// A sign's name in bold in its palette colour.
std::string SignText(int sign);
// "hh:mm" of a Julian day.
std::string TimeText(double JD);

// The Moon's (tropical) sign at t: from the ingress list between its first
// and its last ingress (the sign of the last ingress at or before t), from
// the library outside them. When the library cannot give the Moon's place,
// an empty `err` receives its text (a grid's first failure is kept) and the
// sign is of no use.
int MoonSignAt(double t, const TIngresA& ingresses, std::string& err);
// The same at the last moment of a day window that ends at t1, before the
// next day begins: an ingress at t1 is the next day's.
int MoonSignAtEnd(double t1, const TIngresA& ingresses, std::string& err);
// The Moon-sign part of a day cell whose UT window is [t0, t1): the sign
// (from the tropical ingress list, which must hold every ingress between its
// first and last; the library gives the sign outside them) when it stays
// the same, else per ingress in the window the lines
// "00:00-hh:mm old sign" and "hh:mm-24:00 new sign"; each ingress ends with
// "<br>" when ingressBreak is set. `err` as for MoonSignAt.
std::string MoonSignLines(double t0, double t1, double z, const TIngresA& ingresses, std::string& err,
                          bool ingressBreak = true);
// The two lines of a Moon ingress in a day cell, local times by z:
// "<br>00:00-hh:mm old sign<br>hh:mm-24:00 new sign".
std::string IngressLines(const TIngres& in, double z);
// The Moon phases for a grid's day windows, sorted: those of the UT month
// MonthLunations gives for JD, of the day before it and of the month after
// it, since a local day on the 1st or the last reaches across the UT month's
// end by the zone shift (a phase at 22:46 UT on 31 December is on 1 January
// in Moscow). Each month's list is computed once per request and also
// serves its neighbours' grids.
TLunations GridLunations(double JD);
// The 1st, at 12:00, of the month in which the local time (zoneHours east
// of Greenwich) of the Julian day falls.
TDateTime FirstNoonOfLocalMonth(double JD, double zoneHours);
// 0h of the 1st of the month of a date-time value, as a Julian day: a grid
// that starts within a month passes it to GridLunations, so that it shares
// its month's list with the grids of the neighbouring months.
double MonthFirstJD(TDateTime dt);
// The pictures of the Moon phases in a day window [t0, t1), in time order,
// each followed by `after`: "moon" + phase + ".gif" aligned right, titled
// with the phase's name and its local time "hh:mm", with the name as its
// alt text too when alt is set.
std::string PhasePictures(double t0, double t1, double z, const TLunations& lunations, bool alt,
                          std::string_view after);

// --- Transit events.

// One row of a transit-event table.
struct TTransitRow {
    std::int64_t DateTime = 0;  // YYYYMMDDhhmmss, UT
    double JD = 0;              // the same moment as a date-time value, UT
    int p0 = 0, p1 = 0, typ = 0;
    double ocen = 0;
};

// The transit-event database of a year in the script folder:
// "transit" + yyyy + ".sqlite"; without a year the database of all the
// years, "transit.sqlite".
std::string TransitFileName(int year);
std::string TransitFileName();
// The line a month shows when its transit file is missing: prefix +
// "Transit Query error. File " + the file from the site folder down +
// " not found".
std::string TransitFileMissing(const std::string& prefix, const std::string& fileName);
// The line a month shows when SQLite cannot read its transit file: the same
// with CannotBeReadText(reason) in place of " not found".
std::string TransitFileUnreadable(const std::string& prefix, const std::string& fileName, const std::string& reason);

// The query text of a month: every field of `table`, the rows from
// ":dt_from" (included) to ":dt_to" (excluded) that also meet `selection`
// (conditions joined by AND, "(p0>= 1) AND p1<= 10"; empty: every row),
// in time order.
std::string TransitSQL(const std::string& table, const std::string& selection);
// The bounds of a month's query as 14 digits: from local 00:00:00 of the
// start's date in UT, which is where the day window of the month's first day
// begins, to 32 days after the start.
struct TTransitSpan {
    std::string from, to;
};
TTransitSpan MonthTransitSpan(TDateTime start, double z);

// The open result of one month's query. Open runs the SQL text with the
// parameters "dt_from" and "dt_to" bound as text and keeps the rows; false,
// with no row and SQLite's reason in `failure`, when the database cannot be
// opened or read (a damaged file, a table without a field the rows need).
// Each database is opened once per request and kept open for its later
// months.
// Filter gives the rows whose DateTime lies in [from, to) (UT date-time
// values, to the second), in the order of the query; InWindow those of a day
// window [t0, t1) (UT Julian days).
class TTransitQuery {
public:
    std::vector<TTransitRow> rows;
    std::string failure;
    bool Open(const std::string& fileName, const std::string& sql, const std::string& dtFrom,
              const std::string& dtTo);
    std::vector<TTransitRow> Filter(TDateTime from, TDateTime to) const;
    std::vector<TTransitRow> InWindow(double t0, double t1) const;
};
// Opens a query on a transit file (TTransitQuery::Open). Empty when its rows
// were read; else, with no row, the line shown in their place:
// TransitFileMissing or TransitFileUnreadable with `prefix`.
std::string OpenTransits(TTransitQuery& query, const std::string& fileName, const std::string& prefix,
                         const std::string& sql, const std::string& dtFrom, const std::string& dtTo);
// The same for the query of a month from start (local time, zone shift z),
// table "transit", with the rows that meet `selection`; span receives its
// bounds.
std::string OpenMonthTransits(TTransitQuery& query, const std::string& fileName, const std::string& prefix,
                              const std::string& selection, TDateTime start, double z, TTransitSpan& span);

// What the pictures of an event row carry besides "align= left": nothing,
// a title in the page's language, that title and the English name as alt
// text, or that title and the same name as alt text.
enum class TEventLabels { None, Title, TitleEnglishAlt, TitleAlt };
// The three pictures of an event row: body p0, the aspect, body p1.
std::string EventPictures(const TTransitRow& row, TEventLabels labels);
// The local time "hh:mm" of an event row.
std::string EventTime(const TTransitRow& row, double z);
