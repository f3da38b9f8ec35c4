/*
 * Builds the daily horoscope HTML from the server's present day. It checks the request's colour
 * and font size, then opens the forecast table read-only and prepares the month's Moon transits.
 * Each failing step writes its own text into Content and returns. The forecast table stays open
 * until TransitList has read interpretations from it, and is closed after that. The day's aspects,
 * phase line and void-of-course lines fill a three-row bordered table, and a native's chart header
 * goes above it when the transit list sets its star flag.
 */
#include "reports/daily_horoscope.h"

#include <algorithm>
#include <string_view>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfmt.h"
#include "platform/numconv.h"
#include "reports/moon_transits.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/config.h"
#include "web/db.h"
#include "web/html.h"
#include "web/reports_table.h"
#include "web/request.h"
#include "web/template.h"

namespace {

const std::string BorderedTable = "align= center width= 100% BORDER=" + DQ + "1" + DQ + " CELLPADDING=" + DQ + "3" +
                                  DQ + " STYLE= " + DQ + "border-collapse: collapse" + DQ + " BORDER COLOR=" + DQ +
                                  "#C0C0C0" + DQ;

// ASCII classes, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool AllOf(std::string_view s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }

std::string Style(const std::string& fontsize) {
    return " style= " + DQ + "font-size:" + fontsize +
           "; font-family: Trebuchet MS, Verdana, Arial, Helvetica, sans-serif" + DQ + " ";
}

std::string Footer() {
    return "<font size= -2 face= Arial>Powered by <a href=" + DQ + SiteURL + DQ + "> <b>" + SiteName +
           "</b></a></font>";
}

// The day's phase for the heading.
std::string PhaseLine(const TMoonTransits& month, const TMoonTransitDay& day) {
    const TLunation* l = month.FirstPhase(day);
    if (!l) return "";
    return "<br>" + ImgHTML(MoonTransitPicsPrefix() + "moon" + IntToStr(l->phase) + ".gif", "") +
           " <font color= blue>" + PhaseNames[Language][l->phase] + "</font>";
}

}  // namespace

std::string HoroscopeBgColor(const std::string& value) {
    const std::size_t n = value.size();
    // A hex colour is seven characters, '#' then six hex digits: "#C0C0C0" passes, "#C0C0C" fails.
    if (n == 7 && value[0] == '#' && AllOf(std::string_view(value).substr(1), IsHex)) return value;
    // Otherwise it must be a name of 3 to 20 ASCII letters such as "navy". Anything else returns
    // empty, so the cells get "bgcolor=" with no value.
    if (n >= 3 && n <= 20 && AllOf(value, IsLetter)) return value;
    return "";
}

std::string HoroscopeFontSize(const std::string& value) {
    for (const char* keyword : {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"})
        if (value == keyword) return value;
    const std::size_t n = value.size();
    // The numeric form is one or two digits plus a unit: "12px" passes, "100px" fails on length,
    // and "7pt" fails the range check below.
    if (n < 3 || n > 4) return "";
    const std::string unit = value.substr(n - 2);
    if ((unit != "px" && unit != "pt") || !AllOf(std::string_view(value).substr(0, n - 2), IsDigit)) return "";
    // The digit prefix is at least one and at most two digits, so stoi gets a valid small number
    // here.
    const int size = std::stoi(value.substr(0, n - 2));
    return size >= 8 && size <= 24 ? value : "";
}

void DailyHoroscope(TAstroChartA& charts, TADOTable& ADOT, const std::string& bgcolor, const std::string& fontsize,
                    std::string& Content) {
    CheckPlace(charts.at(1));  // the zone of the day, as the guide checks it
    const std::string background = HoroscopeBgColor(bgcolor), style = Style(HoroscopeFontSize(fontsize));

    // A forecast table that cannot be opened or read: its text is the content.
    const std::string forecast = ForecastFileName();
    // A shared exit that closes the table first and names the forecast file from the site folder
    // down, followed by the error text.
    const auto forecastFailed = [&](const std::string& err) {
        ADOT.Close();
        Content = "HoroscsopeU: DailyHoroscope: ConnectADOT_RO error. fn=" + SiteFileName(forecast) + "<br>\r\n" + err;
    };
    std::string err;
    ConnectADOT_RO(ADOT, forecast, ForecastTable, err);
    if (!err.empty()) return forecastFailed(err);
    TMoonTransits month;
    // The month is prepared around the present moment of the server clock.
    month.Prepare(charts, JDToDateTime(NowJD()), true);
    if (!month.chartFailure.empty()) {
        ADOT.Close();
        Content = month.chartFailure;
        return;
    }
    // These three exits leave ADOT open because only the transit file is involved.
    if (!month.TransitFileExists()) {
        Content = TransitFileMissing("", month.transitFile);
        return;
    }
    if (!month.OpenQuery()) {
        Content = TransitFileUnreadable("", month.transitFile, month.query.failure);
        return;
    }
    if (month.query.rows.empty()) {
        Content = "Transit Query error. RecordCount< 1<br> fn= " + SiteFileName(month.transitFile);
        return;
    }

    // The day: its heading only when the Moon has an aspect that day.
    const TMoonTransitDay day = month.Day(1);
    const std::vector<TTransitRow> rows = month.MoonRows(day);
    std::string heading;
    // Without Moon aspects there is no date heading, and the heading starts with the phase line.
    if (!rows.empty())
        heading = FormatDateTimeJD("<b>dd MM</b> yyyy", 0, day.mid) + ", " + WeekdayText(day.weekday) +
                  ", time zone= <b>" + HoursToText("+hh:mm", month.z * 24) + "</b>";
    bool star = false;
    std::string list = month.TransitList(rows, ADOT, "(hh:mm)",
                                         ImgHTML(MoonTransitPicsPrefix() + "star_ani.gif", "align= left"), star);
    // A failed read of interpretations is reported like a failed open, and the table is closed on
    // that path too.
    if (const std::string failure = ADOT.FailureText(); !failure.empty()) return forecastFailed(failure);
    // The table is closed here, after TransitList, its last reader.
    ADOT.Close();
    heading += PhaseLine(month, day);
    // The day's void-of-course periods, a line each; those the library could
    // not find: its text instead.
    std::string voc;
    // Joins the lines with "<br>" between them and none before the first.
    for (const std::string& line : month.VOCLines(day, VOCLink, " hh:mm")) voc += (voc.empty() ? "" : "<br>") + line;
    // When the void-of-course search fails, the library's text replaces every line.
    heading += ' ' + (month.vocErr.empty() ? voc : LibraryTextHTML(month.vocErr));
    list = list.empty() ? "<h3>There are no relevant transits for today<h3>" : IndentTransitLines(list);

    // The heading and list rows carry the font style and background; the footer row gets only the
    // background.
    const std::string cells =
        RowHTML(CellHTML("<h3></h3>" + heading, style + "align= center valign= top bgcolor=" + background), "") +
        RowHTML(CellHTML(list, style + "bgcolor=" + background), "") +
        RowHTML(CellHTML(Footer(), "align= center bgcolor=" + background), "");
    std::string page = TableHTML(cells, "", BorderedTable);
    // The native's birth data only on a day whose transit the native's chart
    // holds. The header writes its own class before the attributes: they
    // take a blank of their own.
    if (star)
        page = ChartHeaderHTML(charts, RepTitles[Language][CGIConfig.RepNum - FirstRepNum], 1, false, month.d0,
                               month.end - 1, " " + BorderedTable) +
               "<br>" + page;
    // Content is set only here on success, so each earlier return leaves its own text.
    Content = page;
}
