#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "calc/aspects.h"
#include "calc/globals.h"

namespace {

TDoubleDynArray Orbs(std::initializer_list<double> v) {
    TDoubleDynArray o(v.size());
    std::size_t i = 0;
    for (double x : v) o[i++] = x;
    return o;
}

// Conj, Opp, Squ, Tri, Sex, Qcx, SSx, SSq, Ses, Qui, BQn, SQn, Sep, Nov, BNv,
// BSp, TSp, QNv, Sdc, Qdc, a137, a042, Prl, CPl.
const TDoubleDynArray kOrbs = Orbs({8, 8, 7, 7, 5, 3, 2, 2, 2, 2, 2, 2,
                                    1, 2, 1, 1, 4, 1, 2, 2, 1, 2, 8, 8});

TAstroChart Chart() {
    TAstroChart c;
    c.pton.SetLength(100);
    for (bool& b : c.pton) b = true;
    return c;
}

struct PairCase {
    const char* what;
    double lonI, vi, lonJ, vj;  // object i = Sun (1), object j = Moon (2)
    int typ;
    int apl;
};

}  // namespace

// Each row: one pair in one chart -> (aspect number, applying).
TEST(AspectGrid, PairTable) {
    const PairCase cases[] = {
        // Several aspects in orb: the closest to exact wins, ties to the lower number.
        {"exact conjunction beats parallel/contra-parallel", 10, 1, 10, 13, 0, 0},
        {"close semi-square beats wide 42.5", 10, 1, 54, 13, 7, 1},
        {"close quincunx beats wide tri-septile", 10, 1, 160.5, 13, 5, 0},
        {"semi-decile closer than quin-decile", 10, 1, 34, 13, 18, 0},
        {"equal gaps to novile and 42.5: lower number", 0, 1, 41.25, 13, 13, 0},
        {"nothing in orb", 0, 1, 100, 13, -1, 0},
        {"a longitude without a value forms no aspect", std::nan(""), 1, 10, 13, -1, 0},
        // Applying from both speeds, whichever object is faster.
        {"slower Sun first, Moon closing to conjunction", 10, 1, 5, 13, 0, 1},
        {"Moon past the Sun separates", 10, 1, 15, 13, 0, 0},
        {"Moon closing to opposition", 10, 1, 185, 13, 1, 1},
        {"Moon leaving the opposition", 10, 1, 195, 13, 1, 0},
        {"square over 0 Aries, separating", 355, 1, 87, 13, 2, 0},
        {"square over 0 Aries, applying", 355, 1, 83, 13, 2, 1},
        {"retrograde first object meets the second", 20, -1, 18, 1.2, 0, 1},
        {"equal speeds never apply", 10, 1, 15, 1, 0, 0},
        {"exact aspect is not applying", 10, 1, 100, 13, 2, 0},
    };
    for (const PairCase& c : cases) {
        TAstroChartA charts{Chart()};
        charts[0].plon[1] = c.lonI;
        charts[0].splon[1] = c.vi;
        charts[0].plon[2] = c.lonJ;
        charts[0].splon[2] = c.vj;
        std::string msg = "x";
        CalcAspectGrid(charts, AspGrid, kOrbs, msg);
        EXPECT_EQ(msg, "") << c.what;
        EXPECT_EQ(AspGrid[0].typ[1][2], c.typ) << c.what;
        EXPECT_EQ(AspGrid[0].apl[1][2], c.apl) << c.what;
        EXPECT_EQ(AspGrid[0].typ[2][1], -1) << c.what;  // upper triangle only
    }
}

