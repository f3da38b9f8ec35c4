#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/utils.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "tests/images/wheel_fixture.h"
#include "tests/support/globals.h"

namespace {

// Records the calls and measures texts with fixed sizes for some texts (the
// others as the recording canvas does).
class TMetricsCanvas : public TRecordingCanvas {
public:
    std::map<std::string, std::pair<int, int>> sizes;  // width, height
    int TextWidth(const std::string& t) override {
        const auto it = sizes.find(t);
        return it != sizes.end() ? it->second.first : TRecordingCanvas::TextWidth(t);
    }
    int TextHeight(const std::string& t) override {
        const auto it = sizes.find(t);
        return it != sizes.end() ? it->second.second : CharHeight;
    }
};

const std::string Degree = "\xB0";

using wheelfixture::Glyph;
using wheelfixture::OpsOf;
using wheelfixture::TMeasuringCanvas;
using wheelfixture::TextOp;

// The last text of its kind: labels come after the cusp texts.
const TCanvasOp* LastTextOp(const TRecordingCanvas& c, const std::string& text) {
    for (auto it = c.ops.rbegin(); it != c.ops.rend(); ++it)
        if (it->kind == "TextOut" && it->text == text) return &*it;
    return nullptr;
}

class RadialWheel : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        wheelfixture::DefaultWheelSettings();
        wheelfixture::NoAspects();
    }

    // A chart of the given style with its first cusp at 0 degrees (so a
    // longitude L lies at the wheel angle 360 - L), houses of 30 degrees and
    // no body shown.
    static TAstroChart BareChart(Byte style = 1) {
        TAstroChart c = NewChart(0);
        c.name = "Test Person";
        c.place = "Test Place";
        c.style = style;
        c.pli = 1;
        for (int i = 1; i <= 12; ++i) c.cusp[i] = 30.0 * (i - 1);
        return c;
    }
    // Shows a body at a longitude in a house of the bare chart.
    static void Show(TAstroChart& c, int id, double lon, double speed = 1) {
        c.plon[id] = lon;
        c.splon[id] = speed;
        c.pinh[id] = Byte(int(lon / 30) + 1);
        c.pvis[id] = c.pton[id] = true;
    }

    TRect Draw(TAstroChartA& ch, TCanvas& canvas, int size = 600, int left = 0) {
        TRect out{-1, -1, -1, -1};
        DrawChart(ch, AspGrid, 0, TRect{left, 0, left + size, size}, canvas, PrinterPrefs, true, 0, -1, out);
        return out;
    }
};

// The box of a label part drawn at a wheel angle, as the label layer of the
// radial wheel places it (the canvas measures in the glyph font).
TRect ExpectedGlyphBox(TRecordingCanvas& rc, const std::vector<std::string>& parts, double angle, int size) {
    rc.Font.Charset = SymbolCharset;
    return LabelBoxes(TRect{0, 0, size, size}, RadialCuspRadius, parts, angle, rc)[0];
}

std::vector<std::string> LabelParts(const std::string& glyph, double lon) {
    const TLonTexts t = LongitudeTexts(lon);
    return {glyph, t.degrees, t.signGlyph, t.minutes};
}

}  // namespace

