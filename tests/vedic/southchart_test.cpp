// The South-Indian chart on the recording canvas: cell geometry, the
// doubled border of the first house, the colour patterns, the object lines
// with their marks, the sarva boxes, Beeja and Kshetra, the centre block
// and the rectangle errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/wheel.h"
#include "platform/errors.h"
#include "tests/support/entered_dates.h"
#include "tests/support/measuring_canvas.h"
#include "tests/vedic/vedic_fixture.h"
#include "vedic/southchart.h"

using namespace vedicfixture;

namespace {

// Signs of the outer cells in the order they are drawn.
const Byte DrawOrder[12] = {12, 1, 2, 3, 11, 4, 10, 5, 9, 8, 7, 6};

// A chart with whole-sign houses from the Lagna's sign, every object 1..20
// at 5° + 10° × id (Sun 15° Aries .. East Point 205°), visible and direct,
// the Sarva points of sign s being 20 + s.
TAstroChart Chart(Byte lagnaSign = 1) {
    TAstroChart c = RequestCharts()[0];
    c.gen = 0;
    for (int s = 1; s <= 12; ++s) {
        c.SignInHouse[s] = Byte((s - lagnaSign + 12) % 12 + 1);
        c.asv.Sarva[s] = Word(20 + s);
    }
    for (int id = 1; id <= 20; ++id) {
        c.plon[id] = 5 + 10 * id;
        c.splon[id] = 1;
        c.pvis[std::size_t(id)] = true;
    }
    return c;
}

std::vector<TCanvasOp> Ops(const std::vector<TCanvasOp>& ops, const std::string& kind) {
    std::vector<TCanvasOp> out;
    for (const TCanvasOp& op : ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// The texts written in the chart's glyph font, and those in the text font.
std::vector<TCanvasOp> CellTexts(const std::vector<TCanvasOp>& ops) {
    std::vector<TCanvasOp> out;
    for (const TCanvasOp& op : Ops(ops, "TextOut"))
        if (op.font.Charset == 2) out.push_back(op);
    return out;
}

std::vector<std::string> InfoLines(const std::vector<TCanvasOp>& ops) {
    std::vector<std::string> out;
    for (const TCanvasOp& op : Ops(ops, "TextOut"))
        if (op.font.Charset != 2) out.push_back(op.text);
    return out;
}

const TCanvasOp* TextStartingWith(const std::vector<TCanvasOp>& ops, const std::string& start) {
    for (const TCanvasOp& op : ops)
        if (op.kind == "TextOut" && op.text.rfind(start, 0) == 0) return &op;
    return nullptr;
}

std::string G(Byte code) { return std::string(1, char(code)); }

}  // namespace

class SouthChart : public VedicTest {
protected:
    TRecordingCanvas canvas;
    std::string err;
    void SetUp() override {
        VedicTest::SetUp();
        Prefs.vl.ChartShading = 2;
        Prefs.vl.ShowVedObjAs = 1;
        Prefs.vl.ZodiacInChart = true;
        Prefs.vl.HouseNumInChart = true;
        Prefs.vl.AshtVargaInChart = false;
    }
    std::vector<TCanvasOp> Draw(const TAstroChart& chart, TRect r) {
        canvas.ops.clear();
        PlotSouthChart(chart, r, canvas, ColPal[1], err);
        return canvas.ops;
    }
};

TEST_F(SouthChart, CellGeometry) {
    struct Case {
        int width, height;
        int pw, cell;
    } cases[] = {
        {400, 400, 1, 100}, {402, 400, 1, 100}, {406, 400, 1, 102}, {610, 610, 2, 152}, {900, 900, 4, 225},
    };
    for (const Case& c : cases) {
        auto rects = Ops(Draw(Chart(4), TRect{0, 0, c.width, c.height}), "Rectangle");
        ASSERT_EQ(rects.size(), 12u) << c.width;
        const int step = c.cell - c.pw, inset = c.pw / 2;
        for (int k = 0; k < 12; ++k) {
            const Byte s = DrawOrder[k];
            int row = 0, col = 0;
            for (int r = 1; r <= 4; ++r)
                for (int cc = 1; cc <= 4; ++cc)
                    if (SouthChartCells[r][cc] == s) row = r, col = cc;
            const TCanvasOp& op = rects[std::size_t(k)];
            EXPECT_EQ(op.x1, 1 + (col - 1) * step) << c.width << " sign " << int(s);
            EXPECT_EQ(op.y1, 1 + (row - 1) * step) << c.width << " sign " << int(s);
            EXPECT_EQ(op.x2, op.x1 + c.cell - inset) << c.width;
            EXPECT_EQ(op.y2, op.y1 + c.cell - inset) << c.width;
            // Cancer forms the first house: its border is doubled.
            EXPECT_EQ(op.pen.Width, s == 4 ? 2 * c.pw : c.pw) << c.width << " sign " << int(s);
            EXPECT_EQ(op.pen.Color, ColPal[1].clCircle);
        }
        // The first object line of Aries starts a margin of two pen widths
        // inside the cell; the centre block starts one cell in.
        const TCanvasOp* sun = TextStartingWith(canvas.ops, G(PlanetGlyphs[1]));
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->x1, rects[1].x1 + 2 * c.pw) << c.width;
        EXPECT_EQ(sun->y1, rects[1].y1 + 2 * c.pw) << c.width;
        const TCanvasOp* head = TextStartingWith(canvas.ops, "RASI (1)");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->y1, 1 + c.cell) << c.width;
        EXPECT_EQ(canvas.Pen.Width, c.pw);  // the pen as set for the chart, restored
    }
    EXPECT_EQ(err, "");
}

