#include "reports/moon_transits.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "platform/numconv.h"
#include "web/charts.h"
#include "web/db.h"
#include "web/html.h"
#include "web/pictures.h"

namespace {

std::string TimeOf(double JD, const char* format) { return FormatJD(format, 0, false, JD); }

}  // namespace

std::string ForecastFileName() { return CGIConfig.P.PathTranslated + "/db/forecast.sqlite"; }

std::string MoonTransitPicsPrefix() { return IsLocal ? "../rpics/" : RPicsPrefix(); }

std::string MoonTransitKey(const TTransitRow& row) {
    return std::string(ObjFileStems[row.p0]) + " " + AspAngleTexts[row.typ] + " " + ObjFileStems[row.p1];
}

std::string MoonTransitText(int n, const std::string& text, const std::string& time, int typ) {
    std::string txt = IntToStr(n) + ". " + text;
    const std::size_t lineEnd = txt.find("\r\n");
    txt.insert(lineEnd == std::string::npos ? 0 : lineEnd, "</font></b> " + time);
    return "<b><font color= #" + TColorToHex(ColPal[1].clAspect[typ]) + ">" + txt;
}

std::string IndentTransitLines(std::string list) {
    DateReplaceAll(list, "\r\n\t", "<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    return list;
}

std::string WeekdayText(int weekday) {
    const std::string name = WeekdayNames[Language][weekday];
    return weekday >= 6 ? FontTColorHTML(name, 0x0000FF) : name;
}

void TMoonTransits::Prepare(TAstroChartA& charts, TDateTime start, bool firstDayOnly) {
    d0 = std::floor(start);
    end = IncMonth(d0);
    days = static_cast<int>(std::lround(end - d0));
    const double zone = CGIConfig.cli_zon + CGIConfig.cli_dst;
    z = zone / 24;

    // The void-of-course periods on the days shown, made local.
    voc = LocalVOCPeriods(DateTimeToJD(d0), DateTimeToJD(d0 + (firstDayOnly ? 1 : days)), zone, vocErr);

    // The phases of the days' windows: from the first day's start to the
    // last day's end, in UT.
    LunationsBetween(phases, DateTimeToJD(d0 - z), DateTimeToJD(d0 + days - z));

    // The charts; the native's own aspects are kept before anything else
    // uses the grid.
    EphMode = 2;
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    chartFailure = ChartFailureHTML(err);
    std::memcpy(natal_, AspGrid[0].typ, sizeof natal_);

    // The file of the year of the day after the first: a start on
    // 31 December reads the next year's.
    transitFile = TransitFileName(YearOfJD(DateTimeToJD(d0 + 1)));
}

bool TMoonTransits::TransitFileExists() const {
    std::error_code ec;
    return std::filesystem::exists(transitFile, ec);
}

bool TMoonTransits::OpenQuery() {
    return query.Open(transitFile, TransitSQL("transit", ""), DateTimeDigits(d0 - z), DateTimeDigits(end - z));
}

TMoonTransitDay TMoonTransits::Day(int index) const {
    TMoonTransitDay day;
    day.mid = d0 + 0.5 + (index - 1);
    const TDateTime midnight = std::floor(day.mid);
    day.t0 = midnight - z;
    day.t1 = midnight + 1 - z;
    day.weekday = WeekdayOfJD(0, DateTimeToJD(day.mid));
    return day;
}

std::vector<TTransitRow> TMoonTransits::MoonRows(const TMoonTransitDay& day) const {
    std::vector<TTransitRow> rows;
    for (const TTransitRow& r : query.Filter(day.t0, day.t1))
        // A second body outside the Sun .. Pluto would index the picture
        // stems and the natal grid out of range: such a row is skipped.
        if (r.p0 == 2 && r.typ >= 0 && r.typ <= 4 && r.p1 >= 1 && r.p1 <= 10) rows.push_back(r);
    return rows;
}

bool TMoonTransits::NatalResonance(const TTransitRow& row) const {
    return natal_[row.p0][row.p1] == row.typ || natal_[row.p1][row.p0] == row.typ;
}

std::string TMoonTransits::TransitList(const std::vector<TTransitRow>& rows, TADOTable& forecast,
                                       const std::string& timeFormat, const std::string& starPicture,
                                       bool& star) const {
    std::string list;
    int n = 0;
    for (const TTransitRow& r : rows) {
        const std::string time =
            FormatDateTimeJD(timeFormat, 0, CompactToDateTime(std::to_string(r.DateTime)) + z);
        if (!forecast.Locate("rule", MoonTransitKey(r)) || forecast.FieldIsNull("text0")) continue;
        std::string txt = MoonTransitText(++n, forecast.FieldByName("text0"), time, r.typ);
        if (NatalResonance(r)) {
            txt = starPicture + txt;
            star = true;
        }
        list += txt + "<br><br>";
    }
    return list;
}

const TLunation* TMoonTransits::FirstPhase(const TMoonTransitDay& day) const {
    const double t0 = DateTimeToJD(day.t0), t1 = DateTimeToJD(day.t1);
    for (const TLunation& l : phases)
        if (InDayWindow(l.JD, t0, t1)) return &l;
    return nullptr;
}

std::vector<std::string> TMoonTransits::VOCLines(const TMoonTransitDay& day, const std::string& label,
                                                 const char* inDayStart) const {
    std::vector<std::string> lines;
    const double t0 = DateTimeToJD(std::floor(day.mid)), t1 = t0 + 1;
    for (const TVOCPeriod& p : voc) {
        const TPeriodInDay part = PeriodInDay(p.St, p.En, t0, t1);
        if (!part.shown) continue;
        // A period that begins on the day and reaches its end keeps the
        // pages' own form: the start by "hh:mm", " - 24:00" and no closing
        // tag (the cell closes the label's font). Any other line writes its
        // start by inDayStart, 00:00 for a period that began before.
        const std::string start =
            part.fromStart ? TimeOf(t0, inDayStart) : TimeOf(p.St, part.toEnd ? "hh:mm" : inDayStart);
        lines.push_back(label + start + (part.toEnd ? " - 24:00" : TimeOf(p.En, " - hh:mm") + "</font>"));
    }
    return lines;
}
