#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "calc/utils.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "tests/images/wheel_fixture.h"
#include "tests/support/entered_dates.h"
#include "tests/support/globals.h"

namespace {

constexpr TColor AspectColour = 0x123456;

class Wheel : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        wheelfixture::DefaultWheelSettings();
        for (auto& c : ColPal[1].clAspect) c = AspectColour;
        wheelfixture::NoAspects();
    }

    // A chart with its first cusp at 0 degrees (so a longitude L lies at the
    // wheel angle 360 - L), equal houses and no body shown.
    static TAstroChart BareChart() {
        TAstroChart c = NewChart(0);
        c.name = "Test Person";
        c.place = "Test Place";
        for (int i = 1; i <= 12; ++i) c.cusp[i] = 30.0 * (i - 1);
        return c;
    }

    TRect Draw(TAstroChartA& ch, TCanvas& canvas, int size = 700) {
        TRect out{-1, -1, -1, -1};
        DrawChart(ch, AspGrid, 0, TRect{0, 0, size, size}, canvas, PrinterPrefs, true, 0, -1, out);
        return out;
    }
};

using wheelfixture::Glyph;
using wheelfixture::Norm;
using wheelfixture::OpsOf;
using wheelfixture::TextOp;

}  // namespace

TEST_F(Wheel, RingGeometryOfA700PixelSquare) {
    TAstroChartA ch{BareChart()};
    ch[0].fsi = 9;
    TRecordingCanvas rc;  // "000" is 24 pixels wide, "0000" 32
    const TRect out = Draw(ch, rc);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.right, 684);
    EXPECT_EQ(out.bottom, 684);
    EXPECT_EQ(WheelX0, 8);
    EXPECT_EQ(WheelY0, 8);
    EXPECT_EQ(WheelDiameter, 676);
    EXPECT_EQ(WheelRadius, 338);
    EXPECT_EQ(RingWidths, (std::vector<std::int32_t>{0, 24, 48, 80, 112, 144}));
    EXPECT_DOUBLE_EQ(RingFractions[1], 314.0 / 338);
    EXPECT_DOUBLE_EQ(RingMidFractions[2], (290.0 / 338 + 258.0 / 338) / 2);
    EXPECT_EQ(CircleCount, 3);
    EXPECT_TRUE(ScreenPositions.empty());

    const auto fills = OpsOf(rc, "FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].x2, 700);
    EXPECT_EQ(fills[0].brush.Color, ColPal[1].clBack);
    const auto circles = OpsOf(rc, "Ellipse");
    ASSERT_EQ(circles.size(), 4u);
    const int widths[4] = {0, 24, 48, 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(circles[i].x1, 8 + widths[i]);
        EXPECT_EQ(circles[i].y2, 684 - widths[i]);
        EXPECT_EQ(circles[i].pen.Color, ColPal[1].clCircle);
    }
    // The size index 9 gives the 13-point glyph font and is kept as 4.
    EXPECT_EQ(circles[0].font.Size, 13);
    EXPECT_EQ(circles[0].font.Charset, SymbolCharset);
    EXPECT_EQ(ch[0].fsi, 4);
    ch[0].fsi = -3;
    TRecordingCanvas rc2;
    Draw(ch, rc2);
    EXPECT_EQ(OpsOf(rc2, "Ellipse")[0].font.Size, 7);
    EXPECT_EQ(ch[0].fsi, 0);

    std::int32_t x, y;
    WheelPolarPoint(x, y, 0, 1);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 8 + 338);
    WheelPolarPoint(x, y, 90, 1);
    EXPECT_EQ(x, 8 + 338);
    EXPECT_EQ(y, 8);
}

TEST_F(Wheel, TwoChartsGetTwoHouseRingsAndTwoPlanetRings) {
    Prefs.PlanPosInWheel = false;
    TAstroChartA ch{BareChart(), BareChart()};
    for (int i = 1; i <= 12; ++i) ch[1].cusp[i] = Norm(ch[0].cusp[i] + 10);
    ch[0].plon[1] = 100;
    ch[1].plon[2] = 200;
    ch[0].pton[1] = ch[0].pvis[1] = true;
    ch[1].pvis.SetLength(100);  // its own switches
    ch[1].pvis[2] = true;
    TRecordingCanvas rc;
    Draw(ch, rc);
    EXPECT_EQ(OpsOf(rc, "Ellipse").size(), 6u);
    EXPECT_EQ(RingWidths, (std::vector<std::int32_t>{0, 24, 48, 72, 96, 120, 144}));
    EXPECT_EQ(CircleCount, 5);
    // Chart 1's second cusp line runs across the second ring only.
    std::int32_t x1, y1, x2, y2;
    WheelPolarPoint(x1, y1, Norm(-40), RingFractions[1]);
    WheelPolarPoint(x2, y2, Norm(-40), RingFractions[2] - 0.02);
    int found = 0;
    for (const auto& op : OpsOf(rc, "Line")) found += op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(OpsOf(rc, "FloodFill").size(), 36u);  // 12 houses of each chart, 12 signs
    // Each chart's bodies in its own planet ring.
    std::int32_t x, y;
    WheelPolarPoint(x, y, Norm(-100), RingMidFractions[3]);
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[1]))->x1, x - 4);
    WheelPolarPoint(x, y, Norm(-200), RingMidFractions[4]);
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[2]))->x1, x - 4);
    EXPECT_NE(TextOp(rc, "Test Person (outer)"), nullptr);
}