TEST_F(SouthChart, FirstHouseBorderAndColourPatterns) {
    const TColPal& pal = ColPal[1];
    for (Byte lagna : {1, 9, 12}) {
        for (Byte pattern : {0, 1, 2, 3}) {
            Prefs.ColPatt = pattern;
            canvas.Brush.Color = 0x123456;
            canvas.Font.Color = 0x654321;
            auto ops = Draw(Chart(lagna), TRect{0, 0, 400, 400});
            auto rects = Ops(ops, "Rectangle");
            ASSERT_EQ(rects.size(), 12u);
            for (int k = 0; k < 12; ++k) {
                const Byte s = DrawOrder[k];
                const int h = (s - lagna + 12) % 12 + 1;
                const TCanvasOp& op = rects[std::size_t(k)];
                EXPECT_EQ(op.pen.Width, h == 1 ? 2 : 1) << int(lagna) << " " << int(s);
                EXPECT_EQ(op.brush.Style, bsSolid);
                TColor fill = 0x123456;
                if (pattern == 0) fill = pal.clBack;
                if (pattern == 1) fill = pal.clElem[(s - 1) % 4];
                if (pattern == 2)
                    fill = h == 6 || h == 8 || h == 12 ? pal.clElem[4]
                           : h == 1 || h == 5 || h == 9 ? pal.clElem[5]
                           : h == 4 || h == 7 || h == 10 ? pal.clElem[6]
                                                        : pal.clBack;
                EXPECT_EQ(op.brush.Color, fill) << int(pattern) << " sign " << int(s) << " house " << h;
            }
            // Sign labels: the glyph at the bottom right in the pattern's colour.
            const TCanvasOp* aries = TextStartingWith(ops, G(SignGlyphs[1]));
            ASSERT_NE(aries, nullptr);
            EXPECT_EQ(aries->font.Color, pattern == 0 ? pal.clText : pattern < 3 ? pal.clZodi[0] : 0x654321);
            EXPECT_EQ(aries->x1, rects[1].x2 - 2 * canvas.CharWidth);
            EXPECT_EQ(aries->y1, rects[1].y2 - 17);  // Round(1.2 × 14)
            // House numbers: bold at the top right, in the label colour.
            const TCanvasOp* one = TextStartingWith(ops, "1");
            ASSERT_NE(one, nullptr);
            EXPECT_TRUE(one->font.Style & fsBold);
            EXPECT_EQ(one->font.Color, pattern == 0 ? pal.clText : pal.clLabel);
            // Object labels.
            const TCanvasOp* mars = TextStartingWith(ops, G(PlanetGlyphs[5]));
            ASSERT_NE(mars, nullptr);
            EXPECT_FALSE(mars->font.Style & fsBold);
            if (pattern == 0) {
                EXPECT_EQ(mars->font.Color, pal.clText);
            }
            if (pattern == 1) {
                EXPECT_EQ(mars->font.Color, pal.clPlanet[5]);
            }
            if (pattern == 2) {
                EXPECT_EQ(TextStartingWith(ops, G(PlanetGlyphs[1]))->font.Color, pal.clPlanet[5]);
            }
        }
    }
    // No shading: the cells are outlined only.
    Prefs.vl.ChartShading = 0;
    for (const TCanvasOp& op : Ops(Draw(Chart(), TRect{0, 0, 400, 400}), "Rectangle"))
        EXPECT_EQ(op.brush.Style, bsClear);
}

