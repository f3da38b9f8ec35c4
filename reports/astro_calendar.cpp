#include "reports/astro_calendar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/searches.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "reports/calendar_frame.h"
#include "web/blocks.h"
#include "web/html.h"
#include "web/reports_table.h"

namespace {

// The picture of a body or an aspect: title in the page's language, alt
// text in English.
std::string EventPicture(const std::string& stem, const std::string& title, const std::string& alt) {
    return ImgHTML(RPicsPrefix() + stem + ".gif", "align= left title=" + DQ + title + DQ + " alt=" + DQ + alt + DQ);
}

// The phases for the grid's day windows: those of the UT month that
// MonthLunations gives for JD, and those of the neighbouring months' edges,
// since a local day on the 1st or the last reaches across the UT month's
// end by the zone shift (a phase at 22:46 UT on 31 December is on 1 January
// in Moscow).
TLunations GridLunations(double JD) {
    const double first = std::floor(JD + 0.5) - 0.5, last = first + DaysInMonthOfJD(first);
    TLunations list, edge;
    MonthLunations(false, list, JD);
    MonthLunations(false, edge, first - 1);
    for (const TLunation& l : edge)
        if (l.JD < first) list.push_back(l);
    MonthLunations(false, edge, last);
    for (const TLunation& l : edge)
        if (l.JD >= last) list.push_back(l);
    SortLunations(list, true);
    return list;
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
    const std::int64_t from = std::stoll(DateTimeDigits(JDToDateTime(t0)));
    const std::int64_t to = std::stoll(DateTimeDigits(JDToDateTime(t1)));
    std::string text;
    for (const TTransitRow& r : query.Filter(from, to)) {
        text += EventPicture(ObjFileStems[r.p0], ObjNames[Language][r.p0], ObjNames[0][r.p0]) +
                EventPicture(AspFileStems[r.typ], AspNames[Language][r.typ], AspNames[0][r.typ]) +
                EventPicture(ObjFileStems[r.p1], ObjNames[Language][r.p1], ObjNames[0][r.p1]) + " " +
                TimeText(DateTimeToJD(r.JD + z)) + "<br><br>";
    }
    return text;
}

std::string TransitSQL(Byte UseMoon) {
    std::string where = "WHERE (DateTime >:dt_from) AND (DateTime <:dt_to) AND (p0>= 1) AND p1<= 10";
    if (UseMoon == 0) where += " AND p0<> 2 AND p1<> 2";
    where += " AND typ>= 0 AND typ<= 4";
    return "SELECT * FROM transit\n" + where + "\nORDER BY datetime ASC";
}

}  // namespace

void CalcAstroCalendar(TAstroChartA& charts, Byte MonthNum, Byte UseMoon, TDateTime StartDate, TDateTime EndDate,
                       std::string& Res) {
    // Month set-up.
    const int rows = WeekRows(StartDate, EndDate);
    TDateTime cell = FirstCell(StartDate);
    TAstroChart& residence = charts.at(1);
    residence.JD = DateTimeToJD(StartDate);
    DefaultDST(residence);
    const double z = (residence.zon + residence.dst) / 24;
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    TIngresA ingresses;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate));
    const std::string weekdays = WeekdayRowHTML();

    // Transit query.
    const std::string fileName = TransitFileName(YearOfJD(DateTimeToJD(StartDate)));
    if (!std::filesystem::exists(fileName)) {
        Res = "CalcAstroCalendar. Transit Query error. File " + fileName + " not found";
        return;
    }
    // The rows carry UT moments: the lower bound is the month's start in UT,
    // so the first hours of the 1st are not lost east of Greenwich.
    const std::string dtFrom = DateTimeDigits(StartDate - z), dtTo = DateTimeDigits(StartDate + 32);
    TTransitQuery query;
    query.Open(fileName, TransitSQL(UseMoon), dtFrom, dtTo);
    if (query.rows.empty()) {
        Res = "CalcAstroCalendar. Transit Query (" + dtFrom + "-" + dtTo + ") error. RecordCount< 1";
        return;
    }

    // Week rows and day cells. A cell of another month stays empty, so its
    // contents are not computed.
    std::string weeks;
    for (int row = 0; row < rows; ++row) {
        std::string cells;
        for (int d = 1; d <= 7; ++d, cell += 1) {
            const double t0 = DateTimeToJD(cell) - z, t1 = t0 + 1;
            if (MonthOfJD(t0 + z) != shownMonth) {
                cells += CellHTML("", "");
                continue;
            }
            char day[8];
            std::snprintf(day, sizeof day, "%.2d", DayOfJD(t0 + z));
            std::string text = BoldText(std::string("<font size= +1>") + day + "</font> ");
            text += MoonSignLines(t0, t1, z, ingresses);
            text += PhasePictures(t0, t1, z, lunations);
            text += TransitEvents(t0, t1, z, query);
            cells += CellHTML(text, IsToday(t0 + z) ? "bgcolor=#FFFFFF" : "");
        }
        weeks += RowHTML(cells, "valign= top");
    }

    // Month HTML.
    residence.JD = DateTimeToJD(StartDate);
    Res = CalendarHeaderHTML(charts, 0, "<h1>" + std::string(RepTitles[Language][CGIConfig.RepNum - FirstRepNum]) + "</1>",
                             "class= Treb width= 100%") +
          "<br>" + TableHTML(weekdays + weeks + weekdays, "", "class=Treb");
}

void AstroCalendarCGI(TAstroChartA& charts, Byte NumPer, Byte UseMoon, std::string& Content) {
    TDateTime start, end;
    FirstMonthPeriod(start, end);
    Content.clear();
    if (NumPer == 0) {
        NumPer = 1;
        Content = Highlight("AstroCalendarCGI error. NumPer= " + IntToStr(NumPer));
    }
    for (int month = 1; month <= NumPer; ++month) {
        std::string res;
        CalcAstroCalendar(charts, static_cast<Byte>(month), UseMoon, start, end, res);
        Content += res + "<br>";
        NextMonthPeriod(start, end);
    }
}