TEST_F(Wheel, TooSmallARectangleGetsOnlyANotice) {
    TAstroChartA ch{BareChart()};
    // Too narrow; or so far right that no wheel is left of the square.
    const struct {
        TRect rect;
        std::string notice;
    } cases[] = {{TRect{0, 0, 99, 300}, "Chart size is too small: 99x300"},
                 {TRect{300, 0, 500, 200}, "Chart size is too small: 200x200"}};
    for (const auto& k : cases) {
        TRecordingCanvas rc;
        TRect out{1, 2, 3, 4};
        DrawChart(ch, AspGrid, 0, k.rect, rc, PrinterPrefs, true, 0, -1, out);
        ASSERT_EQ(rc.ops.size(), 1u);
        EXPECT_EQ(rc.ops[0].text, k.notice);
        EXPECT_EQ(rc.ops[0].x1, 0);
        EXPECT_EQ(out.right, 3);
    }
}

TEST_F(Wheel, EntryChoosesPaletteCanvasKindAndVariant) {
    TAstroChartA ch{BareChart()};
    ch[0].pton[1] = ch[0].pvis[1] = true;
    // A palette number of its own colours the circles; the layers keep palette 1.
    ColPal[2].clCircle = 0xABCDEF;
    TRecordingCanvas rc;
    TRect out{};
    DrawChart(ch, AspGrid, 0, TRect{0, 0, 700, 700}, rc, PrinterPrefs, true, 0, 2, out);
    EXPECT_EQ(OpsOf(rc, "Ellipse")[0].pen.Color, 0xABCDEF);
    EXPECT_EQ(OpsOf(rc, "FloodFill")[0].color, ColPal[1].clCircle);

    // A printer of two colours draws without fills, in the text colour,
    // and the colour pattern is back afterwards.
    TPrinterPreferences printer;
    printer.DPI = 300;
    printer.NUMCOL = 2;
    TRecordingCanvas pc;
    pc.Name = "TPrinterCanvas";
    DrawChart(ch, AspGrid, 0, TRect{0, 0, 700, 700}, pc, printer, true, 0, -1, out);
    EXPECT_TRUE(OpsOf(pc, "FloodFill").empty());
    EXPECT_TRUE(OpsOf(pc, "FillRect").empty());
    EXPECT_EQ(OpsOf(pc, "Ellipse")[0].pen.Width, 2);  // DPI div 150
    for (const auto& op : OpsOf(pc, "Line")) EXPECT_EQ(op.pen.Color, ColPal[1].clText);
    EXPECT_EQ(Prefs.ColPatt, 1);
    EXPECT_EQ(out.right, 700);

    // Another style draws nothing; bad arrays and palettes end the request.
    ch[0].style = 2;
    TRecordingCanvas none;
    DrawChart(ch, AspGrid, 0, TRect{0, 0, 700, 700}, none, PrinterPrefs, true, 0, -1, out);
    EXPECT_TRUE(none.ops.empty());
    TAstroChartA empty;
    EXPECT_THROW(DrawChart(empty, AspGrid, 0, TRect{0, 0, 700, 700}, none, PrinterPrefs, true, 0, -1, out),
                 ERequestFatal);
    EXPECT_THROW(DrawChart(ch, AspGrid, 0, TRect{0, 0, 700, 700}, none, PrinterPrefs, true, 0, 4, out),
                 ERequestFatal);
    ch[0].pli = 7;
    EXPECT_THROW(DrawChart(ch, AspGrid, 0, TRect{0, 0, 700, 700}, none, PrinterPrefs, false, 0, -1, out),
                 ERequestFatal);
}

TEST_F(Wheel, GlyphsAreSpreadForwardAndAGroupAcrossZeroAsOne) {
    Prefs.PlanPosInWheel = false;
    struct Body {
        int id;
        double lon, drawn;  // longitude, and the wheel angle of its glyph
    };
    const struct {
        const char* what;
        std::vector<Body> bodies;
    } cases[] = {
        // Wheel angles 100, 102, 104, 5 and 358: nothing is carried past 360.
        {"spread forward without wrapping", {{1, 260, 100}, {2, 258, 110}, {4, 256, 120}, {5, 355, 5}, {6, 2, 358}}},
        // Wheel angles 356, 358, 2 and 4: spread from 0 on, the last would
        // land on the first.
        {"a group across 0 degrees", {{1, 4, 356}, {2, 2, 366}, {4, 358, 376}, {5, 356, 386}}},
    };
    for (const auto& k : cases) {
        TAstroChartA ch{BareChart()};
        for (auto b : k.bodies) {
            ch[0].plon[b.id] = b.lon;
            ch[0].pton[b.id] = ch[0].pvis[b.id] = true;
        }
        TRecordingCanvas rc;
        Draw(ch, rc);
        for (auto b : k.bodies) {
            const TCanvasOp* op = TextOp(rc, Glyph(PlanetGlyphs[b.id]));
            ASSERT_NE(op, nullptr) << k.what << " " << b.id;
            std::int32_t x, y;
            WheelPolarPoint(x, y, b.drawn, RingMidFractions[2]);
            EXPECT_EQ(op->x1, x - 4) << k.what << " " << b.id;  // half of 8 pixels
            EXPECT_EQ(op->y1, y - 7) << k.what << " " << b.id;  // half of 14 pixels
            EXPECT_EQ(op->font.Color, ColPal[1].clPlanet[b.id]);
            EXPECT_EQ(ch[0].sop[b.id].left, op->x1);
        }
    }
}

