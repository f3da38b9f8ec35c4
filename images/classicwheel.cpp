// The classic wheel of one or two charts: house rings, the zodiac ring,
// planet rings with their glyphs spread apart, and the aspect lines.
#include <algorithm>
#include <cmath>

#include "calc/angles.h"
#include "calc/captions.h"
#include "calc/textfmt.h"
#include "calc/zodiac.h"
#include "images/wheel.h"
#include "calc/utils.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/numconv.h"

namespace {

// Writes the text centred on the point with the given half sizes.
void CentredText(TCanvas& Canvas, std::int32_t x, std::int32_t y, int halfWidth, int halfHeight,
                 const std::string& text) {
    // The point less the half sizes is the top-left corner of the text.
    WheelTextOut(Canvas, x - halfWidth, y - halfHeight, text);
}

// Both ends are given as a wheel angle and a fraction of the radius, and are converted by
// WheelPolarPoint.
void PolarLine(TCanvas& Canvas, double a1, double f1, double a2, double f2) {
    std::int32_t x, y;
    WheelPolarPoint(x, y, a1, f1);
    Canvas.MoveTo(x, y);
    WheelPolarPoint(x, y, a2, f2);
    Canvas.LineTo(x, y);
}

// Size 12 gives 9, while size 9 would give 7 and is raised to the floor of 8.
int SmallerSize(int size) { return std::max(int(Round(size / 1.3)), 8); }

// The box of a body's glyph text of the given size at a wheel angle on the
// ring's middle: centred on the point, or centred together with a degree
// text of posWidth beside it, so that the degree stays inside the ring.
TRect GlyphBox(double angle, double ring, int width, int height, int posWidth) {
    std::int32_t x, y;
    WheelPolarPoint(x, y, angle, ring);
    // With degree texts shown, the glyph and its degree text are centred as one run on the point.
    // The box still covers only the glyph, and the degree text is drawn at box.right.
    const int left = Prefs.PlanPosInWheel ? x - (width + posWidth) / 2 : x - (width >> 1);
    const int top = y - (height >> 1);
    return TRect{left, top, left + width, top + height};
}

}  // namespace

void DrawClassicWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                      const TPrinterPreferences& PrinterPrefs, bool UsePal1, TRect& OutRect) {
    const int W = Rect.right - Rect.left, H = Rect.bottom - Rect.top;
    constexpr int m = 8;  // margin on a bitmap
    // A rectangle so far right that the square leaves no wheel (the diameter
    // is the side less the left edge) is as too small as a narrow one.
    const bool noWheel = WheelCanvasKind != 32 && std::min(W, H) - 2 * m - (Rect.left + m) < 2;
    if (W < 100 || H < 100 || noWheel) {
        Canvas.TextOut(0, 0, "Chart size is too small: " + IntToStr(W) + "x" + IntToStr(H));
        return;
    }
    // Palette indices 0..3 are the valid ones when UsePal1 is off.
    if (!UsePal1 && ch[0].pli > 3) throw ERequestFatal("DrawClassicWheel: palette index out of range");
    const TColPal& pal = UsePal1 ? ColPal[1] : ColPal[ch[0].pli];
    // ChartCount and ScreenPositions are shared with the Draw* functions below. DrawWheelPlanets
    // fills the positions and DrawAspectLines reads them, so the planets must be drawn before the
    // aspects.
    ChartCount = CheckedByte(std::int64_t(ch.size()), "ChartCount");
    const int n = ChartCount;
    ScreenPositions.assign(n, TScreenPos());
    int S;
    if (WheelCanvasKind == 32) {
        // The line width follows the print resolution. For example, 600 DPI gives 4.
        LineUnit = Word(PrinterPrefs.DPI / 150);
        WheelX0 = Rect.left;
        WheelY0 = Rect.top + H / 60;
        WheelDiameter = W;
        S = W;
    } else {
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = pal.clBack;
        Canvas.FillRect(Rect);
        WheelX0 = Rect.left + m;
        WheelY0 = Rect.top + m;
        S = std::min(W, H) - 2 * m;
        // On a 500x400 rectangle at the origin, S = 400 - 16 = 384 and the diameter is 384 - 8 =
        // 376.
        WheelDiameter = S - WheelX0;
        LineUnit = 1;
    }
    Canvas.Pen.Width = LineUnit;
    // An even diameter makes the radius exact.
    if (WheelDiameter % 2 != 0) --WheelDiameter;
    WheelRadius = WheelDiameter / 2;

    RingWidths.assign(n + 5, 0);
    const int w3 = Canvas.TextWidth("000"), w4 = Canvas.TextWidth("0000");
    // Offsets accumulate inward from the rim, so RingWidths[i] - RingWidths[i - 1] is the width of
    // ring i - 1. The rings after the zodiac ring (the planet rings) take the width of "0000" when
    // degree texts are shown.
    for (int i = 1; i <= n + 4; ++i) RingWidths[i] = RingWidths[i - 1] + (Prefs.PlanPosInWheel && i > n + 1 ? w4 : w3);
    RingFractions.assign(n + 5, 0.0);
    RingMidFractions.assign(n + 5, 0.0);
    // A fraction of 1 is the rim, and smaller fractions lie further in.
    for (int i = 0; i < n + 5; ++i) RingFractions[i] = double(WheelRadius - RingWidths[i]) / WheelRadius;
    for (int i = 0; i <= n + 3; ++i) RingMidFractions[i] = (RingFractions[i] + RingFractions[i + 1]) / 2;

    // This gives 2n + 2 circles, bounding n house rings, the zodiac ring and n planet rings. With
    // one chart, circles 0..3 are drawn.
    CircleCount = 2 * n + 1;
    for (int i = 0; i <= CircleCount; ++i)
        Canvas.Ellipse(WheelX0 + RingWidths[i], WheelY0 + RingWidths[i], WheelX0 + WheelDiameter - RingWidths[i],
                       WheelY0 + WheelDiameter - RingWidths[i]);
    // Later texts are drawn with a clear brush, so they do not paint over the filled background.
    Canvas.Brush.Style = bsClear;
    SetGlyphFont(Canvas, Word(WheelDiameter));

    // The order matters: houses first, then the zodiac, then the planets (which fill
    // ScreenPositions), the aspects that use those positions, and the captions last.
    DrawWheelHouses(ch, Canvas, pal);
    DrawZodiacRing(ch, Canvas, pal);
    DrawWheelPlanets(ch, Canvas, pal);
    DrawAspectLines(Canvas, AspGrid, AspMode, ch[0].AspAppSep, ch[0].pvis, ch[0].ason, pal);
    DrawWheelCaptions(Canvas, TRect{Rect.left, Rect.top, Rect.left + S, Rect.top + S}, Rect, ch, UsePal1, pal);

    // The screen positions are valid only during this call.
    ScreenPositions.clear();
    OutRect = TRect{Rect.left, Rect.top, Rect.left + S, Rect.top + S};
}

void DrawWheelHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal) {
    const int n = ChartCount;
    Canvas.Pen.Color = Prefs.ColPatt == 0 ? Pal.clText : Pal.clCircle;
    const int size0 = Canvas.Font.Size;
    const double C0 = ch[0].cusp[1];
    const double outer = RingFractions[0];
    for (int i = 1; i <= 12; ++i) {
        for (int c = 0; c < n; ++c) {
            TAstroChart& chart = ch[c];
            // Angles are measured from the first chart's Ascendant, so longitude rises as the
            // wheel angle falls. With C0 = 100, a cusp at 130 lands at 330.
            const double A = Norm360(C0 - chart.cusp[i]);
            std::int32_t x1, y1, x, y;
            WheelPolarPoint(x1, y1, A, RingFractions[c]);
            double inset;
            // Houses 1, 4, 7 and 10 get a double-width line and an arrowhead outside the rim. For
            // 1 and 10 its tip lies beyond the rim and the cusp line starts there; for 4 and 7 the
            // tip sits on the rim.
            if (i % 3 == 1) {
                Canvas.Pen.Width = 2 * LineUnit;
                inset = 0.01;
                if (i == 1 || i == 10) {
                    PolarLine(Canvas, A, outer + 0.03, A - 2, outer);
                    PolarLine(Canvas, A, outer + 0.03, A + 2, outer);
                    WheelPolarPoint(x1, y1, A, outer + 0.03);
                } else {
                    PolarLine(Canvas, A, outer, A - 2, outer + 0.03);
                    PolarLine(Canvas, A, outer, A + 2, outer + 0.03);
                    WheelPolarPoint(x1, y1, A, outer);
                }
            } else {
                Canvas.Pen.Width = LineUnit;
                inset = 0.02;
            }
            Canvas.MoveTo(x1, y1);
            // The line stops short of the next ring by the inset, which is smaller for the angular
            // houses.
            WheelPolarPoint(x, y, A, RingFractions[c + 1] - inset);
            Canvas.LineTo(x, y);

            // The number sits half the shorter arc to the next cusp, toward higher longitude.
            // Cusps at 100 and 128 put it 14 degrees before A.
            const double h = AngularDistance(chart.cusp[i], chart.cusp[i == 12 ? 1 : i + 1]) / 2;
            std::int32_t px, py;
            WheelPolarPoint(px, py, A - h, RingMidFractions[c]);
            Canvas.Brush.Style = bsSolid;
            if (Prefs.ColPatt != 0) {
                Canvas.Brush.Color = i % 3 == 1 ? Pal.clHouse[0] : Pal.clBack;
                // The fill spreads from the number's point up to clCircle borders. This works
                // because the pen was set to clCircle whenever ColPatt is not 0.
                Canvas.FloodFill(px, py, Pal.clCircle, fsBorder);
            }

            const std::string num = Prefs.HouseNumStyle == 0 ? IntToStr(i) : std::string(HouseRomanNumerals[i]);
            TGlyphExtents& e = GlyphExtents;
            TextExtents(Canvas, e.Height, e.HalfHeight, e.Width, e.HalfWidth, num);
            e.HalfWidth = Word(Round(e.Width / 2.0));
            Canvas.Brush.Style = bsClear;
            Canvas.Font.Color = Pal.clLabel;
            SetFontBold(Canvas.Font, i == 1);
            CentredText(Canvas, px, py, e.HalfWidth, e.HalfHeight, num);
            // House boxes are stored in sop[21..32], so each number's box can be found again
            // later.
            chart.sop[20 + i] = TRect{px - e.HalfWidth, py - e.HalfHeight, px - e.HalfWidth + e.Width,
                                      py - e.HalfHeight + e.Height};

            // Cusp degrees are skipped for the house systems 10..13.
            if (Prefs.CuspInWheel && (chart.hsys < 10 || chart.hsys > 13)) {
                Canvas.Brush.Style = bsSolid;
                if (Prefs.CuspStyle == 1) {
                    Canvas.Font.Color = Pal.clText;
                    Canvas.Brush.Color = Pal.clBack;
                } else {
                    Canvas.Brush.Color = Pal.clCircle;
                    Canvas.Font.Color = 0xFFFFFF;
                }
                const int size = Canvas.Font.Size;
                // Canvas kind 32 uses a fixed step of 3 points, while the other canvases use
                // SmallerSize.
                Canvas.Font.Size = WheelCanvasKind == 32 ? size - 3 : SmallerSize(size);
                const double d = DegInSign(chart.cusp[i]);
                std::string text = Prefs.CuspPosFormat == 1 ? AngleToDMS("dd°mm", 2, d)
                                   : Prefs.CeilCuspPos      ? IntToStr(std::int64_t(std::ceil(d)))
                                                            : FloatToTextN(1, d);
                text = GlyphText(text);
                TextExtents(Canvas, e.Height, e.HalfHeight, e.Width, e.HalfWidth, text);
                e.HalfWidth = Word(Round(e.Width / 2.0));
                WheelPolarPoint(x, y, A, RingMidFractions[c]);
                const int tx = x - e.HalfWidth, ty = y - e.HalfHeight;
                if (Prefs.CuspStyle == 1) {
                    Canvas.Pen.Width = LineUnit;
                    const TRect frame{tx - LineUnit, ty - LineUnit, tx + e.Width + LineUnit, ty + e.Height + LineUnit};
                    Canvas.RoundRect(frame.left, frame.top, frame.right, frame.bottom, 4 * LineUnit, 4 * LineUnit);
                    // Each framed cusp text is added to WheelTextBoxes.
                    WheelTextBoxes.push_back(frame);
                }
                WheelTextOut(Canvas, tx, ty, text);
                // The font size is restored after each cusp, because the next one shrinks it again
                // from this size.
                Canvas.Font.Size = size;
            }
        }
    }
    Canvas.Font.Size = size0;
}

