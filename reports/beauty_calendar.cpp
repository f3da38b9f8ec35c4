#include "reports/beauty_calendar.h"

#include <cmath>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/month_grid.h"
#include "web/blocks.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"
#include "web/request.h"

namespace {

constexpr int BeautyRepNum = 88;

// The hair-cut picture in place of the cell's marker "<!--P-->" by the
// Moon's sign: the first decision of a day removes the marker, so it wins.
void HairCutIntoCell(std::string& text, int sign) {
    if (!GoodHairCutSign(sign) && !BadHairCutSign(sign)) return;
    const std::string picture = GoodHairCutSign(sign) ? "scissors.gif" : "no-scissors.gif";
    ReplaceAll(text, "<!--P-->", "<img src= " + DQ + RPicsPrefix() + picture + DQ + " align= right>");
}

// The Moon's sign of a day: all day, or the lines of its change with the
// times; a change before 20:00 local time decides the hair cut by the sign
// entered. `err` as for MoonSignAt.
void MoonSignIntoCell(std::string& text, const TGridDay& d, double z, const TIngresA& ingresses, std::string& err) {
    const int s0 = MoonSignAt(d.t0, ingresses, err), s1 = MoonSignAtEnd(d.t1, ingresses, err);
    if (s0 == s1) {
        text.append(" ").append(SignText(s0)).append(" весь день");
        HairCutIntoCell(text, s0);
        return;
    }
    for (const TIngres& in : ingresses) {
        if (!d.Holds(in.JD)) continue;
        text += IngressLines(in, z);
        if (HourOfJD(in.JD + z) < 20.0) HairCutIntoCell(text, in.zs);
    }
}

// The phases of a day: the first one's picture in place of the marker
// "<!--M-->", and the local times of full and new Moon.
void PhasesIntoCell(std::string& text, const TGridDay& d, double z, const TLunations& lunations) {
    for (const TLunation& l : lunations) {
        if (!d.Holds(l.JD)) continue;
        ReplaceAll(text, "<!--M-->",
                   "<img src=" + DQ + RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif" + DQ + " align=right>");
        if (l.phase == mpFullMoon) text += "<br><b>ПЛ</b> " + TimeText(l.JD + z);
        if (l.phase == mpNewMoon) text += "<br><b>НЛ</b> " + TimeText(l.JD + z);
    }
}

}  // namespace

bool GoodHairCutSign(int sign) { return sign == 2 || sign == 5 || sign == 6 || sign == 7; }
bool BadHairCutSign(int sign) { return sign == 4 || sign == 12; }

// The grid shows the days of StartDate's month from StartDate's week on:
// the end of the period is that month's end.
void BeautyCalendarMonth(TAstroChartA& charts, Byte /*MonthNum*/, std::string& Res, TDateTime StartDate,
                         TDateTime /*EndDate*/) {
    TAstroChart& residence = charts.at(1);
    const double z = MonthZoneShift(residence, DateTimeToJD(StartDate));
    const TLunations lunations = GridLunations(MonthFirstJD(StartDate));
    TIngresA ingresses;
    std::string failed;
    CalcIngresses(ingresses, nullptr, DateTimeToJD(StartDate), failed);
    if (MonthFailed(failed, Res)) return;
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));

    const std::string table = MonthGridHTML(UsedWeeksLayout(FirstCell(StartDate), z), [&](const TGridDay& d) -> TGridCell {
        if (d.month != shownMonth) return {CellHTML("", ""), false};
        std::string text = "<!--P--><!--M-->" + DayNumberText(d.day, "");
        MoonSignIntoCell(text, d, z, ingresses, failed);
        PhasesIntoCell(text, d, z, lunations);
        // The Moon's age at the local noon, in UT.
        const bool waxing = MoonAge(JDToDateTime(d.t0 + 0.5)) < 15.0;
        return {CellHTML(text, waxing ? " bgcolor=white " : "")};
    });
    // A Moon sign the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;

    residence.JD = DateTimeToJD(StartDate);
    Res = CalendarHeaderHTML(charts, 1, RepTitles[Language][BeautyRepNum - FirstRepNum], "class= Treb width= 100%") +
          table + "<br>";
}

void BeautyCalendar(TAstroChartA& charts, std::string& Content) {
    const TAstroChart& residence = charts.at(1);
    CheckPlace(residence);
    if (residence.lat * residence.lon == 0) {
        Content = "cha[1].lat OR cha[1].lon iz zero";
        return;
    }
    Content.clear();
    const TDateTime monday = FirstCell(std::floor(JDToDateTime(NowJD())));
    MonthLoop(monday, MonthEnd(monday), 2, CalendarMonthWriter(charts, BeautyCalendarMonth), "", Content);
}
