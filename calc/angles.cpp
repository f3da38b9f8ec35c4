/*
 * Implements the declared angle helpers: range reduction, degree trigonometry, conversions between
 * polar, rectangular and spherical coordinates, and small integer, flag, array and text utilities.
 * Most coordinate routines rest on Atan2Pos, which yields an angle in [0, 2 pi), and on
 * RectToPolar and PolarToRect. TurnPoint chains those two to rotate a point, and RotatedLongitude
 * and Rotate3D chain TurnPoint calls. Range reduction goes through RealMod, with Norm360 and
 * Norm2Pi as wrappers. A value too large for a 32-bit screen coordinate or a byte throws
 * ERequestFatal instead of wrapping.
 */
#include "calc/angles.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

// Zero gives 0, and so does NaN, since both comparisons fail.
double SignOfValue(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Rounds to the nearest 32-bit integer (halves to even); a result outside
// the 32-bit range ends the request.
std::int32_t RoundToInt32(double x, const char* what) {
    double r = std::nearbyint(x);
    // The test is written negated so that NaN, which fails every comparison, also throws.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw ERequestFatal(std::string(what) + ": value out of range");
    return static_cast<std::int32_t>(r);
}

// Turns the point (x, y) by `angle` radians about the origin.
void TurnPoint(double& x, double& y, double angle) {
    double a, r;
    // The radius is kept and only the angle changes; RectToPolar replaces a zero y by a tiny
    // positive one, so the result can differ from an exact rotation by that much.
    RectToPolar(a, r, x, y);
    PolarToRect(x, y, a + angle, r);
}

}  // namespace

extern "C" double CosD(double x) { return std::cos(x * RadPerDeg); }

extern "C" double SinD(double x) { return std::sin(x * RadPerDeg); }

extern "C" double SextToDec(double x) {
    double a = std::fabs(x);
    // Works on |x| and puts the sign back, so floor and fraction never see a negative value: -0.30
    // gives -(0 + 0.5) = -0.5.
    return SignOfValue(x) * (std::floor(a) + Frac(a) * 100.0 / 60.0);
}

extern "C" double DecToSext(double x) {
    double a = std::fabs(x);
    // 12.75 gives 12 + 0.75 * 0.6 = 12.45, that is 12 h 45 min.
    return SignOfValue(x) * (std::floor(a) + Frac(a) * 60.0 / 100.0);
}

extern "C" int WhatHouseIn(const double* cusps, double lon) {
    // The test allows 1e-12 on either side of 0.
    if (std::fabs(lon) <= 1.0e-12) return 0;
    // Half an arc-second later, so that a longitude on a cusp counts to the
    // house that begins there.
    lon = Norm360(lon + 1.0 / 7200.0);
    // House h runs from cusps[h] up to the next cusp. The second test handles a house that spans
    // 0: cusps 350 and 20 put longitude 5 in it. House 12 is never tested, so a longitude in none
    // of houses 1..11 gets 12.
    for (int h = 1; h < 12; ++h) {
        int n = WrapTo12(h + 1);
        if (cusps[n] > lon && lon >= cusps[h]) return h;
        if (cusps[n] < cusps[h] && (lon >= cusps[h] || lon < cusps[n])) return h;
    }
    return 12;
}

void CoorXform(double& lon, double& lat, double eps) {
    double y = std::cos(lat) * std::sin(lon) * std::cos(eps) - std::sin(lat) * std::sin(eps);
    double x = std::cos(lon) * std::cos(lat);
    // Both results are computed from the old lon and lat before either is stored; the longitude
    // lands in [0, 2 pi) and the asin latitude in [-pi/2, pi/2].
    double newLon = Atan2Pos(x, y);
    double newLat = std::asin(std::cos(lat) * std::sin(lon) * std::sin(eps) + std::sin(lat) * std::cos(eps));
    lon = newLon;
    lat = newLat;
}

double RealMod(double x, double m) {
    double r = x;
    // One addition or subtraction serves an x within one period of the range and keeps its exact
    // value.
    if (r >= m)
        r -= m;
    else if (r < 0)
        r += m;
    if (r >= 0 && r < m) return r;
    // Farther values use the floor formula: RealMod(725, 360) first gives 365, still out of range,
    // then 725 - 360 * 2 = 5.
    r = x - m * std::floor(x / m);
    // A value a hair below a multiple of m rounds to m itself (or just below
    // 0); that is the start of the range, never a value outside it.
    if (!(r >= 0 && r < m)) r = 0;
    return r;
}

