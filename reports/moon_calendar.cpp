#include "reports/moon_calendar.h"

#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/textfiles.h"
#include "calc/textfmt.h"
#include "calc/zodiac.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "reports/month_grid.h"
#include "web/html.h"
#include "web/numtable.h"
#include "web/pictures.h"
#include "web/template.h"

const char* const PeriodStartCaption[2] = {"Period starts at:", "Начало периода:"};

namespace {

constexpr const char* CurrentRow = "#FFFFF0";
// The end of the last phase period: later than any moment shown.
constexpr double LastPeriodEnd = 99999999.0;

// A section file of the script folder's "dat" folder in the page's
// language ("moon_in_signs1.htm"). False, with the not-found line naming
// the file from the site folder down, when it is missing.
bool ReadDatSections(const std::string& stem, std::vector<std::string>& sections, std::string& err) {
    const std::string fileName = CGIConfig.P.ScriptPath + "dat/" + stem + IntToAnsi(Language) + ".htm";
    ReadSectionFile(fileName, sections, err);
    if (TrimBlanks(err).empty()) return true;
    err = FileNotFoundText(SiteFileName(fileName));
    return false;
}

// The Julian days of the month's start (day 1 of the month of t, at t's time
// of day) and of t.
void MonthStart(TDateTime t, double& J1, double& Jt) {
    Jt = DateTimeToJD(t);
    J1 = DateTimeToJD(t - (DayOfJD(Jt) - 1));
}

// The list's last ingress opens no row, so it must lie after the month's
// end for the rows to cover the whole month. The search may stop at an
// ingress before the end (30 March 2025); then the first ingress after that
// one is taken from the next month's list. `err` as for CalcIngresses.
void ReachPastMonthEnd(TIngresA& ingresses, double J1, std::string& err) {
    int year = YearOfJD(J1), month = MonthOfJD(J1);
    NextMonth(year, month);
    const double nextMonth = JulDay(1, month, year, 0);
    if (ingresses.back().JD >= nextMonth) return;
    TIngresA next;
    CalcIngresses(next, nullptr, nextMonth, err);
    for (const TIngres& in : next)
        if (in.JD > ingresses.back().JD) {
            ingresses.push_back(in);
            return;
        }
}

// A row's background: pale yellow for the period that holds the present
// moment Jt, else grey or white.
std::string Background(double Jt, double from, double to, bool grey) {
    if (Jt >= from && Jt < to) return CurrentRow;
    return grey ? "#F0F0F0" : "#FFFFFF";
}

}  // namespace

void MoonIngressesTable(TDateTime t, double Z, std::string& Html) {
    std::vector<std::string> texts;
    if (!ReadDatSections("moon_in_signs", texts, Html)) return;
    double J1, Jt;
    MonthStart(t, J1, Jt);
    TIngresA ingresses;
    std::string failed;
    CalcIngresses(ingresses, nullptr, J1, failed);
    if (failed.empty() && ingresses.empty()) failed = "Error: no ingresses calculated";
    if (failed.empty()) ReachPastMonthEnd(ingresses, J1, failed);
    // The library's text stands in place of the table.
    if (MonthFailed(failed, Html)) return;
    std::string rows;
    for (std::size_t i = 0; i + 1 < ingresses.size(); ++i) {
        const int s = ingresses[i].zs;
        const double T = ingresses[i].JD + Z / 24;
        const std::string background = Background(Jt, ingresses[i].JD, ingresses[i + 1].JD, i % 2 == 1);
        const std::string first = SignText(s) + "<br><br>" + PeriodStartCaption[Language] + "<br>" + "<br>" +
                                  FormatJD("<b>dd</b> MM yyyy,  dowf", Language, false, T) + "<br>" +
                                  FormatJD("<b>hh:mm</b>", Language, false, T);
        const std::string text = static_cast<std::size_t>(s) <= texts.size() ? texts[s - 1] : "";
        rows += RowHTML(CellHTML(first, "width= 15% valign= top") +
                            CellHTML("<p class=" + DQ + "maindiv" + DQ + ">" + text, "bgcolor=" + background),
                        "");
    }
    Html = TableHTML(rows, "", BoxedTableAttributes);
}

void MoonPhasesTable(TDateTime t, double Z, std::string& Html) {
    std::vector<std::string> texts;
    if (!ReadDatSections("moon_phases", texts, Html)) return;
    double J1, Jt;
    MonthStart(t, J1, Jt);
    TLunations lunations;
    MonthLunations(true, lunations, J1);
    TLunation end;
    end.JD = LastPeriodEnd;
    lunations.push_back(end);
    std::string rows;
    for (std::size_t i = 0; i + 1 < lunations.size(); ++i) {
        const TLunation& l = lunations[i];
        const int j = l.phase;
        if (static_cast<std::size_t>(j) >= texts.size()) continue;
        const std::string background = Background(Jt, l.JD, lunations[i + 1].JD, i % 2 == 0);
        const std::string first =
            PeriodStartCaption[Language] + std::string("<br>") +
            BoldText(FontTColorHTML(FormatJD("dd MM yyyy<P>hh:mm ", Language, false, l.JD + Z / 24), 0x800000)) +
            "(" + HoursToText("+hh:mm", Z) + ")";
        const std::string second = "<h3><img border=" + DQ + "0" + DQ + " src=" + DQ + RPicsPrefix() + "moon" +
                                   IntToAnsi(j) + ".gif" + DQ + "> " + PhaseNames[Language][j] +
                                   "</h3>&nbsp;&nbsp;&nbsp;&nbsp;" + texts[j];
        rows += RowHTML(CellHTML(first, " width= 15% align=center valign= top") +
                            CellHTML(second, " bgcolor= " + background),
                        "");
    }
    Html = TableHTML(rows, "", BoxedTableAttributes);
}

void MoonCalendarReport(Word Days, std::string& Content) {
    // The present moment in UT from the program's clock, as the request's.
    const TDateTime t = JDToDateTime(NowJulianDayUT());
    Content.clear();
    if (Days <= 1) return;
    const double Jt = DateTimeToJD(t);
    const std::string M = MonthNames[Language][MonthOfJD(Jt)];
    const std::string y = IntToAnsi(YearOfJD(Jt));
    const std::string zt = HoursToText("+hh:mm", CGIConfig.cli_zon);
    const double Z = CGIConfig.cli_zon + CGIConfig.cli_dst;
    std::string signs;
    MoonIngressesTable(t, Z, signs);
    if (Language == 1) {
        std::string phases;
        MoonPhasesTable(t, Z, phases);
        Content = "<h3>Лунный календарь (фазы и ингрессии) на " + M + " " + y + " для " + zt + " часового пояса " +
                  "</h3>" + signs + "<br>" + phases;
    } else {
        Content = "<h3>Calendar for " + M + " " + y + ", " + zt + " time zone " + "</h3>" + signs;
    }
}