TEST_F(SouthChart, ObjectLinesAndMarks) {
    TAstroChart c = Chart(1);
    // Three objects in Leo, given out of order: Jupiter 125°, Mercury 121°,
    // the north node 129°; Saturn hidden there, as are Uranus .. Vesta.
    for (int id = 7; id <= 15; ++id) c.pvis[std::size_t(id)] = false;
    c.plon[6] = 125;
    c.plon[3] = 121;
    c.plon[16] = 129;
    c.plon[7] = 122;
    // Mars exalted and retrograde, Venus debilitated, Jupiter in its own
    // sign; the node retrograde as always.
    c.InExalt = 1u << 5;
    c.InDebil = 1u << 4;
    c.InSwak = 1u << 6;
    c.splon[5] = -0.2;
    c.splon[16] = -0.05;
    Prefs.vl.DignInChart = true;
    Prefs.vl.DegreesInChart = true;
    auto ops = Draw(c, TRect{0, 0, 400, 400});

    const TCanvasOp* mer = TextStartingWith(ops, G(PlanetGlyphs[3]));
    const TCanvasOp* jup = TextStartingWith(ops, G(PlanetGlyphs[6]));
    const TCanvasOp* node = TextStartingWith(ops, G(PlanetGlyphs[16]));
    ASSERT_TRUE(mer && jup && node);
    EXPECT_EQ(TextStartingWith(ops, G(PlanetGlyphs[7])), nullptr);
    EXPECT_EQ(mer->text, G(PlanetGlyphs[3]) + " 01" + G(176) + "00");
    EXPECT_EQ(jup->y1, mer->y1 + canvas.CharHeight);
    EXPECT_EQ(node->y1, jup->y1 + canvas.CharHeight);
    EXPECT_EQ(jup->x1, mer->x1);
    EXPECT_EQ(node->text, G(PlanetGlyphs[16]) + " 09" + G(176) + "00");  // no retrograde mark
    const TCanvasOp* mars = TextStartingWith(ops, G(PlanetGlyphs[5]));
    ASSERT_NE(mars, nullptr);
    EXPECT_EQ(mars->text, G(PlanetGlyphs[5]) + G(180) + G(245) + " 25" + G(176) + "00");
    EXPECT_EQ(TextStartingWith(ops, G(PlanetGlyphs[4]))->text.substr(0, 3), G(PlanetGlyphs[4]) + G(179) + " ");
    // The own-sign frame around Jupiter's line, in its colour, half the pen.
    auto rects = Ops(ops, "Rectangle");
    ASSERT_EQ(rects.size(), 13u);
    const TCanvasOp& frame = rects.back();
    EXPECT_EQ(frame.x1, jup->x1 - 1);
    EXPECT_EQ(frame.y1, jup->y1 + 1);
    EXPECT_EQ(frame.x2, jup->x2 + 1);
    EXPECT_EQ(frame.y2, jup->y1 + canvas.CharHeight + 1);
    EXPECT_EQ(frame.pen.Color, ColPal[1].clPlanet[6]);
    EXPECT_EQ(frame.pen.Width, 1);
    EXPECT_EQ(frame.brush.Style, bsClear);
    EXPECT_EQ(canvas.Pen.Color, ColPal[1].clCircle);

    // Abbreviations instead of glyphs, and no dignity marks when switched off.
    Prefs.vl.ShowVedObjAs = 0;
    Prefs.vl.DignInChart = false;
    Prefs.vl.DegreesInChart = false;
    ops = Draw(c, TRect{0, 0, 400, 400});
    EXPECT_NE(TextStartingWith(ops, "MA" + G(245) + " "), nullptr);
    EXPECT_NE(TextStartingWith(ops, "RA "), nullptr);
    EXPECT_NE(TextStartingWith(ops, "LE"), nullptr);
    EXPECT_EQ(Ops(ops, "Rectangle").size(), 12u);
}

