// Routines and tables of other modules that the wheel drawing uses, kept
// file-local here until those modules are on the main line.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include <swephexp.h>

#include "calc/globals.h"
#include "calc/types.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

// stand-in until calc/angles lands
[[maybe_unused]] double Norm360(double x) {
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}
// stand-in until calc/angles lands
[[maybe_unused]] double CosD(double x) { return std::cos(x * M_PI / 180.0); }
// stand-in until calc/angles lands
[[maybe_unused]] double SinD(double x) { return std::sin(x * M_PI / 180.0); }
// stand-in until calc/angles lands
[[maybe_unused]] bool FlagIsSet(unsigned flags, unsigned bit) { return (flags >> bit) & 1u; }

// stand-in until calc/zodiac lands
[[maybe_unused]] double DegInSign(double lon) {
    const double l = Norm360(lon);
    return l - 30.0 * double(Trunc(l / 30.0));
}
// stand-in until calc/zodiac lands
[[maybe_unused]] double AngularDistance(double a, double b) {
    double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

// stand-in until calc/textfmt lands
[[maybe_unused]] std::string ReplaceFirstToken(std::string s, const std::string& token, const std::string& by) {
    const auto p = s.find(token);
    if (p != std::string::npos) s.replace(p, token.size(), by);
    return s;
}
[[maybe_unused]] std::string Pad2(long v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2ld", v);
    return b;
}
// stand-in until calc/textfmt lands
[[maybe_unused]] std::string AngleToDMS(const std::string& format, Byte width, double angle) {
    std::string s = format;
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    std::string sign = angle < 0 ? "-" : "";
    const std::string ns = angle < 0 ? "S" : "N", ew = angle < 0 ? "W" : "E";
    double a = std::fabs(angle);
    const bool hasMM = s.find("MM") != std::string::npos, hasSS = s.find("SS") != std::string::npos;
    if (!hasMM) a = double(Round(a));
    long d = 0, m = 0, sec = 0;
    if (a >= 1.0e-8) {
        d = long(Trunc(a));
        const long t = long(Round((a - d) * 3600));
        if (hasSS) {
            m = t / 60;
            sec = t % 60;
        } else {
            m = long(Round((a - d) * 60));
        }
        if (sec >= 60) {
            sec -= 60;
            ++m;
        }
        if (m >= 60) {
            m -= 60;
            ++d;
        }
    }
    char b[32];
    std::snprintf(b, sizeof b, "%.*ld", int(width), d);
    s = ReplaceFirstToken(s, "DD", b);
    s = ReplaceFirstToken(s, "MM", Pad2(m));
    s = ReplaceFirstToken(s, "SS", Pad2(sec));
    if (s.find("NS") != std::string::npos) {
        s = ReplaceFirstToken(s, "NS", ns);
        sign.clear();
    }
    if (s.find("EW") != std::string::npos) {
        s = ReplaceFirstToken(s, "EW", ew);
        sign.clear();
    }
    return sign + s;
}
// stand-in until calc/textfmt lands
[[maybe_unused]] std::string HoursToText(const std::string& format, double hours) {
    std::string s = format;
    std::string sign = hours < 0 ? "-" : hours > 0 ? "+" : " ";
    const auto plus = s.find('+');
    if (plus == std::string::npos) sign.clear();
    else s.erase(plus, 1);
    const double a = std::fabs(hours);
    long h = long(Trunc(a));
    const long t = long(Round((a - h) * 3600));
    long m = t / 60;
    long sec = long(Round(double(t - 60 * m)));
    if (s.find("ss") == std::string::npos && sec > 29) ++m;
    if (sec >= 60) {
        sec -= 60;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++h;
    }
    if (h >= 24) h -= 24;
    s = ReplaceFirstToken(s, "hh", Pad2(h));
    s = ReplaceFirstToken(s, "mm", Pad2(m));
    s = ReplaceFirstToken(s, "ss", Pad2(sec));
    return sign + s;
}
// stand-in until calc/textfmt lands
[[maybe_unused]] std::string FloatToTextN(int decimals, double value) {
    return FormatFixed(value, decimals < 0 ? 0 : decimals);
}

// stand-in until calc/zodiac lands (only the tokens "dd", "mm" and "ss")
[[maybe_unused]] std::string FormatLongitude(const std::string& mask, Byte lang, double lon) {
    lon = Norm360(lon);
    long d = 0, m = 0;
    if (std::fabs(lon) >= 1e-8) {
        d = long(Trunc(DegInSign(lon)));
        m = long(Round((lon - std::floor(lon)) * 60));
        if (m >= 60) {
            m -= 60;
            ++d;
        }
    }
    std::string s = ReplaceFirstToken(mask, "dd", Pad2(d));
    return ReplaceFirstToken(s, "mm", Pad2(m));
}

// stand-in until calc/calendar lands (the tokens "M", "dd", "yyyy", "hh",
// "mm" and "ss" of the Gregorian calendar)
[[maybe_unused]] std::string FormatJD(const std::string& format, Byte lang, bool, double JD) {
    static const char* shortMonths[2][12] = {
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}};
    if (lang > 1) throw ERequestFatal("language index out of range");
    const double secsTotal = std::floor((JD + 0.5) * 86400.0 + 0.5);
    long long days = (long long)std::floor(secsTotal / 86400.0);
    long long secs = (long long)(secsTotal - double(days) * 86400.0);
    // Civil date from the Julian day number (Gregorian).
    long long a = days + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    long long d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    const long day = long(e - (153 * m + 2) / 5 + 1), month = long(m + 3 - 12 * (m / 10));
    const long year = long(100 * b + d - 4800 + m / 10);
    char y[24];
    std::snprintf(y, sizeof y, "%.4ld", year);
    std::string s = format;
    s = ReplaceFirstToken(s, "yyyy", y);
    s = ReplaceFirstToken(s, "M", shortMonths[lang][month - 1]);
    s = ReplaceFirstToken(s, "dd", Pad2(day));
    s = ReplaceFirstToken(s, "hh", Pad2(long(secs / 3600)));
    s = ReplaceFirstToken(s, "mm", Pad2(long(secs / 60 % 60)));
    return ReplaceFirstToken(s, "ss", Pad2(long(secs % 60)));
}