double Norm360(double x) { return RealMod(x, 360.0); }

double Norm2Pi(double x) {
    // A few subtractions or additions answer every value near the range;
    // anything farther goes through the division.
    for (int i = 0; i < 4; ++i) {
        if (x >= TwoPi)
            x -= TwoPi;
        else if (x < 0)
            x += TwoPi;
        else
            return x;
    }
    return RealMod(x, TwoPi);
}

// Only the sum is converted, so the coefficients are degrees: c0 = 180 with c1 = c2 = 0 gives pi.
double PolyRad(double c0, double c1, double c2, double T) { return (c0 + c1 * T + c2 * T * T) * RadPerDeg; }

bool IsAhead(double a, double b) {
    double x = a - b;
    // Only a negative difference is reduced: a = 10, b = 350 gives -340, then 20, so a is ahead; a
    // = 200, b = 10 gives 190, not ahead.
    if (x < 0) x = Norm360(x);
    return x < 180.0;
}

double Atan2Pos(double x, double y) {
    double a;
    // atan gives (-pi/2, pi/2). Adding pi for a negative result, and again for a negative y, moves
    // each quadrant into place: x = 1, y = -1 gives -pi/4 + pi + pi = 7 pi/4. The origin gives
    // pi/2.
    if (x != 0) {
        if (y != 0)
            a = std::atan(y / x);
        else
            a = x < 0 ? Pi : 0.0;
    } else {
        a = y < 0 ? -Pi / 2 : Pi / 2;
    }
    if (a < 0) a += Pi;
    if (y < 0) a += Pi;
    return a;
}

void PolarToRect(double& x, double& y, double angle, double r) {
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}

void PolarToRectDeg(double& x, double& y, double angle, double r) {
    x = r * CosD(angle);
    y = r * SinD(angle);
}

void PolarToScreen(std::int32_t& x, std::int32_t& y, double angle, double d, double r) {
    // Adding 180 degrees turns the figure half a circle, so angle 0 lands at x = d/2 - r, left of
    // the centre (d/2, d/2).
    double a = Norm360(angle + 180.0);
    x = RoundToInt32(d / 2 + r * CosD(a), "PolarToScreen");
    y = RoundToInt32(d / 2 + r * SinD(a), "PolarToScreen");
}

void RectToPolar(double& angle, double& r, double x, double y) {
    // With y nudged off zero, Atan2Pos takes its atan branch; for x < 0 the angle comes out just
    // below pi instead of exactly pi.
    if (y == 0) y = 1.7453e-09;
    r = std::sqrt(x * x + y * y);
    angle = Atan2Pos(x, y);
}

double RotatedLongitude(double lat, double lon, double angle) {
    // The unit vector of the position; turning (y, z) is a rotation about the x axis, and the new
    // longitude comes from x and the turned y alone.
    double x = std::cos(lat) * std::cos(lon);
    double y = std::cos(lat) * std::sin(lon);
    double z = std::sin(lat);
    TurnPoint(y, z, angle);
    return Atan2Pos(x, y);
}

// z is output only: the incoming z is never read, so the point is taken to lie in the plane z = 0.
void Rotate3D(double& x, double& y, double& z, double a1, double a2, double a3) {
    // In the orbital plane by the argument of the perihelion.
    double x1 = x, y1 = y;
    TurnPoint(x1, y1, a1);
    // Tilt by the inclination: (y1, 0) turned by a3.
    double y2 = y1, z2 = 0;
    TurnPoint(y2, z2, a3);
    // About the reference axis by the longitude of the node.
    double a, r;
    RectToPolar(a, r, x1, y2);
    a += a2;
    // RectToPolar gives [0, 2 pi), so one addition of 2 pi brings back any a2 down to -2 pi; a sum
    // of 2 pi or more goes to PolarToRect unchanged, where the periodic cos and sin make it no
    // different.
    if (a < 0) a += TwoPi;
    PolarToRect(x, y, a, r);
    z = z2;
}

std::int64_t CycleMod(std::int64_t value, std::int64_t modulus, std::int64_t zeroValue) {
    // C++ % keeps the sign of value, so a negative value gives a negative remainder rather than
    // one in 1..modulus.
    std::int64_t r = value % modulus;
    return r == 0 ? zeroValue : r;
}

Byte NextSignNum(Byte sign) {
    if (sign < 1 || sign > 12) return 0;
    // 12 gives 13 % 12 = 1, and 11 gives 12 % 12 = 0, which becomes 12.
    return static_cast<Byte>(CycleMod(sign + 1, 12, 12));
}

