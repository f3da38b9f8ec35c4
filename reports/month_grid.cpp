/*
 * Shared helpers for the calendar reports: date arithmetic on date-time values, a week grid that
 * asks a cell writer for each day, Moon sign and phase text per day, and transit rows read from
 * SQLite files. A month report gets its periods from FirstMonthPeriod and then NextMonthPeriod,
 * through MonthLoop. A grid report builds a layout (UsedWeeksLayout or CalendarLayout) and passes
 * it to MonthGridHTML, which calls the writer once for each of the 7 × rows cells. Transit data
 * goes through OpenTransits, which checks the file and then runs TTransitQuery::Open; Filter or
 * InWindow then cut out each day's rows. Per-request caches hold phase lists by month and open
 * databases; RegisterGlobalReset clears both.
 */
#include "reports/month_grid.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "platform/numconv.h"
#include "reports/month_limit.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/db.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/request.h"
#include "web/template.h"

namespace {

// Calendar date of a date-time value and its time of day in days.
void SplitDateTime(TDateTime dt, int& year, int& month, int& day, double& timeOfDay) {
    // floor splits off the day even for negative values: -0.25 gives day -1 and time of day 0.75.
    const double dayNumber = std::floor(dt);
    timeOfDay = dt - dayNumber;
    double hours;
    // The day number has no time part, so only the calendar date is used and the hours output is
    // dropped.
    JDToCalendar(DateTimeToJD(dayNumber), false, day, month, year, hours);
}

TDateTime EncodeDateTime(int year, int month, int day, double timeOfDay) {
    // JulDay at hour 0 gives the date's midnight; the time of day is added back after the
    // conversion.
    return JDToDateTime(JulDay(day, month, year, 0)) + timeOfDay;
}

// The phase lists of the months this request has needed, by the first 0h UT
// of their window: a month's list is computed once and serves its own grid
// and the edges of its neighbours' grids.
std::map<double, TLunations>& MonthLists() {
    static std::map<double, TLunations> lists;
    return lists;
}
// The reset empties the cache, so a later request in the same process computes its lists again.
const bool listsRegistered = RegisterGlobalReset([] { MonthLists().clear(); });

// The first request for a window computes its list with MonthLunations. The returned reference
// stays valid across later inserts, because std::map does not move its elements.
const TLunations& MonthList(double first) {
    auto it = MonthLists().find(first);
    if (it == MonthLists().end()) {
        TLunations list;
        MonthLunations(true, list, first);
        it = MonthLists().emplace(first, std::move(list)).first;
    }
    return it->second;
}

// The transit databases this request has opened, read-only, by file name;
// closed when the globals are reset (a request's process just ends).
std::map<std::string, sqlite3*>& TransitDatabases() {
    static std::map<std::string, sqlite3*> open;
    return open;
}
const bool databasesRegistered = RegisterGlobalReset([] {
    // Each handle is closed before the map is cleared, so no handle outlives the reset.
    for (auto& [name, db] : TransitDatabases()) sqlite3_close(db);
    TransitDatabases().clear();
});

// The open database, or none with SQLite's reason in `failure`.
sqlite3* TransitDatabase(const std::string& fileName, std::string& failure) {
    auto it = TransitDatabases().find(fileName);
    if (it != TransitDatabases().end()) return it->second;
    sqlite3* db = nullptr;
    // A failed open can still allocate a handle that holds the error text, and that handle must be
    // closed; a null handle means allocation itself failed.
    if (sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        failure = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Reads wait up to DbBusyTimeoutMs for a lock instead of failing at once.
    sqlite3_busy_timeout(db, DbBusyTimeoutMs);
    // Only successful opens are cached, so a file that failed is tried again on the next call.
    TransitDatabases().emplace(fileName, db);
    return db;
}

}  // namespace

// Outside the ingress list, or with no list, the sign comes from the Moon's computed longitude.
// Inside it, the ingresses must be in ascending JD, and the sign is that of the last ingress at or
// before t. Example: ingresses at 10 (sign 3) and 12.5 (sign 4) give sign 3 for t = 12 and sign 4
// for t = 12.5.
int MoonSignAt(double t, const TIngresA& ingresses, std::string& err) {
    if (ingresses.empty() || t < ingresses.front().JD || t > ingresses.back().JD) {
        return SignOf(KeepFirstErrorOf(err, [&](std::string& e) { return _CalcPLon(t, oMoon, nullptr, e); }));
    }
    int sign = ingresses.front().zs;
    for (const TIngres& in : ingresses) {
        if (in.JD > t) break;
        sign = in.zs;
    }
    return sign;
}

int MoonSignAtEnd(double t1, const TIngresA& ingresses, std::string& err) {
    // The largest double below t1 leaves out an ingress exactly at the window's end, so the result
    // is the sign in force at the day's last instant.
    return MoonSignAt(std::nextafter(t1, -HUGE_VAL), ingresses, err);
}

// Months are counted as one index, year*12 + month-1. Example: 31 Jan 2024 plus 1 gives February,
// and the day is clipped to 29. The time of day is kept.
TDateTime IncMonth(TDateTime dt, int months) {
    int year, month, day;
    double tod;
    SplitDateTime(dt, year, month, day, tod);
    const int index = year * 12 + (month - 1) + months;
    // This is floor division for negative indexes: index -1 gives year -1 and month 12, not year
    // 0.
    year = index >= 0 ? index / 12 : -((11 - index) / 12);
    month = index - year * 12 + 1;
    if (day > DaysInMonth(month, year)) day = DaysInMonth(month, year);
    return EncodeDateTime(year, month, day, tod);
}

// Returns 00:00 of the day after the month's last day, that is, the next month's 1st. Example: 15
// Mar 10:00 gives 1 Apr 00:00; the time of day is dropped.
TDateTime MonthEnd(TDateTime dt) {
    int year, month, day;
    double tod;
    SplitDateTime(dt, year, month, day, tod);
    return EncodeDateTime(year, month, DaysInMonth(month, year), 0) + 1;
}

// The current month by the server's clock, as [1st 00:00, next 1st 00:00).
void FirstMonthPeriod(TDateTime& start, TDateTime& end) {
    int year, month, day;
    double tod;
    SplitDateTime(JDToDateTime(NowJD()), year, month, day, tod);
    start = EncodeDateTime(year, month, 1, 0);
    end = MonthEnd(start);
}

// The previous end becomes the new start, so whole months follow only when end was a month's 1st.
void NextMonthPeriod(TDateTime& start, TDateTime& end) {
    start = end;
    end = MonthEnd(start);
}

// The count notice always comes first. Above MaxMonths nothing else is written. Otherwise the
// separator follows every month, the last one included.
void MonthLoop(TDateTime start, TDateTime end, int count, const TMonthWriter& month, std::string_view separator,
               std::string& content) {
    content += MonthCountNotice(count);
    if (count > MaxMonths) return;
    for (int n = 1; n <= count; ++n) {
        content += month(static_cast<Byte>(n), start, end);
        content += separator;
        NextMonthPeriod(start, end);
    }
}

void PresentMonths(int count, const TMonthWriter& month, std::string& content) {
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    MonthLoop(start, end, count, month, "<br>", content);
}

// The writer holds charts by reference, so it must not be used after charts is gone.
TMonthWriter CalendarMonthWriter(TAstroChartA& charts, TCalendarMonth month) {
    return [&charts, month](Byte monthNum, TDateTime start, TDateTime end) {
        std::string res;
        month(charts, monthNum, res, start, end);
        return res;
    };
}

void PresentMonths(TAstroChartA& charts, int count, TCalendarMonth month, std::string& content) {
    // The residence chart, index 1, is checked once before any month is written.
    CheckPlace(charts.at(1));
    PresentMonths(count, CalendarMonthWriter(charts, month), content);
}

bool MonthFailed(const std::string& failed, std::string& res) {
    if (failed.empty()) return false;
    res = CalcErrorHTML(failed);
    return true;
}

// Side effect: residence.JD is set to JD, so DefaultDST judges the DST for that moment. The result
// is in days; for example, zon 3 and dst 1 give 4/24 ≈ 0.1667.
double MonthZoneShift(TAstroChart& residence, double JD) {
    residence.JD = JD;
    DefaultDST(residence);
    return (residence.zon + residence.dst) / 24;
}

// Steps back weekday-1 days, so a day of weekday 1 maps to itself; the time of day is kept.
TDateTime FirstCell(TDateTime start) {
    return start - (WeekdayOfJD(0, DateTimeToJD(start)) - 1);
}

// Example: start at weekday 1, end = start + 31. The estimate gives 5 rows, and the last day (30
// days in) lies in row 4, so 5 rows stay. If start falls on weekday 7, the grid begins 6 days
// earlier, the last day lies in row 5, and n becomes 6.
int WeekRows(TDateTime start, TDateTime end, int extra) {
    int n = static_cast<int>(Round(end - start) / 7 + 1) + extra;
    // The row of the period's last day, the day before the midnight that
    // ends it, counted from the grid's first Monday.
    const double firstDay = std::floor(FirstCell(start));
    const int endRow = static_cast<int>((std::ceil(end) - 1 - firstDay) / 7);
    if (endRow + 1 > n) n = endRow + 1;
    return n;
}

// Adds a row when start falls on the given weekday or later in the week.
int ExtraRowFrom(TDateTime start, int weekday) {
    return WeekdayOfJD(0, DateTimeToJD(start)) >= weekday ? 1 : 0;
}

bool IsToday(double localJD) {
    const double now = NowJD();
    return DayOfJD(localJD) == DayOfJD(now) && MonthOfJD(localJD) == MonthOfJD(now);
}

// Six rows, but with TShownRows::Used a row is written only when at least one of its cells reports
// itself used.
TMonthGridLayout UsedWeeksLayout(TDateTime firstCell, double z) {
    TMonthGridLayout layout;
    layout.firstCell = firstCell;
    layout.z = z;
    layout.rows = 6;
    layout.shown = TShownRows::Used;
    layout.weekdayRow = WeekdayRowHTML();
    return layout;
}

// The weekday of each cell is its column 1..7, not computed from the date. moment is the cell's
// local date-time in UT. t0 and t1 are the UT bounds of its local day, and localJD is its local
// midnight as JD, from which day and month are read.
std::string MonthGridHTML(const TMonthGridLayout& layout, const TCellWriter& cell) {
    std::string weeks;
    TDateTime local = layout.firstCell;
    for (int row = 0; row < layout.rows; ++row) {
        std::string cells;
        bool used = false;
        for (int d = 1; d <= 7; ++d, local += 1) {
            TGridDay day;
            day.local = local;
            // Example: with z = 3/24, local 00:00 is 21:00 UT of the previous day.
            day.moment = DateTimeToJD(local) - layout.z;
            day.t0 = DateTimeToJD(std::floor(local)) - layout.z;
            day.t1 = day.t0 + 1;
            day.localJD = day.t0 + layout.z;
            day.day = DayOfJD(day.localJD);
            day.month = MonthOfJD(day.localJD);
            day.weekday = d;
            const TGridCell c = cell(day);
            cells += c.html;
            used = used || c.used;
        }
        // A row counts as used when any of its seven cells is used.
        if (layout.shown == TShownRows::All || used) weeks += RowHTML(cells, layout.rowAttrs);
    }
    // The weekday header row always heads the table; it is repeated under the weeks when
    // weekdayRowBelow is set.
    std::string rows = layout.weekdayRow + weeks;
    if (layout.weekdayRowBelow) rows += layout.weekdayRow;
    return TableHTML(rows, "", layout.tableAttrs);
}

// The grid starts at the first-column day of the week that holds start, with the weekday row
// repeated below.
TMonthGridLayout CalendarLayout(TDateTime start, double z, int rows) {
    TMonthGridLayout layout;
    layout.firstCell = FirstCell(start);
    layout.z = z;
    layout.rows = rows;
    layout.weekdayRow = WeekdayRowHTML();
    layout.weekdayRowBelow = true;
    return layout;
}

std::string CalendarMonthHTML(TAstroChartA& charts, TDateTime start, const std::string& title,
                              const std::string& table) {
    // The residence chart's JD is set to the period's start before the header is built.
    charts.at(1).JD = DateTimeToJD(start);
    return CalendarHeaderHTML(charts, 0, title, "class= Treb width= 100%") + "<br>" + table;
}

// One seventh of the screen width, with some margin: ScrWid 1024 gives 1024/7.2 ≈ 142.
int WeekdayCellWidth() { return static_cast<int>(Round(CGIConfig.ScrWid / 7.2)); }

std::string WeekdayRowHTML() {
    return WeekdayRowHTML("width= " + IntToStr(WeekdayCellWidth()) + " bgcolor=" + DQ + "#EAEAFF" + DQ, "align= center");
}

std::string WeekdayRowHTML(const std::string& cellAttrs, const std::string& rowAttrs) {
    std::string cells;
    for (int d = 1; d <= 7; ++d) {
        // The seventh column gets its own colour.
        const TColor colour = d == 7 ? 0x0000FF : 0x800000;
        cells += CellHTML(FontTColorHTML(BoldText(WeekdayNames[Language][d]), colour), cellAttrs);
    }
    return RowHTML(cells, rowAttrs);
}

std::string DayNumberText(int day, std::string_view after) {
    return BoldText("<font size= +1>" + TwoDigits(day) + "</font>" + std::string(after));
}

std::string SignText(int sign) {
    return BoldText(FontTColorHTML(SignNames[Language][sign], ColPal[1].clZodi[sign - 1]));
}

std::string TimeText(double JD) { return FormatJD("hh:mm", Language, false, JD); }

// If the sign at the day's start equals the sign at its end, one line names it. Otherwise each
// ingress inside the day is written. The result is empty when the signs differ but no listed
// ingress falls in the window.
std::string MoonSignLines(double t0, double t1, double z, const TIngresA& ingresses, std::string& err,
                          bool ingressBreak) {
    const int s0 = MoonSignAt(t0, ingresses, err);
    const int s1 = MoonSignAtEnd(t1, ingresses, err);
    if (s0 == s1) return SignText(s0) + "<br>";
    std::string text;
    for (const TIngres& in : ingresses) {
        if (!InDayWindow(in.JD, t0, t1)) continue;
        text += IngressLines(in, z);
        if (ingressBreak) text += "<br>";
    }
    return text;
}

// Two lines: one from 00:00 to the ingress in local time, then one from that time to 24:00 with
// the entered sign.
std::string IngressLines(const TIngres& in, double z) {
    return "<br>00:00-" + FormatJD("hh:mm ", Language, false, in.JD + z) + SignText(SignPlus(in.zs, -2)) + "<br>" +
           TimeText(in.JD + z) + "-24:00 " + SignText(in.zs);
}

TLunations GridLunations(double JD) {
    const double first = std::floor(JD + 0.5) - 0.5, last = first + DaysInMonthOfJD(first);
    TLunations list;
    // The day before the window: from the list of the window that ends with
    // it when this request has one, else searched for that day alone.
    const double previous = first - DaysInMonthOfJD(first - 1);
    const auto before = MonthLists().find(previous);
    // The cached previous list is used only when its window ends exactly at first, so the day
    // before is covered without a new search.
    if (before != MonthLists().end() && previous + DaysInMonthOfJD(previous) == first) {
        for (const TLunation& l : before->second)
            if (l.JD >= first - 1) list.push_back(l);
    } else {
        LunationsBetween(list, first - 1, first);
    }
    const TLunations& month = MonthList(first);
    list.insert(list.end(), month.begin(), month.end());
    const TLunations& next = MonthList(last);
    list.insert(list.end(), next.begin(), next.end());
    SortLunations(list, true);
    return list;
}

// The zone shift moves JD to local time before the month is read; the result is the 1st of that
// month at 12:00.
TDateTime FirstNoonOfLocalMonth(double JD, double zoneHours) {
    int day, month, year;
    double hours;
    JDToCalendar(JD + zoneHours / 24, false, day, month, year, hours);
    return JDToDateTime(JulDay(1, month, year, 12));
}

// JD of 0h on the 1st of dt's month, with the time of day ignored.
double MonthFirstJD(TDateTime dt) {
    int year, month, day;
    double tod;
    SplitDateTime(dt, year, month, day, tod);
    return JulDay(1, month, year, 0);
}

// One picture per phase in the window. Its title carries the phase's local time, and the alt text
// is added only when alt is set.
std::string PhasePictures(double t0, double t1, double z, const TLunations& lunations, bool alt,
                          std::string_view after) {
    std::string text;
    for (const TLunation& l : lunations) {
        if (!InDayWindow(l.JD, t0, t1)) continue;
        const std::string name = PhaseNames[Language][l.phase];
        std::string attrs = "align=right title=" + DQ + name + " " + TimeText(l.JD + z) + DQ;
        if (alt) attrs += " alt=" + DQ + name + DQ;
        text += ImgHTML(RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif", attrs);
        text += after;
    }
    return text;
}

std::string TransitFileName() { return CGIConfig.P.ScriptPath + "transit.sqlite"; }

std::string TransitFileMissing(const std::string& prefix, const std::string& fileName) {
    return prefix + "Transit Query error. File " + SiteFileName(fileName) + " not found";
}

std::string TransitFileUnreadable(const std::string& prefix, const std::string& fileName, const std::string& reason) {
    return prefix + "Transit Query error. File " + SiteFileName(fileName) + CannotBeReadText(reason);
}

// %.4d pads the year to four digits: 987 gives "transit0987.sqlite".
std::string TransitFileName(int year) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.4d", year);
    return CGIConfig.P.ScriptPath + "transit" + digits + ".sqlite";
}

std::string TransitSQL(const std::string& table, const std::string& selection) {
    // The lower bound is included: the day window of the month's first day
    // begins exactly at its local 00:00:00 in UT, and an event stored at that
    // second belongs to it.
    return "SELECT * FROM " + table + "\nWHERE (DateTime >=:dt_from) AND (DateTime <:dt_to)" +
           (selection.empty() ? "" : " AND " + selection) + "\nORDER BY datetime ASC";
}

// From the local 00:00 of start, in UT, to 32 days later, which is longer than any month.
TTransitSpan MonthTransitSpan(TDateTime start, double z) {
    return {DateTimeDigits(std::floor(start) - z), DateTimeDigits(start + 32)};
}

// rows and failure are reset first. A failed step also drops the rows read so far, and the
// statement is finalized on every path.
bool TTransitQuery::Open(const std::string& fileName, const std::string& sql, const std::string& dtFrom,
                         const std::string& dtTo) {
    rows.clear();
    failure.clear();
    sqlite3* db = TransitDatabase(fileName, failure);
    if (!db) return false;
    sqlite3_stmt* st = nullptr;
    auto fail = [&](const std::string& reason) {
        sqlite3_finalize(st);
        rows.clear();
        failure = reason;
        return false;
    };
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
    // SQLITE_TRANSIENT makes SQLite copy the bound text.
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":dt_from"), dtFrom.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":dt_to"), dtTo.c_str(), -1, SQLITE_TRANSIENT);
    // Fields by name, wherever the table keeps them.
    int col[6] = {-1, -1, -1, -1, -1, -1};
    static const char* const names[6] = {"DateTime", "JD", "p0", "p1", "typ", "ocen"};
    // Column names match without regard to case. When two columns match, the later one wins.
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        for (int k = 0; k < 6; ++k)
            if (sqlite3_stricmp(sqlite3_column_name(st, c), names[k]) == 0) col[k] = c;
    // The first five fields are required; ocen may be missing.
    for (int k = 0; k < 5; ++k)
        if (col[k] < 0) return fail(std::string("no field ") + names[k]);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        TTransitRow r;
        r.DateTime = sqlite3_column_int64(st, col[0]);
        r.JD = sqlite3_column_double(st, col[1]);
        r.p0 = sqlite3_column_int(st, col[2]);
        r.p1 = sqlite3_column_int(st, col[3]);
        r.typ = sqlite3_column_int(st, col[4]);
        // Without an ocen column, the field keeps the TTransitRow default.
        if (col[5] >= 0) r.ocen = sqlite3_column_double(st, col[5]);
        rows.push_back(r);
    }
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return true;
}

