#include "web/blocks.h"

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "calc/captions.h"
#include "calc/swelib.h"
#include "calc/vedic_captions.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "web/html.h"

namespace {

// ---- stand-ins until calc/calendar.h lands ----
const char* const MonthNames[2][13] = {
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"", "январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь",
     "ноябрь", "декабрь"}};
const char* const MonthNamesShort[2][13] = {
    {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"", "янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}};

std::string Fmt2(long v, int w = 2) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*ld", w, v);
    return b;
}

void ReplaceTok(std::string& s, const std::string& tok, const std::string& by, bool once) {
    for (int n = 0; n < 13; ++n) {
        std::size_t p = s.find(tok);
        if (p == std::string::npos) return;
        s.replace(p, tok.size(), by);
        if (once) return;
    }
}

std::string FormatJD(const std::string& fmt, Byte lang, bool julian, double jd) {
    int y, m, d;
    double h;
    swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &h);
    long s = long(std::nearbyint((jd + 0.5 - std::floor(jd + 0.5)) * 86400));
    int hour = int(s / 3600), minute = int(s % 3600 / 60), sec = int(s % 60);
    std::string t = fmt;
    bool ap = t.find("AP") != std::string::npos;
    if (ap) ReplaceTok(t, "AP", hour < 12 ? "am" : "pm", false);
    ReplaceTok(t, "oo", Fmt2(m), false);
    std::string yyyy = Fmt2(y, 4);
    ReplaceTok(t, "yyyy", yyyy, false);
    ReplaceTok(t, "yy", yyyy.substr(yyyy.size() - 2), false);
    if (fmt.find("MM") != std::string::npos) ReplaceTok(t, "MM", MonthNames[lang][m], false);
    else if (t.find('M') != std::string::npos) ReplaceTok(t, "M", MonthNamesShort[lang][m], true);
    if (fmt.find("dd") != std::string::npos) ReplaceTok(t, "dd", Fmt2(d), false);
    else ReplaceTok(t, "d", std::to_string(d), true);
    int hh = ap ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    ReplaceTok(t, "hh", Fmt2(hh), false);
    ReplaceTok(t, "mm", Fmt2(minute), false);
    ReplaceTok(t, "ss", Fmt2(sec), false);
    return t;
}

// ---- stand-ins until calc/textfmt.h lands ----
std::string AngleToDMS(const std::string& format, Byte width, double angle) {
    std::string S = format;
    for (char& c : S)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    std::string sign = angle < 0 ? "-" : "";
    double a = std::fabs(angle);
    bool hasMM = S.find("MM") != std::string::npos, hasSS = S.find("SS") != std::string::npos;
    if (!hasMM) a = std::nearbyint(a);
    long d = 0, m = 0, s = 0;
    if (a >= 1.0e-8) {
        d = long(a);
        long t = long(std::nearbyint((a - d) * 3600));
        if (hasSS) {
            m = t / 60;
            s = t % 60;
        } else {
            m = long(std::nearbyint((a - d) * 60));
        }
        if (m >= 60) {
            m -= 60;
            d += 1;
        }
    }
    ReplaceTok(S, "DD", Fmt2(d, width), false);
    ReplaceTok(S, "MM", Fmt2(m), false);
    ReplaceTok(S, "SS", Fmt2(s), false);
    return sign + S;
}

std::string HoursToText(const std::string& format, double hours) {
    std::string f = format;
    std::string sign = hours < 0 ? "-" : hours > 0 ? "+" : " ";
    std::size_t plus = f.find('+');
    if (plus == std::string::npos) sign = "";
    else f.erase(plus, 1);
    double a = std::fabs(hours);
    long h = long(a);
    long t = long(std::nearbyint((a - h) * 3600));
    long m = t / 60, s = t - 60 * m;
    if (f.find("ss") == std::string::npos && s > 29) m += 1;
    if (s >= 60) { s -= 60; m += 1; }
    if (m >= 60) { m -= 60; h += 1; }
    if (h >= 24) h -= 24;
    ReplaceTok(f, "hh", Fmt2(h), false);
    ReplaceTok(f, "mm", Fmt2(m), false);
    ReplaceTok(f, "ss", Fmt2(s), false);
    return sign + f;
}

