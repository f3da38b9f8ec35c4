#include "reports/realtor_calendar.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"

namespace {

constexpr int RealtorRepNum = 96;
// The aspects among the Moon (2) .. Saturn (7), rows without a rating. The
// Sun (1) is left out as the second body too: a Sun-Moon row is stored with
// the Moon first (p0 2, p1 1).
constexpr const char* RealtorSelection =
    "(p0>= 2) AND (p1<= 7) AND (typ>= 0) AND (typ<= 4) AND (ocen= 0) AND (p1>= 2)";
constexpr const char* RetrogradeShading = "bgcolor= #FFE0E0";

std::string ContractPicture(const char* file, const char* text) {
    return "<img src= " + DQ + RPicsPrefix() + file + DQ + " align= right title=" + DQ + text + DQ + " alt=" + DQ +
           text + DQ + ">";
}

bool OneOf(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (x == v) return true;
    return false;
}
// A trine or sextile among the Moon, Mercury and Saturn.
bool Favourable(const TTransitRow& r) {
    return OneOf(r.p0, {2, 3, 7}) && OneOf(r.p1, {2, 3, 7}) && OneOf(r.typ, {3, 4});
}
// An opposition or square of the Moon, Mercury or Saturn with one of them
// or Jupiter.
bool Unfavourable(const TTransitRow& r) {
    return OneOf(r.p0, {2, 3, 7}) && OneOf(r.p1, {2, 3, 6, 7}) && OneOf(r.typ, {1, 2});
}

// Whether Mercury moves backwards at the UT Julian day t; an empty `err`
// receives the library's text when Mercury cannot be computed.
bool MercuryRetrograde(double t, std::string& err) {
    return KeepFirstErrorOf(err, [&](std::string& e) { return PlanetAt(oMercury, t, 0x102, nullptr, e); }).spd < 0;
}

// The month's grid once its query is open; empty, with the library's text
// in `failed`, when a position it needs cannot be computed.
std::string RealtorGrid(TDateTime StartDate, TDateTime EndDate, double z, const TTransitQuery& query,
                        std::string& failed) {
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    TIngresA ingresses;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate), failed);
    if (!failed.empty()) return "";
    // Six rows for a month that begins on a Friday, a Saturday or a Sunday.
    const int rows = WeekRows(StartDate, EndDate, ExtraRowFrom(StartDate, 5));
    const std::string grid = MonthGridHTML(CalendarLayout(StartDate, z, rows), [&](const TGridDay& d) -> TGridCell {
        if (d.month != shownMonth) return {CellHTML("", "")};
        std::string text = DayNumberText(d.day) + MoonSignLines(d.t0, d.t1, z, ingresses, failed);
        bool favourable = false, unfavourable = false;
        std::string events;
        for (const TTransitRow& r : query.InWindow(d.t0, d.t1)) {
            events += EventPictures(r, TEventLabels::TitleAlt) + " " + EventTime(r, z) + "<br><br>";
            favourable = favourable || Favourable(r);
            unfavourable = unfavourable || Unfavourable(r);
        }
        if (favourable && !unfavourable)
            text = ContractPicture("seal-rate-protection.gif", "Good time to sign contract") + text;
        else if (unfavourable && !favourable)
            text = ContractPicture("stop-sign-40px.gif", "Avoid to sign contract") + text;
        // Mercury's motion at the middle of the local day; today's white
        // ground replaces the shading.
        std::string attrs = MercuryRetrograde(d.t0 + 0.5, failed) ? RetrogradeShading : "";
        if (IsToday(d.localJD)) attrs = "bgcolor=#FFFFFF";
        return {CellHTML(text + events, attrs)};
    });
    return failed.empty() ? grid : "";
}

}  // namespace

void CalcRealtorCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate,
                         TDateTime EndDate) {
    const double z = MonthZoneShift(charts.at(1), DateTimeToJD(StartDate));
    // The year of the shown month.
    const std::string fileName = TransitFileName(YearOfJD(DateTimeToJD(StartDate + 1)));
    TTransitQuery query;
    TTransitSpan span;
    Res = OpenMonthTransits(query, fileName, "", RealtorSelection, StartDate, z, span);
    if (!Res.empty()) return;
    if (query.rows.empty()) {
        Res = "CalcRealtorCalendar() Transit Query error for " + span.from + "-" + span.to + ". RecordCount< 1";
        return;
    }
    std::string failed;
    const std::string table = RealtorGrid(StartDate, EndDate, z, query, failed);
    // A position the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;
    Res = CalendarMonthHTML(charts, StartDate, RepTitles[Language][RealtorRepNum - FirstRepNum], table);
}

void RealtorCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content) {
    Content.clear();
    PresentMonths(charts, 2, CalcRealtorCalendar, Content);
}