std::vector<TTransitRow> TTransitQuery::Filter(TDateTime from, TDateTime to) const {
    // Rows are compared as numbers built from the digit strings, so the digits must sort in the
    // same order as the times; std::stoll throws on text that does not begin with digits.
    const std::int64_t first = std::stoll(DateTimeDigits(from)), last = std::stoll(DateTimeDigits(to));
    std::vector<TTransitRow> out;
    for (const TTransitRow& r : rows)
        if (InDayWindow(r.DateTime, first, last)) out.push_back(r);
    return out;
}

// The same as Filter, with the bounds given as JD.
std::vector<TTransitRow> TTransitQuery::InWindow(double t0, double t1) const {
    return Filter(JDToDateTime(t0), JDToDateTime(t1));
}

std::string OpenTransits(TTransitQuery& query, const std::string& fileName, const std::string& prefix,
                         const std::string& sql, const std::string& dtFrom, const std::string& dtTo) {
    query.rows.clear();
    std::error_code ec;
    // The error_code overload does not throw: an error while checking reads as a missing file.
    if (!std::filesystem::exists(fileName, ec)) return TransitFileMissing(prefix, fileName);
    if (!query.Open(fileName, sql, dtFrom, dtTo)) return TransitFileUnreadable(prefix, fileName, query.failure);
    return "";
}

