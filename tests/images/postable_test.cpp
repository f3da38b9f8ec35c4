#include "images/postable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/wheel.h"
#include "platform/fonts.h"
#include "tests/images/wheel_fixture.h"
#include "tests/support/globals.h"

namespace {

using wheelfixture::Glyph;
using wheelfixture::OpsOf;

constexpr TColor Circle = 0x808080, Back = 0xCAD2C8, Silver = 0xC0C0C0;

class PositionTable : public ::testing::Test {
protected:
    TFreshGlobals globals;
    void SetUp() override {
        wheelfixture::DefaultWheelSettings();
        TColPal& p = ColPal[1];
        for (int i = 0; i < 100; ++i) p.clPlanet[i] = TColor(0x010000 * i + 0x11);
        for (int i = 0; i < 24; ++i) p.clAspect[i] = TColor(0x000100 * i + 0x220000);
        ColPal[2] = ColPal[1];
        ColPal[2].clCircle = 0x00AA00;
        wheelfixture::NoAspects();
    }

    // A chart with a few positions: Sun 10°30' Aries, Mercury retrograde at
    // 17.999° Leo, Venus exactly at 0° of Libra, the north node with a
    // negative speed; Sun trine Moon at 118.5°.
    static TAstroChart Chart() {
        TAstroChart c = NewChart(0);
        c.name = "Test";
        for (int i = 1; i <= 12; ++i) c.cusp[i] = 30.0 * (i - 1);
        c.pdos[1] = 10.5, c.pins[1] = 1, c.splon[1] = 1;
        c.pdos[2] = 3.25, c.pins[2] = 3, c.splon[2] = 13;
        c.pdos[3] = 17.999, c.pins[3] = 5, c.splon[3] = -0.5;
        c.pdos[4] = 0, c.pins[4] = 7, c.splon[4] = 1;
        c.pdos[16] = 5, c.pins[16] = 11, c.splon[16] = -0.05;
        AspGrid[0].typ[1][2] = 3;
        AspGrid[0].ang[1][2] = 118.5;
        return c;
    }
};

const TCanvasOp* TextAt(const TRecordingCanvas& c, int x, int y, const std::string& text) {
    for (const auto& op : c.ops)
        if (op.kind == "TextOut" && op.x1 == x && op.y1 == y && op.text == text) return &op;
    return nullptr;
}

}  // namespace

