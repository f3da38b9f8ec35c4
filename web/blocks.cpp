/*
 * Builds HTML fragments of the report pages from calculated charts, with caption tables chosen by
 * the request's Language. Each public builder collects rows from the small helpers in the
 * anonymous namespace and wraps them with TableHTML, RowHTML and CellHTML. Caption-table and chart
 * indices go through LangRow and ChartOf, which throw ERequestFatal, so an out-of-range value ends
 * the request instead of reading past an array. A longitude or coordinate within 1e-12 of zero
 * counts as absent: positions show "-" and headers put the incomplete-data warning before their
 * table.
 */
#include "web/blocks.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "calc/zodiac.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/html.h"

namespace {

// Header labels by [language][birth moment, birth place, residence], always read through LangRow.
const char* const ChartHeaderLabels[3][3] = {
    {"Birth date and time", "Birth place", "Your current residence place and time zone"},
    {"Дата и время рождения", "Место рождения", "Место жительства и часовой пояс"},
    {"Date de naissance", "Localisation de naissance", "Localisation de residence"}};

// Incomplete-data notices by language. Entry 0 links to the preferences form.
const std::string IncompleteDataMsg[3] = {
    "You cannot use this report because birth data are incorrect or incomplete. Fix them in <a href=" + DQ +
        "../forms/prefs0.asp" + DQ + ">><b>Preferences.</b><</a>",
    "Неполные данные.</h2><center>Введите дату и место рождения правильно или обратитесь в службу "
    "поддержки",
    "Incomplete data.</h2><center>If this is not a demo report, contact"};

// Captions of the single-chart planet table, in the order PlanetRow writes its cells: name,
// retrograde mark, longitude, house.
const std::vector<std::string> PlanetTableCaptions[2] = {{"Planet", "Rx", "Position", "House"},
                                                         {"Планета", "Rx", "Долгота", "Дом"}};
// Captions used when two or more charts are shown. PlanetRow then writes one position column per
// chart.
const std::vector<std::string> PlanetPairCaptions[2] = {{"Planet", "Person 1", "Person2"},
                                                        {"Planet", "Person 1", "Person2"}};
const std::vector<std::string> BirthDataCaptions[2] = {
    {"Name", "Birth date", "Birth place", "Coordinates", "Time zone", "DST", "Gender"},
    {"Имя", "Дата рождения", "Место", "Координаты", "Пояс", "DST", "Пол"}};
// Gender names by [language][c.gen]. BirthDataRow rejects a gen above 2 before indexing.
const char* const GenderNames[2][3] = {{"neutral", "male", "female"},
                                       {"нейтральный", "мужской", "женский"}};

// A table row of the request's language; a language the table lacks ends
// the request, as every index outside a caption table does.
template <typename T, std::size_t N>
const T& LangRow(const T (&table)[N], int lang) {
    if (lang < 0 || std::size_t(lang) >= N) throw ERequestFatal("caption language out of range");
    return table[lang];
}

// Checked chart access: an index past the array throws ERequestFatal, so a header that needs chart
// 1 ends the request when only one chart is given.
const TAstroChart& ChartOf(const TAstroChartA& charts, std::size_t i) {
    if (i >= charts.size()) throw ERequestFatal("chart index out of range");
    return charts[i];
}

// The tolerance means only an exact zero, or a zero within rounding, counts as unset.
bool IsZero(double v) { return std::fabs(v) <= 1e-12; }

// A coordinate of exactly 0 counts as missing, so a place on the equator or the prime meridian
// also raises the warning.
bool CoordMissing(const TAstroChart& c) { return IsZero(c.lat) || IsZero(c.lon); }


std::string Coord(double v) { return AngleToDMS("dd°mm'", 2, v); }

std::string Hours(double v) { return HoursToText("+hh:mm", v); }

// The sign number from SignOf is lowered by one to index clZodi. PlanetInSignHTML uses the same
// offset.
TColor ZodiacColour(const TColPal& pal, double lon) { return pal.clZodi[SignOf(lon) - 1]; }

// JD is in UT, while zone and DST are in hours, so dividing by 24 gives days. Example: zon 3 and
// dst 1 add 4/24, about 0.1667 day.
double LocalJD(const TAstroChart& c) { return c.JD + (c.zon + c.dst) / 24; }

// Month name and year of a chart's moment, as the calendar titles show them.
std::string MonthYear(const TAstroChart& c) {
    // Month and year come from the UT moment c.JD, not from the local one.
    return std::string(LangRow(MonthNames, Language)[MonthOfJD(c.JD)]) + " " + IntToStr(YearOfJD(c.JD));
}

// "TZ= <b>+hh:mm</b>, DST= <b>+hh:mm</b>" of a chart.
std::string ZoneText(const TAstroChart& c) {
    return "TZ= <b>" + Hours(c.zon) + "</b>, DST= <b>" + Hours(c.dst) + "</b>";
}

// The birth place with its coordinates in bold.
std::string BirthPlaceText(const TAstroChart& c) {
    return HtmlEscape(c.place) + " Lat=<b>" + Coord(c.lat) + "</b> Lon=<b>" + Coord(c.lon) + "</b>";
}

// A residence value stands inside two bold tags.
std::string DoubleBold(const std::string& text) { return "<b>" + BoldText(text) + "</b>"; }

std::string TitleRow(const std::string& text) {
    return RowHTML(CellHTML("<font color= blue>" + text + "</font>", "colspan= 2 align= center"), "");
}

std::string LabelRow(const std::string& label, const std::string& text) {
    return RowHTML(CellHTML(label, "") + CellHTML(text, ""), "");
}

// Name cell and position cells of one object of the planet table.
std::string PlanetRow(const TAstroChartA& charts, const TColPal& pal, int id) {
    std::string name = FontTColorHTML(ObjNames[Language][id], pal.clPlanet[id]);
    if (id == oSun || id == oAsc) name = BoldText(name);
    std::string cells = CellHTML(name, "");
    // With two or more charts, every chart in the array gets one cell holding its longitude and,
    // in parentheses, its house. There is no retrograde column in this case.
    if (charts.size() >= 2) {
        for (const TAstroChart& c : charts) {
            double lon = c.plon[id];
            // A longitude of exactly zero is taken as not calculated and shows "-".
            std::string pos = IsZero(lon) ? "-"
                                          : FormatLongitude("dd°mm zs (", Language, lon) +
                                                IntToStr(c.pinh[id]) + ")";
            cells += CellHTML(FontTColorHTML(pos, ZodiacColour(pal, lon)), "");
        }
    } else {
        // With a single-chart layout the array must still hold a chart: with zero charts, ChartOf
        // throws here.
        const TAstroChart& c = ChartOf(charts, 0);
        double lon = c.plon[id];
        // Retrograde means a negative speed. The nodes are excluded, so they never get the "x".
        bool rx = c.splon[id] < 0 && id != oNNode && id != oSNode;
        cells += CellHTML(rx ? "x" : "", "align= center");
        std::string pos = IsZero(lon) ? "-" : FormatLongitude("dd°mm zs", Language, lon);
        cells += CellHTML(FontTColorHTML(pos, ZodiacColour(pal, lon)), "");
        cells += CellHTML(IsZero(lon) ? "-" : IntToStr(c.pinh[id]), "align=center");
    }
    return RowHTML(cells, "");
}

std::string BirthDataRow(const TAstroChart& c, Byte dateLang) {
    // This check runs before any cell is built, because GenderNames holds three entries per
    // language.
    if (c.gen > 2) throw ERequestFatal("gender out of range");
    std::string cells;
    cells += CellHTML(BoldText(HtmlEscape(c.name)), "");
    // The local time uses the date language of chart 0. The UT time in parentheses uses the
    // request's language.
    cells += CellHTML(FormatJD("dd MM yyyy hh:mm<BR>", dateLang, false, LocalJD(c)) +
                          FormatJD(" (hh:mm UT)", Language, false, c.JD),
                      "");
    cells += CellHTML(BoldText(HtmlEscape(c.place)), "");
    cells += CellHTML("Lat= " + Coord(c.lat) + ", Lon= " + Coord(c.lon), "");
    cells += CellHTML(FormatFixed(c.zon, 2), "");
    cells += CellHTML(FormatFixed(c.dst, 0), "");
    cells += CellHTML(LangRow(GenderNames, Language)[c.gen], "");
    return RowHTML(cells, "align=center");
}

// The birth moment row of the personal calendars' header.
std::string BirthMomentText(const TAstroChart& c) {
    // The 12-hour clock is upper-cased, so its AM/PM mark appears in capitals.
    const std::string clock12 = UpperAscii(FormatJD("hh:mm AP", Language, false, LocalJD(c)));
    return "<b>" + FormatJD("dd MM yyyy hh:mm", Language, false, LocalJD(c)) + " </b>(" + clock12 +
           " local time) " + ZoneText(c) + ", G=" + IntToStr(c.gen);
}

// The site host comes from the request's Host header: escaped for the page.
std::string CorrectionRows() {
    // Language 1 gets a single row holding a label and a button. Every other language gets a
    // button row followed by a notice row.
    if (Language == 1) {
        std::string b1 = "<input style=" + DQ + "cursor:hand color: navy width:200px" + DQ + " type=" + DQ +
                         "button" + DQ + " class=" + DQ + "button" + DQ + " value=" + DQ + "Установки" + DQ +
                         "onclick=" + DQ + "window.location= '../forms/prefs1.asp'" + DQ + ">";
        return RowHTML(CellHTML("<font color= navy>Исправить данные рождения", "") + CellHTML(b1, ""),
                       "align= center");
    }
    std::string b0 = "<input style=" + DQ + "cursor:hand; color: navy; width:200px" + DQ + " type=" + DQ +
                     "button" + DQ + " class=" + DQ + "button" + DQ + "value=" + DQ +
                     "Click to correct the birth data" + DQ + "onclick=" + DQ +
                     "window.location= '../forms/prefs0.asp'" + DQ + ">";
    std::string notice =
        "Thoroughly check your <font color=red>birth and residence data</font> and correct them if "
        "necessary. If you need help contact a <a href=" +
        DQ + "http://" + HtmlEscape(SiteHost) + "/forms/contact.php" + DQ + ">customer support service</a>.";
    return RowHTML(CellHTML(b0, "colspan= 2"), "align= center") +
           RowHTML(CellHTML(notice, "colspan= 2 align= center"), "");
}

}  // namespace