// ---- stand-ins until calc/zodiac.h lands ----
Byte SignOf(double lon) {
    double r = std::fmod(lon, 360.0);
    if (r < 0) r += 360;
    return Byte(int(r / 30) + 1);
}

std::string FormatLongitude(const std::string& mask, Byte lang, double lon) {
    lon = std::fmod(lon, 360.0);
    if (lon < 0) lon += 360;
    long d = 0, m = 0, s = 0;
    int sign = 1;
    if (std::fabs(lon) >= 1e-8) {
        sign = SignOf(lon);
        d = long(lon - 30 * (sign - 1));
        double frac = lon - std::floor(lon);
        if (mask.find("ss") != std::string::npos) {
            long t = long(std::nearbyint(frac * 3600));
            m = t / 60;
            s = t % 60;
        } else {
            m = long(std::nearbyint(frac * 60));
        }
        if (s >= 60) { s -= 60; m += 1; }
        if (m >= 60) { m -= 60; d += 1; }
    }
    std::string t = mask;
    ReplaceTok(t, "dd", Fmt2(d), true);
    ReplaceTok(t, "zs", std::string(" ") + SignNamesGen[lang][sign], true);
    ReplaceTok(t, "mm", Fmt2(m), true);
    ReplaceTok(t, "ss", Fmt2(s), true);
    return t;
}

// ---- end of stand-ins ----

}  // namespace

namespace {

const std::string DQ = "\"";

const char* const ChartHeaderLabels[3][3] = {
    {"Birth date and time", "Birth place", "Your current residence place and time zone"},
    {"Дата и время рождения", "Место рождения", "Место жительства и часовой пояс"},
    {"Date de naissance", "Localisation de naissance", "Localisation de residence"}};

const std::string IncompleteDataMsg[3] = {
    "You cannot use this report because birth data are incorrect or incomplete. Fix them in <a href=" + DQ +
        "../forms/prefs0.asp" + DQ + ">><b>Preferences.</b><</a>",
    "Неполные данные.</h2><center>Введите дату и место рождения правильно или обратитесь в службу "
    "поддержки",
    "Incomplete data.</h2><center>If this is not a demo report, contact"};

const std::vector<std::string> PlanetTableCaptions[2] = {{"Planet", "Rx", "Position", "House"},
                                                         {"Планета", "Rx", "Долгота", "Дом"}};
const std::vector<std::string> PlanetPairCaptions[2] = {{"Planet", "Person 1", "Person2"},
                                                        {"Planet", "Person 1", "Person2"}};
const std::vector<std::string> BirthDataCaptions[2] = {
    {"Name", "Birth date", "Birth place", "Coordinates", "Time zone", "DST", "Gender"},
    {"Имя", "Дата рождения", "Место", "Координаты", "Пояс", "DST", "Пол"}};
const char* const GenderNames[2][3] = {{"neutral", "male", "female"},
                                       {"нейтральный", "мужской", "женский"}};

// A table row of the request's language; a language the table lacks ends
// the request, as every index outside a caption table does.
template <typename T, std::size_t N>
const T& LangRow(const T (&table)[N], int lang) {
    if (lang < 0 || std::size_t(lang) >= N) throw ERequestFatal("caption language out of range");
    return table[lang];
}

const TAstroChart& ChartOf(const TAstroChartA& charts, std::size_t i) {
    if (i >= charts.size()) throw ERequestFatal("chart index out of range");
    return charts[i];
}

bool IsZero(double v) { return std::fabs(v) <= 1e-12; }

bool CoordMissing(const TAstroChart& c) { return IsZero(c.lat) || IsZero(c.lon); }

std::string Warning() { return Highlight(LangRow(IncompleteDataMsg, Language)); }

std::string Coord(double v) { return AngleToDMS("dd°mm'", 2, v); }

std::string Hours(double v) { return HoursToText("+hh:mm", v); }

TColor ZodiacColour(const TColPal& pal, double lon) { return pal.clZodi[SignOf(lon) - 1]; }

double LocalJD(const TAstroChart& c) { return c.JD + (c.zon + c.dst) / 24; }

// Month name and year of a chart's moment, as the calendar titles show them.
std::string MonthYear(const TAstroChart& c) { return FormatJD("MM yyyy", Language, false, c.JD); }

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
    if (charts.size() >= 2) {
        for (const TAstroChart& c : charts) {
            double lon = c.plon[id];
            std::string pos = IsZero(lon) ? "-"
                                          : FormatLongitude("dd°mm zs (", Language, lon) +
                                                IntToStr(c.pinh[id]) + ")";
            cells += CellHTML(FontTColorHTML(pos, ZodiacColour(pal, lon)), "");
        }
    } else {
        const TAstroChart& c = ChartOf(charts, 0);
        double lon = c.plon[id];
        bool rx = c.splon[id] < 0 && id != oNNode && id != oSNode;
        cells += CellHTML(rx ? "x" : "", "align= center");
        std::string pos = IsZero(lon) ? "-" : FormatLongitude("dd°mm zs", Language, lon);
        cells += CellHTML(FontTColorHTML(pos, ZodiacColour(pal, lon)), "");
        cells += CellHTML(IsZero(lon) ? "-" : IntToStr(c.pinh[id]), "align=center");
    }
    return RowHTML(cells, "");
}

