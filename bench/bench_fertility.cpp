// The parts of one fertility calendar request inside the process, timed in
// the same run: the 84 day calculations (the residence chart at local noon,
// the bound of two six-week grids), the Moon phases of the two grids, the
// natal phase returns of both spans, and the whole page with its two
// pictures.
//
//   cmake --build build --target bench_fertility && ./build/bench_fertility [rounds]
// (from the source folder, whose demo site gives the settings)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "platform/fonts.h"
#include "reports/fertility_calendar.h"
#include "reports/month_grid.h"
#include "web/charts.h"
#include "web/config.h"

namespace {

TAstroChartA RequestCharts() {
    TAstroChartA charts(2, NewChart(0));
    for (TAstroChart& c : charts) {
        c.name = "Anna Petrova";
        c.place = "Moscow";
        c.lat = 55.75;
        c.lon = 37.62;
        c.zon = 3;
        c.gen = 2;
    }
    charts[0].JD = 2448058.0;
    charts[1].JD = 2461120.0;
    return charts;
}

template <typename F>
double Milliseconds(F f, int rounds) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string site = std::filesystem::temp_directory_path() / "bench_fertility";
    std::filesystem::create_directories(site + "/tmp/pics");
    ReadConfigIni("site/root/cgi-bin/config.ini", CGIConfig);
    SetEphePath("/usr/share/libswe/ephe");
    OutputFormat = 1;
    CGIConfig.ScrWid = 1024;
    CGIConfig.P.PathTranslated = site;
    CGIConfig.P.fulTmpPath = site + "/tmp/";
    RegisterFontFace(Prefs.AstroFontNameBMP, DejaVuSansFile, DejaVuSansBoldFile);
    RegisterFontFace(Prefs.TextFontName, DejaVuSansCondensedFile, DejaVuSansCondensedFile);

    TAstroChartA charts = RequestCharts();
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    const double start = JulDay(1, 3, 2026, 0);
    const double days = Milliseconds(
        [&] {
            for (int d = 0; d < 84; ++d) DayMoon(charts[1], start + d + 0.375, 23.44, err);
        },
        rounds);
    const double phases = Milliseconds(
        [&] {
            GridLunations(start - 19);
            GridLunations(start);
        },
        rounds);
    const double returns = Milliseconds(
        [&] {
            std::vector<double> list;
            CalcPhaseAngleReturns(list, start - 19, start + 9, charts[0].plon[1], charts[0].plon[2], err);
            CalcPhaseAngleReturns(list, start, start + 31, charts[0].plon[1], charts[0].plon[2], err);
        },
        rounds);
    const double page = Milliseconds(
        [&] {
            TAstroChartA request = RequestCharts();
            std::string text = "<!--#CONTENT--><!--#CHART_NOTE--><!--#CHART0--><!--#CHART1--><!--#PART2_TEXT-->", copy;
            FertilityCalendarCGI(text, request, 0, copy, 0);
        },
        rounds);
    std::printf("whole page (two grids, potential, two pictures): %8.2f ms\n", page);
    std::printf("84 day calculations:                             %8.2f ms (%.0f%% of the page, %.1f us each)\n", days,
                100 * days / page, 1000 * days / 84);
    std::printf("Moon phases of two grids (GridLunations x2):     %8.2f ms (%.0f%%)\n", phases, 100 * phases / page);
    std::printf("natal phase returns of two spans:                %8.2f ms (%.0f%%)\n", returns, 100 * returns / page);
    std::filesystem::remove_all(site);
    return 0;
}
