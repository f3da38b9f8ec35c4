/*
 * Builds the Astro Calendar month by month. AstroCalendarCGI hands each period to
 * CalcAstroCalendar through PresentMonths. Each month computes the residence's zone shift, the
 * lunations and the Moon ingresses, then opens one transit query for the whole month, and each day
 * cell filters its events from those rows. A query or ingress failure replaces the month with one
 * line.
 */
#include "reports/astro_calendar.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "web/reports_table.h"

namespace {

// Rows come in query order for the UT window [t0, t1]. Each event is its pictures, its local time
// and a blank line.
std::string TransitEvents(double t0, double t1, double z, const TTransitQuery& query) {
    std::string text;
    for (const TTransitRow& r : query.InWindow(t0, t1))
        text += EventPictures(r, TEventLabels::TitleEnglishAlt) + " " + EventTime(r, z) + "<br><br>";
    return text;
}

// The aspects among the Sun to Pluto, without the Moon's unless asked.
std::string TransitSelection(Byte UseMoon) {
    // Bodies 1 to 10 take part, and aspect types 0 to 4 are kept. With UseMoon 0, body 2 is
    // dropped from either side.
    std::string where = "(p0>= 1) AND p1<= 10";
    if (UseMoon == 0) where += " AND p0<> 2 AND p1<> 2";
    return where + " AND typ>= 0 AND typ<= 4";
}

}  // namespace

void CalcAstroCalendar(TAstroChartA& charts, Byte MonthNum, Byte UseMoon, TDateTime StartDate, TDateTime EndDate,
                       std::string& Res) {
    // Month set-up.
    TAstroChart& residence = charts.at(1);
    // The shift is taken once at the month's start, and every day of the grid uses it.
    const double z = MonthZoneShift(residence, DateTimeToJD(StartDate));
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    TIngresA ingresses;
    std::string failed;
    // Library errors collect in failed instead of stopping here. They are checked once the query
    // is open and again after the grid is built.
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate), failed);
    const TMonthGridLayout layout = CalendarLayout(StartDate, z, WeekRows(StartDate, EndDate));

    // Transit query.
    const std::string fileName = TransitFileName(YearOfJD(DateTimeToJD(StartDate)));
    TTransitQuery query;
    TTransitSpan span;
    // A non-empty result is an error text and stands as the month's line.
    Res = OpenMonthTransits(query, fileName, "CalcAstroCalendar. ", TransitSelection(UseMoon), StartDate, z, span);
    if (!Res.empty()) return;
    // An open query without rows also fails, quoting the span it covered.
    if (query.rows.empty()) {
        Res = "CalcAstroCalendar. Transit Query (" + span.from + "-" + span.to + ") error. RecordCount< 1";
        return;
    }
    if (MonthFailed(failed, Res)) return;

    // Day cells. A cell of another month stays empty, so its contents are
    // not computed.
    const std::string table = MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        // Days of neighbouring months only pad the grid.
        if (d.month != shownMonth) return {CellHTML("", "")};
        std::string text = DayNumberText(d.day);
        text += MoonSignLines(d.t0, d.t1, z, ingresses, failed);
        text += PhasePictures(d.t0, d.t1, z, lunations, true, "<br>");
        text += TransitEvents(d.t0, d.t1, z, query);
        // The cell of the server's current day and month gets a white ground.
        return {CellHTML(text, IsToday(d.localJD) ? "bgcolor=#FFFFFF" : "")};
    });
    // A Moon sign the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;

    // Month HTML.
    Res = CalendarMonthHTML(charts, StartDate,
                            "<h1>" + std::string(RepTitles[Language][CGIConfig.RepNum - FirstRepNum]) + "</1>", table);
}

void AstroCalendarCGI(TAstroChartA& charts, Byte NumPer, Byte UseMoon, std::string& Content) {
    // Clearing first leaves the notice below, when it is set, as the only text before the months.
    Content.clear();
    if (NumPer == 0) {
        NumPer = 1;
        Content = Highlight("AstroCalendarCGI error. NumPer= " + IntToStr(NumPer));
    }
    // The lambda runs once per month with that month's period, and its HTML or error line goes to
    // Content.
    PresentMonths(NumPer, [&](Byte month, TDateTime start, TDateTime end) {
        std::string res;
        CalcAstroCalendar(charts, month, UseMoon, start, end, res);
        return res;
    }, Content);
}