std::string BirthDataRow(const TAstroChart& c, Byte dateLang) {
    if (c.gen > 2) throw ERequestFatal("gender out of range");
    std::string cells;
    cells += CellHTML(BoldText(HtmlEscape(c.name)), "");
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
    std::string clock12 = FormatJD("hh:mm AP", Language, false, LocalJD(c));
    for (char& ch : clock12)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
    return "<b>" + FormatJD("dd MM yyyy hh:mm", Language, false, LocalJD(c)) + " </b>(" + clock12 +
           " local time) TZ= <b>" + Hours(c.zon) + "</b>, DST= <b>" + Hours(c.dst) + "</b>, G=" +
           IntToStr(c.gen);
}

std::string CorrectionRows() {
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
        DQ + "http://" + SiteHost + "/forms/contact.php" + DQ + ">customer support service</a>.";
    return RowHTML(CellHTML(b0, "colspan= 2"), "align= center") +
           RowHTML(CellHTML(notice, "colspan= 2 align= center"), "");
}

// The text without leading and trailing blanks and control characters.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string AyanamsaCaption(TAyanamsa ayan, bool showNone) {
    if (ayan.typ > 0) {
        double value = _GetAyanVal(ayan);
        std::string text = std::string(AyanamsaNames[Language][ayan.typ]) + ", " +
                           AngleToDMS("dd°mm'ss" + DQ, 2, value);
        return (Language == 1 ? "Аян. " : "Ayan. ") + text;
    }
    return showNone ? "Ayan: NONE" : "";
}

std::string PlanetTableHTML(const TAstroChartA& charts, const TColPal& pal, const THTMTableProps& props,
                            const std::string& extra) {
    const auto& captions = charts.size() >= 2 ? LangRow(PlanetPairCaptions, Language)
                                              : LangRow(PlanetTableCaptions, Language);
    std::string rows = ColorRowHTML(captions, "white", "navy", "<b>");
    for (int id = 0; id <= MaxObj; ++id)
        if (props.pon[id]) rows += PlanetRow(charts, pal, id);
    return TableHTML(rows, props.Title, "class=Simple align=center");
}

std::string BirthDataHTML(const TAstroChartA& charts, Byte which, const std::string& attrs) {
    std::string rows = ColorRowHTML(LangRow(BirthDataCaptions, Language), "white", "navy", "<b>");
    if (charts.empty() || which > charts.size() - 1) which = 255;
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
    return FontTColorHTML(ObjNames[lang][body], ColPal[1].clPlanet[body]) + " в " +
           FormatLongitude("dd°mm'", 0, lon) + " " +
           FontTColorHTML(SignNamesGen[lang][sign], ColPal[1].clZodi[sign - 1]);
}

