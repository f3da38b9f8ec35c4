#include "reports/astrology_guide.h"

#include <cmath>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "platform/numconv.h"
#include "reports/month_grid.h"
#include "reports/moon_transits.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/db.h"
#include "web/html.h"
#include "web/reports_table.h"
#include "web/request.h"
#include "web/template.h"

namespace {

// The star in front of a transit whose aspect the native's chart holds.
std::string StarPicture() {
    return ImgHTML(MoonTransitPicsPrefix() + "star_ani.gif",
                   "align= left alt=" + DQ +
                       "You are especially susceptible to this transit because your natal chart (horoscope) "
                       "contains the same configuration" +
                       DQ);
}

// The left cell of a day: date, weekday, the phase and the void-of-course lines.
std::string DateCell(const TMoonTransits& month, const TMoonTransitDay& day, const std::string& vocHead) {
    std::string left = FormatDateTimeJD("dd MM", 0, day.mid) + "<br>" + WeekdayText(day.weekday);
    if (const TLunation* l = month.FirstPhase(day)) {
        const std::string name = PhaseNames[Language][l->phase];
        left += "<br>" + ImgHTML(MoonTransitPicsPrefix() + "moon" + IntToStr(l->phase) + ".gif", "alt=" + DQ + name + DQ) +
                "<font color= blue>" + name + "</font>";
    }
    for (const std::string& line : month.VOCLines(day, vocHead, "hh:mm")) left += line;
    return left;
}

}  // namespace

std::string AstrologyGuideMonth(TAstroChartA& charts, TADOTable& ADOT, TDateTime StartDate) {
    // A forecast table that cannot be opened or read: its text in place of
    // the month.
    const auto forecastFailed = [&ADOT](const std::string& err) {
        ADOT.Close();
        return "<br>DB_COM: : ReadRecord() error. " + err;
    };
    std::string err;
    ConnectADOT(ADOT, ForecastFileName(), ForecastTable, err);
    if (!err.empty()) return forecastFailed(err);
    TMoonTransits month;
    month.Prepare(charts, StartDate);
    if (!month.chartFailure.empty()) {
        ADOT.Close();
        return month.chartFailure;
    }
    const std::string fileLine = "AstrologyGuideMonth error. File " + SiteFileName(month.transitFile);
    if (!month.TransitFileExists()) return fileLine + " not found";
    if (!month.OpenQuery()) return fileLine + CannotBeReadText(month.query.failure);
    if (month.query.rows.empty()) return "Transit Query error. RecordCount< 1";

    const std::string vocHead = "<BR><font color=red size =-2>" + std::string(VOCCaptions[Language]) + "<BR>";
    const std::string star = StarPicture();
    std::string rows;
    for (int index = 1; index <= month.days; ++index) {
        const TMoonTransitDay day = month.Day(index);
        bool starred = false;
        const std::string list = month.TransitList(month.MoonRows(day), ADOT, "hh:mm ", star, starred);
        // A day without an interpretation shows no row.
        if (list.empty()) continue;
        const std::string left = DateCell(month, day, vocHead);
        rows += RowHTML(CellHTML(left, "align= center valign= top") + CellHTML(IndentTransitLines(list), ""), "");
        // Each week is a table of its own.
        if (day.weekday == 7) rows += "</table><br><table class=Treb>";
    }
    if (const std::string failure = ADOT.FailureText(); !failure.empty()) return forecastFailed(failure);
    ADOT.Close();
    // Void-of-course periods the library could not find: its text, once,
    // above the days that would show them.
    return ChartHeaderHTML(charts, RepTitles[Language][CGIConfig.RepNum - FirstRepNum], 1, false, month.d0,
                           month.end - 1, "") +
           (month.vocErr.empty() ? "" : LibraryTextHTML(month.vocErr) + "<br>") + TableHTML(rows, "", "class=Treb");
}

void AstrologyGuide(TAstroChartA& charts, TADOTable& ADOT, int Months, TDateTime StartDate, std::string& Content) {
    // The residence gives the zone of every day: off the globe or beyond
    // 14 hours it ends the request.
    CheckPlace(charts.at(1));
    Content.clear();
    TDateTime d = StartDate;
    for (int month = 1; month <= Months; ++month) {
        Content += AstrologyGuideMonth(charts, ADOT, d) + "<br>";
        d = std::floor(IncMonth(d));
    }
}
