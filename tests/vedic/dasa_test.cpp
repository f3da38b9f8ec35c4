// Vimshottari dasa: the periods of the reference native, the nakshatra
// edges, the tiling of sub-periods, the level count and the table.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.h"
#include "tests/vedic/vedic_fixture.h"
#include "vedic/dasa.h"

using namespace vedicfixture;

namespace {

// Sidereal (Lahiri) Moon of the reference native:
//   swetest -b17.5.1990 -ut8:03:09 -p1 -sid1 -fPl -head  ->  Moon 296.5769031
constexpr double ReferenceMoon = 296.5769031;

TDasa MakeDasa(double moonLon, Byte levels) {
    TDasa d;
    d.typ = 0;
    d.nJD = BirthJD();
    d.MoonLon = moonLon;
    d.YearLen = 365.242199074074;
    d.Levels = levels;
    d.pal = ColPal[1];
    d.Fmt = 1;
    std::string err;
    d.Calculate(err);
    EXPECT_EQ(err, "");
    return d;
}

}  // namespace

class Dasa : public VedicTest {};

TEST_F(Dasa, ReferenceNative) {
    TDasa d = MakeDasa(ReferenceMoon, 1);
    EXPECT_TRUE(d.Calculated);
    EXPECT_EQ(d.BNN, 23);
    EXPECT_EQ(d.SPN, 5);
    EXPECT_NEAR(d.BNB, 0.2433, 5e-5);
    ASSERT_EQ(d.DP.size(), 1u);
    ASSERT_EQ(d.DP[0].size(), 9u);
    EXPECT_EQ(d.DP[0][0].Ruler, 5);  // Mars
    EXPECT_NEAR(d.nJD - d.DP[0][0].sJD, 621.96, 0.005);
    const std::string table = DasaTableHTML(d);
    EXPECT_NE(table.find("<caption>Natal Moon= 26° CP 35. Nakshatra #23, Dhanishta. Balance 24.32%. </caption>"),
              std::string::npos)
        << table;
}

TEST_F(Dasa, NakshatraEdges) {
    struct Case {
        double moon;
        int bnn, spn;
        double bnb;
    } cases[] = {
        {0, 1, 1, 0},
        {359.99, 27, 9, 13.32333333 / 13.33333333},
        {120, 10, 1, 0},
        {13.3333, 1, 1, 0.9999975},
        {26.6667, 3, 3, 0.0000025},
    };
    for (const Case& c : cases) {
        TDasa d = MakeDasa(c.moon, 1);
        EXPECT_EQ(d.BNN, c.bnn) << c.moon;
        EXPECT_EQ(d.SPN, c.spn) << c.moon;
        EXPECT_NEAR(d.BNB, c.bnb, 1e-6) << c.moon;
    }
    // The Moon on a nakshatra's first degree: the first dasa starts at
    // birth, its age is empty and nothing of the nakshatra is traversed.
    EXPECT_EQ(MakeDasa(120, 1).DP[0][0].sJD, BirthJD());
    TDasa d = MakeDasa(0, 1);
    EXPECT_EQ(d.DP[0][0].sJD, d.nJD);
    const std::string table = DasaTableHTML(d);
    EXPECT_NE(table.find("<td align= right><b></b></td>"), std::string::npos);
    EXPECT_NE(table.find("Balance 0%. </caption>"), std::string::npos);
}

TEST_F(Dasa, PeriodsSpanTheCycleAndSubPeriodsTileTheirParent) {
    TDasa d = MakeDasa(ReferenceMoon, 3);
    ASSERT_EQ(d.DP.size(), 3u);
    ASSERT_EQ(d.DP[1].size(), 81u);
    ASSERT_EQ(d.DP[2].size(), 729u);
    EXPECT_NEAR(d.DP[0][8].eJD - d.DP[0][0].sJD, 120 * d.YearLen, 1e-6);
    EXPECT_LE(d.DP[0][0].sJD, d.nJD);
    EXPECT_GE(d.DP[0][0].eJD, d.nJD);
    for (std::size_t level = 1; level < 3; ++level)
        for (std::size_t p = 0; p < d.DP[level - 1].size(); ++p) {
            const TDasaPeriod& parent = d.DP[level - 1][p];
            const TDasaPeriod* sub = &d.DP[level][9 * p];
            EXPECT_EQ(sub[0].sJD, parent.sJD);
            EXPECT_EQ(sub[0].PerNum, parent.PerNum);
            for (int k = 1; k < 9; ++k) {
                EXPECT_EQ(sub[k].sJD, sub[k - 1].eJD);
                EXPECT_EQ(sub[k].PerNum, sub[k - 1].PerNum % 9 + 1);
            }
            EXPECT_NEAR(sub[8].eJD, parent.eJD, 1e-6);
        }
    // Lords and their object ids.
    const Byte rulers[10] = {0, 17, 4, 1, 2, 5, 16, 6, 7, 3};
    for (const TDasaPeriod& p : d.DP[2]) EXPECT_EQ(p.Ruler, rulers[p.PerNum]);
}

