/*
 * Computes a chart's twelve house cusps and the ascendant of a place at a moment. CalcHouseCusps
 * switches Placidus and Koch to equal houses beyond the polar limit, then runs the system that
 * hsys selects. If any cusp comes out without a finite value, it falls back to equal houses from
 * the Ascendant, and it finally copies the cusps into plon[21..32]. Systems built from RA and OB
 * in radians add rSid to each cusp, while those built from Asc and MC in degrees use those values
 * as they stand. AscendantAtJD works from its own sidereal time and obliquity rather than from a
 * chart.
 */
#include "calc/houses.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "swephexp.h"

namespace {

double rad(double d) { return d * RadPerDeg; }
double deg(double r) { return r * DegPerRad; }

// A cusp computed in radians, with the chart's sidereal shift applied.
double ShiftedRad(const TAstroChart& c, double r) { return Norm360(deg(r) + c.rSid); }
// Degree form of ShiftedRad, for cusps already computed in degrees.
double ShiftedDeg(const TAstroChart& c, double d) { return Norm360(d + c.rSid); }

// Placidus and Koch take the arc cosine or arc sine of tan(lat) * tan(obl),
// which has no value inside the polar circle of the chart's obliquity.
bool InsidePolarCircle(const TAstroChart& c) {
    // Either test suffices: with OB at 23.45 degrees the second limit is 66.55, so a latitude of
    // 66.56 fails both tests, and one of 67 fails either.
    return std::fabs(c.lat) > PolarHouseLimit || std::fabs(c.lat) > 90 - deg(c.OB);
}

// Catches the NaN that acos or asin gives for an argument outside [-1, 1], which can occur even
// outside the polar limit.
bool AnyCuspWithoutValue(const TAstroChart& c) {
    for (int i = 1; i <= 12; ++i)
        if (!std::isfinite(c.cusp[i])) return true;
    return false;
}

// hsys 10 has no case of its own: it, and any value not listed, takes the default of equal houses
// from the Ascendant.
void DispatchHouseSystem(TAstroChart& c) {
    switch (c.hsys) {
        case 0: HousesPlacidus(c); break;
        case 1: HousesKoch(c); break;
        case 2: HousesAlcabitius(c); break;
        case 3: HousesCampanus(c); break;
        case 4: HousesMeridian(c); break;
        case 5: HousesRegiomontanus(c); break;
        case 6: HousesPorphyry(c); break;
        case 7: HousesNeoPorphyry(c); break;
        case 8: HousesMorinus(c); break;
        case 9: HousesTopocentric(c); break;
        case 11: HousesEqualMC(c); break;
        case 12: HousesWholeSign(c); break;
        case 13: HousesNatural(c); break;
        default: HousesEqualAsc(c); break;
    }
}

// The cusps of the systems that divide the equator from the RAMC: the
// point at hour angle H, projected with the given x and y.
template <typename Projection>
void CuspsFromEquator(TAstroChart& c, double offset, Projection project) {
    for (int i = 1; i <= 12; ++i) {
        double x, y;
        // With offset 60, cusp 10 gets hour angle 360 (the RAMC itself) and cusp 1 gets 90.
        project(rad(30.0 * i + offset), x, y);
        c.cusp[i] = ShiftedRad(c, Atan2Pos(x, y));
    }
}

// Julian centuries from 1900 January 0.5, and the obliquity (degrees) of
// that moment by the old polynomial, for the ascendant of a place.
double CenturiesFrom1900(double JD) { return (JD - 2415020) / 36525; }
// At T = 1 (JD 2451545) this gives 23.439169 degrees.
double PlaceObliquity(double T) { return 23.452294 - 0.0130125 * T; }

void OppositeCusps(TAstroChart& c) {
    for (int i = 1; i <= 6; ++i) c.cusp[i + 6] = Norm360(c.cusp[i] + 180);
}

// Inside the polar circles the formula of a system whose first cusp is the
// Ascendant can give the setting point of the ecliptic for cusp 1, while the
// chart's Ascendant is the rising point. The whole circle of cusps is then
// turned by 180 degrees: cusp 1 falls on the Ascendant, cusp 7 opposite it,
// and cusp 10 on the lower meridian.
void FirstCuspOnTheAscendant(TAstroChart& c) {
    // A cusp 1 within 90 degrees of Asc is already the rising point; for example, cusp 1 at 190
    // with Asc at 10 is 180 away, so the circle is turned.
    if (AngularDistance(c.cusp[1], c.Asc) <= 90) return;
    for (int i = 1; i <= 12; ++i) c.cusp[i] = Norm360(c.cusp[i] + 180);
}

}  // namespace

