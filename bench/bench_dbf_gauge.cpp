// LoadDbfTextLists on the demo nutrition table and CreateGauge of one
// 256-pixel gauge, each repeated; prints the time per call and, as a ratio
// within the same run, against reading the table's two files raw and against
// storing a blank picture of the gauge's size.
// Usage: bench_dbf_gauge [count] [folder]  (the folder receives the demo
// table from gen_nutrition, found beside this program, and the pictures)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/globals.h"
#include "images/gauge.h"
#include "images/gif.h"
#include "web/dbflists.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double MsPerCall(int count, F f) {
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / count;
}

std::size_t ReadRaw(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return s.size();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    std::string self = argv[0];
    const std::string tool = self.substr(0, self.rfind('/') + 1) + "gen_nutrition";
    if (std::system((tool + " " + folder).c_str()) != 0) return 1;
    const std::string table = folder + "/nutrition.dbf", memo = folder + "/nutrition.dbt";
    Language = 1;

    TDbfTextLists lists;
    std::string err;
    const auto c0 = Clock::now();
    LoadDbfTextLists(lists, table, err);
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - c0).count();
    if (!err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    const double load = MsPerCall(count, [&] { LoadDbfTextLists(lists, table, err); });
    std::size_t bytes = 0;
    const double raw = MsPerCall(count, [&] { bytes += ReadRaw(table) + ReadRaw(memo); });
    std::printf("LoadDbfTextLists, %zu records: %.4f ms per call (first %.3f ms); raw read of both files %.4f ms; "
                "ratio %.2f\n",
                lists[0].size(), load, first, raw, load / raw);

    const std::string gif = folder + "/bench_gauge.gif";
    const double gauge = MsPerCall(count, [&] { CreateGauge(256, 1, gif, 100.0 / 3, 200.0 / 3, 120, ""); });
    const double blank = MsPerCall(count, [&] {
        TBitmap bmp(256, 256 / 9);
        SaveBmpAsGIF(gif, &bmp, err);
    });
    std::printf("CreateGauge 256 x 28: %.4f ms per picture; blank picture stored %.4f ms; ratio %.2f\n", gauge, blank,
                gauge / blank);
    return 0;
}