TEST_F(Wheel, RetrogradeMarkEarthAndTicks) {
    Prefs.PlanPosInWheel = false;
    TAstroChartA ch{BareChart()};
    for (int id : {0, 1, 3, 16}) {
        ch[0].plon[id] = 40.0 * id + 10;
        ch[0].splon[id] = -0.5;
        ch[0].pton[id] = ch[0].pvis[id] = true;
    }
    TRecordingCanvas rc;
    Draw(ch, rc);
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[3]) + "r"), nullptr);  // Mercury
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[1])), nullptr);        // not the Sun
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[16])), nullptr);       // nor a node
    // The Earth of a geocentric chart is never drawn, and stays hidden.
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[0]) + "r"), nullptr);
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[0])), nullptr);
    EXPECT_FALSE(ch[0].pvis[0]);
    // One tick per body on the innermost circle, at the true angle.
    std::int32_t x1, y1, x2, y2;
    WheelPolarPoint(x1, y1, Norm(-ch[0].plon[3]), RingFractions[3] - 0.015);
    WheelPolarPoint(x2, y2, Norm(-ch[0].plon[3]), RingFractions[3] + 0.015);
    int ticks = 0;
    for (const auto& op : OpsOf(rc, "Line")) ticks += op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2;
    EXPECT_EQ(ticks, 1);
}

TEST_F(Wheel, AspectLinesFollowTheFilterAndTheirGlyphs) {
    TAstroChartA ch{BareChart()};
    for (int id : {1, 2, 4}) ch[0].pton[id] = ch[0].pvis[id] = true;
    ch[0].plon[1] = 10;
    ch[0].plon[2] = 190;  // opposition, applying
    ch[0].plon[4] = 12;   // conjunction with the Sun, separating
    ch[0].ason[0] = ch[0].ason[1] = true;
    AspGrid[0].typ[1][2] = 1;
    AspGrid[0].apl[1][2] = 1;
    AspGrid[0].typ[1][4] = 0;
    struct Case {
        Byte filter;
        int lines, glyphs;
    } cases[] = {{0, 2, 1}, {1, 1, 1}, {2, 1, 0}, {3, 0, 0}};
    for (const Case& k : cases) {
        ch[0].AspAppSep = k.filter;
        TRecordingCanvas rc;
        if (k.filter < 3) {
            Draw(ch, rc);
        } else {  // the captions have no name for this filter: the request ends after the lines
            EXPECT_THROW(Draw(ch, rc), ERequestFatal);
        }
        int lines = 0;
        for (const auto& op : OpsOf(rc, "Line")) lines += op.pen.Color == AspectColour;
        const TCanvasOp* glyph = TextOp(rc, Glyph(AspectGlyphs[1]));
        EXPECT_EQ(lines, k.lines) << int(k.filter);
        EXPECT_EQ(glyph != nullptr, k.glyphs == 1) << int(k.filter);
        EXPECT_EQ(TextOp(rc, Glyph(AspectGlyphs[0])), nullptr);  // a conjunction has no glyph
        if (glyph) {
            EXPECT_TRUE(glyph->font.Style & fsBold);  // applying
            EXPECT_EQ(glyph->brush.Color, ColPal[1].clBack);
            EXPECT_EQ(AspGrid[0].rct[1][2].left, glyph->x1);
        }
    }
}

TEST_F(Wheel, ApplyingAspectGlyphIsPlacedByItsRegularWidth) {
    TAstroChartA ch{BareChart()};
    ch[0].fsi = 3;
    for (int id : {1, 2}) ch[0].pton[id] = ch[0].pvis[id] = true;
    ch[0].plon[1] = 10;
    ch[0].plon[2] = 160;  // quincunx, applying: its bold glyph is wider
    ch[0].ason[5] = true;
    AspGrid[0].typ[1][2] = 5;
    AspGrid[0].apl[1][2] = 1;
    TBitmap bmp(700, 700);
    Draw(ch, bmp.Canvas());
    TBitmap probe(1, 1);
    TCanvas& c = probe.Canvas();
    c.Font.Charset = SymbolCharset;
    c.Font.Size = WheelGlyphSizes[3];
    const std::string glyph = Glyph(AspectGlyphs[5]);
    const int regular = c.TextWidth(glyph);
    SetFontBold(c.Font, true);
    ASSERT_NE(c.TextWidth(glyph), regular);
    std::int32_t x0, y0, x1, y1;
    WheelPolarPoint(x0, y0, Norm(-10), RingFractions[3]);
    WheelPolarPoint(x1, y1, Norm(-160), RingFractions[3]);
    const TRect& r = AspGrid[0].rct[1][2];
    EXPECT_EQ(r.right - r.left, regular);
    EXPECT_EQ(r.left, x0 + int(std::nearbyint((x1 - x0) / 2.0)) - regular / 2);
}

TEST_F(Wheel, ColourPatternZeroFillsNothingAndWholeSignHousesShowNoCuspDegrees) {
    TAstroChartA ch{BareChart()};
    TRecordingCanvas rc;
    Draw(ch, rc);
    EXPECT_EQ(OpsOf(rc, "FloodFill").size(), 24u);
    int cuspTexts = 0;
    for (const auto& op : OpsOf(rc, "TextOut")) cuspTexts += op.font.Color == 0xFFFFFF;
    EXPECT_EQ(cuspTexts, 12);
    const TCanvasOp* house1 = TextOp(rc, "1");
    ASSERT_NE(house1, nullptr);
    EXPECT_TRUE(house1->font.Style & fsBold);
    EXPECT_EQ(house1->font.Color, ColPal[1].clLabel);
    EXPECT_FALSE(TextOp(rc, "2")->font.Style & fsBold);

    Prefs.ColPatt = 0;
    ch[0].hsys = 12;
    TRecordingCanvas plain;
    Draw(ch, plain);
    EXPECT_TRUE(OpsOf(plain, "FloodFill").empty());
    for (const auto& op : OpsOf(plain, "Line")) EXPECT_EQ(op.pen.Color, ColPal[1].clText);
    for (const auto& op : OpsOf(plain, "TextOut")) EXPECT_NE(op.font.Color, 0xFFFFFF);
    EXPECT_EQ(TextOp(plain, "12")->font.Color, ColPal[1].clLabel);
    EXPECT_EQ(Prefs.ColPatt, 0);
}

