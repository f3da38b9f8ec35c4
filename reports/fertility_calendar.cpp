#include "reports/fertility_calendar.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "platform/text.h"
#include "reports/fertility_potential.h"
#include "reports/month_grid.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"

const char* const LunarCaption[2] = {"Lunar", "Лунар"};
const char* const MirrorLunarCaption[2] = {"Mirror Lunar", "Зеркальный лунар"};
const char* const HighFertilityCaption[2] = {"High fertility", "Высокая фертильность"};
const char* const JonasCaption[2] = {"Jonas method", "Метод Йонаса"};
const char* const ChildSexNames[2][3] = {{"", "Boy", "Girl"}, {"", "мальчик", "девочка"}};
const char* const SexNoteColors[3] = {"", "blue", "maroon"};

namespace {

// The calendar's own guess of the residence's daylight saving, by the month
// of the period start: one hour in April..October north of the equator, in
// November..March south of it, none on it. Returns the zone shift in days.
double GuessDST(TAstroChart& residence, TDateTime start) {
    const int month = MonthOfJD(DateTimeToJD(start));
    const bool summerNorth = month >= 4 && month <= 10;
    residence.dst = (summerNorth ? residence.lat > 0 : residence.lat < 0) ? 1 : 0;
    return (residence.zon + residence.dst) / 24;
}

// The natal Sun S and Moon M (tropical), their distance d (0..180) and the
// natal Moon's mirror point P across the Sun (the point opposite the Moon
// when the two are within 30 degrees).
struct TNatalPoints {
    double S = 0, M = 0, d = 0, P = 0;
};
TNatalPoints NatalPoints(const TAstroChart& natal) {
    TNatalPoints n;
    n.S = natal.plon[oSun];
    n.M = natal.plon[oMoon];
    n.d = AngularDistance(n.S, n.M);
    if (n.d > 30)
        n.P = IsAhead(n.M, n.S) ? Norm360(n.S - n.d) : Norm360(n.S + n.d);
    else
        n.P = Norm360(n.M + 180);
    return n;
}

std::string InformationLine(const TAstroChart& natal, const TNatalPoints& n, const std::string& dstText) {
    std::string age;
    SecondsToText(2, age, MoonAge(JDToDateTime(natal.JD)));
    return "Natal Sun: <b>" + FormatLongitude("dd°mm' zs", 0, n.S) + "</b>, Natal Moon: <b>" +
           FormatLongitude("dd°mm' zs", 0, n.M) + "</b>, Sun-Moon distance: <b>" + AngleToDMS("dd°mm'", 2, n.d) +
           "</b>, Moon age: <b>" + age + "</b>, " + dstText;
}

// A natal phase return as the grid reads it: its local moment and its
// local date (whole days of the date-time scale).
struct TReturnDay {
    double local = 0;
    double date = 0;
};
std::vector<TReturnDay> ReturnDays(const std::vector<double>& returns, double z) {
    std::vector<TReturnDay> days;
    for (std::size_t i = 0; i < returns.size() && i < 2; ++i)
        days.push_back({returns[i] + z, std::floor(returns[i] + z)});
    return days;
}

std::string CoitusPicture() { return "<img src= " + DQ + RPicsPrefix() + "coitus.gif" + DQ + " align= right>"; }

std::string HighFertilityNote(const char* const (&rule)[2]) {
    return std::string("<br>") + rule[Language] + " - " + HighFertilityCaption[Language];
}

// The boy or girl note of the Moon's declination and sign: a boy for a
// northern Moon in an odd sign, a girl for a southern one in an even sign.
std::string SexNote(double decl, int sign) {
    int kind = 0;
    if (decl > 0 && sign % 2 == 1) kind = 1;
    else if (decl < 0 && sign % 2 == 0) kind = 2;
    if (kind == 0) return "";
    return FontColorHTML("<br>" + AngleToDMS("dd°mm' - ", 2, decl) + ChildSexNames[Language][kind],
                         SexNoteColors[kind]);
}

// What every day cell of one grid reads.
struct TFertilityGrid {
    TAstroChartA& charts;
    TDateTime start, end;
    int month;  // of the period start
    double z;   // zone shift, days
    double eps;  // obliquity, degrees
    TNatalPoints natal;
    std::vector<TReturnDay> returns;
    TLunations lunations;
};

// The day cell of the day whose local noon is d.local (UT t = d.local - z).
// An empty `err` receives the library's text when the day's Moon cannot be
// computed.
TGridCell DayCell(const TFertilityGrid& g, const TGridDay& d, std::string& err) {
    // A day outside the period is an empty cell; so is a day of another
    // month, whose text the calendar empties: neither is calculated.
    if (!InDayWindow(d.local, g.start, g.end)) return {CellHTML("", ""), false};
    if (d.month != g.month) return {CellHTML("", ""), true};

    const TDayMoon moon =
        KeepFirstErrorOf(err, [&](std::string& e) { return DayMoon(g.charts[1], d.moment, g.eps, e); });
    const double L = moon.lon, v = moon.speed;
    const int sign = SignOf(L);
    const TDateTime t = d.local - g.z;

    std::string text = "<!--P--><h2 style=" + DQ + "text-align:left; margin-top: 0px; margin-bottom: 0px" + DQ + ">" +
                       IntToAnsi(d.day) + "</h2>";
    if (t < g.start) text = FontTColorHTML(text, 0xC0C0C0);
    char age[48];
    std::snprintf(age, sizeof age, " <font size=-2><b>(%4.1f)</b> ", MoonAge(t));
    text += std::string(" ") + SignText(sign) + " " + AngleToDMS("dd°", 2, DegInSign(L)) + age + " <font size=-2>" +
            SexNote(moon.decl, sign);
    for (const TLunation& l : g.lunations) {
        if (!d.Holds(l.JD)) continue;
        const double local = l.JD + g.z;
        text += "<br><img src=" + DQ + RPicsPrefix() + "moon" + IntToAnsi(l.phase) + ".gif" + DQ + " align=left>&nbsp ";
        if (IsLocal) text += FormatJD("hh:mm:ss", Language, false, local);
    }

    std::string attrs;
    const double date = std::floor(d.local);
    for (const TReturnDay& r : g.returns)
        if (r.date - date == 1 || r.date - date == 2) ReplaceFirst(text, "<!--P-->", CoitusPicture());
    const std::string returnAttrs = " bgcolor= #D0FFD0 style= " + DQ + "border-width:3px" + DQ;
    const std::string returnNote = HighFertilityNote(JonasCaption) + ", ";
    if (!g.returns.empty() && g.returns[0].date == date) {
        text += returnNote + FormatJD("hh:mm:ss", Language, false, DateTimeToJD(g.returns[0].local)) + "<br>";
        attrs += returnAttrs;
        ReplaceFirst(text, "<!--P-->", CoitusPicture());
    } else if (g.returns.size() > 1 && g.returns[1].date == date) {
        text += returnNote + FormatJD("hh:mm:ss", Language, false, DateTimeToJD(g.returns[1].local)) + "<br>" +
                " <img src= " + RPicsPrefix() + "coitus.gif>";
        attrs += returnAttrs;
    }
    if (AngularDistance(g.natal.M, L) < v / 2) {
        attrs += " bgcolor= #FFFFFF style= " + DQ + "border-width:2px" + DQ;
        text += HighFertilityNote(LunarCaption);
        ReplaceFirst(text, "<!--P-->", CoitusPicture());
    } else if (AngularDistance(g.natal.P, L) < v / 2) {
        attrs += " bgcolor= #FFFFD0 style= " + DQ + "border-width:2px" + DQ;
        text += HighFertilityNote(MirrorLunarCaption);
        ReplaceFirst(text, "<!--P-->", CoitusPicture());
    }
    return {CellHTML(text, attrs), true};
}

}  // namespace

