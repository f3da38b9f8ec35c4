// Built-in planetary series: mean orbital elements with Kepler's equation for
// the planets, Chiron, the main asteroids and the Uranian points, and short
// periodic series of the Moon and its nodes referred to the epoch 1900.
#include "calc/series.h"

#include <cmath>

#include <swephexp.h>

#include "calc/angles.h"

namespace {

constexpr int kKeplerRounds = 5;
constexpr double kGauss = 0.01720209;          // Gaussian constant, radians per day
constexpr double kLightDaysPerAU = 0.0057756;

// Latitude in degrees of a rectangular position, within [-90, 90].
double LatitudeOf(double X, double Y, double Z) {
    double b = std::atan2(Z, std::sqrt(X * X + Y * Y)) * DegPerRad;
    while (b > 90) b -= 180;
    while (b < -90) b += 180;
    return b;
}

// Rectangular position and velocity of one body.
struct TVector6 {
    double X = 0, Y = 0, Z = 0, Vx = 0, Vy = 0, Vz = 0;
};

// Heliocentric ecliptic position (AU) and velocity (AU per day) of an object
// from its mean elements at T (Julian centuries from 1900).
TVector6 HeliocentricFromElements(Byte id, double T) {
    double el[16] = {};
    GetOrbitalElements(el, id);
    double M = RealMod((el[0] + el[1] * T + el[2] * T * T) * RadPerDeg, TwoPi);
    double e = el[3] + el[4] * T + el[5] * T * T;
    double a = el[6];
    double E = M;
    for (int round = 0; round < kKeplerRounds; ++round) E = M + e * std::sin(E);
    double edot = kGauss / (std::pow(a, 1.5) * (1 - e * std::cos(E)));
    double q = std::sqrt(1 - e * e);
    TVector6 v;
    v.X = a * (std::cos(E) - e);
    v.Y = a * q * std::sin(E);
    v.Vx = -a * edot * std::sin(E);
    v.Vy = a * edot * q * std::cos(E);
    double w = PolyRad(el[7], el[8], el[9], T);
    double node = PolyRad(el[10], el[11], el[12], T);
    double incl = PolyRad(el[13], el[14], el[15], T);
    Rotate3D(v.X, v.Y, v.Z, w, node, incl);
    Rotate3D(v.Vx, v.Vy, v.Vz, w, node, incl);
    return v;
}

// The Moon's fundamental arguments of the 1900 series: L and N in seconds of
// arc, l, m, F and D in degrees.
struct TMoonArgs {
    double L, N, l, m, F, D;
};

TMoonArgs MoonSeriesArgs(double T) {
    TMoonArgs a;
    a.L = 973563 + 1732564379 * T - 4 * T * T;      // mean longitude of the Moon
    double G = 1012395 + 6189 * T;                    // perigee of the Sun
    a.N = 933060 - 6962911 * T + 7.5 * T * T;        // mean node
    double P = 1203586 + 14648523 * T - 37 * T * T;  // perigee of the Moon
    double D = 1262655 + 1602961611 * T - 5 * T * T; // mean elongation
    a.l = (a.L - P) / 3600;
    a.m = (a.L - D - G) / 3600;
    a.F = (a.L - a.N) / 3600;
    a.D = D / 3600;
    return a;
}

// The periodic terms of the Moon's longitude, seconds of arc.
double MoonLongitudeTerms(const TMoonArgs& a) {
    const double l = a.l, m = a.m, F = a.F, D = a.D;
    return 22639.6 * SinD(l) - 4586.4 * SinD(l - 2 * D) + 2369.9 * SinD(2 * D) +
           769 * SinD(2 * l) - 669 * SinD(m) - 411.6 * SinD(2 * F) -
           212 * SinD(2 * l - 2 * D) - 206 * SinD(l + m - 2 * D) + 192 * SinD(l + 2 * D) -
           165 * SinD(m - 2 * D) + 148 * SinD(l - m) - 125 * SinD(D) - 110 * SinD(l + m) -
           55 * SinD(2 * F - 2 * D) - 45 * SinD(l + 2 * F) + 40 * SinD(l - 2 * F);
}

// The periodic terms of the Moon's latitude, seconds of arc.
double MoonLatitudeTerms(const TMoonArgs& a) {
    const double l = a.l, m = a.m, F = a.F, D = a.D;
    return 18461.5 * SinD(F) + 1010 * SinD(l + F) - 999 * SinD(F - l) - 624 * SinD(F - 2 * D) +
           199 * SinD(F + 2 * D - l) - 167 * SinD(l + F - 2 * D) + 117 * SinD(F + 2 * D) +
           62 * SinD(2 * l + F) - 33 * SinD(F - 2 * D - l) - 32 * SinD(F - 2 * l) -
           30 * SinD(m + F - 2 * D);
}

}  // namespace