TEST_F(Wheel, CaptionLines) {
    EXPECT_EQ(CaptionEdgeX(15, 342, 684), 684 - 242);
    TAstroChartA ch = wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, " Anna ", " Moscow ");
    CGIConfig.FullData = false;
    TRecordingCanvas rc;
    DrawWheelCaptions(rc, TRect{0, 0, 684, 684}, TRect{0, 0, 684, 684}, ch, true, ColPal[1]);
    // Only the name and the bottom block without the dated lines.
    const TCanvasOp* name = TextOp(rc, "Anna");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.Name, "Arial");
    EXPECT_TRUE(name->font.Style & fsBold);
    EXPECT_EQ(name->x1, CaptionEdgeX(14, 342, 684));
    const std::vector<std::string> bottom = {LogoText, "Orb 100% ", "Applying+ Separating", "Placidus",
                                             "Eph:external"};
    ASSERT_EQ(rc.ops.size(), 1 + bottom.size());
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        EXPECT_EQ(rc.ops[1 + i].text, bottom[i]);
        EXPECT_EQ(rc.ops[1 + i].y1, 684 - 14 * int(i + 1));
    }
    EXPECT_TRUE(rc.ops[1].font.Style & fsUnderline);
    EXPECT_EQ(rc.ops[1].font.Color, ColPal[1].clPlanet[9]);
    EXPECT_FALSE(rc.ops[2].font.Style & fsUnderline);

    CGIConfig.FullData = true;
    ch.push_back(ch[0]);
    ch[1].name = "Boris";
    ch[1].dst = -1;
    ch[1].ocen = 0;
    ch[0].ocen = 1;
    TRecordingCanvas two;
    DrawWheelCaptions(two, TRect{0, 0, 684, 684}, TRect{0, 0, 684, 684}, ch, true, ColPal[1]);
    EXPECT_NE(TextOp(two, "Anna (outer)"), nullptr);
    EXPECT_NE(TextOp(two, "Jun 14, 1985 16:30 +03:00+1"), nullptr);
    EXPECT_NE(TextOp(two, "Boris (inner)"), nullptr);
    EXPECT_NE(TextOp(two, "Jun 14, 1985 14:30 (+03:00 -01:00)"), nullptr);
    EXPECT_NE(TextOp(two, "55N45 37E37 DST"), nullptr);
    EXPECT_NE(TextOp(two, "55N45 37E37"), nullptr);
    EXPECT_EQ(TextOp(two, "Moscow")->x1, 1);
    EXPECT_NE(TextOp(two, "Sun-center"), nullptr);
    EXPECT_EQ(ChartPlaceLine(ch[0]), "Moscow 55N45 37E37");

    ch[0].dst = -1;
    ch.resize(1);
    Language = 1;
    TRecordingCanvas ru;
    DrawWheelCaptions(ru, TRect{0, 0, 684, 684}, TRect{0, 0, 684, 684}, ch, true, ColPal[1]);
    EXPECT_NE(TextOp(ru, "июн 14, 1985 14:30 +03:00-1"), nullptr);
    EXPECT_NE(TextOp(ru, "Плацидус"), nullptr);
    EXPECT_NE(TextOp(ru, "Солнце-центр"), nullptr);
    EXPECT_EQ(TextOp(ru, "55N45 37E37 DST"), nullptr);
}

TEST_F(Wheel, CaptionBlocksMovePastBoxesAndTheirLaterLinesFollow) {
    // 8 x 14 pixels a character, two pixels between texts; each case plants
    // one box on a block of three lines "aa", "bb", "cc" at x = 1.
    const struct {
        const char* what;
        TRect picture;
        std::int32_t first;
        int step;
        TRect box;
        std::vector<int> tops;
    } cases[] = {
        {"bottom up, nothing in the way", {0, 0, 300, 300}, 286, -14, {100, 0, 110, 300}, {286, 272, 258}},
        {"bottom up, the second line above the box", {0, 0, 300, 300}, 286, -14, {0, 275, 20, 280}, {286, 259, 245}},
        {"bottom up, the first line below the box where the picture has room", {0, 0, 300, 320}, 286, -14,
         {0, 290, 20, 295}, {297, 272, 258}},
        {"top down, the first line below the box", {0, 0, 300, 300}, 0, 14, {0, 5, 20, 8}, {10, 24, 38}},
    };
    for (const auto& k : cases) {
        TRecordingCanvas rc;
        std::vector<TRect> taken{k.box};
        TCaptionBlock block(rc, k.picture, taken, k.first, k.step);
        for (const char* text : {"aa", "bb", "cc"}) block.Write(1, text);
        const std::vector<TCanvasOp> lines = OpsOf(rc, "TextOut");
        ASSERT_EQ(lines.size(), 3u) << k.what;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].x1, 1) << k.what;
            EXPECT_EQ(lines[i].y1, k.tops[i]) << k.what << " " << lines[i].text;
        }
        EXPECT_EQ(taken.size(), 4u) << k.what;  // the lines' boxes are added
    }
    // A later block keeps clear of the lines of the blocks before it.
    TRecordingCanvas rc;
    std::vector<TRect> taken;
    TCaptionBlock first(rc, TRect{0, 0, 300, 300}, taken, 0, 14);
    first.Write(1, "aa");
    first.Skip();
    first.Skip();
    first.Write(1, "cc");
    TCaptionBlock second(rc, TRect{0, 0, 300, 300}, taken, 0, 14);
    second.Write(1, "dd");
    const std::vector<TCanvasOp> lines = OpsOf(rc, "TextOut");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].y1, 42);
    EXPECT_EQ(lines[2].y1, 16);  // two pixels below "aa", in the room the skipped lines left
}

