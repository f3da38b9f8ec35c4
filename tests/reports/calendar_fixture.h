// A fixture for the month calendars: the server's clock pinned in UTC, a
// residence chart, the site's paths, and transit databases made by the
// project's generator in a temporary script folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"

// The script folder with the databases of the given years, made once per
// test program by the generator tool and removed when the program ends.
inline std::string TransitFolder(int first, int last) {
    static const TTempFolder base("acal_db");
    const std::string dir = base.str() + "/" + std::to_string(first) + "_" + std::to_string(last);
    if (!std::filesystem::exists(dir + "/transit.sqlite")) {
        const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_transits " + dir + " " + std::to_string(first) +
                                " " + std::to_string(last) + " " + kEphe + " 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "gen_transits failed: " << cmd;
    }
    return dir + "/";
}

// A moment of 2026 in UT with a value: a sign entered, or a phase 0..7.
struct TUTRef {
    int d, m, hh, mi, ss;
    int value;
    double JD() const { return JulDay(d, m, 2026, hh + mi / 60.0 + ss / 3600.0); }
    // Minutes since 1 March 2026 00:00 UT.
    double Minutes() const { return ((JulDay(d, m, 2026, 0) - JulDay(1, 3, 2026, 0)) * 24 + hh) * 60 + mi + ss / 60.0; }
};

// Moon phases of March 2026, UT, interpolated from one-minute steps of:
// swetest -b28.2.2026 -ut0:00 -p01 -fTl -head -n14400 -s1m -edir/usr/share/libswe/ephe
// (and the same from 10.3., 20.3. and 30.3.2026): the minute the Moon's
// elongation from the Sun passes a multiple of 45 degrees (phase = multiple).
inline const TUTRef kPhases[] = {
    {3, 3, 11, 37, 54, 4}, {7, 3, 7, 23, 45, 5},  {11, 3, 9, 38, 30, 6}, {15, 3, 9, 57, 4, 7},
    {19, 3, 1, 23, 29, 0}, {22, 3, 10, 27, 9, 1}, {25, 3, 19, 17, 43, 2}, {29, 3, 8, 5, 36, 3},
};

class CalendarTest : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TAstroChartA charts;

    void SetUp() override {
        SetEphePath(kEphe);
        OutputFormat = 1;
        Language = 0;
        CGIConfig.RepNum = 97;
        CGIConfig.ScrWid = 1024;
        CGIConfig.P.PathInfo = "/site";
        CGIConfig.P.ScriptPath = TransitFolder(2026, 2026);
        charts.assign(2, NewChart(0));
        // Moscow: zone +3, no daylight saving in the months tested.
        charts[1].place = "Moscow";
        charts[1].lat = 55.75;
        charts[1].lon = 37.6167;
        charts[1].zon = 3;
    }
};

// The day cells of a month's table: per cell its text, keyed by nothing
// but position (the first cell is the Monday of the first row).
struct TCell {
    std::string attrs, text;
};
inline std::vector<TCell> Cells(const std::string& html) {
    std::vector<TCell> cells;
    static const std::regex td("<td ([^>]*)>([\\s\\S]*?)</td>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), td); it != std::sregex_iterator(); ++it)
        cells.push_back({(*it)[1].str(), (*it)[2].str()});
    return cells;
}

// The day cells of the grid only: after the header table and the first
// weekday row.
inline std::vector<TCell> DayCells(const std::string& html) {
    std::vector<TCell> all = Cells(html.substr(html.find("<table class=Treb>")));
    // The weekday rows are the first seven cells and the last seven.
    return std::vector<TCell>(all.begin() + 7, all.end() - 7);
}