int WrapTo12(int n) {
    // Shifting by one maps 1..12 onto 0..11: 0 gives -1, then 11, so 12; 13 gives 1.
    int r = (n - 1) % 12;
    if (r < 0) r += 12;
    return r + 1;
}

// Sign 1 starts at 0 and sign 12 at 330; no range is checked, so 0 gives -30.
double SignStartLon(Byte n) { return (static_cast<int>(n) - 1) * 30.0; }

Byte LonToSignNum(double lon) {
    // trunc moves towards zero, so 45 gives sign 2 and every longitude in (-30, 30) gives 1; -60
    // gives -1 and throws, as do NaN and any longitude of 7650 or more.
    double v = std::trunc(lon / 30.0) + 1;
    if (!(v >= 0 && v <= 255)) throw ERequestFatal("LonToSignNum: value out of range");
    return static_cast<Byte>(v);
}

double MinutesToHours(int minutes, bool toDecimal) {
    int a = minutes < 0 ? -minutes : minutes;
    // Integer division gives the whole hours, and a % 60 becomes hundredths: 90 gives 1.30, or 1.5
    // with toDecimal; -90 gives -1.30 or -1.5.
    double hmm = SignOfValue(minutes) * ((a / 60) + (a % 60) / 100.0);
    return toDecimal ? SextToDec(hmm) : hmm;
}

bool InTimeRange(Byte mode, bool wrap, double lo, double hi, double v) {
    // With wrap, a range of 22 to 2 becomes 22 to 26, so a time past midnight must be given as 24
    // plus its hour to fall inside. Modes 0..3 choose which ends are open, and any other mode
    // gives false.
    if (wrap && lo > hi) hi += 24;
    switch (mode) {
        case 0: return lo < v && v < hi;
        case 1: return lo < v && v <= hi;
        case 2: return lo <= v && v < hi;
        case 3: return lo <= v && v <= hi;
        default: return false;
    }
}

bool FlagIsSet(Byte flags, Byte mask) { return (flags & mask) != 0; }

// The same any-common-bit test as FlagIsSet, through the Word version.
bool MaskIsSet(Byte flags, Byte mask) { return WordFlagIsSet(flags, mask); }

bool WordFlagIsSet(Word flags, Word mask) { return (flags & mask) != 0; }

bool IntInArray(std::int32_t value, std::span<const std::int32_t> values) {
    for (std::int32_t v : values)
        if (v == value) return true;
    return false;
}

int IndexOfByte(Byte value, std::span<const Byte> values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

void RotateBytes(std::span<Byte> values, int shift) {
    int n = static_cast<int>(values.size());
    if (n == 0 || shift == 0) return;
    // The copy is read while values is written; moving in place would overwrite elements not yet
    // moved.
    std::vector<Byte> copy(values.begin(), values.end());
    for (int i = 0; i < n; ++i) {
        // Element i goes to i - shift: [a, b, c, d] with shift 1 becomes [b, c, d, a], a negative
        // shift rotates the other way, and the remainder reduces any shift beyond n.
        int to = (i - shift) % n;
        if (to < 0) to += n;
        values[to] = copy[i];
    }
}

void SwapDoubles(double& a, double& b) {
    double t = a;
    a = b;
    b = t;
}

void SwapPlanetLon(TPlanets& planets, int i, int j) {
    // Only pl and lon move; any other fields of the two entries stay in their slots.
    std::swap(planets[i].pl, planets[j].pl);
    std::swap(planets[i].lon, planets[j].lon);
}

void SortPlanetsByLon(TPlanets& planets, bool ascending) {
    int n = static_cast<int>(planets.size());
    // Each slot i ends up holding the extreme longitude among slots i..n-1; equal longitudes are
    // never swapped.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ascending ? planets[i].lon > planets[j].lon : planets[i].lon < planets[j].lon)
                SwapPlanetLon(planets, i, j);
}

double StrToFloatAnySep(std::string_view text) {
    std::string s(text);
    std::size_t b = s.find_first_not_of(" \t");
    // Spaces and tabs are trimmed only for this test; StrToFloat gets the text untrimmed.
    if (b == std::string::npos || s.substr(b, s.find_last_not_of(" \t") - b + 1) == "null") return 0;
    // A comma counts as the separator only when no point is present, and only the first comma
    // changes: "1,5" gives 1.5.
    if (s.find('.') == std::string::npos) {
        std::size_t comma = s.find(',');
        if (comma != std::string::npos) s[comma] = '.';
    }
    return StrToFloat(s);
}