std::string IncompleteDataWarning() { return Highlight(LangRow(IncompleteDataMsg, Language)); }

std::string PlanetTableHTML(const TAstroChartA& charts, const TColPal& pal, const THTMTableProps& props,
                            const std::string& extra) {
    // The captions follow the same chart-count test as PlanetRow, so the header matches the cells.
    const auto& captions = charts.size() >= 2 ? LangRow(PlanetPairCaptions, Language)
                                              : LangRow(PlanetTableCaptions, Language);
    std::string rows = ColorRowHTML(captions, "white", "navy", "<b>");
    // Objects are listed in id order from 0 to MaxObj, and only those whose props.pon flag is set.
    for (int id = 0; id <= MaxObj; ++id)
        if (props.pon[id]) rows += PlanetRow(charts, pal, id);
    return TableHTML(rows, props.Title, "class=Simple align=center");
}

std::string BirthDataHTML(const TAstroChartA& charts, Byte which, const std::string& attrs) {
    std::string rows = ColorRowHTML(LangRow(BirthDataCaptions, Language), "white", "navy", "<b>");
    // An out-of-range `which` becomes 255, meaning all charts. The empty test comes first, so
    // size() - 1 is never computed on an empty array. Example: two charts and which 5 give both
    // rows.
    if (charts.empty() || which > charts.size() - 1) which = 255;
    // Every row formats its local date with chart 0's lng. The value is 0 when there are no
    // charts.
    Byte dateLang = charts.empty() ? 0 : charts[0].lng;
    if (which == 255) {
        for (const TAstroChart& c : charts) rows += BirthDataRow(c, dateLang);
    } else {
        rows += BirthDataRow(charts[which], dateLang);
    }
    return TableHTML(rows, "", attrs);
}