// stand-in until calc/captions lands
[[maybe_unused]] const std::string& CaptionOf(const std::vector<std::vector<std::string>>& table, Byte lang,
                                              std::size_t item) {
    if (lang >= table.size() || item >= table[lang].size()) throw ERequestFatal("caption index out of range");
    return table[lang][item];
}
const std::vector<std::vector<std::string>> AspAppSepNames = {
    {"Applying+ Separating", "Applying", "Separating"}, {"сход+расход", "сходящиеся", "расходящиеся"}};
const std::vector<std::vector<std::string>> CuspMethodNames = {
    {"Time", "Mean Sun", "Solar Arc", "Naibod in RA"},
    {"Временной", "Средний солнечный", "Солнечная дуга", "Метод Нейбода (по RA)"}};
const std::vector<std::vector<std::string>> HouseSystemNames = {
    {"Placidus", "Koch", "Alcabitius", "Campanus", "Meridian", "Regiomontanus", "Porphyry", "Neo-Porphyry",
     "Morinus", "Topocentric", "Equal (Asc)", "Equal (MC)", "Whole (house=sign)", "Natural (0° Aries)"},
    {"Плацидус", "Кох", "Алькабициус", "Кампанус", "Меридиан", "Региомонтанус", "Порфирий", "Нео-Порфирий",
     "Моринус", "Топоцентрическая", "Равнодомная (Асц)", "Равнодомная (MC)", "Целодомная (дом=знак)",
     "Натуральная (0° Овна)"}};
const std::vector<std::vector<std::string>> EphNames = {{"none", "auto", "internal", "external"},
                                                        {"Нет", "Авто", "Встроенные", "Внешние"}};
const std::vector<std::string> HouseRomanNumerals = {"0", "I",   "II", "III", "IV", "V",  "VI",
                                                     "VII", "VIII", "IX", "X",   "XI", "XII"};
// Only the names of the bodies 0..20 stand in here; the rest read "?".
[[maybe_unused]] const std::string& ObjName(Byte lang, int id) {
    static const std::vector<std::vector<std::string>> names = {
        {"Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
         "Chiron", "Ceres", "Pallas", "Juno", "Vesta", "N.Node", "S.Node", "Fortune", "Vertex", "East Point"},
        {"Земля", "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон",
         "Хирон", "Церера", "Паллада", "Юнона", "Веста", "Сев.Узел", "Юж.Узел", "Фортуна", "Вертекс",
         "Точка Востока"}};
    static const std::string unknown = "?";
    if (lang > 1 || id > 87) throw ERequestFatal("caption index out of range");
    return id < 21 ? names[lang][id] : unknown;
}

// stand-in until calc/utils lands
[[maybe_unused]] Byte CanvasKind(const TCanvas& Canvas) { return Canvas.ClassName() == "TPrinterCanvas" ? 32 : 16; }
// stand-in until calc/utils lands
[[maybe_unused]] void SetFontBold(TFont& Font, bool Bold) {
    if (Bold) Font.Style |= fsBold;
    else Font.Style &= Byte(~fsBold);
}
// stand-in until calc/utils lands
[[maybe_unused]] void SetGlyphFont(TCanvas& Canvas, Word Size) {
    if (CanvasKind(Canvas) == 32) {
        Canvas.Font.Name = Prefs.AstroFontNameTTF;
        Canvas.Font.Size = Prefs.AstroFontSizeTTF;
    } else {
        Canvas.Font.Name = Prefs.AstroFontNameBMP;
        if (Canvas.Font.Size < 7 || Canvas.Font.Size > 21) Canvas.Font.Size = 10;
    }
    Canvas.Font.Charset = 2;
    Canvas.Pen.Width = Size / 300 < 1 ? 1 : Size / 300;
}

// stand-in until the chart data blocks land: the library's sidereal modes
// only, with the value of the Swiss Ephemeris and a short name
[[maybe_unused]] std::string AyanamsaCaption(const TAyanamsa& Ayan, bool Flag) {
    if (Ayan.typ <= 0) return Flag ? "Ayan: NONE" : "";
    if (Ayan.typ > 22) throw ERequestFatal("ayanamsa index out of range");
    const std::string name = Ayan.typ == 3 ? (Language == 1 ? "Лахири" : "Lahiri") : "#" + IntToStr(Ayan.typ);
    double value = 0;
    if (Ayan.typ >= 2) {
        swe_set_sid_mode(Ayan.typ - 2, 0, 0);
        value = swe_get_ayanamsa_ut(Ayan.JD);
    }
    const std::string text = name + ", " + AngleToDMS("dd°mm'ss\"", 2, value);
    return (Language == 1 ? "Аян. " : "Ayan. ") + text;
}

}  // namespace