TEST_F(Wheel, TimeLinesFollowTheChartType) {
    TAstroChart c = BareChart();
    c.name = "\v Anna\x01";  // blanks and control characters are trimmed
    c.JD = 2451545.25;         // 1 January 2000, 18:00 UT
    c.pJD = 2451910.5;         // 1 January 2001, 00:00
    c.zon = 3;
    TAstroChart other = c;
    other.name = "Boris";
    const struct {
        Byte ctyp0, ctyp1;
        std::vector<std::string> lines;  // top right, from the top
    } cases[] = {
        {0, 0, {"Anna", "Jan 01, 2000 21:00 +03:00"}},
        {2, 0, {"Anna", "Forecast for Jan 01, 2001 00:00", "Positions for Jan 01, 2000 18:00:00"}},
        {4, 0, {"Anna", "Forecast for Jan 01, 2001 00:00"}},
        {7, 0, {"Anna"}},
        {7, 2, {"Anna (outer)", "Boris (inner)", "Jan 01, 2001 00:00 GMT"}},
    };
    for (const auto& k : cases) {
        TAstroChartA ch{c};
        ch[0].ctyp = k.ctyp0;
        if (k.ctyp1) {
            ch.push_back(other);
            ch[1].ctyp = k.ctyp1;
        }
        TRecordingCanvas rc;
        DrawWheelCaptions(rc, TRect{0, 0, 684, 684}, TRect{0, 0, 684, 684}, ch, true, ColPal[1]);
        std::vector<TCanvasOp> right;  // the other blocks start at x = 1
        for (const auto& op : rc.ops)
            if (op.x1 > 1) right.push_back(op);
        ASSERT_EQ(right.size(), k.lines.size()) << int(k.ctyp0);
        for (std::size_t i = 0; i < k.lines.size(); ++i) {
            EXPECT_EQ(right[i].text, k.lines[i]) << int(k.ctyp0) << " " << i;
            EXPECT_EQ(right[i].y1, 14 * int(i));
        }
    }
}

// The date lines of a wheel of two natal charts write both birth dates as
// they were entered.
TEST_F(Wheel, DateLinesAsEntered) {
    const std::size_t n = std::size(EnteredDates);
    for (std::size_t i = 0; i < n; ++i) {
        const TEnteredDate& e = EnteredDates[i];
        const TEnteredDate& other = EnteredDates[(i + 1) % n];
        TAstroChartA ch{BareChart(), BareChart()};
        ch[0].JD = e.JD();
        ch[0].zon = e.zone;
        ch[1].JD = other.JD();
        ch[1].zon = other.zone;
        TRecordingCanvas rc;
        DrawWheelCaptions(rc, TRect{0, 0, 684, 684}, TRect{0, 0, 684, 684}, ch, true, ColPal[1]);
        const auto starts = [&](const std::string& start) {
            for (const auto& op : OpsOf(rc, "TextOut"))
                if (op.text.rfind(start, 0) == 0) return true;
            return false;
        };
        EXPECT_TRUE(starts(e.wheel + std::string(" "))) << e.wheel;
        EXPECT_TRUE(starts(other.wheel + std::string(" ("))) << other.wheel;
        EXPECT_EQ(ChartDateLine(ch[0]).rfind(e.wheel + std::string(" ("), 0), 0u) << e.wheel;
    }
}

