#include "reports/geocosmic_calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/textfmt.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/month_grid.h"
#include "web/blocks.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"
#include "web/request.h"

const char* const ResidenceNotSetMsg[2] = {"Error. Place of residence is not set!",
                                           "Ошибка! Место жительства не определено"};

namespace {

// --- What both calendars write.

// The unrated rows ("ocen" 0) of aspects among the Sun to Neptune.
const char* const EventSelection = "(ocen= 0) AND (p0 >=1) AND (p0 <=9) AND (p1 >=1) AND (p1 <=9) ";

bool HasNoResidence(const TAstroChart& residence) { return residence.lat * residence.lon == 0; }

// The day window [from, to) of a cell: from its date at 00:00 to the next
// day's, local time, as UT date-time values.
struct TDayWindow {
    TDateTime from = 0, to = 0;
};
TDayWindow DayWindow(TDateTime localDay, double z) { return {localDay - z, localDay + 1 - z}; }

// The day's events of the open query: the rows of the window with an aspect
// of 0..4, in time order.
std::vector<TTransitRow> DayEvents(const TTransitQuery& query, const TDayWindow& w) {
    std::vector<TTransitRow> rows = query.Filter(w.from, w.to);
    std::erase_if(rows, [](const TTransitRow& r) { return r.typ < 0 || r.typ > 4; });
    return rows;
}

// One event: the pictures of the first body, the aspect and the second body
// and the local time of the row's DateTime (a DateTime that is no valid
// moment ends the request).
std::string EventHTML(const TTransitRow& r, double z) {
    const TDateTime local = CompactToDateTime(std::to_string(r.DateTime)) + z;
    return EventPictures(r, TEventLabels::None) + FormatDateTimeJD("hh:mm ", Language, local) + "<br><br>";
}

// The first Moon phase of the day, as its picture in place of the label's
// marker "<!--M-->"; a day without a phase keeps the marker.
void PhaseIntoLabel(std::string& label, const TDayWindow& w, double z, const TLunations& lunations) {
    for (const TLunation& l : lunations) {
        if (!InDayWindow(JDToDateTime(l.JD), w.from, w.to)) continue;
        const std::string name = PhaseNames[Language][l.phase];
        // The prefix ends with a slash already: the address keeps a second one.
        ReplaceAll(label, "<!--M-->",
                   ImgHTML(RPicsPrefix() + "/moon" + IntToStr(l.phase) + ".gif",
                           "align=right alt= " + DQ + name + " " + FormatJD("hh:mm", Language, false, l.JD + z) + DQ));
        return;
    }
}

// The day's value after its events: empty for 0, else the number in bold
// in its colour.
std::string ValueHTML(long long value, TColor colour) {
    if (value == 0) return "";
    return "</font>" + FontTColorHTML(BoldText(IntToStr(value)), colour);
}

std::string CalendarTitle() { return RepTitles[Language][CGIConfig.RepNum - FirstRepNum]; }

// --- Geocosmic Trading Calendar.

// The GCI's colour: red from 8, blue from 5, grey below.
TColor GCIColour(int gci) { return gci >= 8 ? 0x0000FF : gci >= 5 ? 0xFF0000 : 0x808080; }

}  // namespace

void CalcGeocosmicCalendar(TAstroChartA& charts, std::string& Content) {
    TAstroChart& residence = charts.at(1);
    CheckPlace(residence);
    if (HasNoResidence(residence)) {
        Content = Highlight(ResidenceNotSetMsg[Language]);
        return;
    }
    // Two weeks before the Monday of the current week to two weeks after it.
    const TDateTime monday = FirstCell(std::floor(JDToDateTime(NowJD())));
    const TDateTime start = monday - 14, end = monday + 14;
    const double z = MonthZoneShift(residence, DateTimeToJD(start));
    const TLunations lunations = GridLunations(DateTimeToJD(start));

    const std::string fileName = CGIConfig.P.ScriptPath + "transits.sqlite";
    TTransitQuery query;
    Content = OpenTransits(query, fileName, "", TransitSQL("transits", EventSelection), DateTimeDigits(start - z),
                           DateTimeDigits(end - z));
    if (!Content.empty()) return;
    if (query.rows.empty()) {
        Content = "Transit Query error. RecordCount< 1";
        return;
    }

    const std::string table = MonthGridHTML(UsedWeeksLayout(start, z), [&](const TGridDay& d) -> TGridCell {
        // A week is shown when one of its noons lies in the period: the
        // first four weeks.
        const TDateTime noon = d.local + 0.5;
        if (!InDayWindow(noon, start, end)) return {CellHTML("", ""), false};
        std::string month;
        if (d.local == start || d.day == 1) month.append(" ").append(MonthNamesShort[Language][d.month]);
        std::string label = "<!--M-->" + BoldText("<font size= 3>" + TwoDigits(d.day) + month + "</font>");
        const TDayWindow w = DayWindow(d.local, z);
        int gci = 0;
        std::string events;
        for (const TTransitRow& r : DayEvents(query, w)) {
            gci += r.p0 == 2 || r.p1 == 2 ? 1 : 5;
            events += EventHTML(r, z);
        }
        events += "<br><br>GCI= ";
        PhaseIntoLabel(label, w, z, lunations);
        return {CellHTML(label + events + ValueHTML(gci, GCIColour(gci)), gci > 4 ? " bgcolor= #F0FFFF" : "")};
    });

    residence.JD = DateTimeToJD(start);
    Content = CalendarHeaderHTML(charts, 1, CalendarTitle(), "class= Treb width= 100%") + table;
}

// --- Cosmo-energy calendar.

