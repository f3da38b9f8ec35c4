// _CalcPlanet against raw swe_calc_ut calls in the same run: the same bodies,
// moments and flags. Prints calls per second of each and the layer's cost.
//   cmake --build build --target bench_calcplanet && build/bench_calcplanet
#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/swelib.h"

namespace {

const int Calls = 200000;
const double JD0 = 2451545.0;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Bodies Sun..Pluto (ids 1..10), a new moment every ten calls.
double RunLayer(double& sink) {
    auto t0 = std::chrono::steady_clock::now();
    std::string err;
    TPlanet p;
    for (int i = 0; i < Calls; ++i) {
        p.pl = static_cast<Byte>(1 + i % 10);
        p.JD = JD0 + (i / 10) * 0.37;
        p.iflag = 0x102;
        _CalcPlanet(err, p, nullptr);
        sink += p.lon;
    }
    return Seconds(std::chrono::steady_clock::now() - t0);
}

double RunRaw(double& sink) {
    auto t0 = std::chrono::steady_clock::now();
    double xx[6];
    char serr[AS_MAXCH];
    for (int i = 0; i < Calls; ++i) {
        int body = SweBodyOfObject[1 + i % 10];
        if (swe_calc_ut(JD0 + (i / 10) * 0.37, body, 0x102, xx, serr) >= 0) sink += xx[0];
    }
    return Seconds(std::chrono::steady_clock::now() - t0);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    SetEphePath("/usr/share/libswe/ephe");
    double sink = 0;
    RunRaw(sink);  // warm the file cache
    std::vector<double> layer, raw;
    for (int round = 0; round < 7; ++round) {  // alternate, so drifts hit both
        raw.push_back(RunRaw(sink));
        layer.push_back(RunLayer(sink));
    }
    double r = Median(raw), l = Median(layer);
    std::printf("raw swe_calc_ut: %.0f calls/s\n", Calls / r);
    std::printf("_CalcPlanet:     %.0f calls/s\n", Calls / l);
    std::printf("layer cost:      %+.1f%%   (checksum %.3f)\n", (l / r - 1) * 100, sink);
    return 0;
}
