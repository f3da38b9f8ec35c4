/*
 * Builds one month of the wine calendar. CalcWineCalendar opens the month's transits through
 * WineSelection, then gathers the lunations and the Moon ingresses, and fills each cell of the
 * shown month from them: the Moon's sign lines, a grape, the phase pictures and the day's aspect
 * events. WineCalendarCGI hands it to PresentMonths. The first failure of any step is written in
 * the month's place.
 */
#include "reports/wine_calendar.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/zodiac.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"

namespace {

// The Moon as the first body, the Sun to Saturn as the second, the five
// major aspects.
constexpr const char* WineSelection = "(p0= 2) AND p1<= 7 AND typ>= 0 AND typ<= 4";
// Sign numbers counted from Aries as 1.
constexpr int Taurus = 2, Pisces = 12;

std::string GrapePicture() { return "<img src= " + DQ + RPicsPrefix() + "grape.jpg" + DQ + " align= right>"; }

}  // namespace

void CalcWineCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate, TDateTime EndDate) {
    // The residence chart's zone shift at the month's start, used for every cell and event time.
    const double z = MonthZoneShift(charts.at(1), DateTimeToJD(StartDate));
    const std::string fileName = TransitFileName();
    TTransitQuery query;
    TTransitSpan span;
    Res = OpenMonthTransits(query, fileName, "", WineSelection, StartDate, z, span);
    // A transit file that cannot be opened or queried leaves its error text as the month.
    if (!Res.empty()) return;
    // A selection that finds no rows counts as an error too.
    if (query.rows.empty()) {
        Res = "Transit Query error. RecordCount< 1";
        return;
    }
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    TIngresA ingresses;
    std::string failed;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate), failed);
    // failed keeps the first library error; MonthFailed moves it into Res.
    if (MonthFailed(failed, Res)) return;

    // Day cells: no cell is marked, and a cell of another month is empty.
    const std::string table = MonthGridHTML(
        CalendarLayout(StartDate, z, WeekRows(StartDate, EndDate)), [&](const TGridDay& d) -> TGridCell {
            if (d.month != shownMonth) return {CellHTML("", "")};
            const int s0 = MoonSignAt(d.t0, ingresses, failed);
            // A grape needs the same sign at d.t0 and at d.t1. A Moon entering Taurus during the
            // day gives two signs, so that day gets no grape.
            const bool grapeDay = s0 == MoonSignAtEnd(d.t1, ingresses, failed) && (s0 == Taurus || s0 == Pisces);
            std::string text = DayNumberText(d.day) + MoonSignLines(d.t0, d.t1, z, ingresses, failed, false);
            if (grapeDay) text += GrapePicture();
            text += PhasePictures(d.t0, d.t1, z, lunations, false, "");
            const std::vector<TTransitRow> events = query.InWindow(d.t0, d.t1);
            // The separator is drawn only when there are events and no grape picture.
            if (!events.empty() && !grapeDay) text += "<hr color=silver size=1>";
            for (const TTransitRow& r : events)
                text += EventPictures(r, TEventLabels::None) + " " + EventTime(r, z) + "<br><br>";
            return {CellHTML(text, "")};
        });
    // A Moon sign the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;
    // The title is taken from RepTitles at the report's offset from FirstRepNum.
    Res = CalendarMonthHTML(charts, StartDate, RepTitles[Language][CGIConfig.RepNum - FirstRepNum], table);
}

// per is never read, so exactly one month is built.
void WineCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content) {
    Content.clear();
    PresentMonths(charts, 1, CalcWineCalendar, Content);
}
