/*
 * Builds the HTML of one month's fertility calendar from the native's Moon. Each day of the grid
 * gets tara bala and chandra bala lines for the native Moon's nakshatra and sign, then spans of
 * the nakshatra periods, four tithis and the Vishti karana that touch that day. If the library
 * fails on the nakshatras, tithis or ingresses, the first failure's text replaces the grid.
 * VedicFertilityCGI prepares the Vedic settings and calculates the charts first, and draws the
 * first month period only when both succeed.
 */
#include "reports/vedic_fertility.h"

#include <cmath>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "reports/month_grid.h"
#include "vedic/muhurta_cells.h"
#include "vedic/panchanga_elements.h"
#include "vedic/vedic_settings.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/reports_table.h"

namespace {

// Sets the bit of each listed number; a number of 28 or more would make set() throw
// std::out_of_range.
std::bitset<28> NakshatraSet(std::initializer_list<int> members) {
    std::bitset<28> set;
    for (int n : members) set.set(static_cast<std::size_t>(n));
    return set;
}

// Kind of a nakshatra period for PanchangaSpanCell: 2 favourable, 0
// unfavourable, 1 neither.
Byte NakshatraKind(Byte n) { return GoodNakshatras[n] ? 2 : BadNakshatras[n] ? 0 : 1; }

// Only tithis 4, 6, 9 and 14 are listed, each marked unfavourable (kind 0).
bool ShownTithi(Byte n) { return n == 4 || n == 6 || n == 9 || n == 14; }
// The karana number whose periods are shown; all other karanas are skipped.
constexpr Byte Vishti = 7;

// The nakshatra, tithi and karana periods that touch the day from D0.
std::string PeriodSpans(const TNakshA& naksh, const TPeriodA& tit, const TPeriodA& kar, double z, double D0) {
    // line is rewritten by every PanchangaSpanCell call and appended to spans straight after.
    std::string spans, line;
    for (const TNaksh& n : naksh) {
        // z moves each period's bounds into the residence's local time, the same scale as D0, the
        // day's local start.
        PanchangaSpanCell("N." + std::string(NakshatraNames27[Language][n.num]), NakshatraKind(n.num), line,
                          n.SJD + z, n.EJD + z, D0);
        spans += line;
    }
    for (const TPeriod& t : tit) {
        if (!ShownTithi(t.num)) continue;
        PanchangaSpanCell("Titi " + IntToAnsi(t.num), 0, line, t.SJD + z, t.EJD + z, D0);
        spans += line;
    }
    for (const TPeriod& k : kar) {
        if (k.num != Vishti) continue;
        PanchangaSpanCell("Karana " + std::string(KaranaNames11[k.num]), 0, line, k.SJD + z, k.EJD + z, D0);
        spans += line;
    }
    return spans;
}

}  // namespace

// NakshatraKind tests this set before BadNakshatras, so a number in both would count as
// favourable; the two lists share none.
const std::bitset<28> GoodNakshatras = NakshatraSet({4, 5, 12, 13, 15, 17, 21, 22, 23, 24, 26});
const std::bitset<28> BadNakshatras = NakshatraSet({1, 2, 10, 19, 27});

void CalcVedicFertilityCalendar(TAstroChartA& charts, Byte MonthNum, bool ShowButtons, TDateTime StartDate,
                                TDateTime EndDate, std::string& Res) {
    const TAstroChart& native = charts.at(0);
    TAstroChart& residence = charts.at(1);
    // N and s are the native Moon's nakshatra and sign, against which every day's tara bala and
    // chandra bala are scored.
    const double moon = native.plon[2];
    const Byte N = NakshatraOf(moon), s = SignOf(moon);

    // The month's lists, from the 2nd of the month.
    const double J = DateTimeToJD(StartDate) + 1;
    TNakshA naksh;
    std::string nakshErr;
    IngMoonNaksh(native.Ayan, naksh, nakshErr, J);
    TPeriodA tit, kar;
    std::string failed;
    // Only a failure of the library leaves the nakshatras empty.
    if (naksh.empty()) failed = nakshErr;
    // KeepFirstErrorOf keeps only the first failure, so a failed nakshatra list outranks later
    // tithi or ingress errors.
    KeepFirstErrorOf(failed, [&](std::string& e) { CalcTithis(native.Ayan, tit, kar, J, e); });
    const TIngresA ingresses =
        KeepFirstErrorOf(failed, [&](std::string& e) { return CalendarIngresses(native.Ayan, J, e); });
    const double z = MonthZoneShift(residence, J);
    const std::string zoneText = "TZ= <b>" + HoursToText("+hh:mm", residence.zon) + "</b>" + ", DST= <b>" +
                                 HoursToText("+hh:mm", residence.dst) + "</b>";

    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    TMonthGridLayout layout;
    layout.firstCell = FirstCell(StartDate);
    layout.z = z;
    layout.rows = 6;
    layout.shown = TShownRows::Used;
    layout.weekdayRow = WeekdayRowHTML(" bgcolor=" + DQ + "#EAEAFF" + DQ, "align= center");
    // A position the library could not give: its text in the grid's place.
    const std::string table =
        !failed.empty() ? CalcErrorHTML(failed) : MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        const double noon = d.localJD + 0.5;
        // Reading the month at the day's noon keeps days from the neighbouring months out; their
        // cells stay blank and flagged unused.
        if (MonthOfJD(noon) != shownMonth) return {CellHTML("", ""), false};
        const std::string text = DayHeadHTML(DayOfJD(noon)) + TaraBalaLines(naksh, N, z, d.localJD) +
                                 ChandraBalaLines(ingresses, s, z, d.localJD) +
                                 "<hr align=center size=1 width= 70%>" + PeriodSpans(naksh, tit, kar, z, d.localJD);
        return {CellHTML(text, " align=right"), true};
    });

    const std::string note = NatalMoonNote(moon, native.Ayan, Language == 1, Language == 1);
    // The header is drawn with the residence chart set to the month's start.
    residence.JD = DateTimeToJD(StartDate);
    // When the grid was drawn, any text of the nakshatra call is still shown after the zone line.
    Res = ChartHeaderHTML(charts,
                          IntToAnsi(MonthNum) + ". " + RepTitles[Language][CGIConfig.RepNum - FirstRepNum],
                          MonthNum, ShowButtons, 0, 0, "") +
          "<br>" + note + table + zoneText + (failed.empty() ? nakshErr : "");
}

void VedicFertilityCGI(TAstroChartA& charts, Byte WholeMonth, Byte NumPer, std::string& Content) {
    // The calendar is drawn only from calculated charts: an error of the
    // preparation or of the calculation is what the page shows.
    std::string err;
    InitVedicCGISettings(charts, Prefs.vl, err);
    if (err.empty()) {
        EphMode = 2;
        CalcCharts(charts, AspGrid, 0, 0, err);
    }
    Content = ChartFailureHTML(err);
    if (!Content.empty()) return;
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    // floor moves the period start back to midnight, so the first day is whole.
    CalcVedicFertilityCalendar(charts, 1, true, std::floor(start), end, Content);
}