// On the recording canvas (8 pixels a character, 14 a line) the table box
// is 15 characters wide at the right of the rectangle, each row 18 pixels
// high (32 rows fit 600 pixels); the grid box lies below the rectangle with
// columns of 25 and 50.
TEST_F(PositionTable, TableAndGridCells) {
    const TAstroChart chart = Chart();
    TRecordingCanvas rc;
    rc.Brush.Color = Back;
    DrawPositionTable(chart, AspGrid[0], TRect{0, 0, 600, 600}, rc, ColPal[1]);

    const auto rects = OpsOf(rc, "Rectangle");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(std::vector<int>({rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2}),
              std::vector<int>({600 - 120 + 2, 0, 600, 600}));
    EXPECT_EQ(std::vector<int>({rects[1].x1, rects[1].y1, rects[1].x2, rects[1].y2}),
              std::vector<int>({0, 601, 600, 801}));
    for (const auto& r : rects) EXPECT_EQ(r.pen.Color, Circle);

    // Position rows at x 484 (glyph) and 509 (position), y = 2 + 18 (p - 1).
    const TCanvasOp* sun = TextAt(rc, 484, 2, Glyph(205));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->font.Color, ColPal[1].clPlanet[1]);
    EXPECT_EQ(sun->font.Charset, SymbolCharset);
    EXPECT_EQ(sun->font.Size, 9);
    EXPECT_NE(TextAt(rc, 509, 2, "10\xB0" + Glyph(192) + "30'"), nullptr);
    EXPECT_NE(TextAt(rc, 509, 20, "03\xB0" + Glyph(194) + "15'"), nullptr);
    // Retrograde Mercury: the mark after the glyph; minutes cut (17°59').
    EXPECT_NE(TextAt(rc, 484, 38, Glyph(207) + Glyph(RetroGlyph)), nullptr);
    EXPECT_NE(TextAt(rc, 509, 38, "17\xB0" + Glyph(196) + "59'"), nullptr);
    // Venus at 0° shows its glyph only, as does an object not calculated.
    EXPECT_NE(TextAt(rc, 484, 56, Glyph(208)), nullptr);
    int positions = 0;
    for (const auto& op : OpsOf(rc, "TextOut")) positions += op.x1 == 509;
    EXPECT_EQ(positions, 4);  // Sun, Moon, Mercury, node
    // The node has no retrograde mark.
    EXPECT_NE(TextAt(rc, 484, 2 + 18 * 15, Glyph(215)), nullptr);
    EXPECT_NE(TextAt(rc, 484, 2 + 18 * 31, Glyph(PlanetGlyphs[32])), nullptr);

    // Lines: 31 between the rows, the glyph column, 9 grid columns and the
    // thick lines of the grid; the grid rows.
    int rowLines = 0, thick = 0;
    for (const auto& l : OpsOf(rc, "Line")) {
        if (l.x1 == 482 && l.x2 == 600 && l.y1 == l.y2) {
            EXPECT_EQ(l.y1 % 18, 0);
            ++rowLines;
        }
        thick += l.pen.Width == 2;
    }
    EXPECT_EQ(rowLines, 31);
    EXPECT_EQ(thick, 2);

    // Grid: header glyphs at x 29 + 50 (p - 1), y 603; rows from y 621.
    EXPECT_NE(TextAt(rc, 29, 603, Glyph(205)), nullptr);
    EXPECT_NE(TextAt(rc, 479, 603, Glyph(214)), nullptr);
    EXPECT_NE(TextAt(rc, 2, 621, Glyph(205)), nullptr);
    const TCanvasOp* x11 = TextAt(rc, 29, 621, "X");
    ASSERT_NE(x11, nullptr);
    EXPECT_EQ(x11->font.Color, Silver);
    // Sun row, Moon column: the separation in black; Moon row, Sun column:
    // the trine's glyph in the trine's colour.
    const TCanvasOp* sep = TextAt(rc, 79, 621, "118\xB0" "30'");
    ASSERT_NE(sep, nullptr);
    EXPECT_EQ(sep->font.Color, clBlack);
    const TCanvasOp* trine = TextAt(rc, 29, 639, Glyph(AspectGlyphs[3]));
    ASSERT_NE(trine, nullptr);
    EXPECT_EQ(trine->font.Color, ColPal[1].clAspect[3]);
    EXPECT_NE(TextAt(rc, 479, 621 + 18 * 9, "X"), nullptr);
    // Texts keep the brush the caller left; the glyph font and pen width 1
    // stay on the canvas.
    EXPECT_EQ(sep->brush.Color, Back);
    EXPECT_EQ(rc.Font.Charset, SymbolCharset);
    EXPECT_EQ(rc.Pen.Width, 1);
}

// DrawChart adds the table when bit 0 of its flags is set, with the palette
// of its own choice, also when no wheel is drawn.
TEST_F(PositionTable, DrawnThroughDrawChart) {
    TAstroChartA ch{Chart()};
    TRect out{};
    struct Case {
        Byte flags;
        int palIdx;
        Byte style;
        std::size_t rectangles;
        TColor pen;
    };
    for (const Case& c : {Case{0, -1, 0, 0, 0}, Case{1, -1, 0, 2, Circle}, Case{1, 2, 0, 2, 0x00AA00},
                          Case{1, -1, 2, 2, Circle}, Case{3, -1, 2, 2, Circle}}) {
        ch[0].style = c.style;
        TRecordingCanvas rc;
        DrawChart(ch, AspGrid, 0, TRect{0, 0, 660, 560}, rc, PrinterPrefs, true, c.flags, c.palIdx, out);
        const auto rects = OpsOf(rc, "Rectangle");
        ASSERT_EQ(rects.size(), c.rectangles);
        for (const auto& r : rects) EXPECT_EQ(r.pen.Color, c.pen);
        if (c.style == 2) {  // no wheel
            EXPECT_EQ(OpsOf(rc, "Ellipse").size(), 0u);
        }
    }
}

