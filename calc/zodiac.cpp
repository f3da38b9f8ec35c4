/*
 * Provides the zodiac helpers declared in calc/zodiac.h, most of them small pure functions on sign
 * numbers and longitudes. The element balance has one path: CalcElements or CalcElementPoints
 * clears the seven slots of chart.Elem, then AddObjectToBalance feeds each of the twelve counted
 * objects to SignElement, first with a weight for the element and then with -1 for the quality.
 * CalcIngresses scans the Moon in 2.8-day windows and hands each window whose end signs differ to
 * MoonIngressTime, which refines the crossing. A failure text from either ends the scan with an
 * empty list.
 */
#include "calc/zodiac.h"

#include <cmath>
#include <cstdio>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "swephexp.h"

namespace {

// Element index 0..3 and quality index 4..6 of a sign 1..12.
int ElementOfSign(int sign) { return (sign - 1) % 4; }
// Qualities follow the four elements in the same array. Sign 5 gives element (5 - 1) % 4 = 0, as
// sign 1 does, and quality 4 + 4 % 3 = 5.
int QualityOfSign(int sign) { return 4 + (sign - 1) % 3; }

// The objects that count in the element balance, in counting order.
constexpr Byte CountedObjects[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, oAsc, oMC};

// Built-in weights of CalcElements by mode 1..3.
double BuiltinWeight(Byte id, Byte mode) {
    // Each array holds modes 1..3 in that order, so the Moon weighs 3 in mode 2, and the MC counts
    // only in mode 1. The tests rely on the ids rising from oSun through oSaturn to oPluto.
    static const double sun[3] = {2, 2, 1}, moon[3] = {2, 3, 1}, classic[3] = {1, 1, 1},
                        outer[3] = {1, 0.5, 1}, asc[3] = {1, 1.5, 0}, mc[3] = {1, 0, 0};
    const int m = mode - 1;
    if (id == oSun) return sun[m];
    if (id == oMoon) return moon[m];
    if (id <= oSaturn) return classic[m];
    if (id <= oPluto) return outer[m];
    return id == oAsc ? asc[m] : mc[m];
}

// One counted object into the balance, halved over two signs when split.
void AddObjectToBalance(TElements& e, Byte id, double lon, double w, bool split) {
    const Byte s = SignOf(lon);
    // Only past 29 degrees does a split happen. Longitude 59.5 lies 29.5 degrees into sign 2, so
    // half the weight goes to sign 2's element and half to sign 3's.
    if (split && DegInSign(lon) > 29) {
        SignElement(id, s, e, w / 2);
        SignElement(id, NextSign(s), e, w / 2);
    } else {
        SignElement(id, s, e, w);
    }
    // The quality is counted once, for the object's own sign, even when its weight was split.
    SignElement(id, s, e, -1);
}

// Four element slots and three quality slots.
void ClearBalance(TElements& e) {
    for (int i = 0; i < 7; ++i) {
        e.v[i] = 0;
        e.obj[i].reset();
    }
}

std::string GlyphOfSign(Byte sign) {
    // Signs 1..12 give the codes 192..203. In narrow mode that is one byte for the glyph font.
    // Sign 1 in wide mode gives the bytes 0xC3 0x80.
    const unsigned code = 191 + sign;
    if (!WideGlyphs) return std::string(1, static_cast<char>(code));
    // The Unicode character of that code point, in UTF-8 (two bytes below 0x800).
    std::string s;
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
    return s;
}

}  // namespace

// std::remainder rounds to the nearest multiple, so the result lies in [-180, 180]. Longitude 359
// against sign 1 gives -1, not 359.
double BoundaryDistance(double lon, int sign) { return std::remainder(lon - (sign - 1) * 30.0, 360.0); }