namespace {

// The relocation report's natives: its wheel is 460 pixels square, in Koch
// houses, with the Sun to Pluto and the captions in Arial.
struct TRelocNative {
    const char* what;
    Byte lang;
    int y, m, d;
    double ut, lat, lon, zon, dst;
    const char *name, *place;
};
const TRelocNative RelocNatives[] = {
    {"London", 0, 1985, 7, 13, 8 + 10 / 60.0, 51.5, -0.12, 0, 1, "John Smith", "London"},
    {"Moscow", 1, 1990, 3, 3, 11.75, 55.75, 37.62, 3, 0, "Ivan Petrov", "Moscow"},
    {"Tromso", 1, 1975, 12, 21, 1.5, 69.6492, 18.9553, 1, 0, "Kari", "Tromso"},
    {"Saint Petersburg native in Pago Pago", 0, 1990, 3, 3, 11.75, -14.2756, -170.7020, 3, 0, "Anna", "Pago Pago"},
};

bool Overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TEST_F(Wheel, RelocationWheelTextsLieInsideThePictureAndClearOfEachOther) {
    LogoText = "Vireon Software, vireon.example, 2001-2026";
    constexpr int Size = 460, Square = Size - 16, Radius = Square / 2;  // the wheel's square and its caption circle
    // The texts the wheels cut or covered, as the wheel writes them, the
    // line the captions ask for them on (k > 0: line k of the top right,
    // hugging the circle at the depth of k lines; k < 0: line -k of the
    // bottom left, from the bottom up), and the wheel's text they covered or
    // came near ("" for the picture's edge); whether they had to move.
    const struct {
        std::size_t native;
        std::string text;
        int line;
        std::string near;
        bool moves;
    } cases[] = {
        {0, "Jul 13, 1985 09:10  00:00+1", 2, "", true},
        {1, "мар 03, 1990 14:45 +03:00", 2, "", true},
        {2, "дек 21, 1975 02:30 +01:00", 2, "", true},
        {3, "Mar 03, 1990 14:45 +03:00", 2, "", true},
        {0, LogoText, -1, "25.9", true},  // the cusp box of the IC
        {3, LogoText, -1, "15.4", true},
        {0, "Applying+ Separating", -3, "28.7", false},  // the cusp box of house 3
        {3, "Applying+ Separating", -3, "17.2", false},
    };
    std::vector<TMeasuringCanvas> drawn(std::size(RelocNatives));
    for (std::size_t n = 0; n < std::size(RelocNatives); ++n) {
        const TRelocNative& k = RelocNatives[n];
        Language = k.lang;
        TAstroChartA ch = wheelfixture::NatalChart(k.y, k.m, k.d, k.ut, k.lat, k.lon, k.zon, k.dst, k.name, k.place);
        ch[0].hsys = 1;
        std::string msg;
        CalcCharts(ch, AspGrid, 0, 0, msg);
        wheelfixture::NoAspects();
        ch[0].fsi = 3;
        for (std::size_t id = 0; id < ch[0].pvis.size(); ++id) ch[0].pvis[id] = id >= 1 && id <= 10;
        Draw(ch, drawn[n], Size);
        // Every caption (the texts in Arial) lies inside the picture, covers
        // no other text and keeps two pixels from the ink of every other.
        TMeasuringCanvas& rc = drawn[n];
        const std::vector<TCanvasOp> texts = OpsOf(rc, "TextOut"), frames = OpsOf(rc, "RoundRect");
        for (const TCanvasOp& c : texts) {
            if (c.font.Name != "Arial") continue;
            const TRect ink = rc.InkOf(c), paint = rc.PaintedBy(c);
            EXPECT_TRUE(ink.left >= 0 && ink.top >= 0 && ink.right <= Size && ink.bottom <= Size)
                << k.what << ": " << c.text << " leaves the picture";
            for (const TCanvasOp& o : texts) {
                if (&o == &c) continue;
                const TRect other = rc.PaintedBy(o);
                EXPECT_FALSE(Overlap(paint, other)) << k.what << ": " << c.text << " covers " << o.text;
                if (o.font.Name != "Arial") {
                    EXPECT_FALSE(BoxesMeet({ink}, {other}, TextGap))
                        << k.what << ": " << c.text << " touches " << o.text;
                }
            }
            for (const TCanvasOp& f : frames)
                EXPECT_FALSE(Overlap(paint, TRect{f.x1, f.y1, f.x2, f.y2})) << k.what << ": " << c.text;
        }
    }
    for (const auto& k : cases) {
        TMeasuringCanvas& rc = drawn[k.native];
        const std::string where = std::string(RelocNatives[k.native].what) + ": " + k.text;
        const TCanvasOp* c = TextOp(rc, k.text);
        ASSERT_NE(c, nullptr) << where;
        const int lh = rc.TextHeight("W");
        const TRect asked = k.line > 0 ? TRect{CaptionEdgeX(k.line * lh, Radius, Square), (k.line - 1) * lh, 0, 0}
                                       : TRect{1, Square + k.line * lh, 0, 0};
        const TRect ink = rc.InkOf(*c);
        const TRect askedInk{ink.left - c->x1 + asked.left, ink.top - c->y1 + asked.top,
                             ink.right - c->x1 + asked.left, ink.bottom - c->y1 + asked.top};
        // Where the text was asked for, it left the picture or covered the
        // wheel's text; where it is, it does neither.
        bool fault = askedInk.right > Size;
        for (const TCanvasOp& o : OpsOf(rc, "TextOut")) {
            if (o.text != k.near) continue;
            const TRect box = rc.PaintedBy(o);
            fault = fault || Overlap(askedInk, box);
            EXPECT_FALSE(BoxesMeet({ink}, {box}, TextGap)) << where << " and " << o.text;
        }
        EXPECT_EQ(fault, k.moves) << where;
        EXPECT_EQ(c->x1 != asked.left || c->y1 != asked.top, k.moves) << where << " at " << c->x1 << "," << c->y1;
        EXPECT_LE(ink.right, Size) << where;
    }
}

TEST_F(Wheel, EveryRegionOfARealWheelHoldsItsOwnColour) {
    // Several charts, so the cusps fall at many angles.
    const struct {
        int y, m, d;
        double h, lat, lon;
    } moments[] = {{1985, 6, 14, 12.5, 55.75, 37.62}, {1950, 1, 1, 3, 40.7, -74.0},  {2001, 9, 30, 20, -33.9, 151.2},
                   {1999, 3, 5, 7.25, 60.0, 10.0},    {2024, 12, 1, 16, 1.3, 103.8}, {1970, 7, 20, 1, 64.1, -21.9}};
    const TColPal& pal = ColPal[1];
    for (const auto& mo : moments) {
        TAstroChartA ch = wheelfixture::NatalChart(mo.y, mo.m, mo.d, mo.h, mo.lat, mo.lon, 0, 0, "X", "Y");
        ch[0].fsi = 3;
        TBitmap bmp(560, 560);
        Draw(ch, bmp.Canvas(), 560);
        const double C0 = ch[0].cusp[1];
        std::int32_t x = 0, y = 0;
        auto probe = [&](double angle, double fraction) {
            WheelPolarPoint(x, y, angle, fraction);
            return bmp.Pixel(x, y);
        };
        const double inside = 3.0 / WheelRadius;  // three pixels inside a circle
        for (int i = 1; i <= 12; ++i) {
            const double a = Norm(C0 - ch[0].cusp[i]);
            const double next = ch[0].cusp[i == 12 ? 1 : i + 1];
            double h = std::fabs(ch[0].cusp[i] - next);
            h = (h > 180 ? 360 - h : h) / 2;
            const TColor want = i % 3 == 1 ? pal.clHouse[0] : pal.clBack;
            EXPECT_EQ(probe(a - h, RingFractions[0] - inside), want) << "house " << i << " " << mo.y << " at " << x << "," << y;
            EXPECT_EQ(probe(a - h, RingFractions[1] + inside), want) << "house " << i << " " << mo.y << " at " << x << "," << y;
        }
        for (int s = 1; s <= 12; ++s) {
            const double a = Norm(C0 - 30.0 * (s - 1));
            for (double off : {6.0, 24.0})
                // (the cusp lines reach a few pixels into the zodiac ring)
                for (double f : {RingFractions[1] - 8.0 / WheelRadius, RingFractions[2] + inside})
                    EXPECT_EQ(probe(a - off, f), pal.clElem[(s - 1) % 4]) << "sign " << s << " " << mo.y << " at " << x << "," << y;
        }
    }
}

TEST_F(Wheel, StoredWheelKeepsThePageColourAndAHorizontalAscendant) {
    ColPal[1].clBack = 0xF0E8E0;  // as a report sets it from the page table colour
    ColPal[1].clHouse[0] = 0xF0E8E0;
    TAstroChartA ch = wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, "Anna", "Moscow");
    ch[0].fsi = 3;
    TBitmap bmp(560, 560);
    Draw(ch, bmp.Canvas(), 560);
    const wheelfixture::TStoredGif gif(bmp, std::string(VIREON_BINARY_DIR) + "/wheel_test_probe.gif");
    ASSERT_EQ(gif.error, "");
    auto gifPixel = [&](int x, int y) { return gif.Pixel(x, y); };
    for (auto [x, y] : {std::pair{559, 300}, std::pair{548, 548}, std::pair{300, 555}})
        EXPECT_EQ(gifPixel(x, y), 0xF0E8E0) << x << "," << y;
    // The Ascendant's arrow runs along the row of the centre, from its tip
    // outside the wheel to the outer circle.
    const int row = WheelY0 + WheelRadius;
    const int tip = WheelX0 - int(std::lround(0.03 * WheelRadius));
    for (int x = tip + 1; x < WheelX0; ++x) EXPECT_EQ(gifPixel(x, row), 0x808080) << x;
    EXPECT_NE(gifPixel(tip + 1, row - 5), 0x808080);
    EXPECT_NE(gifPixel(tip + 1, row + 5), 0x808080);
    // and on across the house ring, on both sides of the cusp degree box
    EXPECT_EQ(gifPixel(WheelX0 + 1, row), 0x808080);
    EXPECT_EQ(gifPixel(WheelX0 + RingWidths[1] + 1, row), 0x808080);
}