void DrawZodiacRing(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal) {
    const int n = ChartCount;
    // The first chart's Ascendant longitude is also the wheel angle of 0 degrees Aries. Each sign
    // boundary therefore lies 30 degrees lower, and each glyph sits at the sign's middle, 15
    // degrees lower.
    double A = ch[0].cusp[1];
    for (int i = 1; i <= 12; ++i) {
        // The boundary line crosses the zodiac ring and stops 0.015 short of its inner circle.
        PolarLine(Canvas, A, RingFractions[n], A, RingFractions[n + 1] - 0.015);
        std::int32_t px, py;
        WheelPolarPoint(px, py, A - 15, RingMidFractions[n]);
        if (Prefs.ColPatt != 0) {
            Canvas.Brush.Style = bsSolid;
            // (i - 1) % 4 is the same element index that the zodiac code uses.
            Canvas.Brush.Color = Pal.clElem[(i - 1) % 4];
            Canvas.FloodFill(px, py, Pal.clCircle, fsBorder);
        }
        const std::string glyph(1, char(SignGlyphs[i]));
        TGlyphExtents& e = GlyphExtents;
        TextExtents(Canvas, e.Height, e.HalfHeight, e.Width, e.HalfWidth, glyph);
        Canvas.Brush.Style = bsClear;
        Canvas.Font.Color = Prefs.ColPatt == 0 ? Pal.clText : Pal.clZodi[i - 1];
        CentredText(Canvas, px, py, e.HalfWidth, e.HalfHeight, glyph);
        A = Norm360(A - 30);
    }
}

void DrawWheelPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal) {
    // Nothing is drawn when the first chart's pton is empty.
    if (ch[0].pton.empty()) return;
    const int n = ChartCount;
    const int size0 = Canvas.Font.Size;
    const double C0 = ch[0].cusp[1];
    const double tickRing = RingFractions[2 * n + 1];
    std::vector<std::vector<TObjDesc>> lists(n);
    for (int c = 0; c < n; ++c) {
        TAstroChart& chart = ch[c];
        // The object at index ocen is hidden in each chart's own pvis before the lists are built.
        if (chart.ocen < chart.pvis.size()) chart.pvis[chart.ocen] = false;
        for (int p = 0; p <= MaxObj; ++p) {
            if (!chart.pvis.Get(p)) continue;
            const double A = Norm360(C0 - chart.plon[p]);
            // The angle is rounded to whole degrees to be stored and sorted.
            lists[c].push_back(TObjDesc{Word(p), Word(Round(A))});
            PolarLine(Canvas, A, tickRing - 0.015, A, tickRing + 0.015);
            // The tick is on the innermost circle, and that same point is where aspect lines end.
            WheelPolarPoint(ScreenPositions[c][p].x, ScreenPositions[c][p].y, A, tickRing);
        }
        SortByAngle(lists[c]);
    }
    for (int c = 0; c < n; ++c) {
        TAstroChart& chart = ch[c];
        // Chart c writes its glyphs in planet ring n + 1 + c, from the zodiac ring inward.
        const double ring = RingMidFractions[n + 1 + c];
        // Each body's glyph text (with "r" when retrograde) and degree text,
        // with their measures.
        struct TGlyphLabel {
            std::string text, pos;
            int width, height, posWidth = 0, posHeight = 0;
        };
        std::vector<TGlyphLabel> texts;
        std::vector<TRingLabel> labels;
        for (const TObjDesc& d : lists[c]) {
            const int p = d.obj;
            TGlyphLabel g;
            g.text = std::string(1, char(PlanetGlyphs[p]));
            // Objects 1, 16 and 17 never get the "r" mark.
            if (chart.splon[p] < 0 && p != 1 && p != 16 && p != 17) g.text += "r";
            g.width = Canvas.TextWidth(g.text);
            g.height = Canvas.TextHeight(g.text);
            if (Prefs.PlanPosInWheel) {
                const double deg = DegInSign(chart.plon[p]);
                g.pos = GlyphText(Prefs.CeilPlanPos        ? IntToStr(std::int64_t(std::ceil(deg)))
                                  : Prefs.PlanPosFormat == 0 ? FormatFixed(deg, 1)
                                                             : FormatLongitude("dd°mm'", Language, chart.plon[p]));
                Canvas.Font.Size = SmallerSize(size0);
                g.posWidth = Canvas.TextWidth(g.pos);
                g.posHeight = Canvas.TextHeight(g.pos);
                Canvas.Font.Size = size0;
            }
            texts.push_back(g);
            // Each label carries a function that gives the glyph box and the degree box at any
            // trial angle. SpreadLabels is given these together with the rounded angle.
            labels.push_back(TRingLabel{d.obj, double(d.ang), [g, ring](double a) {
                                            const TRect box = GlyphBox(a, ring, g.width, g.height, g.posWidth);
                                            const TRect pos{box.right, box.top, box.right + g.posWidth,
                                                            box.top + g.posHeight};
                                            return std::vector<TRect>{box, pos};
                                        }});
        }
        // angles[i] is read as the angle of texts[i] and lists[c][i], in sorted order.
        const std::vector<double> angles = SpreadLabels(labels, Prefs.AngleShift);
        TGlyphExtents& e = GlyphExtents;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int p = lists[c][i].obj;
            const TGlyphLabel& g = texts[i];
            Canvas.Font.Color = Prefs.ColPatt == 0 ? Pal.clText : Pal.clPlanet[p];
            TextExtents(Canvas, e.Height, e.HalfHeight, e.Width, e.HalfWidth, g.text);
            Canvas.Brush.Style = Prefs.PlanPosTransp ? bsClear : bsSolid;
            if (!Prefs.PlanPosTransp) Canvas.Brush.Color = Pal.clBack;
            // The glyph box is rebuilt at the spread angle, on the same ring, using the widths
            // measured above.
            const TRect box = GlyphBox(angles[i], ring, g.width, g.height, g.posWidth);
            WheelTextOut(Canvas, box.left, box.top, g.text);
            if (Prefs.PlanPosInWheel) {
                Canvas.Font.Size = SmallerSize(size0);
                WheelTextOut(Canvas, box.right, box.top, g.pos);
                Canvas.Font.Size = size0;
                TextExtents(Canvas, e.Height, e.HalfHeight, e.Width, e.HalfWidth, g.pos);
            }
            // The box keeps the glyph's corner and the size of the text last measured: the
            // glyph's, or the degree text's when degree texts are shown.
            chart.sop[p] = TRect{box.left, box.top, box.left + e.Width, box.top + e.Height};
        }
    }
    Canvas.Font.Size = size0;
}