TEST_F(RadialWheel, RadialGeometryOfA500PixelSquare) {
    TAstroChartA ch{BareChart()};
    TMetricsCanvas rc;
    rc.sizes = {{" ", {3, 14}}, {"W_", {14, 13}}, {Glyph(SignGlyphs[1]), {12, 14}}};
    const TRect out = Draw(ch, rc, 500);
    EXPECT_EQ(WheelDiameter, 500);
    EXPECT_EQ(RadialOuterRadius, 247);
    EXPECT_EQ(RadialCuspRadius, 228);  // d = Round(sqrt(14^2 + 13^2)) = 19
    EXPECT_EQ(RadialPlanetRadius, 162);  // 3.5 x 19 = 66.5 rounds to 66
    EXPECT_EQ(RadialTextRadius, 231);    // Round(1.02 x 228) - 2
    const auto circles = OpsOf(rc, "Ellipse");
    ASSERT_EQ(circles.size(), 3u);
    const int radii[3] = {247, 228, 162};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i].x1, 250 - radii[i]);
        EXPECT_EQ(circles[i].y2, 250 + radii[i]);
        EXPECT_EQ(circles[i].brush.Color, ColPal[1].clBack);
    }
    EXPECT_EQ(OpsOf(rc, "FillRect")[0].x2, 500);
    // The sign glyph of cusp 1 ends on the text circle at nine o'clock,
    // centred vertically.
    const TCanvasOp* aries = TextOp(rc, Glyph(SignGlyphs[1]));
    ASSERT_NE(aries, nullptr);
    EXPECT_EQ(aries->x1, 7);
    EXPECT_EQ(aries->y1, 243);
    EXPECT_EQ(aries->font.Color, ColPal[1].clZodi[0]);
    // The Ascendant's cusp line is twice as wide, the others as the pen.
    const auto lines = OpsOf(rc, "Line");
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0].x1, 250 - 228);
    EXPECT_EQ(lines[0].x2, 250 - 162);
    EXPECT_EQ(lines[0].pen.Width, 2);
    EXPECT_EQ(lines[1].pen.Width, 1);
    EXPECT_EQ(out.right, 500);
    EXPECT_EQ(out.bottom, 500 + 14);  // a line of the caption font below the square
    EXPECT_TRUE(ScreenPositions.empty());

    // The square: an odd half side loses a pixel; an even one keeps an odd side.
    const struct {
        int size, diameter, centre;
    } squares[] = {{602, 600, 300}, {601, 601, 300}, {500, 500, 250}};
    for (const auto& k : squares) {
        TMetricsCanvas sc;
        sc.sizes = rc.sizes;
        Draw(ch, sc, k.size);
        EXPECT_EQ(WheelDiameter, k.diameter) << k.size;
        EXPECT_EQ(OpsOf(sc, "Ellipse")[0].x1, k.centre - RadialOuterRadius) << k.size;
        EXPECT_EQ(OpsOf(sc, "FillRect")[0].x2, k.size) << k.size;
    }
}

TEST_F(RadialWheel, RingGeometryAndGlyphSizeByDiameter) {
    TMetricsCanvas rc;
    rc.sizes = {{" ", {2, 12}}, {"80" + Degree, {16, 12}}, {"W", {12, 12}}};
    TAstroChartA multi{BareChart(0), BareChart(0), BareChart(0)};
    Draw(multi, rc, 600);
    const auto circles = OpsOf(rc, "Ellipse");
    ASSERT_EQ(circles.size(), 5u);
    const int radii[5] = {298, 278, 218, 158, 98};  // d = Round(sqrt(16^2 + 12^2)) = 20
    for (int i = 0; i < 5; ++i) EXPECT_EQ(circles[i].x1, 300 - radii[i]) << i;
    EXPECT_EQ(circles[0].font.Size, 8);
    // The reference chart's cusp lines run from the first ring circle to the
    // innermost one; no aspect lines.
    const auto lines = OpsOf(rc, "Line");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].x1, 300 - 278);
    EXPECT_EQ(lines[0].x2, 300 - 98);

    TAstroChartA bi{BareChart(), BareChart()};
    TMetricsCanvas bc;
    bc.sizes = rc.sizes;
    Draw(bi, bc, 600);
    ASSERT_EQ(OpsOf(bc, "Ellipse").size(), 4u);
    // Sector lines every 30 degrees from nine o'clock, from R1 to R3.
    const auto sectors = OpsOf(bc, "Line");
    ASSERT_EQ(sectors.size(), 12u);
    EXPECT_EQ(sectors[3].x1, 300);
    EXPECT_EQ(sectors[3].y1, 300 - 278);
    EXPECT_EQ(sectors[3].y2, 300 - 158);

    // Glyph size by diameter; a printer takes 9 points.
    const struct {
        int size, points;
    } sizes[] = {{701, 10}, {700, 9}, {600, 8}, {401, 7}, {400, 8}};
    for (const auto& k : sizes) {
        TRecordingCanvas sc;
        Draw(bi, sc, k.size);
        EXPECT_EQ(OpsOf(sc, "Ellipse")[0].font.Size, k.points) << k.size;
    }
    TPrinterPreferences printer;
    printer.DPI = 300;
    printer.NUMCOL = 256;
    TRecordingCanvas pc;
    pc.Name = "TPrinterCanvas";
    TRect out{};
    DrawChart(bi, AspGrid, 0, TRect{0, 0, 800, 800}, pc, printer, true, 0, -1, out);
    EXPECT_EQ(OpsOf(pc, "Ellipse")[0].font.Size, 9);
    EXPECT_EQ(OpsOf(pc, "Ellipse")[0].pen.Width, 2);
    EXPECT_TRUE(OpsOf(pc, "FillRect").empty());

    // An odd half side cuts the filled area to the square.
    TRecordingCanvas oc;
    Draw(bi, oc, 602);
    EXPECT_EQ(OpsOf(oc, "FillRect")[0].x2, 600);
}

