// The day cells of a month grid are the residence's local days from
// 00:00:00 to the next 00:00:00, whether the grid is the first month of a
// request (which starts at 00:00:01) or a later one (at 00:00:59), in the
// calendars that show later months.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/calendar.h"
#include "calc/moon.h"
#include "reports/astro_calendar.h"
#include "reports/bacchus_calendar.h"
#include "reports/beauty_calendar.h"
#include "reports/fertility_calendar.h"
#include "reports/geocosmic_calendar.h"
#include "reports/realtor_calendar.h"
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
    bool bothEnds;          // an event at 00:00:00 stands in both days
    bool phases;            // shows the Moon phases
};

const TCalendarCase kCalendars[] = {
    {"ACAL", 97, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcAstroCalendar(c, 1, 1, s, e, r); },
     "<font size= +1>%.2d</font>", true, true, true},
    {"BACC", 95, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcBacchusCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, true, true},
    {"RELT", 96, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcRealtorCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, true, false},
    {"WINE", 93, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcWineCalendar(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", true, true, true},
    {"PSYC", 91,
     [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcCosmoEnergyCalendar(c, 1, s, e, r); },
     "<font size= +1>%.2d</font>", true, false, true},
    {"BEAU", 88, [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { BeautyCalendarMonth(c, 1, r, s, e); },
     "<font size= +1>%.2d</font>", false, false, true},
    {"FERT", 60,
     [](TAstroChartA& c, TDateTime s, TDateTime e, std::string& r) { CalcMoonFertilityCalendar(c, 1, true, s, e, r); },
     "margin-bottom: 0px\">%d</h2>", false, false, true},
};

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
    // of 3 March 2026 (about 11:39 UT) stands at 00:00:30 local on the 4th
    // and on the 3rd, and within the last second of the 2nd. North of the
    // equator: no daylight saving in March.
    TLunations lunations;
    MonthLunations(true, lunations, JulDay(1, 3, 2026, 0));
    const auto full = std::find_if(lunations.begin(), lunations.end(), [](const TLunation& l) { return l.phase == 4; });
    ASSERT_NE(full, lunations.end());
    const double afterMidnight = (full->JD + 0.5 - std::floor(full->JD + 0.5)) * 86400;
    const int whole = static_cast<int>(afterMidnight);
    ASSERT_GT(afterMidnight - whole, 0.01) << "the phase is not on a whole second";
    const struct {
        int seconds;   // the zone
        int phaseDay;  // the local day of the phase
    } zones[] = {{86400 + 30 - whole, 4}, {30 - whole, 3}, {-1 - whole, 2}};
    charts[1].lat = 10;
    for (const auto& [zoneSeconds, phaseDay] : zones) {
        const double z = zoneSeconds / 86400.0;
        ASSERT_EQ(DayOfJD(full->JD + z), phaseDay);
        charts[1].zon = zoneSeconds / 3600.0;
        charts[1].lon = zoneSeconds > 0 ? 175 : -170;
        // Moon trine Saturn at local 00:00:44 on the 17th and at 00:00:00 on
        // the 10th, stored in UT.
        const TTempFolder folder("day_windows");
        const std::string in17 = DateTimeDigits(Local(17, 0, 0, 44) - z), at10 = DateTimeDigits(Local(10, 0, 0, 0) - z);
        for (const char* file : {"/transit.sqlite", "/transit2026.sqlite"})
            WriteTransitRows(folder.str() + file, {{in17.c_str(), 2, 7, 3}, {at10.c_str(), 2, 7, 3}});
        CGIConfig.P.ScriptPath = folder.str() + "/";
        const TDateTime end = Local(31, 23, 59, 59);
        for (const TCalendarCase& c : kCalendars) {
            SCOPED_TRACE(std::string(c.code) + " zone " + std::to_string(zoneSeconds) + " s");
            CGIConfig.RepNum = c.RepNum;
            std::string first, later;
            c.grid(charts, Local(1, 0, 0, 1), end, first);
            c.grid(charts, Local(1, 0, 0, 59), end, later);
            EXPECT_EQ(first, later);
            auto day = [&](int d) { return DayCell(first, c.dayNumber, d); };
            if (c.events) {
                EXPECT_EQ(Count(day(17), "Sat.gif"), 1u);
                EXPECT_EQ(Count(day(16), "Sat.gif"), 0u);
                EXPECT_EQ(Count(day(10), "Sat.gif"), 1u);
                EXPECT_EQ(Count(day(9), "Sat.gif"), c.bothEnds ? 1u : 0u);
            }
            if (c.phases) {
                EXPECT_EQ(Count(day(phaseDay), "moon4.gif"), 1u);
                EXPECT_EQ(Count(day(phaseDay - 1), "moon4.gif"), 0u);
            }
        }
    }
}