// For example, asc 100 with mc 10 gives 90, which is under 180, so 100 is kept; asc 280 with mc 10
// gives 270, so 100 is returned.
double RisingAscendant(double asc, double mc) {
    return Norm360(asc - mc) < 180 ? asc : Norm360(asc + 180);
}

void CalcHouseCusps(TAstroChart& chart) {
    // Only Placidus and Koch are switched before computing; every other system is tried and is
    // caught afterwards only if it yields a non-finite cusp.
    if ((chart.hsys == 0 || chart.hsys == 1) && InsidePolarCircle(chart)) chart.hsys = 10;
    DispatchHouseSystem(chart);
    // The fallback overwrites all twelve cusps, and hsys records that the chart is now in equal
    // houses.
    if (AnyCuspWithoutValue(chart)) {
        chart.hsys = 10;
        HousesEqualAsc(chart);
    }
    for (int i = 1; i <= 12; ++i) chart.plon[20 + i] = chart.cusp[i];
}

void HousesPlacidus(TAstroChart& c) {
    const double eps = c.OB, ramc = c.RA;
    // An exact zero latitude is replaced by a tiny one.
    const double phi = c.lat == 0 ? 0.0001 : rad(c.lat);
    auto PlacidusCusp = [&](bool lower, double H, double F) {
        const double s = lower ? 1 : -1;
        double R = rad(H) + ramc;
        // A fixed ten rounds of refining R, with no convergence test; a NaN from acos propagates
        // into the cusp.
        for (int k = 0; k < 10; ++k) {
            const double A = std::acos(s * std::sin(R) * std::tan(eps) * std::tan(phi));
            R = lower ? ramc + M_PI - A / F : ramc + A / F;
        }
        // atan gives a value in (-90, 90) degrees; the two corrections below put L in the same
        // half-circle as R.
        double L = std::atan(std::tan(R) / std::cos(eps));
        if (L < 0) L += M_PI;
        if (std::sin(R) < 0) L += M_PI;
        return deg(L);
    };
    // rSid is subtracted here because the loop below adds it to cusps 1 to 6, so cusp 1 ends
    // exactly on Asc and cusp 4 on MC + 180.
    c.cusp[1] = Norm360(c.Asc - c.rSid);
    c.cusp[4] = Norm360(c.MC + 180 - c.rSid);
    // The upper-half branch gives the points of cusps 11 and 12; adding 180 yields cusps 5 and 6.
    c.cusp[5] = PlacidusCusp(false, 30, 3) + 180;
    c.cusp[6] = PlacidusCusp(false, 60, 1.5) + 180;
    c.cusp[2] = PlacidusCusp(true, 120, 1.5);
    c.cusp[3] = PlacidusCusp(true, 150, 3);
    for (int i = 1; i <= 6; ++i) c.cusp[i] = ShiftedDeg(c, c.cusp[i]);
    OppositeCusps(c);
}

void HousesKoch(TAstroChart& c) {
    const double eps = c.OB, tphi = std::tan(rad(c.lat));
    // This asin has no value when |sin(RA) tan(lat) tan(OB)| exceeds 1, and the non-finite check
    // then catches it.
    const double D = std::asin(std::sin(c.RA) * tphi * std::tan(eps));
    for (int i = 1; i <= 12; ++i) {
        const double h = Norm360(30.0 * i + 60);
        const double s = h < 180 ? 1 : -1;
        // k scales the arc D over each quadrant: h = 0 gives -1, h = 90 gives 0, h = 30 (cusp 11)
        // gives -2/3, and h = 180 gives -1 again.
        const double k = h < 180 ? h / 90 - 1 : h / 90 - 3;
        const double R = rad(Norm360(deg(c.RA) + h + deg(D) * k));
        const double x = std::cos(R) * std::cos(eps) - s * tphi * std::sin(eps);
        c.cusp[i] = ShiftedRad(c, Atan2Pos(x, std::sin(R)));
    }
}