void DrawAspectLines(TCanvas& Canvas, TAspectsA& AspGrid, Byte AspMode, Byte AspAppSep, const TBooleanDynArray& pvis,
                     const TBooleanDynArray& ason, const TColPal& Pal) {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Pal.clBack;
    // Modes 0 and 1 join positions within that one chart. Mode 2 joins chart 0's positions to
    // chart 1's.
    const std::size_t c0 = AspMode == 2 ? 0 : AspMode, c1 = AspMode == 2 ? 1 : AspMode;
    if (AspMode > 2 || c0 >= ScreenPositions.size() || c1 >= ScreenPositions.size())
        throw ERequestFatal("DrawAspectLines: aspect mode out of range");
    TAspects& grid = AspGrid[0];
    for (int p0 = 0; p0 <= MaxObj; ++p0) {
        // In a single chart each pair is taken once (p1 > p0). Across two charts every ordered
        // pair is taken, including a body with itself.
        for (int p1 = AspMode < 2 ? p0 + 1 : 0; p1 <= MaxObj; ++p1) {
            const int t = grid.typ[p0][p1];
            // Only types 0..23 are drawn, and only when both bodies are visible and the type is
            // switched on.
            if (t < 0 || t > 23 || !pvis.Get(p0) || !pvis.Get(p1) || !ason.Get(t)) continue;
            const bool apl = grid.apl[p0][p1] != 0;
            // AspAppSep 0 draws all aspects, 1 only applying ones and 2 only separating ones.
            if (!(AspAppSep == 0 || (AspAppSep == 1 && apl) || (AspAppSep == 2 && !apl))) continue;
            Canvas.Pen.Color = Prefs.ColPatt == 0 ? Pal.clText : Pal.clAspect[t];
            const TMyPoint& a = ScreenPositions[c0][p0];
            const TMyPoint& b = ScreenPositions[c1][p1];
            Canvas.MoveTo(a.x, a.y);
            Canvas.LineTo(b.x, b.y);
            // Type 0 gets a line but no glyph.
            if (t != 0 && Prefs.AspInWheel) {
                const std::string glyph(1, char(AspectGlyphs[t]));
                Canvas.Font.Color = Canvas.Pen.Color;
                // Placed by its regular measure; an applying aspect is then
                // written in bold at that place.
                const int w = Canvas.TextWidth(glyph), h = Canvas.TextHeight(glyph);
                // The glyph is centred on the midpoint of the line.
                const int mx = a.x + int(Round((b.x - a.x) / 2.0)), my = a.y + int(Round((b.y - a.y) / 2.0));
                const int x = mx - w / 2, y = my - h / 2;
                SetFontBold(Canvas.Font, apl);
                WheelTextOut(Canvas, x, y, glyph);
                SetFontBold(Canvas.Font, false);
                // The glyph's box is stored in the grid for the pair.
                grid.rct[p0][p1] = TRect{x, y, x + w, y + h};
            }
        }
    }
}
