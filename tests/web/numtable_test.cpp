/*
 * Tests NumTableHTML. It writes the aspect grid of the objects selected in props.pon as an HTML
 * table: a header row of object names, then one row per object. The cell for row object i and
 * column object j shows grid entry [j][i]. Diagonal cells are silver and empty. An entry of type
 * -1 shows its angle in grey, a real aspect shows it in the aspect's colour, and an applying
 * aspect is bold. Values out of range end the request with ERequestFatal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/globals.h"
#include "web/numtable.h"

namespace {

class NumTable : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        OutputFormat = 1;
        // Every aspect type is set to -1 first, so only cells set through Aspect hold an aspect.
        grid = std::make_unique<TAspects>();
        for (auto& col : grid->typ)
            for (auto& t : col) t = -1;
        // One colour for every object and every aspect, so each expected font tag can be written
        // out in full.
        for (auto& c : pal.clPlanet) c = 0x0000FF;  // shown as #FF0000
        for (auto& c : pal.clAspect) c = 0x00FF00;  // shown as #00FF00
        props.decim = 2;
    }

    // The aspect of column object j with row object i.
    void Aspect(int j, int i, int typ, double ang, bool applying) {
        grid->typ[j][i] = static_cast<ShortInt>(typ);
        grid->ang[j][i] = ang;
        grid->apl[j][i] = applying;
    }
    std::string Table() { return NumTableHTML(charts, *grid, pal, props); }

    TAstroChartA charts;
    std::unique_ptr<TAspects> grid;
    TColPal pal;
    THTMTableProps props;
};

// The fixed opening tag that every table begins with.
const std::string kOpen =
    "<table align= center width= 100% BORDER=\"1\" CELLPADDING=\"3\" STYLE= \"border-collapse: collapse\" "
    "BORDER COLOR=\"#C0C0C0\">";

TEST_F(NumTable, EmptySelectionGivesTheBlankHeaderCellOnly) {
    // With no object selected, only the header row is written, holding a single blank corner cell.
    // A Title becomes a caption.
    EXPECT_EQ(Table(), kOpen + "\r\n<tr ><td > </td>\r\n</tr>\r\n</table>\r\n\r\n");
    props.Title = "Aspects";
    EXPECT_EQ(Table(), kOpen + "<caption>Aspects</caption>\r\n<tr ><td > </td>\r\n</tr>\r\n</table>\r\n\r\n");
}

TEST_F(NumTable, WholeTableOfMarsAndSaturn) {
    props.pon.set(oMars).set(oSaturn);
    Aspect(oSaturn, oMars, 0, 7.456, true);   // conjunction, applying
    // The mirror cell, in the Saturn row and Mars column, has no aspect, so its angle is written
    // in grey.
    Aspect(oMars, oSaturn, -1, 7.456, false);  // the other half: no aspect, a distance
    const std::string mars = "<FONT COLOR= \"#FF0000\">Mars</FONT>";
    const std::string saturn = "<FONT COLOR= \"#FF0000\">Saturn</FONT>";
    EXPECT_EQ(Table(),
              kOpen + "\r\n"
              "<tr ><td > </td>\r\n<td  align= center>" + mars + "</td>\r\n<td  align= center>" + saturn +
              "</td>\r\n</tr>\r\n"
              "<tr ><td >" + mars + "</td>\r\n"
              "<td bgcolor= silver align= right></td>\r\n"
              "<td bgcolor= #FFF0F0 align= right><b><FONT COLOR= \"#00FF00\">7.46</FONT></b></td>\r\n</tr>\r\n"
              "<tr ><td >" + saturn + "</td>\r\n"
              "<td  align= right><FONT COLOR= \"#C0C0C0\">7.46</FONT></td>\r\n"
              "<td bgcolor= silver align= right></td>\r\n</tr>\r\n"
              "</table>\r\n\r\n");
}

TEST_F(NumTable, HardAspectsOnlyBetweenTheHeavyObjects) {
    props.pon.set(oSun).set(oMars).set(oSaturn);
    // HeaderBG is used both on the name cells across the top and on those down the left side.
    props.HeaderBG = "bgcolor= navy";
    Aspect(oSaturn, oMars, 3, 120.5, false);  // trine: no pale red
    Aspect(oSun, oMars, 0, 1.0, false);       // conjunction with the Sun: no pale red
    const std::string t = Table();
    EXPECT_EQ(t.find("#FFF0F0"), std::string::npos);
    EXPECT_NE(t.find("<td bgcolor= navy align= center>"), std::string::npos);
    EXPECT_NE(t.find("<td bgcolor= navy><FONT"), std::string::npos);
    // A trine that is not applying shows its angle in the aspect colour, with no background and no
    // bold.
    EXPECT_NE(t.find("<td  align= right><FONT COLOR= \"#00FF00\">120.50</FONT></td>"), std::string::npos);
}

TEST_F(NumTable, Decimals) {
    props.pon.set(oSun).set(oMoon);
    struct Case { Byte decim; double ang; const char* text; };
    // A decim of 7 gives the same text as 0. At 0 decimals, 1234.5 is written in exponent form as
    // 1.23E3, while at 2 decimals 1234.567 is written as 1234.60.
    const Case cases[] = {
        {0, 7.456, ">7<"}, {2, 7.456, ">7.46<"}, {3, 90.0, ">90.000<"}, {7, 7.456, ">7<"},
        {0, 1234.5, ">1.23E3<"}, {2, 1234.567, ">1234.60<"},
    };
    for (const auto& c : cases) {
        props.decim = c.decim;
        Aspect(oMoon, oSun, 2, c.ang, false);
        EXPECT_NE(Table().find(c.text), std::string::npos) << c.text;
    }
}

TEST_F(NumTable, OutOfRangeEndsTheRequest) {
    // 88 is not an object the table can name, so selecting it ends the request.
    props.pon.set(88);
    EXPECT_THROW(Table(), ERequestFatal);
    props.pon.reset().set(oSun).set(oMoon);
    // Aspect type 24 is refused.
    Aspect(oMoon, oSun, 24, 10, false);
    EXPECT_THROW(Table(), ERequestFatal);
    Aspect(oMoon, oSun, 0, 10, false);
    pal.clAspect[0] = -16777201;  // a system colour
    EXPECT_THROW(Table(), ERequestFatal);
    pal.clAspect[0] = 0;
    // A planet colour of -1 is refused, just as a system colour for an aspect is.
    pal.clPlanet[oMoon] = -1;
    EXPECT_THROW(Table(), ERequestFatal);
}

TEST_F(NumTable, RussianNames) {
    // Language 1 gives the object names in Russian.
    Language = 1;
    props.pon.set(oMoon);
    EXPECT_NE(Table().find(">Луна</FONT>"), std::string::npos);
}

}  // namespace