TEST_F(RadialWheel, LabelsAreSpreadTurnedOffCuspsAndGroupedAcrossZero) {
    Prefs.AngleShift = 10;
    struct Body {
        int id;
        double lon, drawn;  // longitude, and the wheel angle of its label (any when negative)
    };
    const struct {
        const char* what;
        std::vector<Body> bodies;
    } cases[] = {
        {"spread forward", {{1, 260, 100}, {2, 258, 110}, {4, 256, 120}}},
        {"two degrees past the cusp of its house", {{1, 242, 117}}},
        {"two degrees before the next cusp", {{1, 268, 93}}},
        {"the Ascendant on its cusp", {{21, 0, 0}, {1, 200, 160}}},
        {"one group across 0 degrees", {{1, 6, 354}, {2, 4, 364}, {4, 356, 374}, {5, 354, 384}}},
        {"the Ascendant sorted first, two bodies just below it", {{21, 0, 0}, {1, 10, 350}, {2, 5, -1}}},
        {"bodies on both sides of 0 degrees, apart", {{1, 355, 5}, {2, 4, 356}}},
    };
    for (const auto& k : cases) {
        TAstroChartA ch{BareChart()};
        for (const Body& b : k.bodies) Show(ch[0], b.id, b.lon);
        TRecordingCanvas rc;
        Draw(ch, rc);
        for (const Body& b : k.bodies) {
            const std::string glyph = Glyph(PlanetGlyphs[b.id]);
            const TCanvasOp* op = TextOp(rc, glyph);
            ASSERT_NE(op, nullptr) << k.what;
            if (b.drawn < 0) continue;
            const TRect want = ExpectedGlyphBox(rc, LabelParts(glyph, b.lon), b.drawn, 600);
            EXPECT_EQ(op->x1, want.left) << k.what << " " << b.id;
            EXPECT_EQ(op->y1, want.top) << k.what << " " << b.id;
        }
    }
}