namespace {

// Natives whose bodies crowd, with the positions that make them so:
//   swetest -b3.3.1990 -ut11:45 -p9A -eswe -fPl          Pluto 227.743, Lilith (mean apogee) 223.298
//   swetest -b5.2.1962 -ut0:00 -p01235 -eswe -fPl        Sun 315.706, Moon 315.610, Mercury 316.934,
//                                                        Venus 317.767, Jupiter 318.613
//   swetest -b21.3.2023 -ut3:36 -p0128 -house37.62,55.75,P -eswe -fPl
//                                                        Sun 0.256, Moon 352.432, Mercury 3.928,
//                                                        Neptune 355.312, Ascendant 0.069
struct TCrowdedNative {
    const char* what;
    int y, m, d;
    double ut, lat, lon;
    std::vector<std::pair<int, double>> positions;  // object id, longitude
};
const TCrowdedNative CrowdedNatives[] = {
    {"Saint Petersburg 1990", 1990, 3, 3, 11.75, 59.9343, 30.3351, {{10, 227.743}, {70, 223.298}}},
    {"Aquarius 1962", 1962, 2, 5, 0, 55.75, 37.62, {{1, 315.706}, {2, 315.610}, {3, 316.934}, {4, 317.767}, {6, 318.613}}},
    {"0 Aries 2023", 2023, 3, 21, 3.6, 55.75, 37.62,
     {{1, 0.256}, {2, 352.432}, {3, 3.928}, {9, 355.312}, {21, 0.069}}},
};

}  // namespace

