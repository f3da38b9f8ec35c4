// The searches on a planet file cut to its first half: each gives the
// library's text, which names the file, and keeps nothing it found.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/aspect_times.h"
#include "calc/calendar.h"
#include "calc/chart.h"
#include "calc/searches.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "tests/support/ephemeris.h"

TEST_F(DamagedPlanetFileTest, SearchesGiveTheLibrarysTextAndNothingElse) {
    const double march = JulDay(1, 3, 2026, 0);
    // Each case runs a routine, fills `err` and says whether it kept nothing.
    struct Case {
        const char* what;
        std::function<bool(std::string&)> run;
    } cases[] = {
        {"_CalcPLon", [&](std::string& err) { return _CalcPLon(march, oMoon, nullptr, err) == 0; }},
        {"CalcIngresses",
         [&](std::string& err) {
             TIngresA list;
             CalcIngresses(list, nullptr, march, err);
             return list.empty();
         }},
        {"CalcAspectTimes",
         [&](std::string& err) {
             double JD = march;
             return !CalcAspectTimes(JD, oMoon, oSun, 0, err) && JD == march;
         }},
        {"CalcVOCMoon",
         [&](std::string& err) {
             TVOC voc;
             voc.yea = 2026;
             voc.mon = 3;
             CalcVOCMoon(voc, err);
             return voc.per.empty();
         }},
        // The scan itself runs on the analytical ephemeris; the exact times
        // it finds need the files.
        {"CalcPhaseAngleReturns",
         [&](std::string& err) {
             std::vector<double> list;
             CalcPhaseAngleReturns(list, march, march + 30, 100, 190, err);
             return list.empty();
         }},
        {"_CalcSatellites",
         [&](std::string& err) {
             double values[25];
             _CalcSatellites(err, "BIN.000", march, values);
             EXPECT_NE(err.find("no position of Phobos, Deimos, Io"), std::string::npos) << err;
             for (double v : values)
                 if (v != 0) return false;
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err = "from before";
        EXPECT_TRUE(c.run(err));
        EXPECT_NE(err.find(kDamagedPlanetFile), std::string::npos) << err;
        EXPECT_EQ(err.find("from before"), std::string::npos) << err;
    }
}

// A chart names each body the library refused: its text, which ends a
// sentence here, a blank and the moment.
TEST_F(DamagedPlanetFileTest, ChartMessageKeepsTheTextApartFromTheMoment) {
    TAstroChart c = NewChart(0);
    c.pton[oSun] = true;
    c.JD = JulDay(1, 1, 2000, 12);
    std::string msg;
    CalcChart(c, msg);
    EXPECT_NE(msg.find(std::string(kDamagedPlanetFile) + " (0h). 01-01-2000 12:00 : Sun\r\n"), std::string::npos)
        << msg;
}

// The rising and setting come from the analytical ephemeris, which the
// damaged file does not touch; a moment beyond that ephemeris fails with
// the library's text and no time.
TEST_F(DamagedPlanetFileTest, RiseAndSetOnTheAnalyticalEphemeris) {
    double rise = -1, set = -1;
    std::string err = "from before";
    RiseSetTimes(true, true, oSun, 51.5, -0.13, JulDay(15, 3, 2026, 0), rise, set, err);
    EXPECT_EQ(err, "");
    EXPECT_GT(rise, 0);
    EXPECT_GT(set, rise);
    RiseSetTimes(true, true, oSun, 51.5, -0.13, 1e8, rise, set, err);
    EXPECT_EQ(err.rfind("RiseTrans: ", 0), 0u) << err;
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(set, 0);
}
