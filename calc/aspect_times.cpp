/*
 * Finds by iteration the moment two bodies stand at a given angle, and carries a catalogue star's
 * position to a date. CalcAspectTimes evaluates both bodies at the current JD, records each round,
 * and steps JD by the remaining distance over the relative speed. It then takes the round with the
 * smallest distance. PrecessStarPlace applies proper motion, then precession angles from Poly3
 * series, then swe_cotrans and AzAltOfEcliptic for the ecliptic and horizon places.
 */
#include "calc/aspect_times.h"

#include <cmath>
#include <string>
#include <utility>

#include "calc/angles.h"
#include "calc/bodies.h"
#include "calc/calendar.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "swephexp.h"

namespace {

constexpr int MaxAspectRounds = 256;
constexpr double ExactAspectOrb = 0.001;  // degrees
// Days per tropical century, the unit of t and of the proper motions.
constexpr double TropicalCentury = 36524.2199;

}  // namespace

void SortAspectItems(TAspectItemA& items) {
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[i].d > items[j].d) std::swap(items[i], items[j]);
}

bool CalcAspectTimes(double& JD, Byte p0, Byte p1, double angle, std::string& err) {
    TPlanet b0, b1;
    b0.pl = p0;
    b1.pl = p1;
    b0.iflag = b1.iflag = SEFLG_SWIEPH | SEFLG_SPEED;
    err.clear();
    TAspectItemA items;
    // The step goes forward unless the distance grew since the round before, which prev holds.
    double prev = 100;
    bool exact = false;
    for (int round = 0; round < MaxAspectRounds; ++round) {
        b0.JD = b1.JD = JD;
        _CalcPlanet(err, b0, nullptr);
        if (err.empty()) _CalcPlanet(err, b1, nullptr);
        if (!err.empty()) break;
        const double a = AngularDistance(b0.lon, b1.lon);
        const double d = std::fabs(a - angle);
        items.push_back(TAspectItem{JD, a, d});
        if (d < ExactAspectOrb) {
            exact = true;
            break;
        }
        // Equal speeds give no step: the search cannot move on.
        const double speedDiff = std::fabs(b0.spd - b1.spd);
        // The remaining distance over the relative speed: 2 degrees at 12 degrees a day gives a
        // step of 1/6 day.
        double step = d / speedDiff;
        if (speedDiff == 0 || !std::isfinite(step)) break;
        if (prev < d) step = -step;
        JD += step;
        prev = d;
    }
    // An error in the first round leaves no item, and JD keeps its start value.
    if (items.empty()) return false;
    SortAspectItems(items);
    // The last step moved JD to a moment never measured; the smallest-d item puts it back on the
    // best measured one.
    JD = items.front().JD;
    return exact;
}

void PrecessStarPlace(TStarPlace& star, double JD, double lat, double lon) {
    const double J2000 = JulDay(1, 1, 2000, 12);
    // T0 is fixed, so the terms with T0 are constants; t counts tropical centuries from J2000 to
    // JD.
    const double T0 = (J2000 - 2415020.313) / TropicalCentury;
    const double t = (JD - J2000) / TropicalCentury;
    // Arc seconds per century times t, over 3600, give degrees: 36 per century over half a century
    // adds 0.005 degree.
    const double alpha = (star.RA + star.RAMot * t / 3600) * RadPerDeg;
    const double delta = (star.Decl + star.DeclMot * t / 3600) * RadPerDeg;
    // zeta and z stay in degrees while theta is radians: zeta is converted where it joins alpha,
    // and z is added after atan2 is back in degrees.
    const double zeta = Poly3(0, 2304.25 + 1.396 * T0, 0.302, 0.018, t) / 3600;
    const double z = zeta + Poly3(0, 0, 0.791, 0.001, t) / 3600;
    const double theta = Poly3(0, 2004.682 - 0.853 * T0, -0.426, -0.042, t) / 3600 * RadPerDeg;
    const double az = alpha + zeta * RadPerDeg;
    const double A = std::cos(delta) * std::sin(az);
    const double B = std::cos(theta) * std::cos(delta) * std::cos(az) - std::sin(theta) * std::sin(delta);
    const double C = std::sin(theta) * std::cos(delta) * std::cos(az) + std::cos(theta) * std::sin(delta);
    star.RA = Norm360(std::atan2(A, B) / RadPerDeg + z);
    star.Decl = std::asin(C) / RadPerDeg;
    // Equatorial to ecliptic with the mean obliquity of date.
    const double eps = std::fabs(SweEpsiln(JD) / RadPerDeg);
    double equ[3] = {star.RA, star.Decl, 1}, ecl[3] = {};
    swe_cotrans(equ, ecl, eps);
    star.lon = ecl[0];
    star.lat = ecl[1];
    // AzAltOfEcliptic reads its input from the same two variables it overwrites, hence the
    // ecliptic seed.
    star.alt = star.lat;
    star.azi = star.lon;
    AzAltOfEcliptic(star.alt, star.azi, lat, lon, JD);
}
