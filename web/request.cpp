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

}  // namespace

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
    if (!within(chart.lat, 90)) throw ERefusedField(ChartField({"latitude", "широта"}, prefix), Between(-90, 90));
    if (!within(chart.lon, 180))
        throw ERefusedField(ChartField({"longitude", "долгота"}, prefix), Between(-180, 180));
    if (!within(chart.zon + chart.dst, 14))
        throw ERefusedField(ChartField({"zone", "часовой пояс"}, prefix),
                            {"from -14 to 14 hours, daylight saving included",
                             "от -14 до 14 часов вместе с летним временем"});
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
    chart.lat = StrToFloatDef(value("LAT"), 0.0);
    chart.lon = StrToFloatDef(value("LON"), 0.0);
    chart.zon = StrToFloatDef(value("TZ"), 0.0);
    chart.dst = StrToFloatDef(value("DST"), 0.0);
    std::int32_t day = StrToInt32Def(value("DAY"), 1);
    std::int32_t month = StrToInt32Def(value("MONTH"), 1);
    chart.year = StrToInt32Def(value("YEAR"), 1980);
    std::int32_t hour = StrToInt32Def(value("HOUR"), 12);
    std::int32_t minute = StrToInt32Def(value("MINUTE"), 0);
    chart.month = FieldByte(month, ChartField({"month", "месяц"}, prefix));
    chart.day = FieldByte(day, ChartField({"day", "день"}, prefix));
    chart.hour = FieldByte(hour, ChartField({"hour", "час"}, prefix));
    chart.mnt = FieldByte(minute, ChartField({"minute", "минута"}, prefix));
    CheckPlace(chart, prefix);
    chart.JD = JulDayHMS(chart.day, chart.month, chart.year, chart.hour, chart.mnt, 0) -
               (chart.zon + chart.dst) / 24.0;
}