TEST_F(RadialWheel, LabelTextsColoursAndHiddenBodies) {
    // Degrees, sign glyph and minutes; half a minute short of a degree
    // shows the next degree, of the next sign at 30 degrees.
    const struct {
        double lon;
        std::string degrees;
        Byte sign;
        std::string minutes;
    } texts[] = {{10.5, "10", 1, "30'"}, {40.9999, "11", 2, "00'"}, {59.9999, "00", 3, "00'"}, {0, "00", 1, "00'"}};
    for (const auto& k : texts) {
        const TLonTexts t = LongitudeTexts(k.lon);
        EXPECT_EQ(t.degrees, k.degrees + Degree) << k.lon;
        EXPECT_EQ(t.signGlyph, Glyph(SignGlyphs[k.sign])) << k.lon;
        EXPECT_EQ(t.minutes, k.minutes) << k.lon;
        EXPECT_EQ(t.sign, k.sign) << k.lon;
    }

    TAstroChartA ch{BareChart()};
    Show(ch[0], 0, 20);           // the Earth: never labelled
    Show(ch[0], 1, 50, -1);       // a retrograde Sun is marked
    Show(ch[0], 3, 100.5, -1);    // Mercury
    Show(ch[0], 16, 140, -1);     // a node never
    Show(ch[0], 70, 170, -1);     // nor Lilith
    Show(ch[0], 72, 200);         // a star: its asterisk is coloured like digits
    Show(ch[0], 22, 230);         // cusp 2, drawn as the digit 2
    ch[0].hsys = 12;
    TRecordingCanvas rc;
    Draw(ch, rc);
    const TColPal& pal = ColPal[1];
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[1]) + "r"), nullptr);
    const TCanvasOp* mercury = TextOp(rc, Glyph(PlanetGlyphs[3]) + "r");
    ASSERT_NE(mercury, nullptr);
    EXPECT_EQ(mercury->font.Color, pal.clPlanet[3]);
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[16])), nullptr);
    EXPECT_NE(TextOp(rc, Glyph(PlanetGlyphs[70])), nullptr);
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[0])), nullptr);
    EXPECT_EQ(TextOp(rc, "10" + Degree)->font.Color, pal.clLabel);
    EXPECT_EQ(TextOp(rc, "30'")->font.Color, pal.clLabel);
    EXPECT_EQ(TextOp(rc, Glyph(PlanetGlyphs[72]))->font.Color, pal.clLabel);
    EXPECT_EQ(LastTextOp(rc, Glyph(PlanetGlyphs[22]))->font.Color, pal.clLabel);
    // Mercury's label follows its glyph: degrees, sign glyph, minutes.
    const std::size_t at = std::size_t(mercury - rc.ops.data());
    EXPECT_EQ(rc.ops[at + 1].text, "10" + Degree);
    EXPECT_EQ(rc.ops[at + 2].text, Glyph(SignGlyphs[4]));
    EXPECT_EQ(rc.ops[at + 2].font.Color, pal.clZodi[3]);
    EXPECT_EQ(rc.ops[at + 3].text, "30'");
    // Whole-sign houses: the cusps show only their sign glyphs; the house
    // numbers stay, bold in the circle colour.
    EXPECT_EQ(TextOp(rc, "00" + Degree), nullptr);
    const TCanvasOp* house = TextOp(rc, "12");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->font.Color, pal.clCircle);
    EXPECT_TRUE(house->font.Style & fsBold);

    // A heliocentric chart hides the Sun; a shown Earth gets no aspect line.
    ch[0].ocen = 1;
    ch[0].pvis[0] = true;
    AspGrid[0].typ[0][3] = 0;
    AspGrid[0].typ[3][22] = 0;
    ch[0].ason[0] = true;
    ch[0].hsys = 0;
    Prefs.ColPatt = 0;
    TRecordingCanvas helio;
    Draw(ch, helio);
    EXPECT_FALSE(ch[0].pvis[1]);
    EXPECT_EQ(TextOp(helio, Glyph(PlanetGlyphs[1]) + "r"), nullptr);
    int aspectLines = 0;
    for (const auto& op : OpsOf(helio, "Line")) {
        EXPECT_FALSE(op.x1 == 0 && op.y1 == 0) << "a line from the corner";
        aspectLines += op.pen.Color == pal.clText;
    }
    EXPECT_EQ(aspectLines, 1);  // Mercury and cusp 2
    for (const auto& op : OpsOf(helio, "TextOut")) {
        if (op.font.Charset == SymbolCharset) {
            EXPECT_EQ(op.font.Color, pal.clText) << op.text;
        }
    }
    EXPECT_EQ(Prefs.ColPatt, 0);
}

