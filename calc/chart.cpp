/*
 * Fills a TAstroChart from its JD, place and flags. CalcChart first zeroes the positions, then
 * derives sidereal time, obliquity, the angles and cusps. It then picks the ephemeris, computes
 * bodies and derived points, and applies a harmonic. For progressed or directed types it
 * recomputes the natal chart in a copy and moves the cusps or objects by it. Only once the cusps
 * are final does PlaceObjects assign houses, signs and house rulers, followed by the optional
 * parts and dignities. The globals EphMode and EphUsed steer the body calculation, and messages
 * from every step, the nested natal run included, are gathered into one string.
 */
#include "calc/chart.h"

#include <algorithm>
#include <cmath>

#include "calc/angles.h"
#include "calc/bodies.h"
#include "calc/dignities.h"
#include "calc/eclipses.h"
#include "calc/globals.h"
#include "calc/houses.h"
#include "calc/risings.h"
#include "calc/series.h"
#include "calc/swelib.h"
#include "calc/vedic_data.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"
#include "swephexp.h"

// The ruler's object id for signs 1 to 12. Item 0 is filler so a sign number indexes directly, and
// PlaceObjects then uses the ruler id as an index into pinh.
const Byte SignRulers[13] = {0, oMars, oVenus, oMercury, oMoon, oSun, oMercury,
                             oVenus, oPluto, oJupiter, oSaturn, oUranus, oNeptune};