TEST_F(Wheel, CrowdedChartsKeepEveryLabelApartInEveryStyle) {
    // The reports' wheels (size, glyph size, least angle between labels,
    // bodies shown) and the radial styles at the sizes they are drawn at.
    const struct {
        const char* what;
        std::size_t charts;
        Byte style;
        int width, height;
        int fsi;
        Byte angleShift;
        bool planetsOnly;  // the Sun to Pluto, as the relocation wheel shows
        Byte flags;
    } wheels[] = {
        {"Know Thyself", 1, 0, 560, 560, 3, 7, false, 0},
        {"Know your child", 1, 0, 560, 560, 4, 7, false, 0},
        {"relocation", 1, 0, 460, 460, 3, 7, true, 0},
        {"relocation on a wide screen", 1, 0, 630, 630, 3, 7, true, 0},
        {"food mood, with the table", 1, 0, 660, 560, 3, 10, false, 1},
        {"classic, two charts", 2, 0, 560, 560, 3, 7, false, 0},
        {"radial", 1, 1, 460, 460, 3, 7, false, 0},
        {"radial", 1, 1, 560, 560, 3, 7, false, 0},
        {"radial", 1, 1, 600, 600, 3, 7, false, 0},
        {"radial", 1, 1, 630, 630, 3, 10, false, 0},
        {"bi-wheel", 2, 1, 460, 460, 3, 7, false, 0},
        {"bi-wheel", 2, 1, 560, 560, 3, 7, false, 0},
        {"bi-wheel", 2, 1, 600, 600, 3, 7, false, 0},
        {"bi-wheel", 2, 1, 630, 630, 3, 10, false, 0},
        {"multi-chart wheel", 3, 1, 460, 460, 3, 7, false, 0},
        {"multi-chart wheel", 3, 1, 560, 560, 3, 7, false, 0},
        {"multi-chart wheel", 3, 1, 600, 600, 3, 7, false, 0},
        {"multi-chart wheel", 3, 1, 630, 630, 3, 10, false, 0},
    };
    std::vector<TAstroChart> natives;
    for (const TCrowdedNative& n : CrowdedNatives) {
        TAstroChartA ch = wheelfixture::NatalChart(n.y, n.m, n.d, n.ut, n.lat, n.lon, 3, 0, "Ivan", n.what);
        for (const auto& [id, lon] : n.positions) EXPECT_NEAR(ch[0].plon[id], lon, 0.01) << n.what << " " << id;
        // The bodies the readings and the food mood page show.
        for (std::size_t id = 0; id < ch[0].pvis.size(); ++id)
            ch[0].pvis[id] = (id >= 1 && id <= 10) || id == 16 || id == 17 || id == 70;
        natives.push_back(ch[0]);
    }
    for (const auto& w : wheels)
        for (std::size_t k = 0; k < natives.size(); ++k) {
            Prefs.AngleShift = w.angleShift;
            TAstroChartA ch;
            std::set<unsigned char> glyphs;
            std::size_t bodies = 0;
            for (std::size_t c = 0; c < w.charts; ++c) {
                ch.push_back(natives[(k + c) % natives.size()]);
                ch[c].pvis.SetLength(ch[c].pvis.size());  // its own switches
                for (std::size_t id = 0; id < ch[c].pvis.size(); ++id) {
                    if (w.planetsOnly) ch[c].pvis[id] = id >= 1 && id <= 10;
                    if (!ch[c].pvis[id]) continue;
                    glyphs.insert(PlanetGlyphs[id]);
                    ++bodies;
                }
            }
            ch[0].style = w.style;
            ch[0].fsi = w.fsi;
            wheelfixture::TMeasuringCanvas rc;
            TRect out{};
            DrawChart(ch, AspGrid, 0, TRect{0, 0, w.width, w.height}, rc, PrinterPrefs, true, w.flags, -1, out);
            // Each label is its glyph text (with the retrograde mark) and its
            // degree texts, written one after the other from the first glyph.
            const std::vector<TCanvasOp> texts = OpsOf(rc, "TextOut");
            std::size_t first = 0;
            const auto isGlyph = [&](const TCanvasOp& op) {
                return !op.text.empty() && glyphs.count(static_cast<unsigned char>(op.text[0]));
            };
            while (first < texts.size() && !isGlyph(texts[first])) ++first;
            const std::size_t parts = w.style == 0 ? 2 : 4;
            ASSERT_LE(first + bodies * parts, texts.size()) << w.what;
            const std::string where = std::string(w.what) + " " + std::to_string(w.width) + ", " + CrowdedNatives[k].what;
            auto meet = [](const TRect& a, const TRect& b) {
                return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            };
            for (std::size_t a = 0; a < bodies; ++a) {
                const auto part = [&](std::size_t label, std::size_t i) -> const TCanvasOp& {
                    return texts[first + label * parts + i];
                };
                EXPECT_TRUE(isGlyph(part(a, 0))) << where;
                for (std::size_t i = 0; i < parts; ++i)
                    for (std::size_t j = i + 1; j < parts; ++j)
                        EXPECT_FALSE(meet(rc.InkOf(part(a, i)), rc.InkOf(part(a, j))))
                            << where << ": " << part(a, i).text << " over " << part(a, j).text;
                for (std::size_t b = a + 1; b < bodies; ++b)
                    for (std::size_t i = 0; i < parts; ++i)
                        for (std::size_t j = 0; j < parts; ++j) {
                            const TCanvasOp &p = part(a, i), &q = part(b, j);
                            EXPECT_FALSE(meet(TRect{p.x1, p.y1, p.x2, p.y2}, TRect{q.x1, q.y1, q.x2, q.y2}))
                                << where << ": " << part(a, 0).text << " " << p.text << " and " << part(b, 0).text
                                << " " << q.text;
                        }
            }
        }
}

namespace {

// Draws one natal wheel of 560 x 560 and stores it in the build folder.
void DrawSample(Byte lang, const std::string& name, const std::string& place, const std::string& file) {
    Language = lang;
    TAstroChartA ch = wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, name, place);
    ch[0].fsi = 3;  // as the dispatcher sets it
    EXPECT_EQ(wheelfixture::DrawAndStore(ch, 560, std::string(VIREON_BINARY_DIR) + "/" + file), "");
}

}  // namespace

TEST(WheelSample, EnglishAndRussianWheelsInTheBuildFolder) {
    TFreshGlobals globals;
    wheelfixture::DefaultWheelSettings();
    DrawSample(0, "Anna Petrova", "Moscow, Russia", "sample_wheel_en.gif");
    DrawSample(1, "Анна Петрова", "Москва, Россия", "sample_wheel_ru.gif");
}