std::string PlanetInSignHTML(Byte body, Byte lang, double lon) {
    Byte sign = SignOf(lon);
    // Colours always come from ColPal[1], and degrees are always formatted with language 0. Only
    // the object and sign names follow `lang`.
    return FontTColorHTML(ObjNames[lang][body], ColPal[1].clPlanet[body]) + " в " +
           FormatLongitude("dd°mm'", 0, lon) + " " +
           FontTColorHTML(SignNamesGen[lang][sign], ColPal[1].clZodi[sign - 1]);
}

std::string ChartHeaderHTML(const TAstroChartA& charts, const std::string& title, Byte mode,
                            bool buttons, double startDT, double endDT, const std::string& attrs) {
    // Both lookups throw when fewer than two charts are given, even for a mode above 1, which uses
    // only the title row.
    const TAstroChart& nat = ChartOf(charts, 0);
    const TAstroChart& res = ChartOf(charts, 1);
    std::string warning = CoordMissing(nat) || CoordMissing(res) ? IncompleteDataWarning() : "";
    // Example: startDT and endDT both 0 give the residence chart's month and year. Any other pair
    // gives "M dd, yyyy- M dd, yyyy".
    std::string period = startDT == 0 && endDT == 0
                             ? MonthYear(res)
                             : FormatDateTimeJD("M dd, yyyy- ", 0, startDT) +
                                   FormatDateTimeJD("M dd, yyyy", 0, endDT);
    std::string rows = TitleRow(title + ". <b>" + HtmlEscape(nat.name) + ", " + period + "</b>");
    // For modes above 1 the table keeps only the title row.
    if (mode <= 1) {
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[0], BirthMomentText(nat));
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[1], BirthPlaceText(nat));
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[2],
                         HtmlEscape(res.place) + " Lat=" + DoubleBold(Coord(res.lat)) + " Lon=" +
                             DoubleBold(Coord(res.lon)) + ", TZ= " + DoubleBold(Hours(res.zon)));
        if (buttons) rows += CorrectionRows();
    }
    // The warning stands before the table, outside it.
    return warning + TableHTML(rows, "", " class= RespTable" + attrs);
}