TDayMoon DayMoon(TAstroChart& residence, double JD, double eps, std::string& err) {
    // The natal chart and the aspect grids, which no day reads, are not
    // calculated again.
    residence.JD = JD;
    CalcReportChart(residence, 0, err);
    TDayMoon moon;
    moon.lon = residence.plon[oMoon];
    moon.lat = residence.plat[oMoon];
    moon.speed = residence.splon[oMoon];
    double decl = moon.lat, ra = moon.lon;
    EclipticToEquatorial(decl, ra, eps);
    moon.decl = decl;
    return moon;
}

void FertilityPeriods(TDateTime now, TDateTime& start1, TDateTime& end1, TDateTime& start2, TDateTime& end2) {
    const TDateTime D = IncMonth(now, -1);
    const double day = DayOfJD(DateTimeToJD(D));
    start1 = std::floor(D);
    end1 = MonthEnd(D);
    start2 = end1;
    end2 = start2 + (day - 1);
}

void CalcMoonFertilityCalendar(TAstroChartA& charts, Byte MonthNum, bool ShowButtons, TDateTime StartDate,
                               TDateTime EndDate, std::string& Res) {
    TAstroChart& residence = charts.at(1);
    const TAstroChart& natal = charts.at(0);
    const double startJD = DateTimeToJD(StartDate);
    TFertilityGrid g{charts, StartDate, EndDate, MonthOfJD(startJD), GuessDST(residence, StartDate), 0, {}, {}, {}};
    const std::string dstText = "DST= <b>" + BoldText(HoursToText("+hh:mm", residence.dst)) + "</b>";
    g.lunations = GridLunations(MonthFirstJD(StartDate));
    g.natal = NatalPoints(natal);
    const std::string info = MonthNum == 1 ? InformationLine(natal, g.natal, dstText) : "";
    std::vector<double> returns;
    std::string failed;
    CalcPhaseAngleReturns(returns, startJD, startJD + DaysInMonthOfJD(startJD + 1), g.natal.S, g.natal.M, failed);
    g.returns = ReturnDays(returns, g.z);

    TMonthGridLayout layout = UsedWeeksLayout(FirstCell(std::floor(StartDate) + 0.5), g.z);
    layout.tableAttrs = "class=InpTable";
    g.eps = SweEpsiln(DateTimeToJD(layout.firstCell - g.z)) * DegPerRad;
    EphMode = 2;
    const std::string table =
        failed.empty() ? MonthGridHTML(layout, [&](const TGridDay& d) { return DayCell(g, d, failed); }) : "";
    residence.JD = startJD;
    // A search or a Moon the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;

    const std::string closing = returns.empty() ? "*No Moon natal phase return found in this month" : "";
    Res = "<div id=content2>" +
          ChartHeaderHTML(charts, IntToAnsi(MonthNum) + ". Moon Cycles Fertility Calendar", MonthNum, ShowButtons, 0,
                          0, "") +
          table + info + "<br><br></div>" + closing;
}

void FertilityCalendarCGI(std::string& Page, TAstroChartA& charts, Byte NumPer, std::string& PageOut, Byte Kind) {
    TDateTime start1, end1, start2, end2;
    FertilityPeriods(JDToDateTime(NowJD()), start1, end1, start2, end2);
    EphMode = 2;
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    if (const std::string failure = ChartFailureHTML(err); !failure.empty()) {
        ReplaceAll(Page, "<!--#CONTENT-->", failure);
        PageOut = failure;
        return;
    }
    std::string grids, grid;
    CalcMoonFertilityCalendar(charts, 1, true, start1, end1, grid);
    grids += grid;
    CalcMoonFertilityCalendar(charts, 2, true, start2, end2, grid);
    grids += grid;
    ReplaceAll(Page, "<!--#CONTENT-->", grids);
    VedicFertilityPotential(charts, Page, Kind);
    PageOut = Page;
}
