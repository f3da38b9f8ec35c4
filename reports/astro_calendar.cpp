#include "reports/astro_calendar.h"

#include <cstdio>
#include <filesystem>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "reports/month_grid.h"
#include "web/blocks.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"
#include "web/template.h"

namespace {

// The picture of a body or an aspect: title in the page's language, alt
// text in English.
std::string EventPicture(const std::string& stem, const std::string& title, const std::string& alt) {
    return ImgHTML(RPicsPrefix() + stem + ".gif", "align= left title=" + DQ + title + DQ + " alt=" + DQ + alt + DQ);
}

std::string PhasePictures(double t0, double t1, double z, const TLunations& lunations) {
    std::string text;
    for (const TLunation& l : lunations) {
        if (l.JD < t0 || l.JD > t1) continue;
        const std::string name = PhaseNames[Language][l.phase];
        text += ImgHTML(RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif",
                        "align=right title=" + DQ + name + " " + TimeText(l.JD + z) + DQ + " alt=" + DQ + name + DQ) +
                "<br>";
    }
    return text;
}

std::string TransitEvents(double t0, double t1, double z, const TTransitQuery& query) {
    std::string text;
    for (const TTransitRow& r : query.InWindow(t0, t1)) {
        text += EventPicture(ObjFileStems[r.p0], ObjNames[Language][r.p0], ObjNames[0][r.p0]) +
                EventPicture(AspFileStems[r.typ], AspNames[Language][r.typ], AspNames[0][r.typ]) +
                EventPicture(ObjFileStems[r.p1], ObjNames[Language][r.p1], ObjNames[0][r.p1]) + " " +
                TimeText(DateTimeToJD(r.JD + z)) + "<br><br>";
    }
    return text;
}

// The aspects among the Sun to Pluto, without the Moon's unless asked.
std::string TransitSelection(Byte UseMoon) {
    std::string where = "(p0>= 1) AND p1<= 10";
    if (UseMoon == 0) where += " AND p0<> 2 AND p1<> 2";
    return where + " AND typ>= 0 AND typ<= 4";
}

}  // namespace

void CalcAstroCalendar(TAstroChartA& charts, Byte MonthNum, Byte UseMoon, TDateTime StartDate, TDateTime EndDate,
                       std::string& Res) {
    // Month set-up.
    TAstroChart& residence = charts.at(1);
    const double z = MonthZoneShift(residence, DateTimeToJD(StartDate));
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    TIngresA ingresses;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate));
    TMonthGridLayout layout;
    layout.firstCell = FirstCell(StartDate);
    layout.z = z;
    layout.rows = WeekRows(StartDate, EndDate);
    layout.weekdayRow = WeekdayRowHTML();
    layout.weekdayRowBelow = true;

    // Transit query.
    const std::string fileName = TransitFileName(YearOfJD(DateTimeToJD(StartDate)));
    if (!std::filesystem::exists(fileName)) {
        Res = "CalcAstroCalendar. Transit Query error. File " + SiteFileName(fileName) + " not found";
        return;
    }
    const TTransitSpan span = MonthTransitSpan(StartDate, z);
    TTransitQuery query;
    query.Open(fileName, TransitSQL("transit", TransitSelection(UseMoon)), span.from, span.to);
    if (query.rows.empty()) {
        Res = "CalcAstroCalendar. Transit Query (" + span.from + "-" + span.to + ") error. RecordCount< 1";
        return;
    }

    // Day cells. A cell of another month stays empty, so its contents are
    // not computed.
    const std::string table = MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        if (d.month != shownMonth) return {CellHTML("", "")};
        char day[8];
        std::snprintf(day, sizeof day, "%.2d", d.day);
        std::string text = BoldText(std::string("<font size= +1>") + day + "</font> ");
        text += MoonSignLines(d.t0, d.t1, z, ingresses);
        text += PhasePictures(d.t0, d.t1, z, lunations);
        text += TransitEvents(d.t0, d.t1, z, query);
        return {CellHTML(text, IsToday(d.localJD) ? "bgcolor=#FFFFFF" : "")};
    });

    // Month HTML.
    residence.JD = DateTimeToJD(StartDate);
    Res = CalendarHeaderHTML(charts, 0, "<h1>" + std::string(RepTitles[Language][CGIConfig.RepNum - FirstRepNum]) + "</1>",
                             "class= Treb width= 100%") +
          "<br>" + table;
}

void AstroCalendarCGI(TAstroChartA& charts, Byte NumPer, Byte UseMoon, std::string& Content) {
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    Content.clear();
    if (NumPer == 0) {
        NumPer = 1;
        Content = Highlight("AstroCalendarCGI error. NumPer= " + IntToStr(NumPer));
    }
    MonthLoop(
        start, end, NumPer,
        [&](Byte month, TDateTime monthStart, TDateTime monthEnd) {
            std::string res;
            CalcAstroCalendar(charts, month, UseMoon, monthStart, monthEnd, res);
            return res;
        },
        "<br>", Content);
}