std::string CalendarHeaderHTML(TAstroChartA& charts, Byte flag, const std::string& title,
                               const std::string& attrs) {
    // This call is made only for its range check, before a writable reference to chart 1 is taken.
    ChartOf(charts, 1);
    TAstroChart& res = charts[1];
    // The place is written into the caller's array, so later uses of chart 1 see the substitute
    // place.
    if (TrimBlanks(res.place).empty()) res.place = "No place defined";
    std::string rows = TitleRow(title + ". <b>" + MonthYear(res) + "</b>");
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[2],
                     "<b>" + HtmlEscape(res.place) + "</b> Lat=" + DoubleBold(Coord(res.lat)) + " Lon=" +
                         DoubleBold(Coord(res.lon)) + " TZ= " + DoubleBold(Hours(res.zon)) + ", DST= " +
                         DoubleBold(Hours(res.dst)));
    return TableHTML(rows, "", attrs);
}

std::string NatalHeaderHTML(TAstroChart chart, const std::string& title) {
    // The warning depends only on the coordinates, and it is decided before the name is replaced.
    std::string warning = CoordMissing(chart) ? IncompleteDataWarning() : "";
    if (TrimBlanks(chart.name).empty()) chart.name = "No Name";
    std::string rows = TitleRow(title + " <b>" + HtmlEscape(chart.name) + "</b>");
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[0],
                     "<b>" + FormatJD("dd MM yyyy hh:mm", Language, false, LocalJD(chart)) +
                         " </b>(local time) " + ZoneText(chart));
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[1], BirthPlaceText(chart));
    return warning + TableHTML(rows, "", "class= Treb");
}

std::string PlanetGlyphImg(const std::string& prefix, Byte id, const std::string& attrs) {
    // The alt text always uses the language-0 object name.
    return ImgHTML(prefix + ObjAbbr3[id] + ".gif", attrs + " alt=" + DQ + ObjNames[0][id] + DQ);
}

std::string AspectGlyphImg(const std::string& prefix, Byte aspect, const std::string& attrs) {
    // The existence test looks in the site folder's rpics, while the tag points under `prefix`.
    // The glyph shows only when the test finds the file there.
    std::string site = CGIConfig.P.PathTranslated;
    if (!site.empty() && site.back() != '/') site += '/';
    // The error_code overload of exists does not throw. A filesystem error reads as false, so the
    // angle text is returned.
    std::error_code ec;
    if (std::filesystem::exists(site + "rpics/" + AspAbbr[aspect] + ".gif", ec))
        return ImgHTML(prefix + AspAbbr[aspect] + ".gif", attrs + " alt=" + DQ + AspNames[0][aspect] + DQ);
    return std::string(AspAngleText[aspect]) + "°";
}
