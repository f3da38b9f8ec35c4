#include "web/request.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

namespace {

// The value of the first Name=value line whose name equals `name` without
// regard to case, as a list of lines reads it: a line without "=" names
// nothing and is passed over.
std::string ListValue(const std::vector<std::string>& lines, std::string_view name) {
    std::string key = UpperAscii(name);
    for (const auto& line : lines) {
        std::size_t eq = line.find('=');
        if (eq != std::string::npos && UpperAscii(line.substr(0, eq)) == key) return line.substr(eq + 1);
    }
    return "";
}

// A cookie text: UTF-8 as it is, bytes of the site's code page converted;
// cut at 255 characters.
std::string CookieText(const std::string& raw) {
    return CutUTF8(IsValidUTF8(raw) ? raw : CodePageToUTF8(raw), 255);
}

// A birth-data field's name with the chart it belongs to: the native's
// ("NAT_") or the residence's ("RES_").
TTwoLanguages ChartField(const TTwoLanguages& name, const std::string& prefix) {
    const bool native = prefix == "NAT_";
    return {name[0] + (native ? " (birth data)" : " (residence)"),
            name[1] + (native ? " (данные рождения)" : " (место жительства)")};
}

// The years a chart takes: far beyond every ephemeris, so that the library
// names such a date as out of its range, yet near enough that a day carried
// across a zone cannot overflow and a moment written back from its Julian
// day keeps its minute.
constexpr std::int32_t ChartYears = 100000000;

// The place fields' names and the values they take (the zone's and the
// daylight saving's together, in hours).
const TTwoLanguages Latitude = {"latitude", "широта"}, Longitude = {"longitude", "долгота"},
                    Zone = {"zone", "часовой пояс"}, DaylightSaving = {"daylight saving", "летнее время"};
const TTwoLanguages ZoneHours = {"from -14 to 14 hours, daylight saving included",
                                 "от -14 до 14 часов вместе с летним временем"};
const TTwoLanguages DaylightSavingHours = {"from -14 to 14 hours, zone included",
                                           "от -14 до 14 часов вместе с часовым поясом"};

// A whole-number birth-data field within lo..hi, else refused by name.
std::int32_t Within(std::int32_t v, std::int32_t lo, std::int32_t hi, const TTwoLanguages& field) {
    if (v < lo || v > hi) throw ERefusedField(field, Between(lo, hi));
    return v;
}

// A place field, 0 when absent or blank; a value that is no number (also
// "nan" or "inf") is refused by name with the values the field takes.
double PlaceNumber(const std::string& text, const TTwoLanguages& field, const TTwoLanguages& range) {
    if (TrimBlanks(text).empty()) return 0.0;
    const double v = StrToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v)) throw ERefusedField(field, range);
    return v;
}

}  // namespace

Byte DayOfMonth(std::int32_t day, int month, int year, const TTwoLanguages& field) {
    const bool switchMonth = year == 1582 && month == 10;
    const int length = DaysInMonth(month, year);
    if (day >= 1 && day <= length && !(switchMonth && day >= 5 && day <= 14)) return Byte(day);
    if (switchMonth) throw ERefusedField(field, {"from 1 to 4 or from 15 to 31", "от 1 до 4 или от 15 до 31"});
    throw ERefusedField(field, Between(1, length));
}

std::int32_t StrToInt32Def(std::string_view s, std::int32_t def) {
    std::int64_t v = StrToIntDef(s, def);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return def;
    return static_cast<std::int32_t>(v);
}

std::string Coalesce(const std::string& a, const std::string& b) {
    return TrimBlanks(a).empty() ? b : a;
}

std::string GetField(const TWebRequest& request, std::string_view name) {
    return TrimBlanks(Coalesce(Coalesce(request.QueryFields.Values(name), request.ContentFields.Values(name)),
                               request.CookieFields.Values(name)));
}

