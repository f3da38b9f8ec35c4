// File-local stand-ins for the angle and calendar helpers the astronomy
// routines use. Stand-in until calc/angles.h and calc/calendar.h land.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// stand-in until calc/angles.h lands
inline double RealMod(double x, double m) {
    // One addition or subtraction serves values within one period of [0, m); farther ones use the
    // floor formula, so RealMod(-725, 360) gives -725 + 360 * 3 = 355.
    double r = x;
    if (r >= m) r -= m;
    else if (r < 0) r += m;
    if (r >= 0 && r < m) return r;
    return x - m * std::floor(x / m);
}
inline double Norm360(double x) { return RealMod(x, 360.0); }
// Degrees become radians by multiplying by pi / 180.
inline double SinD(double x) { return std::sin(x * 0.017453292519943295); }
inline double CosD(double x) { return std::cos(x * 0.017453292519943295); }
inline double PolyRad(double c0, double c1, double c2, double T) {
    return (c0 + c1 * T + c2 * T * T) * 0.017453292519943295;
}
// Gives [0, 2 pi): the atan result is raised by pi when negative and again when y is negative, so
// x = -1, y = -1 gives pi/4 + pi = 5 pi/4; the origin gives pi/2.
inline double Atan2Pos(double x, double y) {
    const double pi = 3.141592653589793;
    double a;
    if (x != 0) a = (y != 0) ? std::atan(y / x) : (x < 0 ? pi : 0.0);
    else a = (y < 0) ? -pi / 2 : pi / 2;
    if (a < 0) a += pi;
    if (y < 0) a += pi;
    return a;
}
inline void RectToPolar(double& angle, double& r, double x, double y) {
    if (y == 0) y = 1.7453e-09;
    r = std::sqrt(x * x + y * y);
    angle = Atan2Pos(x, y);
}
inline void PolarToRect(double& x, double& y, double angle, double r) {
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}
// Turns (x, y) by a1, then (y1, 0) by a3 for the tilted y and z, then (x1, y2) by a2; the incoming
// z is never read, and the zero y of the second turn is nudged by RectToPolar.
inline void Rotate3D(double& x, double& y, double& z, double a1, double a2, double a3) {
    double ang, r, x1, y1, y2, z2;
    RectToPolar(ang, r, x, y);
    PolarToRect(x1, y1, ang + a1, r);
    RectToPolar(ang, r, y1, 0.0);
    PolarToRect(y2, z2, ang + a3, r);
    RectToPolar(ang, r, x1, y2);
    ang += a2;
    if (ang < 0) ang += 2 * 3.141592653589793;
    PolarToRect(x, y, ang, r);
    z = z2;
}
// When wrap is set and lo > hi, hi moves past 24 so the range spans midnight; mode 0 leaves both
// ends open, mode 3 closes both, and modes above 3 give false.
inline bool InTimeRange(unsigned char mode, bool wrap, double lo, double hi, double v) {
    if (wrap && lo > hi) hi += 24;
    switch (mode) {
        case 0: return lo < v && v < hi;
        case 1: return lo < v && v <= hi;
        case 2: return lo <= v && v < hi;
        case 3: return lo <= v && v <= hi;
        default: return false;
    }
}

inline bool IntInArray(int value, const std::vector<int>& a) {
    return std::find(a.begin(), a.end(), value) != a.end();
}

// stand-in until calc/calendar.h lands
inline double DateTimeToJD(double dt) { return dt + 2415018.5; }
// Subtracts the same offset that DateTimeToJD adds, so each reverses the other.
inline double JDToDateTime(double jd) { return jd - 2415018.5; }
inline unsigned char DaysInMonthOfJD(double jd) {
    // Proleptic Gregorian month of the JD (civil day changes at JD n + 0.5).
    long z = static_cast<long>(std::floor(jd + 0.5));
    // Integer division turns the day number into a year and a month counted from March: m runs
    // 0..11, so m = 0 gives month 3, m = 9 month 12, and m = 10 and 11 give months 1 and 2 of the
    // next year, which is why the year adds m / 10.
    long a = z + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461;
    long e = c - 1461 * d / 4;
    long m = (5 * e + 2) / 153;
    int month = static_cast<int>(m + 3 - 12 * (m / 10));
    long year = 100 * b + d - 4800 + m / 10;
    static const unsigned char len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule; only February gains a day.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return static_cast<unsigned char>(len[month - 1] + ((month == 2 && leap) ? 1 : 0));
}

}  // namespace