TEST_F(SouthChart, ObjectLinesKeepClearOfTheHouseNumber) {
    // Charts of the fertility page (340 pixels a side) and the Vedic page
    // (352) in their fonts, a retrograde body at 28°48' Libra on the first
    // line of Libra's cell, the Sun on the line after it. Beside a house
    // number of two digits the line of Uranus ("♅℞ 28°48") reaches the
    // number's ink in the smaller chart, and that of the Vertex in both.
    Prefs.vl.DegreesInChart = true;
    const struct {
        int side;
        Byte lagna;  // Capricorn makes Libra the tenth house
        int id;
        const char* house;
        bool moves;  // below the number
    } cases[] = {
        {340, 10, 8, "10", true}, {352, 10, 8, "10", false}, {352, 10, 19, "10", true},
        {340, 11, 8, "9", false}, {400, 10, 19, "10", false},
    };
    for (const auto& k : cases) {
        const std::string where = std::to_string(k.side) + " " + std::to_string(k.id) + " in " + k.house;
        TAstroChart c = Chart(k.lagna);
        for (std::size_t id = 1; id <= 20; ++id) c.pvis[id] = int(id) == k.id || id == 1;
        c.plon[k.id] = 180 + 28 + 48 / 60.0;
        c.splon[k.id] = -0.01;
        c.plon[1] = 180 + 29;
        TMeasuringCanvas mc;
        PlotSouthChart(c, TRect{0, 0, k.side, k.side}, mc, ColPal[1], err);
        const TCanvasOp* body = TextStartingWith(mc.ops, G(PlanetGlyphs[k.id]));
        const TCanvasOp* sun = TextStartingWith(mc.ops, G(PlanetGlyphs[1]));
        const TCanvasOp* number = nullptr;
        for (const TCanvasOp& op : mc.ops)
            if (op.kind == "TextOut" && op.text == k.house) number = &op;
        ASSERT_TRUE(body && sun && number) << where;
        EXPECT_EQ(body->text, G(PlanetGlyphs[k.id]) + G(RetroGlyph) + " 28" + G(176) + "48") << where;
        const TCanvasOp& cell = Ops(mc.ops, "Rectangle")[10];  // Libra's: the third of the bottom row
        const TRect ink = mc.InkOf(*body);
        EXPECT_FALSE(BoxesMeet({ink}, {mc.InkOf(*number)}, TextGap)) << where;
        EXPECT_TRUE(ink.left > cell.x1 && ink.right < cell.x2 && ink.top > cell.y1 && ink.bottom < cell.y2) << where;
        const int margin = 2 * mc.Pen.Width;
        EXPECT_EQ(body->x1, cell.x1 + margin) << where;
        EXPECT_EQ(body->y1 != cell.y1 + margin, k.moves) << where;
        EXPECT_EQ(sun->y1, body->y2) << where;  // the next line follows
    }
    EXPECT_EQ(err, "");
}

