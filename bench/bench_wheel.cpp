// Drawing and writing one classic 560 x 560 wheel of a full natal chart
// (every body, aspect lines, captions), repeated; prints the time per wheel
// and the wheels per second, and the time of the first wheel (the one wheel
// of a request). Usage: bench_wheel [count] [folder]
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "images/gif.h"
#include "images/wheel.h"
#include "tests/images/wheel_fixture.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    wheelfixture::DefaultWheelSettings();
    TAstroChartA ch = wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, "Anna Petrova", "Moscow");
    ch[0].fsi = 3;
    const std::string file = folder + "/bench_wheel.gif";
    using clock = std::chrono::steady_clock;
    double drawMs = 0, saveMs = 0, firstDraw = 0, firstSave = 0;
    const auto start = clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < count; ++i) {
        const auto t0 = clock::now();
        TAstroChartA charts = ch;
        TBitmap bmp(560, 560);
        TRect out{};
        DrawChart(charts, AspGrid, 0, TRect{0, 0, 560, 560}, bmp.Canvas(), PrinterPrefs, true, 0, -1, out);
        const auto t1 = clock::now();
        std::string err;
        SaveBmpAsGIF(file, &bmp, err);
        const auto t2 = clock::now();
        if (!err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        drawMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        saveMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (i == 0) {
            firstDraw = drawMs;
            firstSave = saveMs;
        }
    }
    const double totalMs = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%d wheels: %.3f ms per wheel (draw %.3f ms, GIF %.3f ms; processor time %.3f ms), %.0f wheels per second\n",
                count, totalMs / count, drawMs / count, saveMs / count, cpuMs / count, count * 1000.0 / totalMs);
    // The first wheel of a process opens the fonts and renders the glyphs,
    // as the one wheel of a request does.
    std::printf("first wheel: draw %.3f ms, GIF %.3f ms\n", firstDraw, firstSave);
    return 0;
}
