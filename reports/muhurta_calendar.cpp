#include "reports/muhurta_calendar.h"

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "reports/month_grid.h"
#include "vedic/muhurta_cells.h"
#include "vedic/panchanga_elements.h"
#include "vedic/vedic_settings.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/reports_table.h"

void MuhurtaCalendar(TAstroChartA& charts, std::string& Content) {
    std::string err;
    InitVedicCGISettings(charts, Prefs.vl, err);
    // The calendar is drawn only from calculated charts.
    Content = ChartFailureHTML(err);
    if (!Content.empty()) return;
    const TAstroChart& native = charts[0];
    TAstroChart& residence = charts.at(1);
    const double moon = native.plon[2];
    const Byte N = NakshatraOf(moon), s = SignOf(moon);

    // The month of the request moment (UT), its 1st taken as local midnight.
    const TDateTime start = JDToDateTime(MonthStartOfJD(residence.JD));
    const TDateTime noon1 = start + 0.5;
    const int shownMonth = MonthOfJD(DateTimeToJD(noon1));
    std::string failed;
    const TIngresA ingresses = CalendarIngresses(native.Ayan, residence.JD, failed);
    // The daylight rule for the month; the residence keeps the 1st at noon,
    // which also names the month in the header.
    const double z = MonthZoneShift(residence, DateTimeToJD(noon1));
    TNakshA naksh;
    std::string nakshErr;
    IngMoonNaksh(native.Ayan, naksh, nakshErr, DateTimeToJD(start + 1));
    // Only a failure of the library leaves the nakshatras empty.
    if (naksh.empty()) KeepFirstError(failed, nakshErr);
    // Today is the client's day of the month now.
    const int today = DayOfJD(CGIConfig.JDNowUT + CGIConfig.cli_zon / 24);

    TMonthGridLayout layout;
    layout.firstCell = FirstCell(start);
    layout.z = z;
    layout.rows = 6;
    layout.weekdayRow = WeekdayRowHTML();
    // A position the library could not give: its text in the grid's place.
    const std::string table =
        !failed.empty() ? CalcErrorHTML(failed) : MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        // A cell belongs to the month by its local noon (the local date),
        // whatever the zone.
        const double noon = d.localJD + 0.5;
        if (MonthOfJD(noon) != shownMonth) return {CellHTML("", "")};
        const int day = DayOfJD(noon);
        std::string text = DayHeadHTML(day);
        const std::string tara = TaraBalaLines(naksh, N, z, d.localJD);
        if (!tara.empty()) text += "<font size= -2>" + tara + "</font>";
        const std::string chandra = ChandraBalaLines(ingresses, s, z, d.localJD);
        if (!chandra.empty()) text += "<hr size=1 width=70% align=center><font size= -2>" + chandra + "</font>";
        return {CellHTML(text, day == today ? " bgcolor= #FFFFFF " : "")};
    });

    // The note is Russian whatever the language; the names in it follow it.
    const std::string note = "<br>" + NatalMoonNote(moon, native.Ayan, true, false);
    Content = "<br>" +
              ChartHeaderHTML(charts, RepTitles[Language][CGIConfig.RepNum - FirstRepNum], 1, false, 0, 0, "") +
              note + table + (failed.empty() ? nakshErr : "");
}