// A real picture as the food mood page draws it: the wheel in the top 560
// pixels of a 660 x 761 bitmap, the table at the right, the grid below. The
// glyph face (DejaVu Sans) has 15-pixel lines at 9 points, so 32 rows of
// 19 pixels would not fit 560: both tables are written at 7 points (12-pixel
// lines), and the last table row and the grid's last row are in the picture.
TEST_F(PositionTable, StoredWheelWithTable) {
    Language = 0;
    TAstroChartA ch = wheelfixture::NatalChart(1985, 6, 14, 12.5, 55.75, 37.62, 3, 1, "Anna Petrova", "Moscow");
    ch[0].fsi = 3;
    ch[0].pton[30] = false;
    TBitmap bmp(660, 761);
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = Back;
    c.FillRect(TRect{0, 0, 560, 560});
    TRect out{};
    DrawChart(ch, AspGrid, 0, TRect{0, 0, 660, 560}, c, PrinterPrefs, true, 1, -1, out);
    const wheelfixture::TStoredGif gif(bmp, std::string(VIREON_BINARY_DIR) + "/sample_wheel_table.gif");
    ASSERT_EQ(gif.error, "");
    auto px = [&gif](int x, int y) { return gif.Pixel(x, y); };
    TBitmap probe(1, 1);
    TCanvas& pc = probe.Canvas();
    pc.Font.Name = Prefs.AstroFontNameBMP;
    pc.Font.Size = 7;
    pc.Font.Charset = SymbolCharset;
    const int line = pc.TextHeight("W");
    ASSERT_EQ(line, 12);
    const int left = 660 - pc.TextWidth("000 000 000 000") + 2;
    EXPECT_EQ(px(left, 1), Circle);       // the table's left side
    EXPECT_EQ(px(left + 23, 1), Circle);  // the glyph column's line
    EXPECT_EQ(px(300, 561), Circle);      // the grid's top side
    EXPECT_EQ(px(26, 570), Circle);       // the grid's thick line, 2 pixels
    EXPECT_EQ(px(27, 570), Circle);
    EXPECT_EQ(px(28, 570), Back);
    // The silver X of the Sun's own cell.
    const int rowTop = 561 + 2 + pc.TextHeight("0") + 2 + 2;
    int silver = 0;
    for (int y = rowTop; y < rowTop + pc.TextHeight("X"); ++y)
        for (int x = 29; x < 79; ++x) silver += px(x, y) == Silver;
    EXPECT_GT(silver, 10);
    // Right of the last column, inside a row: the box's own fill.
    EXPECT_EQ(px(600, rowTop + 5 * (line + 4) + 5), Back);
    // Something written in a row band: the number of pixels that are
    // neither the fill nor a line.
    auto inked = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px(x, y) != Back && px(x, y) != Circle;
        return n;
    };
    // The table's last row (cusp 12) lies above the grid box.
    const int lastRow = 2 + 31 * (line + 4);
    EXPECT_LT(lastRow + line, 561);
    EXPECT_GT(inked(left + 25, 660, lastRow, lastRow + line), 20);
    // The grid's last row (Pluto) ends inside the picture, its X in silver.
    const int plutoRow = rowTop + 9 * (line + 4);
    EXPECT_LE(plutoRow + line, 761);
    silver = 0;
    for (int y = plutoRow; y < plutoRow + line; ++y)
        for (int x = 479; x < 529; ++x) silver += px(x, y) == Silver;
    EXPECT_GT(silver, 10);
}
