// The day cells of the calendars' grids are the residence's local days from
// 00:00:00 to the next 00:00:00, whatever the time of day of the month's
// start; an event or a phase at a local midnight stands on the day it begins
// only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/moon.h"
#include "reports/astro_calendar.h"
#include "reports/bacchus_calendar.h"
#include "reports/beauty_calendar.h"
#include "reports/fertility_calendar.h"
#include "reports/geocosmic_calendar.h"
#include "reports/month_grid.h"
#include "reports/nutrition.h"
#include "reports/realtor_calendar.h"
#include "reports/wedding_calendar.h"
#include "reports/wine_calendar.h"
#include "tests/reports/calendar_fixture.h"
#include "tests/reports/transit_rows.h"
#include "tests/support/text.h"

namespace {

TDateTime Local(int d, int hh, int mi, int ss) { return JDToDateTime(JulDayHMS(d, 3, 2026, hh, mi, ss)); }

// One grid of March 2026 from start to the month's end.
using TGrid = void (*)(TAstroChartA& charts, TDateTime start, TDateTime end, std::string& res);

struct TCalendarCase {
    const char* code;
    int RepNum;
    TGrid grid;
    const char* dayNumber;  // printf format of the day number that opens a cell
    bool events;            // reads the transit rows
    bool phases;            // shows the Moon phases
    bool laterMonths = true;  // takes the month's start as given (WEDC and DIET take their own)
};

const TCalendarCase kCalendars[] = {
    {"ACAL", 97, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcAstroCalendar(c, 1, 1, s, e, r); },
     "<font size= +1>%.2d</font>", true, true},
    {"BACC", 95, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcBacchusCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, true},
    {"RELT", 96, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcRealtorCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, false},
    {"WINE", 93, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcWineCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, true},
    {"PSYC", 91,
     [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcCosmoEnergyCalendar(c, 1, s, e, r); },
     "<font size= +1>%.2d</font>", true, true},
    {"GCTC", 59, [](TAstroChartA& c, TDateTime, TDateTime, std::string& r) { CalcGeocosmicCalendar(c, r); },
     "<font size= 3>%.2d", true, true},
    {"BEAU", 88, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { BeautyCalendarMonth(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", false, true},
    {"FERT", 60,
     [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcMoonFertilityCalendar(c, 1, true, s, e, r); },
     "margin-bottom: 0px\">%d</h2>", false, true},
    // The wedding calendar's days are those of the client's zone, which the
    // tests set to the residence's.
    {"WEDC", 54,
     [](TAstroChartA& c, TDateTime s, TDateTime, std::string& r) { CalcWeddingCalendar(c, 1, true, s + 0.5, r); },
     "<font size= +1>%d</font>", false, true, false},
    {"DIET", 61, [](TAstroChartA& c, TDateTime s, TDateTime, std::string& r) { FastingMonthHTML(c, 1, s, r); },
     "<font size= +1>%.2d</font>", false, true, false},
};

// The residence (and client) in a zone of `hours` east of Greenwich, north
// of the equator (no daylight saving in March), with the transit databases
// of `rows` (UT moments) in a script folder of its own.
void PlaceIn(TAstroChartA& charts, double hours, const std::vector<TFixtureRow>& rows, const TTempFolder& folder) {
    charts[1].lat = 10;
    charts[1].lon = hours > 0 ? 175 : -170;
    charts[1].zon = hours;
    CGIConfig.cli_zon = hours;
    for (const char* file : {"/transit.sqlite", "/transit2026.sqlite"}) WriteTransitRows(folder.str() + file, rows);
    WriteTransitRows(folder.str() + "/transits.sqlite", rows, "transits");
    CGIConfig.P.ScriptPath = folder.str() + "/";
}

// The aspect orbs of the calendars that read the native's chart.
void SetOrbs() {
    CGIConfig.AspOrbs.SetLength(3);
    for (std::size_t row = 0; row < 3; ++row) {
        CGIConfig.AspOrbs[row] = TDoubleDynArray(24);
        for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[row][k] = row < 2 ? 5 : 1;
    }
}

// The full Moon of 3 March 2026 (about 11:39 UT).
double FullMoonOfMarch() {
    TLunations lunations;
    MonthLunations(true, lunations, JulDay(1, 3, 2026, 0));
    const auto full = std::find_if(lunations.begin(), lunations.end(), [](const TLunation& l) { return l.phase == 4; });
    EXPECT_NE(full, lunations.end());
    return full == lunations.end() ? 0 : full->JD;
}

// The text of the cell of a day, found by its day number.
std::string DayCell(const std::string& html, const char* dayNumber, int day) {
    char number[64];
    std::snprintf(number, sizeof number, dayNumber, day);
    for (const TCell& c : Cells(html))
        if (c.text.find(number) != std::string::npos) return c.text;
    ADD_FAILURE() << "no cell " << number;
    return "";
}

}  // namespace

TEST_F(CalendarTest, LaterMonthsHaveTheDayCellsOfAFirstMonth) {
    // Zones of whole seconds, far east and far west, in which the full Moon
    // stands at 00:00:30 local on the 4th and on the 3rd, and within the
    // last second of the 2nd.
    const double full = FullMoonOfMarch();
    const double afterMidnight = (full + 0.5 - std::floor(full + 0.5)) * 86400;
    const int whole = static_cast<int>(afterMidnight);
    ASSERT_GT(afterMidnight - whole, 0.01) << "the phase is not on a whole second";
    const struct {
        int seconds;   // the zone
        int phaseDay;  // the local day of the phase
    } zones[] = {{86400 + 30 - whole, 4}, {30 - whole, 3}, {-1 - whole, 2}};
    SetOrbs();
    for (const auto& [zoneSeconds, phaseDay] : zones) {
        const double z = zoneSeconds / 86400.0;
        ASSERT_EQ(DayOfJD(full + z), phaseDay);
        // Moon trine Saturn at local 00:00:44 on the 17th and at 00:00:00 on
        // the 10th, stored in UT: the second on the 10th alone.
        const std::string in17 = DateTimeDigits(Local(17, 0, 0, 44) - z), at10 = DateTimeDigits(Local(10, 0, 0, 0) - z);
        const TTempFolder folder("day_windows");
        PlaceIn(charts, zoneSeconds / 3600.0, {{in17.c_str(), 2, 7, 3}, {at10.c_str(), 2, 7, 3}}, folder);
        const TDateTime start = Local(1, 0, 0, 0), end = MonthEnd(start);
        for (const TCalendarCase& c : kCalendars) {
            SCOPED_TRACE(std::string(c.code) + " zone " + std::to_string(zoneSeconds) + " s");
            CGIConfig.RepNum = c.RepNum;
            std::string first, later;
            c.grid(charts, start, end, first);
            c.grid(charts, Local(1, 0, 0, 59), end, later);
            if (c.laterMonths) {
                EXPECT_EQ(first, later);
            }
            auto day = [&](int d) { return DayCell(first, c.dayNumber, d); };
            if (c.events) {
                EXPECT_EQ(Count(day(17), "Sat.gif"), 1u);
                EXPECT_EQ(Count(day(16), "Sat.gif"), 0u);
                EXPECT_EQ(Count(day(10), "Sat.gif"), 1u);
                EXPECT_EQ(Count(day(9), "Sat.gif"), 0u);
            }
            if (c.phases) {
                EXPECT_EQ(Count(day(phaseDay), "moon4.gif"), 1u);
                EXPECT_EQ(Count(day(phaseDay - 1), "moon4.gif"), 0u);
            }
        }
    }
}

// A zone in which the full Moon stands exactly at local 00:00:00 of the 4th,
// to the last bit of the day windows' Julian days: every calendar that
// shows the phases shows it on the 4th alone.
TEST_F(CalendarTest, APhaseAtALocalMidnightStandsOnTheDayItBegins) {
    const double full = FullMoonOfMarch(), midnight = JulDay(4, 3, 2026, 0), z = midnight - full;
    double hours = z * 24;
    for (int k = 0; k < 8 && hours / 24 != z; ++k) hours = std::nextafter(hours, hours / 24 < z ? 100.0 : -100.0);
    ASSERT_EQ(hours / 24, z) << "no zone puts the phase on the midnight";
    ASSERT_EQ(midnight - hours / 24, full);
    SetOrbs();
    const TTempFolder folder("day_windows_phase");
    PlaceIn(charts, hours, {{"20260317000000", 2, 7, 3}}, folder);
    for (const TCalendarCase& c : kCalendars) {
        if (!c.phases) continue;
        SCOPED_TRACE(c.code);
        CGIConfig.RepNum = c.RepNum;
        std::string grid;
        c.grid(charts, Local(1, 0, 0, 0), MonthEnd(Local(1, 0, 0, 0)), grid);
        EXPECT_EQ(Count(DayCell(grid, c.dayNumber, 4), "moon4.gif"), 1u);
        EXPECT_EQ(Count(DayCell(grid, c.dayNumber, 3), "moon4.gif"), 0u);
    }
}