namespace {

constexpr double Epoch1900 = 2415020.0;
constexpr double DaysPerCentury = 36525;
// Degrees per day of the mean Sun, 360 / TropicalYear ≈ 0.98565, so 30 days give an arc of about
// 29.57°.
constexpr double SunMeanDailyMotion = 0.9856473345977996;
constexpr double TropicalYear = 365.24219907407405;

// Calculation flags of the optional parts.
constexpr Byte cfElements = 1, cfRiseSet = 2, cfVedic = 4, cfMoons = 8;

// ---- Steps of CalcChart.

// A pton shorter than the 100 object ids counts as none switched on: the
// steps below index it by every id.
bool AnyObjectOn(const TAstroChart& c) {
    if (c.pton.size() <= MaxObj) return false;
    for (bool on : c.pton)
        if (on) return true;
    return false;
}

void ClearPositions(TAstroChart& c) {
    for (int id = 0; id <= MaxObj; ++id) {
        c.plon[id] = c.plat[id] = c.decl[id] = c.splon[id] = c.pdos[id] = 0;
        c.pinh[id] = 0;
    }
}

// Sidereal time (without nutation) and the old obliquity polynomial.
void CalcTimeAndObliquity(TAstroChart& c) {
    // Julian days begin at noon, hence the + 0.5: JD 2451545.0 gives Frac(2451545.5) = 0.5, which
    // is 12 h.
    const double hours = Frac(c.JD + 0.5) * 24;  // UT hour of the day
    c.T = (c.JD - Epoch1900) / DaysPerCentury;
    c.OB = (23.452294 - 0.0130125 * c.T) * RadPerDeg;
    c.Ayan.JD = c.JD;
    // rSid is added to every angle computed below, so a nonzero ayanamsa shifts the MC, Asc,
    // Vertex and East Point by its negative.
    c.rSid = -_GetAyanVal(c.Ayan);
    const double T = c.T;
    // Sidereal time in hours, times 15, plus c.lon gives the local sidereal angle in degrees; c.RA
    // keeps it in radians for CalcAngles and CalcPoints.
    c.RA = Norm360((6.6460656 + 2400.0513 * T + 0.0000258 * T * T + hours) * 15 + c.lon) * RadPerDeg;
}

struct Angles {
    double vertex = 0;
};

Angles CalcAngles(TAstroChart& c) {
    const double phi = c.lat * RadPerDeg;
    double a, r;
    RectToPolar(a, r, std::cos(c.RA) * std::cos(c.OB), std::sin(c.RA));
    c.MC = Norm360(a * DegPerRad + c.rSid);
    double colat = M_PI / 2 - std::fabs(phi);
    // The colatitude carries the hemisphere's sign into RotatedLongitude.
    if (c.lat < 0) colat = -colat;
    const double psi = RotatedLongitude(colat, c.RA + M_PI, -c.OB);
    Angles out;
    out.vertex = Norm360((psi + M_PI / 2) * DegPerRad + c.rSid);
    const double x = -std::sin(c.RA) * std::cos(c.OB) - std::tan(phi) * std::sin(c.OB);
    c.Asc = RisingAscendant(Norm360(Atan2Pos(x, std::cos(c.RA)) * DegPerRad + c.rSid), c.MC);
    return out;
}

// The program's own series (EphMode 0): speeds into degrees per day,
// declinations, and equatorial coordinates on request.
void CalcBodiesBySeries(TAstroChart& c, double eps) {
    CalcBuiltinPlanets(c);
    // CalcPoints reads the Moon's longitude for Fortune, so the lunar series also runs when only
    // Fortune or a node is switched on.
    if (c.pton[oMoon] || c.pton[oNNode] || c.pton[oSNode] || c.pton[oFortune]) CalcMoonNodesSeries(c);
    for (int id = 0; id <= MaxObj; ++id) {
        c.splon[id] *= DegPerRad;
        double lat = c.plat[id], lon = c.plon[id];
        // decl is filled for every id, switched on or not, from copies, leaving the ecliptic plat
        // and plon untouched.
        EclipticToEquatorial(lat, lon, eps);
        c.decl[id] = lat;
    }
    if (c.csys != 1) return;
    for (int id = 0; id <= MaxObj; ++id) {
        if (!c.pton.Get(id)) continue;
        // Cusp ids 21 to 32 lie on the ecliptic, so their latitude is taken as 0; the cusps are
        // then reloaded from the converted ids.
        double lat = (id >= 21 && id <= 32) ? 0 : c.plat[id], lon = c.plon[id];
        EclipticToEquatorial(lat, lon, eps);
        c.plon[id] = lon;
        c.plat[id] = lat;
    }
    for (int i = 1; i <= 12; ++i) c.cusp[i] = c.plon[20 + i];
}

void CalcBodies(TAstroChart& c, std::string& msg) {
    // Library ephemeris for EphMode 1 to 3, the series for 0, and CalcBuiltinPlanets alone for any
    // other mode.
    if (ChartBodiesFromLibrary()) CalcPlanetsEph(c, EphUsed, msg);
    else if (EphMode == 0) CalcBodiesBySeries(c, SweEpsiln(c.JD) * DegPerRad);
    else CalcBuiltinPlanets(c);
}

void CalcPoints(TAstroChart& c, const Angles& a) {
    c.plon[oVertex] = a.vertex;
    double d = c.plon[oMoon] - c.plon[oSun];
    // Night swaps Moon − Sun for Sun − Moon. With Asc 100, Moon 50 and Sun 350, Fortune is
    // Norm360(100 − 300) = 160 by day and 40 at night.
    if (c.ArabicNight) d = -d;
    c.plon[oFortune] = Norm360(c.Asc + d);
    c.plon[oEastPoint] =
        Norm360(Atan2Pos(-std::sin(c.RA) * std::cos(c.OB), std::cos(c.RA)) * DegPerRad + c.rSid);
    c.plon[oAsc] = c.Asc;
    c.plon[oMC] = c.MC;
    c.plon[oDesc] = Norm360(c.Asc + 180);
    c.plon[oIC] = Norm360(c.MC + 180);
}

void CalcHarmonic(TAstroChart& c) {
    // A harmonic of 1 or less leaves the chart as it is; styles 2 and 3 go to CalcVargas instead.
    if (c.harm <= 1) return;
    if (c.style == 2 || c.style == 3) {
        CalcVargas(c);
        return;
    }
    for (int id = 0; id <= MaxObj; ++id) c.plon[id] = Norm360(c.plon[id] * c.harm);
    const double first = Norm360(c.cusp[1] * c.harm);
    // The shift is measured against the old Asc before Asc is overwritten, and the other cusps
    // keep their widths. With Asc and cusp 1 at 100 and harm 2, cusp 1 goes to 200, so cusp 2 at
    // 130 goes to 230.
    const double shift = first - c.Asc;
    c.cusp[1] = first;
    c.Asc = first;
    for (int i = 2; i <= 12; ++i) c.cusp[i] = Norm360(c.cusp[i] + shift);
}

double RightAscension(double lon, double eps) {
    double lat = 0;
    EclipticToEquatorial(lat, lon, eps);
    return lon;
}

// Cusps of a progressed chart from a progressed RAMC.
void CalcProgressedCusps(TAstroChart& c, const TAstroChart& natal, double sunArc, double epsN) {
    // Systems outside the ARMC list fall back to 0, which ArmcHouseCode turns into 'P'.
    if (!IsArmcHouseSystem(c.hsys)) c.hsys = 0;
    const double days = std::fabs(c.JD - natal.JD);
    // cuspgs 2 takes the Sun's natal-to-current arc; 1 and 3 take the mean motion over the days
    // between the two JDs.
    const double arc = c.cuspgs == 2 ? sunArc : Norm360(SunMeanDailyMotion * days);
    // cuspgs 3 adds the arc in right ascension; the other cases add it to the natal MC longitude
    // before converting.
    const double armc = c.cuspgs == 3 ? Norm360(RightAscension(natal.MC, epsN) + arc)
                                      : RightAscension(Norm360(natal.MC + arc), epsN);
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_armc(armc, c.lat, epsN, ArmcHouseCode(c.hsys), cusps, ascmc);
    for (int i = 1; i <= 12; ++i) {
        c.cusp[i] = cusps[i];
        c.plon[20 + i] = c.cusp[i];
    }
}

void CalcDirections(TAstroChart& c, std::string& msg) {
    const double years = (c.pJD - c.nJD) / TropicalYear;
    // ctyp 4 moves ids 0 to 40 by one degree per year, so 35.5 years add 35.5°.
    if (c.ctyp == 4) {
        for (int id = 0; id <= 40; ++id) {
            c.plon[id] = Norm360(c.plon[id] + years);
            c.splon[id] = 1;
        }
    } else if (c.ctyp == 5) {
        // ctyp 5 finds the Sun one day per year later, and its move from the chart's Sun is the
        // arc applied to ids 0 to 40. Latitudes follow the Sun's change, clamped to ±90.
        std::string err;
        const TPlanet sun = PlanetAt(oSun, c.JD + years, 0x102, nullptr, err);
        if (!err.empty()) msg += err + "\r\n";
        const double arc = sun.lon - c.plon[oSun];
        const double dLat = sun.lat - c.plat[oSun];
        for (int id = 0; id <= 40; ++id) {
            c.plon[id] = Norm360(c.plon[id] + arc);
            c.plat[id] = std::clamp(c.plat[id] + dLat, -90.0, 90.0);
            c.splon[id] = c.splon[oSun];
        }
    }
    for (int i = 1; i <= 12; ++i) c.cusp[i] = c.plon[20 + i];
}

// WhatHouseIn counts the houses counterclockwise. Inside the polar circles
// the cusps of Campanus and Regiomontanus (and at times Topocentric) can run
// clockwise all the way round, cusp 2 behind cusp 1; the houses are then
// counted clockwise, on the mirrored circle.
bool CuspsRunClockwise(const double* cusp) {
    double arcs = 0;
    // Sums the backward arc from each cusp to the next. Counterclockwise cusps 30° apart give 12 ×
    // 330 = 3960, while clockwise ones give exactly 360.
    for (int h = 1; h <= 12; ++h) arcs += Norm360(cusp[h] - cusp[h % 12 + 1]);
    return std::fabs(arcs - 360) < 1e-6;
}

int HouseOf(const double* cusp, bool clockwise, double lon) {
    if (!clockwise) return WhatHouseIn(cusp, lon);
    if (std::fabs(lon) <= 1.0e-12) return 0;  // an object without a position
    double mirrored[13] = {};
    for (int h = 1; h <= 12; ++h) mirrored[h] = Norm360(360 - cusp[h]);
    return WhatHouseIn(mirrored, Norm360(360 - lon));
}

void PlaceObjects(TAstroChart& c) {
    const bool clockwise = CuspsRunClockwise(c.cusp);
    for (int id = 0; id <= MaxObj; ++id) {
        c.pinh[id] = static_cast<Byte>(HouseOf(c.cusp, clockwise, c.plon[id]));
        c.pins[id] = SignOf(c.plon[id]);
        c.pdos[id] = DegInSign(c.plon[id]);
    }
    for (int i = 1; i <= 12; ++i) {
        c.plon[20 + i] = c.cusp[i];
        // Finds the ruler of the sign on cusp i, then the house that ruler sits in. This reads
        // pinh, so the loop above must run first.
        c.hr[i] = SignRulers[SignOf(c.cusp[i])];
        c.hrh[i] = c.pinh[c.hr[i]];
    }
}

void CalcOptionalParts(TAstroChart& c, std::string& msg) {
    // Rise and set are found for the Sun only, before CalcVedicData runs.
    if (c.CalcFlag & (cfRiseSet | cfVedic)) CalcRiseSet(c, evRise | evSet, std::bitset<256>().set(oSun));
    if (c.CalcFlag & cfVedic) {
        CalcVedicData(c);
    }
    if (c.CalcFlag & cfElements) {
        // ElemVal 0 selects weighting by the globals ElementPoints and ElementSplit.
        if (c.ElemVal == 0) CalcElementPoints(c, ElementPoints, ElementSplit);
        else CalcElements(c, c.ElemVal);
    }
    if (c.CalcFlag & cfMoons) {
        std::string text;
        CalcSatellitesList(c, DataPath + "BIN.000", text);
        msg += text;
    }
    if (c.CalcPrenatEcl) {
        std::string text;
        CalcPrenatalEclipses(c, text);
        msg += text;
    }
}

}  // namespace

