// VSOP87D series evaluation for the Earth and degree trigonometry.
#include "calc/vsop87.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/calendar.h"


namespace {

// An order never has this many terms; a bound on the term loop.
constexpr int kMaxTermsPerOrder = 10000;
constexpr int kMaxOrder = 5;

void TermOf(const TVSOPSeries* series, int orders, int index, int order, TVSOPTerm& term) {
    if (order < 0 || order >= orders || index < 0 || index >= series[order].count) {
        term = TVSOPTerm{0, 0, 0};
        return;
    }
    term = series[order].terms[index];
}

}  // namespace

double DegToRad(double x) { return x / 180 * Pi; }
double RadToDeg(double x) { return x * 180 / Pi; }
double TanRad(double x) { return std::sin(x) / std::cos(x); }

double ArcTan2Rad(double y, double x) {
    double a = std::atan(y / x);
    if (x < 0) a += Pi;
    return a;
}

double ArcSinRad(double x) { return std::atan(x / std::sqrt(1 - x * x)); }
double SinDeg(double x) { return std::sin(DegToRad(Norm360(x))); }
double CosDeg(double x) { return std::cos(DegToRad(Norm360(x))); }
double TanDeg(double x) { return TanRad(DegToRad(Norm360(x))); }
double ArcTan2Deg(double y, double x) { return RadToDeg(ArcTan2Rad(y, x)); }
double ArcSinDeg(double x) { return RadToDeg(ArcSinRad(x)); }

double TVSOP::Tau() const { return (FDate - J2000DateTime - 0.5) / 365250; }

double TVSOP::SeriesValue(TTermOperation termOf) const {
    const double tau = Tau();
    double S[kMaxOrder + 1] = {};
    for (int k = 0; k <= kMaxOrder; ++k) {
        // The empty term past the end of the order has the value 0 and ends it.
        for (int i = 0; i < kMaxTermsPerOrder; ++i) {
            TVSOPTerm t;
            (this->*termOf)(i, k, t);
            const double v = t.A * std::cos(t.B + t.C * tau);
            S[k] += v;
            if (v == 0) break;
        }
    }
    return (((((S[5] * tau + S[4]) * tau + S[3]) * tau + S[2]) * tau + S[1]) * tau + S[0]) * 1e-8;
}

void TVSOP::DynamicToFK5(double& longitude, double& latitude) const {
    const double T = 10 * Tau();
    const double Lp = longitude + DegToRad(-1.397 * T - 0.00031 * T * T);
    const double dL = -DegToRad(2.5091666666666666e-05) +
                      DegToRad(1.0877777777777778e-05) * (std::cos(Lp) + std::sin(Lp)) * std::tan(latitude);
    const double dB = DegToRad(1.0877777777777778e-05) * (std::cos(Lp) - std::sin(Lp));
    longitude += dL;
    latitude += dB;
}

void TVSOPEarth::LongitudeTerm(int index, int order, TVSOPTerm& term) const {
    TermOf(VSOPEarthL, VSOPEarthOrders[0], index, order, term);
}

void TVSOPEarth::LatitudeTerm(int index, int order, TVSOPTerm& term) const {
    TermOf(VSOPEarthB, VSOPEarthOrders[1], index, order, term);
}

void TVSOPEarth::RadiusTerm(int index, int order, TVSOPTerm& term) const {
    TermOf(VSOPEarthR, VSOPEarthOrders[2], index, order, term);
}

std::unique_ptr<TVSOP> NewVSOPEarth() { return std::make_unique<TVSOPEarth>(); }

void EarthCoordinates(TVSOPClass seriesClass, TDateTime dt, double& l, double& b, double& r) {
    std::unique_ptr<TVSOP> series = seriesClass();  // freed on every way out
    series->SetDate(dt);
    l = series->Longitude();
    b = series->Latitude();
    r = series->Radius();
    series->DynamicToFK5(l, b);
    l = Norm360(RadToDeg(l));
    b = RadToDeg(b);
}

void EarthPosition(TDateTime dt, double& l, double& b, double& r) { EarthCoordinates(NewVSOPEarth, dt, l, b, r); }