TEST_F(RadialWheel, RingsTurnByTheReferenceChart) {
    // Chart 0 a transit, chart 1 the natal chart: the natal chart's first
    // cusp lies at nine o'clock and its cusps are labelled.
    TAstroChartA ch{BareChart(), BareChart()};
    ch[0].ctyp = 6;
    for (int i = 1; i <= 12; ++i) ch[1].cusp[i] = 30.0 * (i - 1) + 10;
    ch[0].hsys = 10;  // only the reference chart's system counts
    // Chart 0's Mercury 2 degrees past chart 0's cusp 5: turned by chart 0's
    // own houses, at its angle from chart 1's first cusp. Chart 0's
    // Ascendant keeps its own angle, 15 degrees.
    Show(ch[0], 3, 122);
    Show(ch[0], 21, 355);
    // Chart 1's Ascendant and a body: each label keeps its own angle.
    Show(ch[1], 21, 10);
    ch[1].pinh[21] = 1;
    Show(ch[1], 1, 200);
    TRecordingCanvas rc;
    Draw(ch, rc);
    EXPECT_EQ(TextOp(rc, "00" + Degree), nullptr);  // not chart 0's cusps
    // Chart 1's first cusp: its degrees 3.5 degrees from its sign glyph,
    // outside the first ring circle.
    const TCanvasOp* degrees = TextOp(rc, "10" + Degree);
    ASSERT_NE(degrees, nullptr);
    TRecordingCanvas expected;
    expected.Font.Charset = SymbolCharset;
    CuspTextAt("10" + Degree, expected, 3.5, 300, 300, 300 - OpsOf(rc, "Ellipse")[1].x1 + 3, ColPal[1]);
    EXPECT_EQ(degrees->x1, expected.ops[0].x1);
    EXPECT_EQ(degrees->y1, expected.ops[0].y1);
    const TCanvasOp* house = TextOp(rc, "1");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->font.Color, ColPal[1].clText);
    // Labels start at their ring circle: Mercury at R1 of ring 0, the
    // Ascendant and the Sun at R2 of ring 1; ticks cross the ring circle.
    const auto ellipses = OpsOf(rc, "Ellipse");
    const int R1 = 300 - ellipses[1].x1, R2 = 300 - ellipses[2].x1;
    rc.Font.Charset = SymbolCharset;
    const TRect square{0, 0, 600, 600};
    const struct {
        int id;
        double lon, drawn;
        int ring;
    } labels[] = {{3, 122, 10 - 122 - 1 + 360, R1}, {21, 355, 15, R1}, {21, 10, 0, R2}, {1, 200, 170, R2}};
    for (const auto& k : labels) {
        const std::string glyph = Glyph(PlanetGlyphs[k.id]);
        const TCanvasOp* op = k.ring == R1 ? TextOp(rc, glyph) : LastTextOp(rc, glyph);
        ASSERT_NE(op, nullptr) << k.id;
        const TRect want = LabelBoxes(square, k.ring, LabelParts(glyph, k.lon), k.drawn, rc)[0];
        EXPECT_EQ(op->x1, want.left) << k.id;
        EXPECT_EQ(op->y1, want.top) << k.id;
    }
    // Ticks of chart 1 across its ring circle, at the bodies' true angles.
    for (double angle : {0.0, 170.0}) {
        std::int32_t x1, y1, x2, y2;
        BodyPoint(x1, y1, square, angle, std::nearbyint(1.01 * R2));
        BodyPoint(x2, y2, square, angle, std::nearbyint(0.98 * R2));
        int found = 0;
        for (const auto& op : OpsOf(rc, "Line")) found += op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2;
        EXPECT_EQ(found, 1) << angle;
    }

    // With the reference chart's equal houses the cusps show only their
    // sign glyphs and no house numbers, in both ring wheels.
    TAstroChart natal = BareChart();
    for (int i = 1; i <= 12; ++i) natal.cusp[i] = 30.0 * (i - 1) + 10;
    natal.hsys = 10;
    TAstroChart transit = BareChart();
    transit.ctyp = 6;
    for (std::size_t n : {2u, 3u}) {
        TAstroChartA rings{transit, natal};
        if (n == 3) rings.push_back(BareChart());
        TRecordingCanvas ec;
        Draw(rings, ec);
        EXPECT_EQ(TextOp(ec, "10" + Degree), nullptr) << n;
        EXPECT_EQ(TextOp(ec, "1"), nullptr) << n;
        EXPECT_NE(TextOp(ec, Glyph(SignGlyphs[1])), nullptr) << n;
    }
}