namespace {

// The weights of a pair: conjunction +c, opposition -c, square -s, trine
// and sextile +s; a pair rated by its conjunction alone has 0 elsewhere.
struct TEnergyPair {
    int p0, p1, c, s;
    bool conjunctionOnly = false;
};
constexpr TEnergyPair EnergyPairs[] = {
    {1, 2, 3870000, 1968}, {1, 3, 21200, 0, true}, {1, 4, 77000, 0, true}, {1, 5, 21200, 145},
    {1, 6, 300000, 548},   {1, 7, 95000, 308},     {1, 8, 17000, 130},     {1, 9, 12000, 110},
    {2, 3, 1643, 41},      {2, 4, 6000, 77},       {2, 5, 1643, 41},       {2, 6, 23230, 152},
    {2, 7, 7348, 86},      {2, 8, 1342, 37},       {2, 9, 949, 31},
};

constexpr TCosmoEnergyTable MakeEnergyTable() {
    TCosmoEnergyTable table{};
    for (const TEnergyPair& p : EnergyPairs)
        table[p.p0][p.p1] = p.conjunctionOnly ? std::array<int, 5>{p.c, 0, 0, 0, 0}
                                              : std::array<int, 5>{p.c, -p.c, -p.s, p.s, p.s};
    return table;
}

// The shading of the waxing Moon's days: the configured number as six
// hexadecimal digits, its bytes as they stand.
std::string HighlightColourHex() {
    char text[16];
    std::snprintf(text, sizeof text, "%.6X", static_cast<unsigned>(ColPal[1].clHighlight1) & 0xFFFFFFu);
    return text;
}

}  // namespace

const TCosmoEnergyTable CosmoEnergyTable = MakeEnergyTable();

int CosmoEnergyWeight(int p0, int p1, int typ) {
    // The rows of a pair with the Moon put the Moon first; the table has the
    // lower id first.
    const int a = std::min(p0, p1), b = std::max(p0, p1);
    if (a < 1 || b > 9 || typ < 0 || typ > 4) return 0;
    return CosmoEnergyTable[a][b][typ];
}

std::vector<TCalendarPart> CosmoEnergyParts(TDateTime now, Byte NumPer) {
    if (NumPer == 0) {
        NumPer = 1;
        now = IncMonth(now, -1);
    }
    // The last day: the day before today's day of the month NumPer months
    // on, or that month's last day when it has fewer days (where IncMonth
    // stops).
    const TDateTime today = std::floor(now), sameDay = IncMonth(today, NumPer);
    const bool shorter = DayOfJD(DateTimeToJD(sameDay)) < DayOfJD(DateTimeToJD(today));
    const TDateTime end = (shorter ? sameDay : sameDay - 1) + 1;
    std::vector<TCalendarPart> parts;
    for (TDateTime start = FirstCell(today); start < end; start = MonthEnd(start))
        parts.push_back({start, std::min(MonthEnd(start), end)});
    return parts;
}

void CosmoEnergyCalendarCGI(TAstroChartA& charts, Byte NumPer, std::string& Content) {
    CheckPlace(charts.at(1));
    if (HasNoResidence(charts.at(1))) {
        Content = Highlight(ResidenceNotSetMsg[Language]);
        return;
    }
    Content.clear();
    const std::vector<TCalendarPart> parts = CosmoEnergyParts(JDToDateTime(NowJD()), NumPer);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string res;
        CalcCosmoEnergyCalendar(charts, static_cast<Byte>(i + 1), parts[i].start, parts[i].end, res);
        Content += res + "<br>";
    }
}

void CalcCosmoEnergyCalendar(TAstroChartA& charts, Byte /*MonthNum*/, TDateTime StartDate, TDateTime EndDate,
                             std::string& Res) {
    TAstroChart& residence = charts.at(1);
    const TDateTime start = std::floor(StartDate);
    const double z = MonthZoneShift(residence, DateTimeToJD(start));
    const TLunations lunations = GridLunations(MonthFirstJD(start));

    TTransitQuery query;
    Res = OpenTransits(query, TransitFileName(), "", TransitSQL("transit", EventSelection), DateTimeDigits(start - z),
                       DateTimeDigits(EndDate - z));
    if (!Res.empty()) return;
    if (query.rows.empty()) {
        Res = "Query didn't return transit records. Q.RecordCount< 1";
        return;
    }

    const int shownMonth = MonthOfJD(DateTimeToJD(start + 0.5));
    const std::string shade = " bgcolor= #" + HighlightColourHex();
    const std::string table = MonthGridHTML(UsedWeeksLayout(FirstCell(start), z), [&](const TGridDay& d) -> TGridCell {
        // A week is shown when one of its noons lies in the part.
        const TDateTime noon = d.local + 0.5;
        const bool used = InDayWindow(noon, start, EndDate);
        if (d.month != shownMonth) return {CellHTML("", ""), used};
        // The Moon's age at the local noon, in UT.
        const double age = MoonAge(noon - z);
        std::string label = "<!--M-->" + DayNumberText(d.day, "");
        const TDayWindow w = DayWindow(d.local, z);
        long long energy = 0;
        std::string events;
        for (const TTransitRow& r : DayEvents(query, w)) {
            energy += CosmoEnergyWeight(r.p0, r.p1, r.typ);
            events += EventHTML(r, z);
        }
        if (!events.empty())
            events = "<font size= 1><hr noshade color= silver size=1>" + events + "<hr noshade color= silver size=1>";
        PhaseIntoLabel(label, w, z, lunations);
        return {CellHTML(label + events + ValueHTML(energy, energy > 0 ? 0xFF0000 : 0x0000FF), age < 15.0 ? shade : ""),
                used};
    });

    residence.JD = DateTimeToJD(start);
    Res = CalendarHeaderHTML(charts, 1, CalendarTitle(), "class= Treb width= 100%") + table;
}