std::string ChartHeaderHTML(const TAstroChartA& charts, const std::string& title, Byte mode,
                            bool buttons, double startDT, double endDT, const std::string& attrs) {
    const TAstroChart& nat = ChartOf(charts, 0);
    const TAstroChart& res = ChartOf(charts, 1);
    std::string warning = CoordMissing(nat) || CoordMissing(res) ? Warning() : "";
    std::string period = startDT == 0 && endDT == 0
                             ? MonthYear(res)
                             : FormatJD("M dd, yyyy- ", 0, false, startDT + 2415018.5) +
                                   FormatJD("M dd, yyyy", 0, false, endDT + 2415018.5);
    std::string rows = TitleRow(title + ". <b>" + HtmlEscape(nat.name) + ", " + period + "</b>");
    if (mode <= 1) {
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[0], BirthMomentText(nat));
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[1],
                         HtmlEscape(nat.place) + " Lat=<b>" + Coord(nat.lat) + "</b> Lon=<b>" +
                             Coord(nat.lon) + "</b>");
        rows += LabelRow(LangRow(ChartHeaderLabels, Language)[2],
                         HtmlEscape(res.place) + " Lat=<b>" + BoldText(Coord(res.lat)) + "</b> Lon=<b>" +
                             BoldText(Coord(res.lon)) + "</b>, TZ= <b>" + BoldText(Hours(res.zon)) +
                             "</b>");
        if (buttons) rows += CorrectionRows();
    }
    return warning + TableHTML(rows, "", " class= RespTable" + attrs);
}

std::string CalendarHeaderHTML(TAstroChartA& charts, Byte flag, const std::string& title,
                               const std::string& attrs) {
    ChartOf(charts, 1);
    TAstroChart& res = charts[1];
    if (Trimmed(res.place).empty()) res.place = "No place defined";
    std::string rows = TitleRow(title + ". <b>" + MonthYear(res) + "</b>");
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[2],
                     "<b>" + HtmlEscape(res.place) + "</b> Lat=<b>" + BoldText(Coord(res.lat)) +
                         "</b> Lon=<b>" + BoldText(Coord(res.lon)) + "</b> TZ= <b>" +
                         BoldText(Hours(res.zon)) + "</b>, DST= <b>" + BoldText(Hours(res.dst)) + "</b>");
    return TableHTML(rows, "", attrs);
}

std::string NatalHeaderHTML(TAstroChart chart, const std::string& title) {
    std::string warning = CoordMissing(chart) ? Warning() : "";
    if (Trimmed(chart.name).empty()) chart.name = "No Name";
    std::string rows = RowHTML(CellHTML("<font color= blue>" + title + " <b>" + HtmlEscape(chart.name) +
                                            "</b></font>",
                                        "colspan= 2 align= center"),
                               "");
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[0],
                     "<b>" + FormatJD("dd MM yyyy hh:mm", Language, false, LocalJD(chart)) +
                         " </b>(local time) TZ= <b>" + Hours(chart.zon) + "</b>, DST= <b>" +
                         Hours(chart.dst) + "</b>");
    rows += LabelRow(LangRow(ChartHeaderLabels, Language)[1],
                     HtmlEscape(chart.place) + " Lat=<b>" + Coord(chart.lat) + "</b> Lon=<b>" +
                         Coord(chart.lon) + "</b>");
    return warning + TableHTML(rows, "", "class= Treb");
}

std::string PlanetGlyphImg(const std::string& prefix, Byte id, const std::string& attrs) {
    return ImgHTML(prefix + ObjAbbr3[id] + ".gif", attrs + " alt=" + DQ + ObjNames[0][id] + DQ);
}

std::string AspectGlyphImg(const std::string& prefix, Byte aspect, const std::string& attrs) {
    std::string site = CGIConfig.P.PathTranslated;
    if (!site.empty() && site.back() != '/') site += '/';
    std::error_code ec;
    if (std::filesystem::exists(site + "rpics/" + AspAbbr[aspect] + ".gif", ec))
        return ImgHTML(prefix + AspAbbr[aspect] + ".gif", attrs + " alt=" + DQ + AspNames[0][aspect] + DQ);
    return std::string(AspAngleText[aspect]) + "°";
}