TEST(AspectGrid, ExcludedPairsAndTwoCharts) {
    TAstroChartA charts{Chart(), Chart()};
    TAstroChart& a = charts[0];
    TAstroChart& b = charts[1];
    a.plon[oNNode] = 10;
    a.plon[oSNode] = 190;
    a.plon[oAsc] = 100;
    a.plon[oDesc] = 280;
    a.plon[oSun] = 50;
    b.plon[oSNode] = 10;
    b.plon[oNNode] = 12;
    b.plon[oDesc] = 100;
    b.plon[oAsc] = 280;
    b.plon[oSun] = 230;
    b.pton[oMoon] = false;
    std::string msg;
    CalcAspectGrid(charts, AspGrid, kOrbs, msg);
    ASSERT_EQ(msg, "");
    // Within a chart: nodes and the axes never aspect each other.
    EXPECT_EQ(AspGrid[0].typ[oNNode][oSNode], -1);
    EXPECT_DOUBLE_EQ(AspGrid[0].ang[oNNode][oSNode], 180);
    EXPECT_EQ(AspGrid[0].typ[oAsc][oDesc], -1);
    // Objects switched off at longitude 0 still form conjunctions in their chart.
    EXPECT_EQ(AspGrid[0].typ[40][41], 0);
    // Between the charts: nodes still never, the axes may, off objects not at all.
    EXPECT_EQ(AspGrid[2].typ[oNNode][oSNode], -1);
    EXPECT_DOUBLE_EQ(AspGrid[2].ang[oNNode][oSNode], 0);
    EXPECT_EQ(AspGrid[2].typ[oNNode][oNNode], 0);
    EXPECT_EQ(AspGrid[2].typ[oAsc][oDesc], 0);
    EXPECT_EQ(AspGrid[2].typ[oSun][oSun], 1);
    EXPECT_EQ(AspGrid[2].typ[oSun][oMoon], -1);
    EXPECT_DOUBLE_EQ(AspGrid[2].ang[oSun][oMoon], -1.0);
    // The lower triangle of the between-charts grid is filled too.
    EXPECT_EQ(AspGrid[2].typ[oDesc][oAsc], 0);
}

TEST(AspectGrid, MoreThanTwoCharts) {
    TAstroChartA charts{Chart(), Chart(), Chart(), Chart(), Chart()};
    for (std::size_t c = 0; c < charts.size(); ++c) {
        charts[c].plon[oSun] = 0;
        charts[c].plon[oMoon] = 90.0 * double(c % 3);  // 0, 90, 180, 0, 90
        charts[c].plon[oMars] = 1;
    }
    std::string msg;
    CalcAspectGrid(charts, AspGrid, kOrbs, msg);
    ASSERT_EQ(msg, "");
    EXPECT_EQ(AspGrid[0].typ[oSun][oMoon], 0);
    EXPECT_EQ(AspGrid[1].typ[oSun][oMoon], 2);
    // Grid 2 is the third chart's own: no between-charts grid.
    EXPECT_EQ(AspGrid[2].typ[oSun][oMoon], 1);
    EXPECT_EQ(AspGrid[2].typ[oMoon][oSun], -1);
    EXPECT_EQ(AspGrid[3].typ[oSun][oMoon], 0);
    // The fifth chart has no grid; nothing else is touched.
    EXPECT_EQ(AspGrid[0].typ[oSun][oMars], 0);
}

TEST(AspectGrid, ShortOrbRowLeavesGridsUntouched) {
    TAstroChartA charts{Chart()};
    AspGrid[0].typ[3][4] = 7;
    AspGrid[1].ang[5][6] = 12.5;
    TDoubleDynArray shortRow(22);
    std::string msg;
    CalcAspectGrid(charts, AspGrid, shortRow, msg);
    EXPECT_EQ(msg, "Aspects/orbs incorrect dimension High(AspOrb)=21, High(AspAngle)=23");
    EXPECT_EQ(AspGrid[0].typ[3][4], 7);
    EXPECT_DOUBLE_EQ(AspGrid[1].ang[5][6], 12.5);
    // Extra orbs beyond 24 are ignored.
    TDoubleDynArray longRow(30);
    for (std::size_t k = 0; k < 30; ++k) longRow[k] = k < 24 ? kOrbs[k] : 100;
    CalcAspectGrid(charts, AspGrid, longRow, msg);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(AspGrid[0].typ[3][4], 0);
    EXPECT_EQ(AspGrid[1].ang[5][6], -1.0);
}
