/*
 * Builds two pages for the residence place and writes each into the page in place. The panchanga
 * page sets up a TPanchanga with the residence moment, place and an ayanamsa, then places its HTML
 * at two markers. The rising-signs page computes every sign rising over the present month and lays
 * them out as tables of consecutive rows that share a local weekday, tinting the rows of today.
 */
#include "reports/panchanga_page.h"

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "platform/text.h"
#include "vedic/lunar_months.h"
#include "vedic/panchanga.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/reports_table.h"

void PanchangaReport(const TWebRequest&, std::string& page, const TAstroChart& residence) {
    TPanchanga p;
    p.SetJD(residence.JD);
    // Asks for the periods and the lunar-month tables, which the two formatters below read.
    p.pan.Tables = ptPeriods | ptLunarMonths;
    p.pan.place.JD = residence.JD;
    p.pan.place.nam = std::string(TrimView(residence.place));
    p.pan.place.zon = residence.zon;
    p.pan.place.dst = residence.dst;
    p.pan.place.lat = residence.lat;
    p.pan.place.lon = residence.lon;
    // The place keeps its own zone and daylight saving, so times are local rather than GMT.
    p.pan.place.UseGMT = false;
    TAyanamsa lahiri;
    lahiri.typ = 3;
    lahiri.JD = residence.JD;
    // The ayanamsa is taken at the same moment as the panchanga, so the sidereal offset matches
    // the month shown.
    p.SetAyan(lahiri);
    std::string err;
    p.Calculate(err);
    // On failure only the panchanga marker is replaced and the function returns, so
    // "<!--#LUNAR_MONTH-->" stays in the page.
    if (!err.empty()) {
        ReplaceAll(page, "<!--#PANCHANGA-->", CalcErrorHTML(err));
        return;
    }
    std::string text;
    p.FormatPanchangaHTML(text);
    ReplaceAll(page, "<!--#PANCHANGA-->", text);
    // Reuses `text`; the formatter refills it, so the panchanga HTML already placed is not
    // repeated.
    p.FormatLunarMonthHTML(text);
    ReplaceAll(page, "<!--#LUNAR_MONTH-->", text);
}

void RisingSignReport(const TWebRequest&, std::string& page, TAstroChartA& charts, std::string&) {
    OutputFormat = 1;
    TAstroChart& residence = charts.at(1);
    const double JD1 = SetDayOfJD(1, NowJD());
    residence.JD = JD1;
    // Runs from 00:00 of the 1st to the same hour a month later; DaysInMonthOfJD gives the span in
    // days.
    const double SOM = SetHourOfJD(JD1, 0), EOM = SOM + DaysInMonthOfJD(SOM + 1);
    // Zone plus daylight saving in days, added to each rise moment to get local time.
    const double tz = (residence.zon + residence.dst) / 24;
    const TPeriodA RS = CalcRisingSigns(nullptr, SOM, EOM, residence.lat, residence.lon);
    const int today = DayOfJD(NowJD());
    // One table per local day (a group of rows of one weekday).
    int weekday = WeekdayOfJD(0, SOM);
    std::string tables, rows;
    auto closeGroup = [&] {
        tables += TableHTML(rows, "", "class= Treb width= 100%") + "<br>";
        rows.clear();
    };
    for (const TPeriod& r : RS) {
        const double t = r.SJD + tz;
        // Only the day of the month is compared, which is enough because every row lies within the
        // present month.
        const std::string a = DayOfJD(t) == today ? " bgcolor=#FFFFE0" : "";
        const std::string row =
            RowHTML(CellHTML(FontTColorHTML(BoldText(SignNames[Language][r.num]), ColPal[1].clZodi[r.num - 1]),
                             "width=25%" + a) +
                        CellHTML(BoldText(FormatJD("hh:mm", 0, false, t)), a) +
                        CellHTML(FormatJD("yyyy-oo-dd", 0, false, t), "width=25%" + a) +
                        CellHTML(FormatJD("DOW", 0, false, t), "width=25%" + a),
                    "");
        // The group is closed before the row is added, so a row that starts a new weekday opens
        // the next table.
        if (WeekdayOfJD(0, t) != weekday) {
            closeGroup();
            weekday = WeekdayOfJD(0, t);
        }
        rows += row;
    }
    // Flushes the rows of the last weekday, which no later change would close.
    closeGroup();
    ReplaceAll(page, "<!--#CONTENT-->",
               CalendarHeaderHTML(charts, 0, RepTitles[Language][CGIConfig.RepNum - FirstRepNum],
                                  "class= Treb width= 100%") +
                   "<br>" + tables);
}