// clang-format off
const double OrbitalElements[22][16] = {
    // M0, M1, M2, e0, e1, e2, a, w0, w1, w2, N0, N1, N2, i0, i1, i2
    {358.4758, 35999.0498, -0.0002, 0.01675, -0.00004, 0, 1, 101.2208, 1.7192, 0.00045, 0, 0, 0, 0, 0, 0},
    {102.2794, 149472.515, 0, 0.205614, 0.00002, 0, 0.3871, 28.7538, 0.3703, 0.0001, 47.1459, 1.1852, 0.0002, 7.009, 0.00186, 0},
    {212.6032, 58517.8039, 0.0013, 0.00682, -0.00005, 0, 0.7233, 54.3842, 0.5082, -0.0014, 75.7796, 0.8999, 0.0004, 3.3936, 0.001, 0},
    {319.5294, 19139.8585, 0.0002, 0.09331, 0.00009, 0, 1.5237, 285.4318, 1.0698, 0.0001, 48.7864, 0.77099, 0, 1.8503, -0.0007, 0},
    {225.4928, 3033.6879, 0, 0.04838, -0.00002, 0, 5.2029, 273.393, 1.3383, 0, 99.4198, 1.0583, 0, 1.3097, -0.0052, 0},
    {174.2153, 1223.50796, 0, 0.05423, -0.0002, 0, 9.5525, 338.9117, -0.3167, 0, 112.8261, 0.8259, 0, 2.4908, -0.0047, 0},
    {74.1757, 427.2742, 0, 0.04682, 0.00042, 0, 19.2215, 95.6863, 2.0508, 0, 73.5222, 0.5242, 0, 0.7726, 0.0001, 0},
    {30.13294, 240.45516, 0, 0.00913, -0.00127, 0, 30.11375, 284.1683, -21.6329, 0, 130.68415, 1.1005, 0, 1.7794, -0.0098, 0},
    {229.781, 145.1781, 0, 0.24797, 0.002898, 0, 39.539, 113.5366, 0.2086, 0, 108.944, 1.3739, 0, 17.1514, -0.0161, 0},
    {34.6127752, 713.5756219, 0, 0.382270369, -0.004694073, 0, 13.66975144, 337.407213, 2.163306646, 0, 208.1482658, 1.247724355, 0, 6.911179715, 0.011236955, 0},
    {108.2925, 7820.36556, 0, 0.0794314, 0, 0, 2.7672273, 71.0794444, 0, 0, 80.23555556, 1.3960111, 0, 10.59694444, 0, 0},
    {106.6641667, 7806.531667, 0, 0.2347096, 0, 0, 2.7704955, 310.166111, 0, 0, 172.497222, 1.39601111, 0, 34.81416667, 0, 0},
    {267.685, 8256.081111, 0, 0.2562318, 0, 0, 2.6689897, 245.3752778, 0, 0, 170.137777, 1.396011111, 0.0003083333, 13.01694444, 0, 0},
    {138.7733333, 9924.931111, 0, 0.0902807, 0, 0, 2.360723, 149.6386111, 0, 0, 103.2197222, 1.396011111, 0.000308333, 7.139444444, 0, 0},
    {104.5959, 138.5369, 0, 0, 0, 0, 40.99837, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {337.4517, 101.2176, 0, 0, 0, 0, 50.667443, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {104.0904, 80.4057, 0, 0, 0, 0, 59.214362, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {17.7346, 70.3863, 0, 0, 0, 0, 64.816896, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {138.0354, 62.5, 0, 0, 0, 0, 70.361652, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-8.678, 58.3468, 0, 0, 0, 0, 73.736476, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {55.9826, 54.2986, 0, 0, 0, 0, 77.445895, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {165.3595, 48.6486, 0, 0, 0, 0, 83.493733, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Per planet (Jupiter, Saturn, Uranus, Neptune, Pluto) and axis X, Y, Z:
// c0, c1, c2, then triples (A, B, C) of A cos(B T + C). Only the leading
// rows of Jupiter's X axis are known here; the other coefficients are zero.
const double PerturbationTable[249] = {
    -0.001, -0.0005, 0.0045,
    0.0051, 581.7, -9.7,
    -0.0005, 2510.7, -12.5,
    -0.0026, 1313.7, -61.4,
};
// clang-format on

namespace {
constexpr int kPerturbTerms[5] = {11, 5, 4, 4, 4};
constexpr int kPerturbStart[5] = {0, 72, 123, 165, 207};
}  // namespace

void GetOrbitalElements(double (&elements)[16], Byte id) {
    int row = -1;
    if (id <= 1) row = 0;
    else if (id <= 15) row = id - 2;
    else if (id >= 33 && id <= 40) row = id - 19;
    if (row < 0) return;
    for (int k = 0; k < 16; ++k) elements[k] = OrbitalElements[row][k];
}

void PerturbOuterPlanet(Byte id, double& X, double& Y, double& Z, double T) {
    if (id < oJupiter || id > oPluto) return;
    const int planet = id - oJupiter;
    const int n = kPerturbTerms[planet];
    double* axes[3] = {&X, &Y, &Z};
    const int axisCount = (id == oJupiter) ? 2 : 3;  // Jupiter has no Z block
    int p = kPerturbStart[planet];
    for (int axis = 0; axis < axisCount; ++axis) {
        const double* t = PerturbationTable;
        double corr = t[p] + t[p + 1] * T + t[p + 2] * T * T;
        p += 3;
        const int triples = (axis == 2) ? n - 1 : n;
        for (int j = 0; j < triples; ++j, p += 3) corr += t[p] * CosD(t[p + 1] * T + t[p + 2]);
        *axes[axis] += corr;
    }
}

void CalcBuiltinPlanets(TAstroChart& chart) {
    for (int id = oCupido; id <= oPoseidon; ++id) chart.Uranians = chart.Uranians || chart.pton.Get(id);
    const int last = chart.Uranians ? oPoseidon : oVesta;

    bool processed[41] = {};
    processed[oSun] = true;
    for (int id = oMercury; id <= last; ++id)
        if (id <= oVesta || id >= oCupido) processed[id] = chart.pton.Get(id);

    TVector6 v[41];
    // First pass: heliocentric positions; id 1 stands for the Earth's orbit.
    for (int id = 1; id <= last; ++id) {
        if (!processed[id]) continue;
        TVector6& p = v[id];
        p = HeliocentricFromElements(static_cast<Byte>(id), chart.T);
        if (id >= oJupiter && id <= oPluto) PerturbOuterPlanet(static_cast<Byte>(id), p.X, p.Y, p.Z, chart.T);
        chart.splon[id] = (p.X * p.Vy - p.Y * p.Vx) / (p.X * p.X + p.Y * p.Y);
        chart.plon[id] = Norm360(std::atan2(p.Y, p.X) * DegPerRad + chart.rSid);
        chart.plat[id] = (id == oSun && chart.ocen == 1) ? 0.0 : LatitudeOf(p.X, p.Y, p.Z);
    }
    // The Earth takes over what was computed from its orbit; the Sun is the origin.
    v[oEarth] = v[oSun];
    chart.plon[oEarth] = chart.plon[oSun];
    chart.plat[oEarth] = chart.plat[oSun];
    chart.splon[oEarth] = chart.splon[oSun];
    v[oSun] = TVector6();
    chart.plon[oSun] = 0;
    chart.plat[oSun] = 0;

    const int centre = chart.ocen == 1 ? oSun : oEarth;
    const TVector6 c = v[centre];
    for (int id = 0; id <= 40; ++id) {
        if (id == oMoon || id == centre) continue;
        v[id].X -= c.X;
        v[id].Y -= c.Y;
        v[id].Z -= c.Z;
    }
    // Second pass: positions seen from the centre.
    for (int id = 1; id <= last; ++id) {
        if (!processed[id] || id == centre) continue;
        const TVector6& p = v[id];
        const double r2 = p.X * p.X + p.Y * p.Y;
        chart.splon[id] = ((p.Vy - c.Vy) * p.X - (p.Vx - c.Vx) * p.Y) / r2;
        double lightTime = 0;
        if (chart.ocen == 0)
            lightTime = chart.splon[id] * DegPerRad * kLightDaysPerAU * std::sqrt(r2 + p.Z * p.Z);
        chart.plon[id] = Norm360(std::atan2(p.Y, p.X) * DegPerRad - lightTime + chart.rSid);
        chart.plat[id] = LatitudeOf(p.X, p.Y, p.Z);
    }

    if (chart.pton.Get(oLilith)) {
        double xx[6] = {};
        char serr[AS_MAXCH] = {};
        swe_calc_ut(chart.JD, SE_MEAN_APOG, SEFLG_MOSEPH | SEFLG_SPEED, xx, serr);  // Lilith: the mean apogee
        chart.plon[oLilith] = Norm360(xx[0] + chart.rSid);
    }
}

void CalcMoonNodesSeries(TAstroChart& chart) {
    const TMoonArgs a = MoonSeriesArgs(chart.T);
    chart.plon[oMoon] = Norm360((a.L + MoonLongitudeTerms(a)) / 3600 + chart.rSid);
    chart.plat[oMoon] = std::fmod(MoonLatitudeTerms(a) / 3600, 360.0);

    double N = a.N;
    if (chart.TrueNode)
        N += 5392 * SinD(2 * a.F - 2 * a.D) - 541 * SinD(a.m) - 442 * SinD(2 * a.D) +
             423 * SinD(2 * a.F) - 291 * SinD(2 * a.l - 2 * a.F);
    chart.plon[oNNode] = Norm360(N / 3600 + chart.rSid);
    chart.plon[oSNode] = Norm360(chart.plon[oNNode] + 180);
    chart.plat[oNNode] = 0;
    chart.plat[oSNode] = 0;

    // Fixed daily motions, radians per day (-0.053 and 12.5 degrees).
    chart.splon[oNNode] = -0.0009250245035569947;
    chart.splon[oSNode] = -0.0009250245035569947;
    chart.splon[oMoon] = 0.2181661564992912;
}

double MoonLongitudeSeries(double JD) {
    const TMoonArgs a = MoonSeriesArgs((JD - 2415020) / 36525);
    return Norm360((a.L + MoonLongitudeTerms(a)) / 3600);
}
