// Drawing and writing 560 x 560 wheels of full charts (every body, aspect
// lines, captions) in every style, taking turns in one run: the classic
// wheel of one natal chart, the radial wheel of it, the radial bi-wheel with
// a transit chart and the multi-chart wheel with a third chart. Prints the
// time per picture of each style and its ratio to the classic wheel, and
// the time of the first classic wheel (the one wheel of a request).
// Usage: bench_wheel [count] [folder] [style]; style is one of classic,
// radial, biwheel, multiwheel (only that one, for instruction counts) or all.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "images/gif.h"
#include "images/wheel.h"
#include "tests/images/wheel_fixture.h"

namespace {

struct Style {
    const char* name;
    TAstroChartA charts;
    double drawMs = 0, saveMs = 0;
};

// Draws and stores one picture; false on a failure of the GIF writer.
bool OnePicture(Style& s, const std::string& file) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    TAstroChartA charts = s.charts;
    TBitmap bmp(560, 560);
    TRect out{};
    DrawChart(charts, AspGrid, 0, TRect{0, 0, 560, 560}, bmp.Canvas(), PrinterPrefs, true, 0, -1, out);
    const auto t1 = clock::now();
    std::string err;
    SaveBmpAsGIF(file, &bmp, err);
    const auto t2 = clock::now();
    if (!err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return false;
    }
    s.drawMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    s.saveMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string only = argc > 3 ? argv[3] : "all";
    wheelfixture::DefaultWheelSettings();
    std::vector<Style> styles = {{"classic", wheelfixture::SampleCharts(1, 0, false)},
                                 {"radial", wheelfixture::SampleCharts(1, 1, false)},
                                 {"biwheel", wheelfixture::SampleCharts(2, 1, false)},
                                 {"multiwheel", wheelfixture::SampleCharts(3, 1, false)}};
    const std::string file = folder + "/bench_wheel.gif";
    double firstDraw = -1, firstSave = 0;
    for (int i = 0; i < count; ++i)
        for (Style& s : styles) {
            if (only != "all" && only != s.name) continue;
            if (!OnePicture(s, file)) return 1;
            if (firstDraw < 0) {
                firstDraw = s.drawMs;
                firstSave = s.saveMs;
            }
        }
    if (count <= 0) return 0;
    const double classic = (styles[0].drawMs + styles[0].saveMs) / count;
    for (const Style& s : styles) {
        if (only != "all" && only != s.name) continue;
        const double per = (s.drawMs + s.saveMs) / count;
        std::printf("%-10s %d pictures: %.3f ms per picture (draw %.3f ms, GIF %.3f ms)", s.name, count, per,
                    s.drawMs / count, s.saveMs / count);
        if (only == "all") std::printf(", %.2f times the classic wheel", per / classic);
        std::printf("\n");
    }
    // The first wheel of a process opens the fonts and renders the glyphs,
    // as the one wheel of a request does.
    std::printf("first picture: draw %.3f ms, GIF %.3f ms\n", firstDraw, firstSave);
    return 0;
}