TEST_F(RadialWheel, EntryChoosesTheVariantByStyleAndCount) {
    const struct {
        std::size_t charts;
        Byte style;
        std::size_t circles;
    } cases[] = {{1, 1, 3}, {2, 1, 4}, {3, 0, 5}, {4, 2, 5}, {2, 2, 0}};
    for (const auto& k : cases) {
        TAstroChartA ch(k.charts, BareChart(k.style));
        for (std::size_t c = 0; c < k.charts; ++c) {
            ch[c].pvis.SetLength(100);  // each chart its own switches
            ch[c].name = "Chart " + std::to_string(c);
            Show(ch[c], 1, 10.0 + 40 * c);
        }
        TRecordingCanvas rc;
        const TRect out = Draw(ch, rc);
        EXPECT_EQ(OpsOf(rc, "Ellipse").size(), k.circles) << k.charts << " " << int(k.style);
        if (k.circles == 0) {
            EXPECT_TRUE(rc.ops.empty());
            EXPECT_EQ(out.right, -1);
            continue;
        }
        int suns = 0;
        for (const auto& op : OpsOf(rc, "TextOut")) suns += op.text == Glyph(PlanetGlyphs[1]);
        EXPECT_EQ(suns, std::min<int>(int(k.charts), 3)) << k.charts;  // a fourth chart is not drawn
        for (const auto& op : OpsOf(rc, "TextOut")) EXPECT_EQ(op.text.find("Chart 3"), std::string::npos);
    }
    // The ring wheels take chart 0's palette; a palette above 3 ends the request.
    TAstroChartA bi{BareChart(), BareChart()};
    bi[0].pli = 4;
    TRecordingCanvas rc;
    EXPECT_THROW(Draw(bi, rc), ERequestFatal);
    // A radial wheel so small that its cusp lines leave the canvas coordinates.
    TAstroChartA tiny{BareChart()};
    TRecordingCanvas tc;
    EXPECT_THROW(Draw(tiny, tc, 60), ERequestFatal);
}

TEST_F(RadialWheel, CrowdedSignsGetLabelsThatNeitherOverlapNorCrossARing) {
    // Five bodies within 10 degrees in each ring, at several places of the
    // wheel (also across 0 degrees), with the fonts a bitmap draws with.
    const int ids[5] = {1, 2, 3, 4, 5};
    const double offsets[5] = {0, 2, 4, 7, 9.5};
    std::set<std::string> glyphs;
    for (int id : ids) glyphs.insert(Glyph(PlanetGlyphs[id]));
    for (std::size_t n : {1u, 2u, 3u})
        for (int size : {500, 600, 800})
            for (double base : {3.0, 40.0, 100.0, 135.0, 190.0, 225.0, 280.0, 355.0}) {
                TAstroChartA ch;
                for (std::size_t c = 0; c < n; ++c) {
                    TAstroChart x = BareChart();
                    x.pvis.SetLength(100);
                    for (int i = 1; i <= 12; ++i) x.cusp[i] = 30.0 * (i - 1) + 15;
                    for (int k = 0; k < 5; ++k) {
                        Show(x, ids[k], std::fmod(base + offsets[k], 360.0));
                        x.pinh[ids[k]] = Byte(int(std::fmod(x.plon[ids[k]] + 345, 360.0) / 30) + 1);
                    }
                    ch.push_back(x);
                }
                ch[0].fsi = 3;
                TMeasuringCanvas rc;
                Draw(ch, rc, size);
                // The circles, outside in: each ring's labels lie between its
                // circle and the next one.
                std::vector<double> circles;
                for (const auto& op : OpsOf(rc, "Ellipse")) circles.push_back((op.x2 - op.x1) / 2.0);
                const double c0 = size / 2 - (size / 2) % 2;  // the centre (square rule)
                std::vector<std::vector<TCanvasOp>> labels;
                const auto texts = OpsOf(rc, "TextOut");
                for (std::size_t i = 0; i + 3 < texts.size(); ++i)
                    if (glyphs.count(texts[i].text))
                        labels.push_back({texts.begin() + long(i), texts.begin() + long(i) + 4});
                ASSERT_EQ(labels.size(), 5 * n);
                for (std::size_t a = 0; a < labels.size(); ++a) {
                    const std::size_t ring = a / 5;
                    const double outer = n == 1 ? circles[1] : circles[1 + ring];
                    const double inner = n == 1 ? circles[2] : circles[2 + ring];
                    for (const auto& p : labels[a])
                        for (int cx : {p.x1, p.x2})
                            for (int cy : {p.y1, p.y2}) {
                                const double r = std::hypot(cx - c0, cy - c0);
                                EXPECT_LE(r, outer + 1) << n << " " << size << " " << base << " " << p.text;
                                EXPECT_GE(r, inner - 1) << n << " " << size << " " << base << " " << p.text;
                            }
                    for (std::size_t b = a + 1; b < labels.size() && b / 5 == ring; ++b)
                        for (const auto& p : labels[a])
                            for (const auto& q : labels[b])
                                EXPECT_FALSE(p.x1 < q.x2 && q.x1 < p.x2 && p.y1 < q.y2 && q.y1 < p.y2)
                                    << n << " " << size << " " << base << ": " << a << " and " << b;
                }
            }
}