void HousesAlcabitius(TAstroChart& c) {
    double cusps[13] = {}, angles[10] = {};
    swe_houses(c.JD, c.lat, c.lon, 'B', cusps, angles);
    for (int i = 1; i <= 12; ++i) c.cusp[i] = Norm360(cusps[i] + c.rSid);
}

void HousesCampanus(TAstroChart& c) {
    const double eps = c.OB, phi = rad(c.lat);
    for (int i = 1; i <= 12; ++i) {
        // The small offset keeps H off exact multiples of 90 degrees, where tan(H) has a pole and
        // the sin(H) < 0 quadrant test below would hinge on rounding.
        const double H = rad(30.0 * i + 60.000001);
        double A = std::atan(std::tan(H) * std::cos(phi));
        if (A < 0) A += M_PI;
        if (std::sin(H) < 0) A += M_PI;
        const double x = std::cos(c.RA + A) * std::cos(eps) - std::sin(A) * std::tan(phi) * std::sin(eps);
        c.cusp[i] = ShiftedRad(c, Atan2Pos(x, std::sin(c.RA + A)));
    }
    FirstCuspOnTheAscendant(c);
}

void HousesMeridian(TAstroChart& c) {
    // Meridian houses have no latitude term; Regiomontanus adds one to x, and Morinus puts cos(OB)
    // on y instead.
    CuspsFromEquator(c, 60, [&](double H, double& x, double& y) {
        x = std::cos(c.RA + H) * std::cos(c.OB);
        y = std::sin(c.RA + H);
    });
}

void HousesRegiomontanus(TAstroChart& c) {
    const double tphi = std::tan(rad(c.lat));
    CuspsFromEquator(c, 60, [&](double H, double& x, double& y) {
        x = std::cos(c.RA + H) * std::cos(c.OB) - std::sin(H) * tphi * std::sin(c.OB);
        y = std::sin(c.RA + H);
    });
    FirstCuspOnTheAscendant(c);
}

void HousesMorinus(TAstroChart& c) {
    CuspsFromEquator(c, 60, [&](double H, double& x, double& y) {
        x = std::cos(c.RA + H);
        y = std::sin(c.RA + H) * std::cos(c.OB);
    });
}

void HousesPorphyry(TAstroChart& c) {
    // For example, MC 270 and Asc 0 give q = 90, so cusps 5 and 6 fall at 120 and 150; q2 is 90 -
    // 0 = 90, so cusps 2, 3 and 4 fall at 30, 60 and 90.
    double q = c.Asc - c.MC;
    if (q < 0) q += 360;
    for (int k = 1; k <= 2; ++k) c.cusp[4 + k] = Norm360(c.MC + 180 + k * q / 3);
    double q2 = Norm360(c.MC + 180) - c.Asc;
    if (q2 < 0) q2 += 360;
    c.cusp[1] = c.Asc;
    for (int k = 1; k <= 3; ++k) c.cusp[1 + k] = Norm360(c.Asc + k * q2 / 3);
    OppositeCusps(c);
}

void HousesNeoPorphyry(TAstroChart& c) {
    // For example, if Asc lies 110 degrees from MC, d = 5: cusps 10, 11, 12 and 1 are spaced 35,
    // 40 and 35 degrees apart, and the western quadrant of 70 degrees is split 25, 20 and 25.
    const double d = (AngularDistance(c.Asc, c.MC) - 90) / 4;
    c.cusp[7] = Norm360(c.Asc + 180);
    c.cusp[10] = c.MC;
    c.cusp[11] = Norm360(c.cusp[10] + 30 + d);
    c.cusp[12] = Norm360(c.cusp[11] + 30 + 2 * d);
    c.cusp[9] = Norm360(c.cusp[10] - 30 + d);
    c.cusp[8] = Norm360(c.cusp[9] - 30 + 2 * d);
    // Cusps 1 to 6 are the opposites of 7 to 12, so cusp 1 is Asc and cusp 4 is MC + 180.
    for (int i = 1; i <= 6; ++i) c.cusp[i] = Norm360(c.cusp[i + 6] - 180);
}