std::string GetQueryField(const TWebRequest& request, std::string_view name, bool upper) {
    std::string v = TrimBlanks(request.QueryFields.Values(name));
    return upper ? UpperAscii(v) : v;
}

std::string GetContentField(const TWebRequest& request, std::string_view name, bool upper) {
    std::string v = TrimBlanks(request.ContentFields.Values(name));
    return upper ? UpperAscii(v) : v;
}

std::string GetCookieField(const TWebRequest& request, std::string_view name) {
    return TrimBlanks(request.CookieFields.Values(name));
}

void InitCharts(TAstroChartA& charts, Byte n) {
    if (charts.size() < n) charts.resize(n);
    for (auto& c : charts) {
        TAstroChart d = NewChart(DefaultHouseSystem);
        c.wid = d.wid;
        c.ctyp = d.ctyp;
        c.csys = d.csys;
        c.KOrb = d.KOrb;
        c.harm = d.harm;
        c.hsys = d.hsys;
        c.pton = d.pton;
        c.pvis = d.pvis;
        c.ason = d.ason;
    }
}

void CheckPlace(const TAstroChart& chart, const std::string& prefix) {
    // Written so that a value that is not a number fails too.
    const auto within = [](double v, double limit) { return std::fabs(v) <= limit; };
    if (!within(chart.lat, 90)) throw ERefusedField(ChartField(Latitude, prefix), Between(-90, 90));
    if (!within(chart.lon, 180)) throw ERefusedField(ChartField(Longitude, prefix), Between(-180, 180));
    if (!within(chart.zon + chart.dst, 14)) throw ERefusedField(ChartField(Zone, prefix), ZoneHours);
}

void ReadChart(const TWebRequest& request, TAstroChart& chart, const std::string& prefix) {
    std::vector<std::string> lines = SplitText(DropControls(request.Cookie), ";");
    if (lines.empty()) return;
    auto value = [&](const std::string& key) { return ListValue(lines, prefix + key); };

    chart.name = CookieText(Coalesce(value("NAME"), "No Name"));
    chart.gen = FieldByte(StrToInt32Def(ListValue(lines, "GENDER"), 2), {"gender", "пол"});
    if (chart.gen > 2) chart.gen = 2;  // a gender the reports do not know reads as the default
    std::string place = Coalesce(value("PLACE"), "No Place");
    std::size_t plus = place.find('+');
    if (plus != std::string::npos) place[plus] = ' ';
    chart.place = CookieText(place);
    const auto named = [&](const TTwoLanguages& name) { return ChartField(name, prefix); };
    const auto whole = [&](const char* key, std::int32_t def, std::int32_t lo, std::int32_t hi,
                           const TTwoLanguages& name) {
        return Within(StrToInt32Def(value(key), def), lo, hi, named(name));
    };
    chart.lat = PlaceNumber(value("LAT"), named(Latitude), Between(-90, 90));
    chart.lon = PlaceNumber(value("LON"), named(Longitude), Between(-180, 180));
    chart.zon = PlaceNumber(value("TZ"), named(Zone), ZoneHours);
    chart.dst = PlaceNumber(value("DST"), named(DaylightSaving), DaylightSavingHours);
    chart.year = whole("YEAR", 1980, -ChartYears, ChartYears, {"year", "год"});
    chart.month = Byte(whole("MONTH", 1, 1, 12, {"month", "месяц"}));
    chart.day = DayOfMonth(StrToInt32Def(value("DAY"), 1), chart.month, chart.year, named({"day", "день"}));
    chart.hour = Byte(whole("HOUR", 12, 0, 23, {"hour", "час"}));
    chart.mnt = Byte(whole("MINUTE", 0, 0, 59, {"minute", "минута"}));
    CheckPlace(chart, prefix);
    chart.JD = JulDayHMS(chart.day, chart.month, chart.year, chart.hour, chart.mnt, 0) -
               (chart.zon + chart.dst) / 24.0;
}
