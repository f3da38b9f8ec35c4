/*
 * Exercises CalcCharts and the library's message formatting. The fixture points the ephemeris and
 * data paths at the test ephemeris folder and sets EphMode to 2. It fills three orb rows of 24
 * values each and builds two bare charts, one for London in 2000 and one for Moscow in 2026.
 * CalcCharts then has to overwrite preset chart fields and fill the positions, houses and aspect
 * grids. When a chart fails, CalcCharts must return its message and leave the grids untouched. A
 * wrong orb row gives either a message or a fatal error. The last test checks how library texts
 * are escaped, stripped of server folders and highlighted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/globals.h"
#include "calc/swelib.h"
#include "platform/errors.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "web/charts.h"

namespace {

struct ChartsFixture : ::testing::Test {
    TFreshGlobals globals;
    TAstroChartA charts;
    void SetUp() override {
        EphePath = std::string(kEphe) + "/";
        DataPath = EphePath;
        EphMode = 2;
        CGIConfig.AspOrbs.SetLength(3);
        for (std::size_t r = 0; r < 3; ++r) {
            CGIConfig.AspOrbs[r].SetLength(24);
            // Aspects 0..4 get 6° orbs and the rest get 1°. After the calculation, AspectOn holds
            // exactly aspects 0..4.
            for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[r][k] = k < 5 ? 6 : 1;
        }
        charts = {Chart(2451545.0, 51.5, -0.1166667), Chart(2461114.875, 55.75, 37.6166667)};
    }
    static TAstroChart Chart(double jd, double lat, double lon) {
        TAstroChart c = NewChart(0);
        c.JD = jd;
        c.lat = lat;
        c.lon = lon;
        return c;
    }
};

// A zodiac number the calculation library does not know makes every body fail.
void BreakChart(TAstroChart& c, int zodiac) { c.Ayan.typ = zodiac; }

}  // namespace

TEST_F(ChartsFixture, SetsUpCalculatesAndFillsTheGrids) {
    // Each of these values is planted so that the checks after the calculation can show it was
    // replaced: Chiron off but visible, chart type 3, CalcFlag 7, grid entry 17 and the message
    // "old".
    charts[0].pton[oChiron] = false;
    charts[0].pvis[oChiron] = true;
    charts[1].ctyp = 3;
    charts[1].CalcFlag = 7;
    AspGrid[2].typ[1][1] = 17;
    std::string msg = "old";
    CalcCharts(charts, AspGrid, 0, 0, msg);
    // A successful calculation empties the message instead of keeping the caller's text.
    EXPECT_EQ(msg, "");
    for (const TAstroChart& c : charts) {
        EXPECT_EQ(c.ctyp, 0);
        EXPECT_EQ(c.CalcFlag, 0);
        for (int j = 0; j < 100; ++j) {
            // Bodies 1..32 and 70 are calculated, whatever was preset, so Chiron's false is
            // overwritten.
            EXPECT_EQ(c.pton[j], (j >= 1 && j <= 32) || j == 70) << j;
            // Only bodies 1..10, both nodes and 70 stay visible, which clears the visible flag
            // planted on Chiron.
            EXPECT_EQ(c.pvis[j], (j >= 1 && j <= 10) || j == 16 || j == 17 || j == 70) << j;
        }
    }
    for (int k = 0; k < 24; ++k) EXPECT_EQ(AspectOn[k], k <= 4) << k;

    // swetest -b1.1.2000 -ut12:00 -p0123456789 -fPlj -head -edir/usr/share/libswe/ephe -house-0.1166667,51.5,P
    const double ref[11] = {0, 280.3689187, 223.3237512, 271.8892770, 241.5657884, 327.9633026,
                            25.2530878, 40.3956635, 314.8091867, 303.1930118, 251.4547772};
    const int house[11] = {0, 10, 7, 9, 8, 12, 1, 1, 11, 11, 8};
    for (int id = 1; id <= 10; ++id) {
        EXPECT_NEAR(charts[0].plon[id], ref[id], 1e-4) << id;
        EXPECT_EQ(charts[0].pinh[id], house[id]) << id;
    }

    // Grid 2 holds the aspects between the two charts.
    EXPECT_NE(AspGrid[2].typ[1][1], 17);
    // The angle between the two Suns is folded into 0..180. For 10° and 350°, |10−350| = 340, and
    // 180 − |180 − 340| = 20.
    EXPECT_DOUBLE_EQ(AspGrid[2].ang[oSun][oSun],
                     180 - std::fabs(180 - std::fabs(charts[0].plon[oSun] - charts[1].plon[oSun])));
}

TEST_F(ChartsFixture, ChartErrorsSkipTheGrids) {
    // A sentinel in grid 0. It must survive a failed calculation, which shows that the grids are
    // skipped.
    AspGrid[0].typ[1][2] = 9;
    std::string msg;
    BreakChart(charts[0], 200);
    CalcCharts(charts, AspGrid, 0, 0, msg);
    ASSERT_FALSE(msg.empty());
    EXPECT_NE(msg.find("ayanamsa 200"), std::string::npos) << msg;
    // The message ends in one "<br>". The first "<br>" found is its last four characters.
    EXPECT_EQ(msg.find("<br>"), msg.size() - 4) << msg;
    EXPECT_EQ(AspGrid[0].typ[1][2], 9);

    // Both fail: only the second chart's message, once.
    BreakChart(charts[1], 201);
    CalcCharts(charts, AspGrid, 0, 0, msg);
    // The text left from the previous call is gone, so the message is replaced rather than
    // appended to.
    EXPECT_EQ(msg.find("ayanamsa 200"), std::string::npos) << msg;
    EXPECT_NE(msg.find("ayanamsa 201"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("<br>"), msg.size() - 4) << msg;
    EXPECT_EQ(AspGrid[0].typ[1][2], 9);
}

TEST_F(ChartsFixture, OrbRows) {
    std::string msg;
    CGIConfig.AspOrbs[2].SetLength(22);
    CalcCharts(charts, AspGrid, 0, 2, msg);
    EXPECT_EQ(msg, "Aspects/orbs incorrect dimension High(AspOrb)=21, High(AspAngle)=23");
    // Orb row 3 does not exist among the three rows, and asking for it ends the request.
    EXPECT_THROW(CalcCharts(charts, AspGrid, 0, 3, msg), ERequestFatal);
}

// The library's texts as every page writes them: line by line, escaped and
// without server folders (a file below the ephemeris folder keeps its
// subfolder), one line break between the lines; highlighted where a page
// highlights them.
TEST(LibraryTexts, EscapedWithoutServerFoldersLineByLine) {
    TFreshGlobals globals;
    // Sets the ephemeris folder whose prefix LibraryTextHTML strips from file names.
    SetEphePath("/srv/site/cgi-bin/eph/");
    const std::string msg =
        "CalcPlanet: SwissEph file '/srv/site/cgi-bin/eph/ast20/se20000s.se1' <b>\r\n"
        "File /srv/site/cgi-bin/transit.sqlite: x & \"y\"<br><br>last";
    // The CRLF and the doubled "<br><br>" both become a single "<br>". Quotes, ampersands and tags
    // become entities.
    EXPECT_EQ(LibraryTextHTML(msg), "CalcPlanet: SwissEph file &#39;ast20/se20000s.se1&#39; &lt;b&gt;<br>"
                                    "File transit.sqlite: x &amp; &quot;y&quot;<br>last");
    OutputFormat = 1;  // HTML, as every page is written
    const std::string highlighted =
        "<b><CENTER><span style=\"background-color: #FFFF00\"><font color= black>&nbsp;"
        "CalcPlanet: SwissEph file &#39;ast20/se20000s.se1&#39; &lt;b&gt;<br>"
        "File transit.sqlite: x &amp; &quot;y&quot;<br>last&nbsp;</font></span><br></CENTER></b>";
    // CalcErrorHTML and ChartFailureHTML give the same yellow-highlighted block around the
    // converted text.
    EXPECT_EQ(CalcErrorHTML(msg), highlighted);
    EXPECT_EQ(ChartFailureHTML(msg), highlighted);
    // An empty message produces no block at all.
    EXPECT_EQ(ChartFailureHTML(""), "");
}