TEST_F(SouthChart, SarvaBoxes) {
    Prefs.vl.AshtVargaInChart = true;
    TAstroChart c = Chart(1);
    c.asv.Sarva[1] = 0;   // no box
    c.asv.Sarva[2] = 23;  // below
    c.asv.Sarva[3] = 24;  // at the lower limit
    c.asv.Sarva[4] = 28;  // at the upper limit
    c.asv.Sarva[5] = 29;  // above
    auto ops = Draw(c, TRect{0, 0, 400, 400});
    EXPECT_EQ(Ops(ops, "RoundRect").size(), 11u);
    auto colourOf = [&](const std::string& text) {
        for (const TCanvasOp& op : CellTexts(ops))
            if (op.text == text && !(op.font.Style & fsBold)) return op.font.Color;
        return TColor(-1);
    };
    EXPECT_EQ(colourOf("23"), ColPal[1].clBad);
    EXPECT_EQ(colourOf("24"), ColPal[1].clNeutral);
    EXPECT_EQ(colourOf("28"), ColPal[1].clNeutral);
    EXPECT_EQ(colourOf("29"), ColPal[1].clGood);
    // The box of Taurus: around the text, half-way down the cell's right side.
    const TCanvasOp box = Ops(ops, "RoundRect")[0];
    const TCanvasOp* text = nullptr;
    for (const TCanvasOp& op : CellTexts(ops))
        if (op.text == "23" && !(op.font.Style & fsBold)) text = &op;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box.x1, text->x1 - 2);
    EXPECT_EQ(box.y1, text->y1 - 2);
    EXPECT_EQ(box.x2, text->x1 + 16 + 2);
    EXPECT_EQ(text->x1, 299 - 24);  // Taurus: right edge 299, "23 " is 24 wide
    EXPECT_EQ(text->y1, 1 + 50 - 2);
    Prefs.ColPatt = 0;
    ops = Draw(c, TRect{0, 0, 400, 400});
    EXPECT_EQ(colourOf("29"), ColPal[1].clText);
}

TEST_F(SouthChart, BeejaAndKshetra) {
    Prefs.vl.ShowBeejaKshetra = true;
    struct Case {
        Byte gen;
        double beeja, kshetra;
        const char* text;  // nullptr: none
        Byte sign;
        bool italic;
    } cases[] = {
        {1, 40, 10, "Beeja", 2, true},      // Taurus, an even sign
        {1, 10, 40, "Beeja", 1, false},
        {2, 40, 10, "Kshetra", 1, true},    // Aries, an odd sign
        {2, 10, 40, "Kshetra", 2, false},
        {0, 40, 40, nullptr, 0, false},
        {3, 40, 40, nullptr, 0, false},
    };
    for (const Case& k : cases) {
        TAstroChart c = Chart(1);
        c.gen = k.gen;
        c.Beeja = k.beeja;
        c.Kshetra = k.kshetra;
        auto ops = Draw(c, TRect{0, 0, 400, 400});
        const TCanvasOp* b = TextStartingWith(ops, "Beeja");
        const TCanvasOp* s = TextStartingWith(ops, "Kshetra");
        if (!k.text) {
            EXPECT_TRUE(!b && !s) << int(k.gen);
            continue;
        }
        const TCanvasOp* op = std::string(k.text) == "Beeja" ? b : s;
        ASSERT_NE(op, nullptr) << k.text;
        EXPECT_EQ(bool(op->font.Style & fsItalic), k.italic) << k.text << " " << int(k.sign);
        EXPECT_EQ(op->font.Color, ColPal[1].clText);
        // Below the sign's objects (Aries: Sun, Moon; Taurus: Mercury, Venus, Mars).
        const TCanvasOp* last = TextStartingWith(ops, G(PlanetGlyphs[k.sign == 1 ? 2 : 5]));
        EXPECT_EQ(op->y1, last->y1 + canvas.CharHeight);
        EXPECT_EQ(op->x1, last->x1);
        EXPECT_FALSE(canvas.Font.Style & fsItalic);
    }
}