std::string OpenMonthTransits(TTransitQuery& query, const std::string& fileName, const std::string& prefix,
                              const std::string& selection, TDateTime start, double z, TTransitSpan& span) {
    span = MonthTransitSpan(start, z);
    return OpenTransits(query, fileName, prefix, TransitSQL("transit", selection), span.from, span.to);
}

namespace {

// One picture of an event: a body's or an aspect's stem, labelled.
std::string EventPicture(const std::string& stem, const char* name, const char* english, TEventLabels labels) {
    std::string attrs = "align= left";
    if (labels != TEventLabels::None) attrs += " title=" + DQ + name + DQ;
    if (labels == TEventLabels::TitleEnglishAlt) attrs += " alt=" + DQ + english + DQ;
    if (labels == TEventLabels::TitleAlt) attrs += " alt=" + DQ + name + DQ;
    return ImgHTML(RPicsPrefix() + stem + ".gif", attrs);
}

}  // namespace

// The first body, the aspect and the second body, in this order. Index 0 of the name tables
// supplies the English alt text when the labels ask for it.
std::string EventPictures(const TTransitRow& row, TEventLabels labels) {
    return EventPicture(ObjFileStems[row.p0], ObjNames[Language][row.p0], ObjNames[0][row.p0], labels) +
           EventPicture(AspFileStems[row.typ], AspNames[Language][row.typ], AspNames[0][row.typ], labels) +
           EventPicture(ObjFileStems[row.p1], ObjNames[Language][row.p1], ObjNames[0][row.p1], labels);
}

std::string EventTime(const TTransitRow& row, double z) { return TimeText(DateTimeToJD(row.JD + z)); }