TEST_F(RadialWheel, MultiWheelCaptions) {
    TAstroChart c = BareChart(0);
    c.JD = 2451545.25;  // 1 January 2000, 18:00 UT
    c.pJD = 2451910.5;  // 1 January 2001, 00:00 UT
    c.zon = 3;
    c.lat = 55.75;
    c.lon = 37.62;
    TAstroChartA ch{c, c, c};
    ch[0].name = " Anna\x01";
    ch[1].name = "Transit";
    ch[1].ctyp = 6;
    ch[2].name = "Boris";
    ch[2].ctyp = 4;  // directed: its moment in UT, without zones
    ch[2].dst = 1;
    EphUsed = 2;
    TRecordingCanvas rc;  // every line is 14 pixels high, 8 pixels a character
    const TRect square{10, 0, 610, 600}, picture{0, 0, 620, 600};
    DrawMultiCaptions(rc, square, picture, ch, ColPal[1]);
    const struct {
        std::string text;
        int x, y;
        bool bold;
    } lines[] = {
        {"Anna (outer)", 3, 0, true},
        {"Jan 01, 2000 21:00 (+03:00  00:00)", 3, 14, false},
        {"Test Place 55N45 37E37", 3, 28, false},
        {"Transit (middle)", CaptionEdgeX(14, 300, 610), 0, true},
        // (lines that would pass the picture's right edge end TextGap pixels
        // inside it)
        {"Jan 01, 2000 21:00 (+03:00  00:00)", 620 - TextGap - 34 * 8, 14, false},
        {"Boris (inner)", CaptionEdgeX(14, 300, 610), 600 - 14, true},
        {"Jan 01, 2001 00:00", CaptionEdgeX(28, 300, 610), 600 - 28, false},
        {"Test Place 55N45 37E37", 620 - TextGap - 22 * 8, 600 - 42, false},
        {LogoText, 11, 600 - 14, false},
        {"Orb 100% ", 11, 600 - 28, false},
        {"Applying+ Separating", 11, 600 - 42, false},
        {"Placidus", 11, 600 - 56, false},
        {"Eph: internal", 11, 600 - 70, false},
    };
    for (const auto& k : lines) {
        bool found = false;
        for (const auto& op : OpsOf(rc, "TextOut"))
            if (op.text == k.text && op.x1 == k.x && op.y1 == k.y) {
                found = true;
                EXPECT_EQ(bool(op.font.Style & fsBold), k.bold) << k.text;
                EXPECT_EQ(op.font.Name, Prefs.TextFontName);
                EXPECT_EQ(op.font.Size, Prefs.TextFontSize);
            }
        EXPECT_TRUE(found) << k.text << " at " << k.x << "," << k.y;
    }
    EXPECT_EQ(OpsOf(rc, "TextOut").size(), 9u + 5u);
    EXPECT_EQ(rc.Font.Charset, 1);  // the caller's font is back
    // Settings lines: a progression anywhere, a heliocentric chart 0, the
    // orb rounded half to even; the tables in Russian, the dates in English.
    ch[2].ctyp = 1;
    ch[0].ocen = 1;
    ch[0].KOrb = 1.125;
    Language = 1;
    TRecordingCanvas ru;
    ru.Font.Charset = SymbolCharset;
    DrawMultiCaptions(ru, square, picture, ch, ColPal[1]);
    EXPECT_EQ(ru.Font.Charset, SymbolCharset);
    EXPECT_NE(TextOp(ru, "Orb 112% "), nullptr);
    EXPECT_NE(TextOp(ru, std::string("Pgs.method: ") + CuspMethodNames[1][0]), nullptr);
    EXPECT_NE(TextOp(ru, "Солнце-центр"), nullptr);
    EXPECT_NE(TextOp(ru, "Плацидус"), nullptr);
    EXPECT_NE(TextOp(ru, "Jan 01, 2000 21:00 (+03:00  00:00)"), nullptr);
    // Fewer than three charts end the request.
    ch.pop_back();
    EXPECT_THROW(DrawMultiCaptions(ru, square, picture, ch, ColPal[1]), ERequestFatal);
}

