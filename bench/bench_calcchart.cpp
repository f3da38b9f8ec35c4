// CalcChart of a full natal chart (the bodies the report charts switch on:
// ids 1..32 and Lilith) against the raw libswe calls that the chart makes,
// timed in the same run.
//
//   cmake --build build --target bench_calcchart && ./build/bench_calcchart
#include <chrono>
#include <cstdio>
#include <string>

#include "calc/chart.h"
#include "calc/globals.h"
#include "swephexp.h"

namespace {

const char* const kEphe = "/usr/share/libswe/ephe";

TAstroChart NatalChart() {
    TAstroChart c = NewChart(0);
    for (int i = 1; i <= 32; ++i) c.pton[i] = true;
    c.pton[oLilith] = true;
    c.lat = 55.75;
    c.lon = 37.6;
    return c;
}

// The library calls of one such chart: Sun..Pluto, Chiron, the four
// asteroids and the true node with speed, the mean apogee and the mean node,
// the obliquity, and one coordinate rotation per body for its declination.
double RawCalls(double jd) {
    static const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 17, 18, 19, 20, 11};
    double xx[6], sum = 0;
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SE_ECL_NUT, 0, xx, serr);
    const double eps = xx[1];
    for (int b : bodies) {
        swe_calc_ut(jd, b, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
        double xpo[3] = {xx[0], xx[1], 1}, xpn[3];
        swe_cotrans(xpo, xpn, -eps);
        sum += xx[0] + xpn[1];
    }
    swe_calc_ut(jd, SE_MEAN_APOG, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
    sum += xx[0];
    swe_calc_ut(jd, SE_MEAN_NODE, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
    return sum + xx[0];
}

double OneChart(double jd) {
    TAstroChart c = NatalChart();
    c.JD = jd;
    std::string msg;
    CalcChart(c, msg);
    return c.plon[oSun];
}

template <typename F>
double PerSecond(F f, int n, double jd0) {
    volatile double sink = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) sink = sink + f(jd0 + i * 0.37);  // a new moment each time
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return n / s;
}

}  // namespace

int main() {
    swe_set_ephe_path(kEphe);
    EphMode = 1;
    const double jd0 = 2446000.5;
    const int n = 20000;
    PerSecond(OneChart, 500, jd0);  // warm the file caches
    PerSecond(RawCalls, 500, jd0);
    double best[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        const double chart = PerSecond(OneChart, n, jd0), raw = PerSecond(RawCalls, n, jd0);
        if (chart > best[0]) best[0] = chart;
        if (raw > best[1]) best[1] = raw;
    }
    std::printf("CalcChart (natal, 33 objects):  %9.0f charts/s  %7.2f us/chart\n", best[0], 1e6 / best[0]);
    std::printf("raw libswe calls of one chart:  %9.0f sets/s    %7.2f us/set\n", best[1], 1e6 / best[1]);
    std::printf("CalcChart / raw calls: %.2f (goal <= 1.5)\n", best[1] / best[0]);
    return 0;
}
