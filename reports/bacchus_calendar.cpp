#include "reports/bacchus_calendar.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/zodiac.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"

namespace {

// The Moon as the first body, the Sun to Neptune as the second, the five
// major aspects.
constexpr const char* BacchusSelection = "(p0= 2) AND p1<= 9 AND typ>= 0 AND typ<= 4";

std::string WineGlassPicture() {
    return "<img src= " + DQ + RPicsPrefix() + "wine-glass.gif" + DQ + " align= right>";
}

// A conjunction, trine or sextile with Venus, Jupiter, Uranus or Neptune.
bool Harmonious(const TTransitRow& r) {
    return (r.p1 == 4 || r.p1 == 6 || r.p1 == 8 || r.p1 == 9) && (r.typ == 0 || r.typ == 3 || r.typ == 4);
}
// An opposition or a square, whatever the body.
bool Tense(const TTransitRow& r) { return r.typ == 1 || r.typ == 2; }

}  // namespace

void CalcBacchusCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate,
                         TDateTime EndDate) {
    const double z = MonthZoneShift(charts.at(1), DateTimeToJD(StartDate));
    const std::string fileName = TransitFileName();
    TTransitQuery query;
    TTransitSpan span;
    Res = OpenMonthTransits(query, fileName, "CalcBacchusCalendar. ", BacchusSelection, StartDate, z, span);
    if (!Res.empty()) return;
    if (query.rows.empty()) {
        Res = "CalcBacchusCalendar. Transit Query (" + span.from + "-" + span.to + ") error. RecordCount< 1";
        return;
    }
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    TIngresA ingresses;
    std::string failed;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate), failed);
    if (MonthFailed(failed, Res)) return;

    // Six rows for a month that begins on a Sunday, or when its end needs them.
    const int rows = WeekRows(StartDate, EndDate, ExtraRowFrom(StartDate, 7));
    const std::string table = MonthGridHTML(CalendarLayout(StartDate, z, rows), [&](const TGridDay& d) -> TGridCell {
        if (d.month != shownMonth) return {CellHTML("", "")};
        std::string text = DayNumberText(d.day) + MoonSignLines(d.t0, d.t1, z, ingresses, failed) +
                           PhasePictures(d.t0, d.t1, z, lunations, false, "<br>");
        bool good = false, tense = false;
        std::string events;
        for (const TTransitRow& r : query.InWindow(d.t0, d.t1)) {
            events += EventPictures(r, TEventLabels::Title) + " " + EventTime(r, z) + "<br><br>";
            good = good || Harmonious(r);
            tense = tense || Tense(r);
        }
        if (good && !tense) text = WineGlassPicture() + text;
        return {CellHTML(text + events, IsToday(d.localJD) ? "bgcolor=#FFFFFF" : "")};
    });
    // A Moon sign the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;
    Res = CalendarMonthHTML(charts, StartDate, RepTitles[Language][CGIConfig.RepNum - FirstRepNum], table);
}

void BacchusCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content) {
    Content.clear();
    PresentMonths(charts, 2, CalcBacchusCalendar, Content);
}