bool ChartBodiesFromLibrary() { return EphMode >= 1 && EphMode <= 3; }

// EphMode 1 and 3 choose the files when they cover the date; so does 2
// when nothing was calculated before (there is no previous choice to keep).
void ChooseEphemeris(double JD) {
    if (EphMode == 1 || EphMode == 3 || (EphMode == 2 && EphUsed == 0)) {
        _get_ephe_path(EphePath);
        EphUsed = EphFilesExist(JD) ? 3 : 2;
    }
}

bool IsProgressedType(Byte ctyp) { return ctyp == 1 || ctyp == 2 || ctyp == 3 || ctyp == 8; }
bool IsDirectedType(Byte ctyp) { return ctyp == 4 || ctyp == 5; }
bool IsArmcHouseSystem(Byte hsys) {
    return hsys == 0 || hsys == 1 || hsys == 3 || hsys == 5 || hsys == 6 || hsys == 10;
}
// hsys 6 gives 'O'; any number not listed in IsArmcHouseSystem falls to 'P'.
char ArmcHouseCode(Byte hsys) {
    switch (hsys) {
        case 1: return 'K';
        case 3: return 'C';
        case 5: return 'R';
        case 6: return 'O';
        case 10: return 'E';
        default: return 'P';
    }
}

void CalcChart(TAstroChart& chart, std::string& messages) {
    // Positions are zeroed even when the chart is then refused, and messages is overwritten rather
    // than appended to.
    ClearPositions(chart);
    if (!AnyObjectOn(chart)) {
        messages = "CalcChart(): All planets are turned-off";
        return;
    }
    const double savedJD = chart.JD;
    std::string msg;
    CalcTimeAndObliquity(chart);
    const Angles angles = CalcAngles(chart);
    CalcHouseCusps(chart);
    // Must come before CalcBodies, which passes on the EphUsed chosen here.
    ChooseEphemeris(chart.JD);
    CalcBodies(chart, msg);
    CalcPoints(chart, angles);
    if (chart.CalcFlag & cfVedic) CalcUpagrahas(chart);
    CalcHarmonic(chart);

    const bool moved = IsProgressedType(chart.ctyp) || IsDirectedType(chart.ctyp);
    if (moved && chart.cuspgs != 0) {
        TAstroChart natal = chart;
        natal.JD = chart.nJD;
        // ctyp 0 keeps the nested CalcChart from recursing again, and csys 0 below keeps the natal
        // positions ecliptic.
        natal.ctyp = 0;
        natal.csys = 0;
        const double epsN = SweEpsiln(chart.nJD) * DegPerRad;
        // The natal chart's messages join those of this chart rather than
        // replacing them, so that no failed body goes unreported.
        std::string natalMsg;
        CalcChart(natal, natalMsg);
        msg += natalMsg;
        const double sunArc = AngleDiff(natal.plon[oSun], chart.plon[oSun], 360);
        if (IsProgressedType(chart.ctyp)) CalcProgressedCusps(chart, natal, sunArc, epsN);
    }
    // Directions move the objects whether or not cuspgs is set.
    if (IsDirectedType(chart.ctyp)) CalcDirections(chart, msg);

    PlaceObjects(chart);
    CalcOptionalParts(chart, msg);
    CalcDignities(chart);
    chart.EphUsed = EphUsed;
    // JD is restored, whatever the steps did to it.
    chart.JD = savedJD;
    messages = msg;
}