TEST_F(Dasa, LevelCount) {
    for (int levels : {0, 6, 255}) {
        TDasa d;
        d.Levels = Byte(levels);
        d.MoonLon = ReferenceMoon;
        std::string err = "before";
        d.Calculate(err);
        EXPECT_EQ(err, "TDasa.Calculate() error. Levels= " + std::to_string(levels));
        EXPECT_FALSE(d.Calculated);
        EXPECT_TRUE(d.DP.empty());
    }
    // Levels 4 and 5 are accepted; their arrays stay empty and the table is
    // that of three levels.
    TDasa threeLevels = MakeDasa(ReferenceMoon, 3);
    const std::string three = DasaTableHTML(threeLevels);
    for (Byte levels : {4, 5}) {
        TDasa d = MakeDasa(ReferenceMoon, levels);
        ASSERT_EQ(d.DP.size(), levels);
        EXPECT_TRUE(d.DP[3].empty());
        EXPECT_EQ(DasaTableHTML(d), three);
    }
}

TEST_F(Dasa, TableShapes) {
    const std::string header = "<tr align= center bgcolor= navy>";
    for (Byte levels : {1, 2, 3}) {
        TDasa d = MakeDasa(ReferenceMoon, levels);
        const std::string table = DasaTableHTML(d);
        // Rows of the periods that have not ended before birth.
        int rows = 0;
        for (std::size_t l = 0; l < levels; ++l)
            for (const TDasaPeriod& p : d.DP[l]) rows += p.eJD >= d.nJD;
        const int headers = levels == 1 ? 1 : 10;
        EXPECT_EQ(Count(table, "<tr "), rows + headers) << int(levels);
        EXPECT_EQ(Count(table, header), headers) << int(levels);
        EXPECT_EQ(Count(table, "<tr align=left><td ><b>Dasa "), 9) << int(levels);
        EXPECT_EQ(Count(table, "<tr align=left><td >&nbsp;&nbsp;&nbsp;Bhukti "), levels >= 2 ? 81 - 2 : 0);
        // The table ends with the header row after the last block.
        EXPECT_EQ(table.rfind(header) > table.rfind("Dasa 4"), levels > 1) << int(levels);
    }
    // The first block of three levels: the Mars dasa, then the bhuktis from
    // Mars-Jupiter on (Mars-Mars and Mars-Rahu ended before birth), the
    // first of them followed by its antaras still running at birth.
    TDasa d = MakeDasa(ReferenceMoon, 3);
    const std::string table = DasaTableHTML(d);
    const std::size_t bhukti = table.find("Bhukti ");
    EXPECT_EQ(table.substr(bhukti, 9), "Bhukti 7<");
    EXPECT_LT(table.find("Dasa 5"), bhukti);
    EXPECT_EQ(table.find("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Antara "), table.find("Antara ") - 48);
    EXPECT_GT(table.find("Antara "), bhukti);
}

TEST_F(Dasa, GoldenTwoLevelTables) {
    TDasa d = MakeDasa(ReferenceMoon, 2);
    Language = 0;
    ExpectGolden("dasa2_en.html", DasaTableHTML(d));
    Language = 1;
    ExpectGolden("dasa2_ru.html", DasaTableHTML(d));
}

TEST_F(Dasa, RowsOfEndedPeriodsAndRangeErrors) {
    TDasa d = MakeDasa(ReferenceMoon, 2);
    EXPECT_EQ(DasaRowHTML(d, 1, 0), "");  // Mars-Mars ended before birth
    EXPECT_NE(DasaRowHTML(d, 1, 2), "");  // Mars-Jupiter runs at birth
    EXPECT_THROW(DasaRowHTML(d, 1, 81), ERequestFatal);
    EXPECT_THROW(DasaRowHTML(d, 2, 0), ERequestFatal);
    EXPECT_THROW(DasaRowHTML(d, 0, -1), ERequestFatal);
    d.pal.clPlanet[6] = -16;  // a system colour for Jupiter
    EXPECT_THROW(DasaTableHTML(d), ERequestFatal);
}
