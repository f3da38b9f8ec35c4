#include "reports/wedding_calendar.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "reports/month_grid.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"
#include "web/request.h"

const char* const WedRatingColors[6] = {"", "#FFF4F8", "#E0FFE0", "#FAFAB0", "#FFFFFF", "#F0F0F0"};

const char* const WedRatingNotes[2][6] = {
    {"", "", "", "to widow only", "to virgin only", ""},
    {"", "", "", "только со вдовой/вдовцом", "только с девственницей", ""},
};

const char* const WedSignNotes[2][13] = {
    {"", "", "", "", "", "danger of cheat and betray", "", "", "", "", "", "for open marriage only", ""},
    {"", "", "", "", "", "принесет обман и измену", "", "", "", "", "",
     "благоприятствует только свободной любви и внебрачным связям", ""},
};

namespace {

constexpr TColor SundayRed = 0x0000FF;
constexpr const char* CellAttrs = "ALIGN= left VALIGN= top";

bool InSet(const std::array<int, 7>& set, int day) { return std::find(set.begin(), set.end(), day) != set.end(); }

// The client's zone in hours (the residence's, which the place check keeps
// within 14 hours).
double ClientZone() { return CGIConfig.cli_zon + CGIConfig.cli_dst; }

// The void-of-course lines of a cell: every period that overlaps the cell's
// local day, clipped to it. A period within the day shows its start and
// end; one that began before shows "<-" and its end, one that goes on into
// the next day its start and "->", and a day inside a period "<-->". A
// period that ends exactly at the next midnight ends "24:00".
class TVOCLines {
public:
    explicit TVOCLines(std::vector<TVOCPeriod> periods) : periods_(std::move(periods)) {
        label_ = std::string("<font size =-2 color=red> ") + VOCCaptions[Language] + "</font><font size =-2><BR>";
    }
    std::string Cell(const TGridDay& d) const {
        std::string text;
        for (const TVOCPeriod& p : periods_) {
            const TPeriodInDay part = PeriodInDay(p.St, p.En, d.localJD, d.localJD + 1);
            if (!part.shown) continue;
            text += label_ + (part.fromStart ? "<-" : Time("hh:mm", p.St));
            if (part.runsOn) text += "->";
            else text += (part.fromStart ? "" : " - ") + (part.toEnd ? "24:00" : Time("hh:mm", p.En)) + "</font>";
        }
        return text;
    }

private:
    static std::string Time(const char* format, double JD) { return FormatJD(format, Language, false, JD); }
    std::vector<TVOCPeriod> periods_;
    std::string label_;
};

std::string Picture(const std::string& file) { return ImgHTML(RPicsPrefix() + file, "align= left"); }

// The phase pictures of the lunations of a grid's day.
std::string PhasePictures(const TGridDay& d, const TLunations& lunations) {
    std::string text;
    for (const TLunation& l : lunations)
        if (d.Holds(l.JD))
            text += "<BR>" + ImgHTML(RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif", "") + "&nbsp";
    return text;
}

// The aspects the day's Moon (the residence chart at T) makes to the
// native's planets with the orbs of row 2: a hard aspect to the Sun, Mars,
// Saturn or Uranus is a "stop", a trine to Venus or Jupiter a "run". Only
// the residence chart and the grid between the charts are calculated again,
// as the native stays the same all month; a residence chart that cannot be
// calculated shows none.
std::string MoonAspectPictures(TAstroChartA& charts, double T) {
    charts[1].JD = T;
    EphMode = 2;
    std::string err;
    CalcReportChart(charts[1], 0, err);
    if (err.empty()) CalcCrossAspectGrid(charts[0], charts[1], AspGrid[2], ReportOrbs(2), err);
    if (!err.empty()) return "";
    std::string pictures;
    for (int p = 1; p <= 10; ++p) {
        const int a = AspGrid[2].typ[p][oMoon];
        const bool stop = (p == 1 || p == 5 || p == 7 || p == 8) && a >= 0 && a <= 2;
        const bool run = (p == 4 || p == 6) && a == 3;
        if (!stop && !run) continue;
        pictures += Picture(stop ? "stop.gif" : "run.gif") + Picture("moo.gif") +
                    Picture(std::string(AspFileStems[a]) + ".gif") + Picture(std::string(ObjFileStems[p]) + ".gif") +
                    "<br><br>";
    }
    return pictures.empty() ? "" : "<font size= 1><hr noshade color= silver size=1>" + pictures;
}

}  // namespace

int WedSignRating(int sign, double deg) {
    switch (sign) {
        case 2: return deg <= 18.9 ? 2 : 1;
        case 3: return deg <= 14.9 ? 2 : 1;
        case 4: case 6: return 3;
        case 7: return deg <= 14.9 ? 4 : 3;
        case 8: return deg <= 14.9 ? 3 : 1;
        case 9: return 5;
        case 10: return deg <= 9.9 ? 2 : 3;
        case 12: return 2;
        default: return 1;  // Aries, Leo, Aquarius
    }
}

int WedLunarDay(double age) { return static_cast<int>(std::ceil(age)); }

int WedLunarDayRating(int rating, double age) {
    const int k = WedLunarDay(age);
    if (InSet(WedLunarDaySet1, k)) return 1;
    if (InSet(WedLunarDaySet2, k) && rating == 5) return 2;
    return rating;
}

std::string WedMoonText(int sign, double deg, double age) {
    std::string ageText = FormatFixed(age, 2);
    if (ageText.size() < 5) ageText.insert(0, 5 - ageText.size(), ' ');
    std::string text(" ");
    text += BoldText(FontTColorHTML(SignNames[Language][sign], ColPal[1].clZodi[sign - 1]));
    text += ' ';
    text += AngleToDMS("<br>dd°mm'", 2, deg) + " <font size=-2 color=navy>(" + ageText + ")</font><font size=-2>";
    const int r = WedSignRating(sign, deg);
    if (r == 3 || r == 4) text += std::string("<br><font size=-2>") + WedRatingNotes[Language][r] + "<br>";
    const std::string note = WedSignNotes[Language][sign];
    if (!note.empty()) text += " " + note + "</font>";
    return text;
}

void CalcWeddingCalendar(TAstroChartA& charts, Byte MonthNum, bool SingleMonth, TDateTime StartDate,
                         std::string& Res) {
    // Month set-up.
    const double zc = ClientZone();
    const double z = zc / 24;
    EphMode = 2;
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    // The month is written only from calculated charts: a failure stands in
    // its place.
    Res = ChartFailureHTML(err);
    if (!Res.empty()) return;
    std::string failed;
    const TDateTime first = std::floor(StartDate);
    const TVOCLines voc(LocalVOCPeriods(DateTimeToJD(first), DateTimeToJD(IncMonth(first)), zc, failed));
    if (MonthFailed(failed, Res)) return;
    const TLunations lunations = GridLunations(DateTimeToJD(StartDate));
    const int shownMonth = MonthOfJD(DateTimeToJD(StartDate));
    TMonthGridLayout layout;
    layout.firstCell = FirstCell(StartDate);
    layout.z = z;
    layout.rows = 6;
    layout.rowAttrs = "";
    layout.weekdayRow = WeekdayRowHTML("width= 108 BGCOLOR=" + DQ + "#EAEAFF" + DQ, "ALIGN= center");
    layout.tableAttrs = "class= Treb";

    // Day cells at local noon (moment is that moment in UT). A cell of
    // another month stays empty, so its contents are not computed.
    const std::string table = MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        if (d.month != shownMonth) return {CellHTML("", CellAttrs)};
        const double T = d.moment;
        const double age = MoonAge(JDToDateTime(T));
        const double lon = KeepFirstErrorOf(failed, [&](std::string& e) { return _CalcPLon(T, oMoon, nullptr, e); });
        const int s = SignOf(lon);
        const double g = DegInSign(lon);
        std::string text = "<font size= +1>" + IntToStr(d.day) + "</font>";
        if (d.weekday == 7) text = FontTColorHTML(text, SundayRed);
        text += WedMoonText(s, g, age);
        text += PhasePictures(d, lunations);
        text += voc.Cell(d);
        const int r = WedLunarDayRating(WedSignRating(s, g), age);
        text += MoonAspectPictures(charts, T);
        return {CellHTML(text, std::string(CellAttrs) + " BGCOLOR= " + WedRatingColors[r])};
    });
    // A Moon the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;

    // Month HTML.
    charts[1].JD = DateTimeToJD(StartDate);
    Res = ChartHeaderHTML(charts,
                          IntToAnsi(MonthNum) + ". " + RepTitles[Language][CGIConfig.RepNum - FirstRepNum],
                          MonthNum, SingleMonth, 0, 0, "") +
          table;
}

void WeddingCalendarCGI(TAstroChartA& charts, Byte NumPer, std::string& Content) {
    // The grid's days are the residence's local days: a place beyond the
    // zones of the Earth ends the request.
    CheckPlace(charts.at(1));
    TDateTime d = FirstNoonOfLocalMonth(charts.at(1).JD, CGIConfig.cli_zon);
    Content.clear();
    for (int month = 1; month <= NumPer; ++month) {
        std::string res;
        CalcWeddingCalendar(charts, static_cast<Byte>(month), NumPer < 2, d, res);
        Content += res;
        d = IncMonth(d);
    }
}