TEST_F(SouthChart, NativeInfoLines) {
    TAstroChart c = Chart(1);
    c.gen = 1;
    Draw(c, TRect{0, 0, 400, 400});
    const std::vector<std::string> expected = {"[M] RASI (1)", "", "Test Person", " 17 May 1990 11:03 ",
                                               "Time zone: +03:00", "Moscow", "55°45' N, 37°37' E",
                                               "Ayan: NONE", "Mean Node", ""};
    EXPECT_EQ(InfoLines(canvas.ops), expected);
    // One line below the other: the font height (9 points, 12 pixels) and
    // the pen width; the font ends one point larger.
    auto texts = Ops(canvas.ops, "TextOut");
    const std::size_t first = texts.size() - 10;
    EXPECT_EQ(texts[first + 1].y1, texts[first].y1 + 13);
    EXPECT_EQ(texts[first].font.Name, "Arial");
    EXPECT_EQ(texts[first].font.Color, ColPal[1].clText);
    EXPECT_EQ(canvas.Font.Size, 10);
    // Centred in the block: 200 wide from x = 101, less two pen widths.
    EXPECT_EQ(texts[first].x1, 101 + (198 - 12 * 8) / 2);

    struct Case {
        Byte lang, gen, harm;
        bool trueNode;
        const char* head;
        const char* node;
    } cases[] = {
        {1, 2, 9, false, "[Ж] Навамса (9)", "Mean Node"},
        {1, 1, 1, true, "[М] Раси (1)", "True Node"},
        {0, 2, 9, false, "[F] NAVAMSA (9)", "Mean Node"},
        {0, 3, 60, false, "SHASHTIAMSA (60)", "Mean Node"},
        {0, 0, 13, false, " (13)", "Mean Node"},
    };
    for (const Case& k : cases) {
        Language = k.lang;
        c.gen = k.gen;
        c.harm = k.harm;
        c.TrueNode = k.trueNode;
        Draw(c, TRect{0, 0, 400, 400});
        const auto lines = InfoLines(canvas.ops);
        EXPECT_EQ(lines[0], k.head);
        EXPECT_EQ(lines[8], k.node);
    }
    Language = 0;
    c.harm = 61;
    EXPECT_THROW(Draw(c, TRect{0, 0, 400, 400}), ERequestFatal);

    // A long name is cut to the block's width and ends in "..".
    c.harm = 1;
    c.name = "  " + std::string(60, 'N') + "  ";
    c.place = "\tSomewhere ";
    Draw(c, TRect{0, 0, 400, 400});
    const auto lines = InfoLines(canvas.ops);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 2), "..");
    EXPECT_LT(int(lines[2].size()) * canvas.CharWidth, 198);
    EXPECT_EQ(lines[5], "Somewhere");
}

// The centre block writes the birth date as it was entered.
TEST_F(SouthChart, BirthDateAsEntered) {
    TAstroChart c = Chart(1);
    c.dst = 0;
    for (const TEnteredDate& e : EnteredDates) {
        c.JD = e.JD();
        c.zon = e.zone;
        Draw(c, TRect{0, 0, 400, 400});
        EXPECT_EQ(InfoLines(canvas.ops)[3], std::string(" ") + e.vedic + " ") << e.vedic;
    }
}

TEST_F(SouthChart, RectangleErrors) {
    auto ops = Draw(Chart(), TRect{10, 20, 400, 69});
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(err, "PlotSouthChart() error. Incorrect chart rectangle\r\nAR.Bottom=69 AR.Top=20");
    err.clear();
    Draw(Chart(), TRect{10, 20, 400, 70});
    EXPECT_EQ(err, "");
    // Text positions are 16-bit.
    EXPECT_THROW(Draw(Chart(), TRect{-500, 0, -100, 400}), ERequestFatal);
    EXPECT_THROW(Draw(Chart(), TRect{65400, 0, 65800, 400}), ERequestFatal);
}
