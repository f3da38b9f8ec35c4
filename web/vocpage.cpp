/*
 * Builds two HTML outputs: the monthly void-of-course Moon page and the Sarvashtakavarga table of
 * a chart. VOCMoonPageHTML runs CalcVOCMoon on its own copy of voc and hands the result to
 * VOCMoonTableHTML. That function fills in default format and colours, then joins a head element,
 * a heading row and one row per period, with an optional caption row placed in front. Wording,
 * month names and charset follow the shared Language global, where 1 selects the Russian texts.
 * The Sarvashtakavarga writer reads the chart's per-sign arrays for signs 1 to 12 and planets 1 to
 * 7, with thresholds from Prefs.
 */
#include "web/vocpage.h"

#include "calc/aspects.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/searches.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/vedic_captions.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/numtable.h"
#include "web/pictures.h"

namespace {

const char* const F = "<font size= 2 face= Arial>";
// Row 1 is used only when Language is 1; every other language takes row 0.
const char* const VOCHeadings[2][3] = {{"Start", "Last aspect", "End"},
                                       {"Начинается", "Последний аспект", "Заканчивается"}};

const char* MonthName(int month) {
    // The month indexes MonthNames directly, so only 1 to 12 are accepted.
    if (Language > 2 || month < 1 || month > 12) throw ERequestFatal("VOCMoonPageHTML: month out of range");
    return MonthNames[Language][month];
}

std::string HeadingRow(const std::string& bgc) {
    const auto& texts = VOCHeadings[Language == 1 ? 1 : 0];
    std::string cells;
    for (const char* t : texts) cells += CellHTML(std::string(F) + "<b>" + t + "</b>", "");
    return RowHTML(cells, " align= center bgcolor= " + bgc);
}

// The declared charset follows the same Language test as the headings.
std::string HeadElement() {
    return "<head><meta http-equiv=" + DQ + "Content-Type" + DQ + " content=" + DQ + "text/html; charset=" +
           (Language == 1 ? "windows-1251" : "windows-1252") + DQ + "></head>";
}

std::string CaptionRow(const TVOC& voc) {
    const std::string zone = HoursToText("+hh:mm", voc.zon);
    // The caption names 7 planets when voc.sept is set, else 10.
    const std::string planets = voc.sept ? "7" : "10";
    std::string caption;
    if (Language == 1) {
        caption = "Периоды Луны б/к на " + std::string(MonthName(voc.mon)) + " " + IntToStr(voc.yea) +
                  " ЧП= " + zone + ". " + planets + " планет";
    } else {
        caption = "Void Moon periods for " + std::string(MonthName(voc.mon)) + " " + IntToStr(voc.yea) +
                  " TZ= " + zone + ". " + planets + " planets";
        // The ayanamsa is appended only to the English caption, and only when voc.atyp is not 0.
        if (voc.atyp != 0) caption += ". Ayanamsa " + std::string(AyanamsaNames[Language][voc.atyp]);
    }
    return RowHTML(CellHTML("<font size= 2 face= Arial color= white>" + caption, "align= center colspan= 3 bgcolor= navy"),
                   "");
}

std::string LastAspectText(const TVOCPeriod& p) {
    // The aspect index is checked against AspectCount before AspAngle is read.
    if (p.atyp >= AspectCount) throw ERequestFatal("VOCMoonPageHTML: aspect out of range");
    // The angle is rounded to a whole number: 120.0 gives "120", followed by the planet name.
    return F + IntToStr(Round(AspAngle[p.atyp])) + " " + ObjNames[Language][p.p1];
}

std::string PeriodRow(const TVOC& voc, const TVOCPeriod& p, std::size_t i, const std::string& prefix) {
    // voc.zon is in hours and is divided by 24 to shift the Julian day: a zone of 3 adds 0.125
    // day.
    const std::string start = F + FormatJD(voc.fmt, Language, false, p.St + voc.zon / 24);
    const std::string end = F + FormatJD(voc.fmt, Language, false, p.En + voc.zon / 24);
    const std::string middle = voc.glyph ? AspectGlyphImg(prefix, p.atyp, "align= left") + PlanetGlyphImg(prefix, p.p1, "")
                                         : LastAspectText(p);
    // Rows alternate colours, starting with voc.hlt on row 0.
    const std::string& colour = i % 2 == 0 ? voc.hlt : voc.bgc;
    return RowHTML(CellHTML(start, "") + CellHTML(middle, "") + CellHTML(end, ""), " bgcolor= #" + colour);
}

// The credit line's link to the site's own home page.
std::string HomeLink() {
    // Without a known host the link text is "Home".
    const std::string name = SiteHost.empty() ? "Home" : HtmlEscape(SiteHost);
    return "<a href=" + DQ + "/" + DQ + " target=blank><b>" + name + "</b></a>";
}

}  // namespace