void HousesTopocentric(TAstroChart& c) {
    const double eps = c.OB, phi = rad(c.lat);
    auto TopocentricCusp = [&](double P, double H) {
        const double x = Norm2Pi(rad(H) + c.RA);
        const double y = std::atan(std::tan(P) / std::cos(x));
        double L = std::atan(std::cos(y) * std::tan(x) / std::cos(y + eps));
        if (L < 0) L += M_PI;
        if (std::sin(x) < 0) L += M_PI;
        return L;
    };
    const double t = std::tan(phi);
    // Cusps 11/5 and 12/6 use the poles whose tangents are a third and two thirds of tan(lat);
    // cusp 1 uses the latitude itself.
    const double P1 = std::atan(t / 3), P2 = std::atan(t / 1.5);
    double r[7];
    // rSid is subtracted because ShiftedRad adds it back below.
    r[4] = Norm2Pi(rad(c.MC + 180 - c.rSid));
    r[5] = TopocentricCusp(P1, 30) + M_PI;
    r[6] = TopocentricCusp(P2, 60) + M_PI;
    r[1] = TopocentricCusp(phi, 90);
    r[2] = TopocentricCusp(P2, 120);
    r[3] = TopocentricCusp(P1, 150);
    for (int i = 1; i <= 6; ++i) c.cusp[i] = ShiftedRad(c, r[i]);
    OppositeCusps(c);
    FirstCuspOnTheAscendant(c);
}

void HousesEqualAsc(TAstroChart& c) {
    // Cusp i lies 30(i - 1) degrees past Asc.
    for (int i = 1; i <= 12; ++i) c.cusp[i] = Norm360(c.Asc - 30 + 30.0 * i);
}

void HousesEqualMC(TAstroChart& c) {
    // Cusp 1 falls at MC + 90 and cusp 10 on MC.
    for (int i = 1; i <= 12; ++i) c.cusp[i] = Norm360(c.MC - 270 + 30.0 * (i - 1));
}

void HousesWholeSign(TAstroChart& c) {
    const int n = LonToSignNum(c.Asc);
    // With n counted from 1, cusp 1 is the start of the Ascendant's sign and each further cusp is
    // the start of the next sign.
    for (int i = 1; i <= 12; ++i) c.cusp[i] = Norm360(SignStartLon(static_cast<Byte>(i)) + 30.0 * (n - 1));
}

void HousesNatural(TAstroChart& c) {
    // Each cusp is the start of its own sign, whatever the chart.
    for (int i = 1; i <= 12; ++i) c.cusp[i] = SignStartLon(static_cast<Byte>(i));
}

void AscendantAngles(double JD, double lon, double shift, double& ramc, double& eps) {
    int day, month, year;
    Byte hour, minute, second;
    const double h = _sweJulToDMYT(JD, 1, day, month, year, hour, minute, second);
    const double T = CenturiesFrom1900(JD);
    // The hour polynomial of T plus h is turned into degrees by 15, then the longitude and shift
    // are added; the result is normalized and converted to radians.
    ramc = Norm360((6.6460656 + 2400.051262 * T + 0.00002581 * T * T + h) * 15 + lon + shift) * RadPerDeg;
    eps = PlaceObliquity(T) * RadPerDeg;
}

double AscendantAtJD(double JD, double lat, double lon, double shift) {
    double ramc, eps;
    AscendantAngles(JD, lon, shift, ramc, eps);
    // y is cos(RAMC); the atan2 of x and y gives one of the two horizon points, and
    // RisingAscendant picks the rising one.
    const double x = -(std::sin(ramc) * std::cos(eps) + std::tan(lat * RadPerDeg) * std::sin(eps));
    const double y = std::cos(ramc);
    const double mc = Norm360(_Angle(std::cos(ramc) * std::cos(eps), std::sin(ramc)) / RadPerDeg);
    return RisingAscendant(Norm360(_Angle(x, y) / RadPerDeg), mc);
}

bool AscendantRunsForward(double JD, double lat) {
    return std::fabs(lat) < 90 - PlaceObliquity(CenturiesFrom1900(JD));
}

double AscendantOfPlace(TAyanamsa* ayan, double JD, double lat, double lon) {
    const double asc = AscendantAtJD(JD, lat, lon, 0);
    // Without an ayanamsa record the tropical ascendant is returned and nothing is modified.
    if (!ayan) return asc;
    ayan->JD = JD;
    return Norm360(asc - _GetAyanVal(*ayan));
}