TEST_F(RadialWheel, StoredPicturesHoldTheirGeometryInExactColours) {
    // Each style drawn twice: recorded with the bitmap's fonts, and on a
    // bitmap stored as GIF; the recorded circles and straight lines are
    // probed in the stored picture.
    const TColPal& pal = ColPal[1];
    for (std::size_t n : {1u, 2u, 3u}) {
        TAstroChartA base = wheelfixture::SampleCharts(n, 1, false);
        // No aspect lines, and no label on the Ascendant's and Midheaven's
        // cusp lines, so that circles and lines show their own colour.
        wheelfixture::NoAspects();
        base[0].pvis[21] = base[0].pvis[30] = false;
        TAstroChartA recorded = base, drawn = base;
        TMeasuringCanvas rc;
        Draw(recorded, rc, 560);
        TBitmap bmp(560, 560);
        Draw(drawn, bmp.Canvas(), 560);
        const wheelfixture::TStoredGif gif(bmp, std::string(VIREON_BINARY_DIR) + "/radialwheel_probe.gif");
        ASSERT_EQ(gif.error, "");
        auto pixel = [&](int x, int y) { return gif.Pixel(x, y); };
        EXPECT_EQ(pixel(559, 300), pal.clBack) << n;
        for (const auto& op : OpsOf(rc, "Ellipse")) EXPECT_EQ(pixel(op.x1, (op.y1 + op.y2) / 2), pal.clCircle) << n;
        int straight = 0;
        for (const auto& op : OpsOf(rc, "Line"))
            if ((op.x1 == op.x2 || op.y1 == op.y2) && op.pen.Color == pal.clCircle &&
                std::abs(op.x2 - op.x1) + std::abs(op.y2 - op.y1) > 20) {
                ++straight;
                EXPECT_EQ(pixel((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2), pal.clCircle) << n;
            }
        EXPECT_GT(straight, 0) << n;
        // The Sun's glyph is drawn in its own colour inside its box.
        const TCanvasOp* sun = TextOp(rc, Glyph(PlanetGlyphs[1]));
        ASSERT_NE(sun, nullptr);
        int ink = 0;
        for (int x = sun->x1; x < sun->x2; ++x)
            for (int y = sun->y1; y < sun->y2; ++y) ink += pixel(x, y) == pal.clPlanet[1];
        EXPECT_GT(ink, 5) << n;
    }
}

namespace {

void DrawSample(std::size_t n, Byte lang, const std::string& file) {
    Language = lang;
    TAstroChartA ch = wheelfixture::SampleCharts(n, 1, lang == 1);
    EXPECT_EQ(wheelfixture::DrawAndStore(ch, 600, std::string(VIREON_BINARY_DIR) + "/" + file), "");
}

}  // namespace

TEST(RadialWheelSample, EveryStyleInEnglishAndRussianInTheBuildFolder) {
    TFreshGlobals globals;
    wheelfixture::DefaultWheelSettings();
    const char* names[3] = {"radial", "biwheel", "multiwheel"};
    for (std::size_t n = 1; n <= 3; ++n) {
        DrawSample(n, 0, std::string("sample_") + names[n - 1] + "_en.gif");
        DrawSample(n, 1, std::string("sample_") + names[n - 1] + "_ru.gif");
    }
}