// The first guess lies on the line between the two distances; then Newton
// steps on the Moon's speed, each kept inside the bracket the distances seen
// so far leave (a step outside it halves the bracket instead), until the
// Moon is within 0.0001 degree of the boundary, the last step taken on from
// there.
double MoonIngressTime(int sign, double lo, double hi, double d1, double d2, TAyanamsa* ayan, std::string& err) {
    // Secant guess. With d1 = -2 and d2 = 3 over a 2.8-day window, t = lo + 2 / 5 * 2.8 = lo +
    // 1.12.
    double t = lo - d1 / (d2 - d1) * (hi - lo);
    for (int round = 0; round < 60; ++round) {
        std::string failed;
        const TPlanet moon = PlanetAt(oMoon, t, SEFLG_SWIEPH | SEFLG_SPEED, ayan, failed);
        if (!failed.empty()) {
            err = failed;
            return t;
        }
        const double d = BoundaryDistance(moon.lon, sign);
        // A speed that is not positive gives no Newton step. next then equals t, which becomes a
        // bracket end, so the bisection branch below is taken.
        const double next = moon.spd > 0 ? t - d / moon.spd : t;
        if (std::fabs(d) <= 0.0001) return next;
        // A positive distance means the Moon is already past the boundary, so the crossing lies
        // before t.
        if (d > 0) hi = t;
        else lo = t;
        t = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return t;
}

// Longitude 45 gives trunc(1.5) + 1 = 2.
Byte SignOf(double lon) { return static_cast<Byte>(std::trunc(Norm360(lon) / 30) + 1); }

double DegInSign(double lon) {
    const double n = Norm360(lon);
    return n - 30 * std::trunc(n / 30);
}

double SignToLon(Byte sign, double deg) { return Norm360((sign - 1) * 30.0 + deg); }

Byte NextSign(Byte sign) { return sign == 12 ? 1 : static_cast<Byte>(sign + 1); }

int SignPlus(int sign, int n) {
    // The start sign counts as the first, so n = 1, -1 and 0 all return sign unchanged. From 11
    // with n = 3 the walk is 11, 12, 1.
    const int steps = std::abs(n) - 1;
    for (int i = 0; i < steps; ++i) {
        if (n > 0) sign = sign >= 12 ? 1 : sign + 1;
        else sign = sign <= 1 ? 12 : sign - 1;
    }
    return sign;
}

int CountFrom(int a, int n) { return SignPlus(a, n); }

Byte SignCount(Byte from, Byte to, int dir) {
    const int d = dir >= 0 ? to - from : from - to;
    // The count is inclusive and wraps. From 11 to 2 forward, d = -9, which becomes 3, and the
    // result is 4 (11, 12, 1, 2).
    return static_cast<Byte>(((d % 12) + 12) % 12 + 1);
}

// The 1-based part of a sign that deg falls in. Deg 17 with n = 9 gives trunc(17 / 3.33) + 1 = 6.
int SignPartOf(double deg, int n) { return static_cast<int>(std::trunc(deg / (30.0 / n))) + 1; }

double AddAngles(double a, double b) { return Norm360(a + b); }

double AngleDiff(double a, double b, double period) { return RealMod(b - a, period); }

double AngularDistance(double a, double b) {
    // For longitudes in 0..360 this is the shorter arc: 350 and 10 give 340, reported as 20.
    const double d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

double DistToNextCusp(int id, const TAstroChart& chart) {
    // House 11 gives (12 % 12) = 0, which becomes 12, and house 12 wraps to 1.
    int h = (chart.pinh[id] + 1) % 12;
    if (h == 0) h = 12;
    return AngularDistance(chart.plon[id], chart.cusp[h]);
}

bool AspectPairAllowed(Byte a, Byte b, bool sameChart) {
    auto pair = [a, b](Byte x, Byte y) { return (a == x && b == y) || (a == y && b == x); };
    // The node pair is refused even between two charts. Self-pairs and the axis opposites are
    // refused only within one chart.
    if (pair(oNNode, oSNode)) return false;
    if (sameChart && (a == b || pair(oAsc, oDesc) || pair(oMC, oIC))) return false;
    return true;
}

double MoonSunElongation(double JD) {
    // Elongation scaled to 0..1 (180 degrees gives 1). The sign is positive when it grows over the
    // next minute and negative when it shrinks, so 90 degrees and growing gives 0.5.
    const double e1 = AngularDistance(_CalcPLon(JD, oMoon, nullptr), _CalcPLon(JD, oSun, nullptr)) / 180;
    const double t2 = JD + 1.0 / 1440;
    const double e2 = AngularDistance(_CalcPLon(t2, oMoon, nullptr), _CalcPLon(t2, oSun, nullptr)) / 180;
    const double d = e2 - e1;
    return (d > 0 ? 1 : d < 0 ? -1 : 0) * e1;
}

std::string FormatLongitude(const std::string& mask, Byte lang, double lon) {
    if (lang > 1) throw ERequestFatal("FormatLongitude: language out of range");
    lon = Norm360(lon);
    int deg = 0, min = 0, sec = 0;
    Byte sign = 1;
    // Longitudes below 1e-8 keep sign 1 and zero degrees, minutes and seconds.
    if (std::fabs(lon) >= 1e-8) {
        sign = SignOf(lon);
        deg = static_cast<int>(std::trunc(DegInSign(lon)));
        // Signs start at whole multiples of 30, so the fraction of the longitude is the fraction
        // of the degree in the sign.
        const double frac = lon - std::trunc(lon);
        if (mask.find("ss") != std::string::npos) {
            // A fraction of 0.5125 gives 1845 seconds, which is 30 minutes 45 seconds. A rounding
            // up to 60 is passed to CarryDMS with the degrees.
            const std::int64_t t = Round(frac * 3600);
            min = static_cast<int>(t / 60);
            sec = static_cast<int>(t % 60);
        } else {
            min = static_cast<int>(Round(frac * 60));
        }
    }
    CarryDMS(deg, min, sec);
    std::string s = mask;
    // Each token is replaced at its first occurrence only.
    ReplaceFirst(s, "dd", TwoDigits(deg));
    ReplaceFirst(s, "zg", GlyphOfSign(sign));
    ReplaceFirst(s, "za", SignAbbr2[lang][sign]);
    ReplaceFirst(s, "zs", std::string(" ") + SignNamesGen[lang][sign]);
    ReplaceFirst(s, "zb", "   ");
    ReplaceFirst(s, "mm", TwoDigits(min));
    ReplaceFirst(s, "ss", TwoDigits(sec));
    return s;
}

void SignElement(Byte id, Byte sign, TElements& elem, double weight) {
    // Signs outside 1..12 are ignored. A negative weight adds exactly 1 to the quality, whatever
    // its size.
    if (sign < 1 || sign > 12) return;
    if (weight >= 0) {
        const int e = ElementOfSign(sign);
        elem.v[e] += weight;
        elem.obj[e].set(id);
    } else {
        elem.v[QualityOfSign(sign)] += 1.0;
    }
}

void CalcElements(TAstroChart& chart, Byte mode) {
    if (mode < 1 || mode > 3) throw ERequestFatal("CalcElements: mode out of range");
    ClearBalance(chart.Elem);
    for (Byte id : CountedObjects)
        AddObjectToBalance(chart.Elem, id, chart.plon[id], BuiltinWeight(id, mode), mode == 1);
}

void CalcElementPoints(TAstroChart& chart, const TDoubleDynArray& weights, bool split) {
    // The weights are indexed by object id up to oMC.
    if (weights.size() <= oMC) throw ERequestFatal("CalcElementPoints: weight table too short");
    ClearBalance(chart.Elem);
    for (Byte id : CountedObjects)
        AddObjectToBalance(chart.Elem, id, chart.plon[id], weights[id], split);
}

void CalcIngresses(TIngresA& list, TAyanamsa* ayan, double JD, std::string& err) {
    list.clear();
    err.clear();
    int day, month, year;
    double hours;
    JDToCalendar(JD, false, day, month, year, hours);
    const double first = JulDay(1, month, year, 0);
    const double end = (month == 12 ? JulDay(1, 1, year + 1, 0) : JulDay(1, month + 1, year, 0));
    // The scan starts three days before the first of the month, so the ingress that opens the
    // month is also found.
    double t = first - 3;
    // About 14 windows fit a month; the bound only guards against a library
    // that returns no motion.
    for (int window = 0; window < 40; ++window) {
        const double t2 = t + 2.8;
        const double l1 = _CalcPLon(t, oMoon, ayan, err);
        const double l2 = err.empty() ? _CalcPLon(t2, oMoon, ayan, err) : 0;
        const Byte s1 = SignOf(l1), s2 = SignOf(l2);
        double mid = t2;
        if (err.empty() && s1 != s2) {
            // The distances are both taken from the start of the sign at the window's end, and are
            // passed on as the bracket for the refinement.
            mid = MoonIngressTime(s2, t, t2, BoundaryDistance(l1, s2), BoundaryDistance(l2, s2), ayan, err);
            list.push_back(TIngres{oMoon, s2, mid});
        }
        // Nothing of a search that met a failure is kept.
        if (!err.empty()) {
            list.clear();
            return;
        }
        // The next window starts at the first whole Julian day after the ingress, or after t2 when
        // there was none. For example, mid = 2460000.7 gives 2460001.
        t = std::trunc(mid) + 1;
        // The check comes after the window is searched, so the last ingress kept can fall after
        // the month ends.
        if (t2 > end) break;
    }
}

std::string AyanamsaCaption(TAyanamsa ayan, bool showNone) {
    // A type above 0 is a sidereal zodiac, and _GetAyanVal gives its ayanamsa value in degrees.
    if (ayan.typ > 0) {
        double value = _GetAyanVal(ayan);
        std::string text = std::string(AyanamsaNames[Language][ayan.typ]) + ", " + AngleToDMS("dd°mm'ss\"", 2, value);
        return (Language == 1 ? "Аян. " : "Ayan. ") + text;
    }
    return showNone ? "Ayan: NONE" : "";
}