std::string VOCMoonTableHTML(TVOC& voc) {
    // These defaults are written back into the caller's voc.
    if (TrimBlanks(voc.fmt).empty()) voc.fmt = "dd MM yyyy, hh:mm";
    if (TrimBlanks(voc.bgc).empty()) voc.bgc = "FFFFFF";
    // hlt falls back to bgc after bgc has its own default, so unset rows get one even colour.
    if (TrimBlanks(voc.hlt).empty()) voc.hlt = voc.bgc;
    const std::string prefix = RPicsPrefix();
    std::string content = HeadElement() + HeadingRow(voc.bgc);
    for (std::size_t i = 0; i < voc.per.size(); ++i) content += PeriodRow(voc, voc.per[i], i, prefix);
    // The caption row is prepended last, so it stands before the head element and the heading row.
    if (voc.cap) content = CaptionRow(voc) + content;
    return TableHTML(content, "", BoxedTableAttributes);
}

void VOCMoonPageHTML(TVOC voc, std::string& result) {
    // The start time is taken before the search, so the elapsed time covers both the search and
    // the table.
    const double start = JDToDateTime(NowJD());
    std::string err;
    CalcVOCMoon(voc, err);
    // A search the library failed: its text in the table's place.
    const std::string table = err.empty() ? VOCMoonTableHTML(voc) : F + LibraryTextHTML(err) + "</font>";
    std::string elapsed;
    ElapsedText(2, elapsed, start);
    result = "<body bgcolor=" + DQ + "#" + voc.bgc + DQ + ">" + table + F + "<center></b> Powered by " + HomeLink() +
             " (CPU time " + elapsed + ")</center></font></body>";
}

void SarvashtakavargaHTML(TAstroChart chart, std::string& result) {
    const TColPal& pal = ColPal[1];
    const auto row = [](const std::string& label, const std::string& cells) {
        return RowHTML(CellHTML(BoldText(label), "align= center") + cells, "");
    };
    std::string signs, houses, sarva;
    // The sign loop runs 1 to 12, while the zodiac palette is indexed from 0, hence s - 1.
    for (int s = 1; s <= 12; ++s) {
        signs += CellHTML(FontTColorHTML(BoldText(SignNames[Language][s]), pal.clZodi[s - 1]), "align= center");
        houses += CellHTML(CenterText("<font color= Navy>" + IntToStr(chart.SignInHouse[s])), " bgcolor= #F0F0FF ");
        const int total = chart.asv.Sarva[s];
        std::string t = CenterText(BoldText(IntToStr(total)));
        if (total < Prefs.vl.SarvaBelow) t = FontTColorHTML(t, 0x0000FF);
        // Both colour tests are applied in turn, so if the thresholds overlap, the second colour
        // wraps the first.
        if (total > Prefs.vl.SarvaAbove) t = FontTColorHTML(t, 0x008000);
        sarva += CellHTML(t, " bgcolor= #F0F0FF ");
    }
    std::string rows = row("Sign", signs) + row("House", houses);
    // Each of planets 1 to 7 gets its own row of twelve per-sign Bhinna values.
    for (int p = 1; p <= 7; ++p) {
        std::string cells;
        for (int s = 1; s <= 12; ++s) cells += CellHTML(IntToStr(chart.asv.Bhinna[p][s]), "align= right");
        rows += row(FontTColorHTML(ObjNames[Language][p], pal.clPlanet[p]), cells);
    }
    // The Sarva totals row comes last, under the planet rows.
    rows += row("Sarva", sarva);
    result = TableHTML(rows, "", BoxedTableAttributes);
}
