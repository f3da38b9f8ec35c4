#include "images/postable.h"

#include <cmath>

#include "calc/textfmt.h"
#include "images/glyphs.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/numconv.h"

namespace {

constexpr int Margin = 2;
constexpr int GlyphColumn = 25;  // the glyph column of both tables
constexpr int GridColumn = 50;   // one planet column of the aspect grid
constexpr int GridHeight = 200;
constexpr int TableObjects = 32;
constexpr int GridPlanets = 10;
constexpr TColor Silver = 12632256;
// The smallest size the tables' font is reduced to.
constexpr int MinFontSize = 6;

void Line(TCanvas& Canvas, int x1, int y1, int x2, int y2) {
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
}

// Degrees in the sign, the sign's glyph and the minutes, both cut.
std::string PositionText(const TAstroChart& chart, int p) {
    if (chart.pins[p] > 12) throw ERequestFatal("DrawPositionTable: sign number out of range");
    const double d = chart.pdos[p];
    return TwoDigits(int(Trunc(d))) + DegreeGlyph + char(SignGlyphs[chart.pins[p]]) +
           TwoDigits(int(Trunc(Frac(d) * 60))) + "'";
}

// The position table; returns the text height of its last position text.
int DrawPositions(const TAstroChart& chart, const TRect& Rect, TCanvas& Canvas, const TColPal& Pal) {
    const int w = Canvas.TextWidth("000 000 000 000");
    const TRect box{Rect.right - w + Margin, Rect.top, Rect.right, Rect.bottom};
    Canvas.Pen.Color = Pal.clCircle;
    Canvas.Rectangle(box.left, box.top, box.right, box.bottom);
    const int x = box.left + Margin;
    int y = box.top + Margin, height = 0;
    for (int p = 1; p <= TableObjects; ++p) {
        std::string glyph(1, char(PlanetGlyphs[p]));
        if (chart.splon[p] < 0 && p != 16 && p != 17) glyph += char(RetroGlyph);
        Canvas.Font.Color = Pal.clPlanet[p];
        Canvas.TextOut(x, y, glyph);
        const std::string pos = PositionText(chart, p);
        if (!(std::fabs(chart.pdos[p]) < 1e-5)) Canvas.TextOut(x + GlyphColumn, y, pos);
        height = Canvas.TextHeight(pos);
        y += height + Margin;
        if (p < TableObjects) Line(Canvas, box.left, y, box.right, y);
        y += Margin;
    }
    Line(Canvas, box.left + GlyphColumn - Margin, box.top, box.left + GlyphColumn - Margin, box.bottom);
    return height;
}

void DrawAspectGrid(const TAspects& Grid, const TRect& Rect, TCanvas& Canvas, const TColPal& Pal,
                    int headerHeight) {
    const TRect box{Rect.left, Rect.bottom + 1, Rect.right, Rect.bottom + 1 + GridHeight};
    Canvas.Pen.Color = Pal.clCircle;
    Canvas.Rectangle(box.left, box.top, box.right, box.bottom);
    int x = box.left + GlyphColumn + Margin, y = box.top + Margin;
    Canvas.Pen.Width = 2;
    Line(Canvas, x, box.top, x, box.bottom);
    Canvas.Pen.Width = 1;
    for (int p = 1; p <= GridPlanets; ++p) {
        Canvas.Font.Color = Pal.clPlanet[p];
        Canvas.TextOut(x + Margin, y, std::string(1, char(PlanetGlyphs[p])));
        x += GridColumn;
        if (p < GridPlanets) Line(Canvas, x, box.top, x, box.bottom);
    }
    y += headerHeight + Margin;
    Canvas.Pen.Width = 2;
    Line(Canvas, box.left, y, box.right, y);
    Canvas.Pen.Width = 1;
    y += Margin;
    for (int q = 1; q <= GridPlanets; ++q) {
        x = box.left + Margin;
        Canvas.Font.Color = Pal.clPlanet[q];
        Canvas.TextOut(x, y, std::string(1, char(PlanetGlyphs[q])));
        x += GlyphColumn + Margin;
        for (int p = 1; p <= GridPlanets; ++p) {
            if (p == q) {
                Canvas.Font.Color = Silver;
                Canvas.TextOut(x, y, "X");
            } else {
                Canvas.Font.Color = clBlack;
                // The mask is in glyph codes: the degree sign is its 8-bit code.
                if (Grid.typ[q][p] >= 0)
                    Canvas.TextOut(x, y, AngleToDMS(std::string("dd") + DegreeGlyph + "mm'", 2, Grid.ang[q][p]));
                const int t = Grid.typ[p][q];
                if (t >= 0) {
                    if (t > 23) throw ERequestFatal("DrawPositionTable: aspect number out of range");
                    Canvas.Font.Color = Pal.clAspect[t];
                    Canvas.TextOut(x, y, std::string(1, char(AspectGlyphs[t])));
                }
            }
            x += GridColumn;
        }
        y += Canvas.TextHeight("W") + Margin;
        if (q < GridPlanets) Line(Canvas, box.left, y, box.right, y);
        y += Margin;
    }
}

// The font size of both tables: the settings' size, or the largest smaller
// one (down to MinFontSize) at which the 32 rows fit the rectangle's height
// and the grid's header and ten rows fit its box. A face with taller lines
// than the glyph font the layout was made for (lines of at most 13 pixels
// at 9 points) would otherwise hide the last rows of the table under the
// grid and cut the grid's last row at the picture's edge.
int FittingFontSize(TCanvas& Canvas, const TRect& Rect) {
    const int height = Rect.bottom - Rect.top;
    const std::string sample = "00" + std::string(1, DegreeGlyph) + char(SignGlyphs[1]) + "00'";
    int size = Prefs.AstroFontSizeBMP;
    for (; size > MinFontSize; --size) {
        Canvas.Font.Size = size;
        const int row = Canvas.TextHeight(sample) + 2 * Margin;
        if (Margin + TableObjects * row <= height && Margin + (GridPlanets + 1) * row <= GridHeight) break;
    }
    return size;
}

}  // namespace

void DrawPositionTable(const TAstroChart& chart, const TAspects& Grid, const TRect& Rect, TCanvas& Canvas,
                       const TColPal& Pal) {
    Canvas.Font.Name = Prefs.AstroFontNameBMP;
    Canvas.Font.Charset = SymbolCharset;
    Canvas.Font.Size = FittingFontSize(Canvas, Rect);
    Canvas.Pen.Width = 1;
    const int headerHeight = DrawPositions(chart, Rect, Canvas, Pal);
    DrawAspectGrid(Grid, Rect, Canvas, Pal, headerHeight);
}
