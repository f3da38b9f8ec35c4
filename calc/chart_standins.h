// Stand-ins used by the chart calculation files until the helper, calendar,
// calculation-library and caption modules land on main. Private to calc/
// zodiac, houses, bodies and chart; every definition is file-local.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/types.h"
#include "swephexp.h"

// Shared by every file that uses the stand-ins (tests set it too).
namespace chart_standin {
// An inline variable, so every translation unit sees one instance; _get_ephe_path returns it and
// SetEphePath keeps it ending in "/".
inline std::string EphePathStore = "/usr/share/libswe/ephe/";
}

namespace {

// stand-in until calc/angles.h lands
inline double RealMod(double x, double m) {
    // Tries one subtraction or addition of m first: RealMod(-30, 360) gives 330 that way.
    // RealMod(725, 360) gives 365, which is out of range, so it falls back to 725 - 360*2 = 5.
    double r = x;
    if (r >= m) r -= m;
    else if (r < 0) r += m;
    if (r >= 0 && r < m) return r;
    return x - m * std::floor(x / m);
}
inline double Norm360(double x) { return RealMod(x, 360.0); }
inline double Norm2Pi(double x) {
    const double tp = 6.283185307179586;
    // The shared counter caps both loops, so a value very many turns away from [0, 2π) is only
    // partly reduced.
    int guard = 0;
    while (x >= tp && guard++ < 1000) x -= tp;
    while (x < 0 && guard++ < 2000) x += tp;
    return x;
}
// Returns the angle of the point (x, y) in [0, 2π). Example: (-1, -1) gives atan(1) = π/4, plus π
// because y < 0, which is 5π/4. A point on the x axis gives 0 or π.
inline double Atan2Pos(double x, double y) {
    double a;
    if (x != 0) a = (y != 0) ? std::atan(y / x) : (x < 0 ? M_PI : 0.0);
    else a = (y < 0) ? -M_PI / 2 : M_PI / 2;
    if (a < 0) a += M_PI;
    if (y < 0) a += M_PI;
    return a;
}
inline void PolarToRect(double& x, double& y, double angle, double r) {
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}
inline void RectToPolar(double& angle, double& r, double x, double y) {
    // A y of exactly zero is nudged to a tiny positive value before the angle is taken.
    if (y == 0) y = 1.7453e-09;
    r = std::sqrt(x * x + y * y);
    angle = Atan2Pos(x, y);
}
// Radians in and out: turns the point into a unit vector, rotates its y-z components by angle
// about the x axis and returns the new longitude in [0, 2π).
inline double RotatedLongitude(double lat, double lon, double angle) {
    double x = std::cos(lat) * std::cos(lon), y = std::cos(lat) * std::sin(lon), z = std::sin(lat);
    double a, r;
    RectToPolar(a, r, y, z);
    PolarToRect(y, z, a + angle, r);
    return Atan2Pos(x, y);
}
inline void EclipticToEquatorial(double& lat, double& lon, double eps) {
    double xpo[3] = {lon, lat, 1}, xpn[3];
    // The library works in degrees, and a negative obliquity turns ecliptic into equatorial
    // coordinates; fabs keeps that direction whatever the sign of eps.
    swe_cotrans(xpo, xpn, -std::fabs(eps));
    lon = xpn[0];
    lat = xpn[1];
}
// Example: 13 gives 1, and 0 gives 12.
inline int WrapTo12(int n) {
    while (n > 12) n -= 12;
    while (n < 1) n += 12;
    return n;
}
inline int WhatHouseIn(const double* cusps, double lon) {
    // A longitude within 1e-12 of zero returns house 0 rather than a house number.
    if (std::fabs(lon) <= 1.0e-12) return 0;
    // Half an arcsecond (1/7200°) is added, so a point that lies exactly on a cusp counts in the
    // house that cusp opens.
    lon = Norm360(lon + 1.0 / 7200);
    for (int h = 1; h <= 12; ++h) {
        const int n = WrapTo12(h + 1);
        if (cusps[n] > lon && lon >= cusps[h]) return h;
        // This handles a house that spans 0°. With cusps[12] = 350 and cusps[1] = 20, longitude 5
        // gives house 12.
        if (cusps[n] < cusps[h] && (lon >= cusps[h] || lon < cusps[n])) return h;
    }
    return 12;
}
inline double SignStartLon(Byte n) { return (n - 1) * 30.0; }
// Expects 0 <= lon < 360: 45 gives sign 2, while 360 would give 13.
inline Byte LonToSignNum(double lon) { return static_cast<Byte>(std::trunc(lon / 30) + 1); }

// stand-in until calc/calendar.h lands
inline void JDToCalendar(double JD, bool julian, int& day, int& month, int& year, double& hours) {
    int32 y, m, d;
    double h;
    swe_revjul(JD, julian ? SE_JUL_CAL : SE_GREG_CAL, &y, &m, &d, &h);
    day = d;
    month = m;
    year = y;
    hours = h;
}
inline double JulDay(int day, int month, int year, double hours) {
    // Always Gregorian, unlike JDToCalendar, which can read either calendar.
    return swe_julday(year, month, day, hours, SE_GREG_CAL);
}
inline void CarryDMS(int& whole, int& minutes, int& seconds) {
    const bool neg = whole < 0;
    int w = std::abs(whole);
    // Carries are worked on the magnitude, and the sign of whole is kept. Example: 10, 59, 75
    // becomes 11, 0, 15.
    if (seconds >= 60) { minutes += seconds / 60; seconds %= 60; }
    if (minutes >= 60) { w += minutes / 60; minutes %= 60; }
    whole = neg ? -w : w;
}
inline int YearOfJD(double JD) {
    int d, m, y;
    double h;
    JDToCalendar(JD, false, d, m, y, h);
    return y;
}
// Only the mask "oo-dd-yyyy hh:mm" is used here.
inline std::string FormatJD(std::string_view, Byte, bool, double JD) {
    int d, m, y;
    double h;
    JDToCalendar(JD, false, d, m, y, h);
    // Hours are rounded to whole seconds before they are split, so 13.9999 h prints as 14:00.
    long s = std::lround(h * 3600);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2d-%.2d-%.4d %.2ld:%.2ld", m, d, y, s / 3600, (s / 60) % 60);
    return buf;
}

// stand-in until calc/captions.h lands
inline std::string ObjCaption(int id) {
    static const char* names[] = {"Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                  "Saturn", "Uranus", "Neptune", "Pluto", "Chiron", "Ceres",
                                  "Pallas", "Juno", "Vesta", "N.Node", "S.Node", "Fortune",
                                  "Vertex", "East Point", "Ascendant"};
    // Ids 0..21 get a name, and any other id is printed as its number.
    if (id >= 0 && id <= 21) return names[id];
    return std::to_string(id);
}

// stand-in until calc/swelib.h lands
inline void _get_ephe_path(std::string& path) { path = chart_standin::EphePathStore; }
inline void SetEphePath(const std::string& p) {
    chart_standin::EphePathStore = p;
    // The stored path gets a trailing "/", but the library receives the path as it was given.
    if (!p.empty() && p.back() != '/') chart_standin::EphePathStore += '/';
    swe_set_ephe_path(p.c_str());
}
inline int32 StandinSidFlag(TAyanamsa* a) {
    // A null or non-positive type means tropical, so the flag is 0. Type 1 sets a user-defined
    // ayanamsa from T0 and ValOnT0. Any other type selects library mode typ - 2. Each sidereal
    // case changes the library's global mode.
    if (!a || a->typ <= 0) return 0;
    if (a->typ == 1) swe_set_sid_mode(SE_SIDM_USER, a->T0, a->ValOnT0);
    else swe_set_sid_mode(a->typ - 2, 0, 0);
    return SEFLG_SIDEREAL;
}
inline double _GetAyanVal(TAyanamsa& a) {
    // The value at a.JD is both stored in ValOnJD and returned; a library error message is
    // discarded.
    if (a.typ <= 0) { a.ValOnJD = 0; return 0; }
    StandinSidFlag(&a);
    double v = 0;
    char serr[AS_MAXCH];
    swe_get_ayanamsa_ex_ut(a.JD, SEFLG_SWIEPH, &v, serr);
    a.ValOnJD = v;
    return v;
}
inline void _CalcPlanet(std::string& err, TPlanet& p, TAyanamsa* a) {
    err.clear();
    // The position is zeroed first, so a skipped id or a failed call leaves zeros.
    p.lon = p.lat = p.spd = 0;
    const int body = p.pl <= 40 ? SweBodyOfObject[p.pl] : -1;
    // Ids 17..32 are skipped, as are ids that map to no library body, and err stays empty in those
    // cases.
    if ((p.pl >= 16 && p.pl <= 32 && p.pl != 16) || body < 0) return;
    double xx[6];
    char serr[AS_MAXCH] = "";
    const int32 rc = swe_calc_ut(p.JD, body, p.iflag | StandinSidFlag(a), xx, serr);
    if (rc < 0) { err = serr; return; }
    p.lon = xx[0];
    p.lat = xx[1];
    p.spd = xx[3];
}
inline double _CalcPLon(double JD, int id, TAyanamsa* a) {
    TPlanet p;
    p.pl = static_cast<Byte>(id);
    p.JD = JD;
    p.iflag = SEFLG_SWIEPH;
    std::string err;
    _CalcPlanet(err, p, a);
    // Library errors are dropped, so a failure reads as longitude 0.
    return p.lon;
}
inline void _CalcSatellites(std::string& err, const std::string&, double, double*) {
    err = "_CalcSatellites: not available";
}
inline double SweEpsiln(double JD) {
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(JD, SE_ECL_NUT, 0, xx, serr);
    // SE_ECL_NUT puts the mean obliquity in xx[1], in degrees; it is returned in radians.
    return xx[1] * M_PI / 180;
}

}  // namespace
