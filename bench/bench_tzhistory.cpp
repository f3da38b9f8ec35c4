// TimeZoneOfPlace per call: with the whole history file read and deciphered
// on every call, as the first call of a process (file read, key set up, the
// walked records deciphered), and on the file kept for the process; all
// against a natal chart calculation, in the same run.
// The history of every tzdata zone is generated first with gen_timezones.
//
//   cmake --build build --target bench_tzhistory gen_timezones && ./build/bench_tzhistory
//
// With an argument (whole, first, kept, chart or none) it makes 20 such calls
// and no timing, for instruction counts: run under
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null build/bench_tzhistory <mode>
// and subtract the count of "none" (the set-up) from the others.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/chart.h"
#include "calc/globals.h"
#include "calc/tzhistory.h"
#include "swephexp.h"

namespace {

namespace fs = std::filesystem;

TPlace Place(double jd) {
    TPlace p;
    p.dstptr = 300;  // one history of the middle of the list
    p.JD = jd;
    p.lon = 37.6;
    return p;
}

// What a call costs when it reads and deciphers the whole file, as the
// reader once did on every call.
double WholeFile(double jd) {
    std::ifstream f(DataPath + "timezone.bsh", std::ios::binary | std::ios::ate);
    std::vector<Byte> bytes(static_cast<std::size_t>(f.tellg()));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CipherHistoryBytes(bytes, TimeZonePassPhrase, false);
    TPlace p = Place(jd);
    TimeZoneOfPlace(p);
    return p.zon + bytes[8];
}

// The first call of a process: the file read and its key set up.
double FirstCall(double jd) {
    DropHistoryCache();
    TPlace p = Place(jd);
    TimeZoneOfPlace(p);
    return p.zon;
}

double Kept(double jd) {
    TPlace p = Place(jd);
    TimeZoneOfPlace(p);
    return p.zon;
}

double OneChart(double jd) {
    TAstroChart c = NewChart(0);
    for (int i = 1; i <= 32; ++i) c.pton[i] = true;
    c.pton[oLilith] = true;
    c.lat = 55.75;
    c.lon = 37.6;
    c.JD = jd;
    std::string msg;
    CalcChart(c, msg);
    return c.plon[oSun];
}

template <typename F>
double MicrosPerCall(F f, int n, double jd0) {
    volatile double sink = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) sink = sink + f(jd0 + i * 3.7);  // a new moment each time
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path bin = fs::absolute(argv[0]).parent_path();
    const fs::path dir = fs::temp_directory_path() / ("vireon_bench_tz_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "config.ini") << "[Main]\nTimeZonePassPhrase=bench pass phrase\n";
    const std::string cmd = (bin / "gen_timezones").string() + " " + dir.string() + " " + (dir / "config.ini").string();
    if (std::system(cmd.c_str()) != 0) return 1;
    DataPath = dir.string() + "/";
    TimeZonePassPhrase = "bench pass phrase";
    swe_set_ephe_path("/usr/share/libswe/ephe");
    EphMode = 1;
    const double jd0 = 2440000.5;
    if (argc > 1) {
        const std::string mode = argv[1];
        Kept(jd0);  // the file read once, as any first call does
        OneChart(jd0);
        double (*f)(double) = mode == "whole"   ? WholeFile
                              : mode == "first" ? FirstCall
                              : mode == "kept"  ? Kept
                              : mode == "chart" ? OneChart
                                                : nullptr;
        if (f) MicrosPerCall(f, 20, jd0);
        fs::remove_all(dir);
        return 0;
    }
    MicrosPerCall(OneChart, 200, jd0);
    double best[4] = {1e99, 1e99, 1e99, 1e99};
    for (int round = 0; round < 3; ++round) {
        best[0] = std::min(best[0], MicrosPerCall(WholeFile, 500, jd0));
        best[1] = std::min(best[1], MicrosPerCall(FirstCall, 2000, jd0));
        best[2] = std::min(best[2], MicrosPerCall(Kept, 20000, jd0));
        best[3] = std::min(best[3], MicrosPerCall(OneChart, 5000, jd0));
    }
    const char* what[4] = {"whole file deciphered", "first call of a process", "file kept for the process",
                           "CalcChart (natal, 33 objects)"};
    for (int i = 0; i < 4; ++i)
        std::printf("%-30s %9.2f us  %6.3f charts\n", what[i], best[i], best[i] / best[3]);
    fs::remove_all(dir);
    return 0;
}
