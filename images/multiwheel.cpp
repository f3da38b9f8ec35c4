// The radial bi-wheel (two charts of style 1) and the multi-chart wheel
// (three rings for the first three charts of any style): one frame of
// concentric circles, the reference chart's cusp texts around the outside,
// each chart's body labels on its own ring.
#include <algorithm>
#include <cmath>

#include "calc/angles.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

// Glyph font size in points by the wheel's diameter.
int RingGlyphSize(std::int32_t diameter) {
    if (diameter > 700) return 10;
    if (diameter > 600) return 9;
    if (diameter > 500) return 8;
    if (diameter > 400) return 7;
    return 8;
}

// The frame both wheels share: the square, the centre and the circles.
struct TRingFrame {
    TRect rect;               // the caller's rectangle, cut to the square when h was odd
    std::int32_t h = 0, cx = 0, cy = 0;
    std::int32_t R[5] = {};   // outer circle, then the ring circles inwards
};

TRingFrame DrawRingFrame(const TRect& Rect, TCanvas& Canvas,
                         const TPrinterPreferences& PrinterPrefs, const TColPal& pal, int circles,
                         std::size_t positions) {
    TRingFrame f;
    ScreenPositions.assign(positions, TScreenPos());
    f.rect = Rect;
    const std::int32_t side = std::min(Rect.right - Rect.left, Rect.bottom - Rect.top);
    WheelSquare(Rect, f.h);
    if (side / 2 != f.h) {
        f.rect.right = Rect.left + WheelDiameter;
        f.rect.bottom = Rect.top + WheelDiameter;
    }
    Canvas.Font.Size = WheelCanvasKind == 32 ? 9 : RingGlyphSize(WheelDiameter);
    PrepareRadialCanvas(Canvas, PrinterPrefs, pal, f.rect);
    f.cx = Rect.left + f.h;
    f.cy = Rect.top + f.h;
    const double w = Canvas.TextWidth(std::string("80") + DegreeGlyph), t = Canvas.TextHeight("W");
    const std::int32_t d = std::int32_t(Round(std::sqrt(w * w + t * t)));
    f.R[0] = f.h - Canvas.TextWidth(" ");
    f.R[1] = f.R[0] - d;
    for (int i = 2; i < 5; ++i) f.R[i] = f.R[i - 1] - 3 * d;
    for (int i = 0; i < circles; ++i) Canvas.Ellipse(f.cx - f.R[i], f.cy - f.R[i], f.cx + f.R[i], f.cy + f.R[i]);
    Canvas.Brush.Style = bsClear;
    return f;
}

const TColPal& ChartPalette(const TAstroChartA& ch) {
    if (ch[0].pli > 3) throw ERequestFatal("Wheel palette index out of range");
    return ColPal[ch[0].pli];
}

}  // namespace

void DrawRadialBiWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                       const TPrinterPreferences& PrinterPrefs, TRect& OutRect) {
    const TColPal& pal = ChartPalette(ch);
    const TRingFrame f = DrawRingFrame(Rect, Canvas, PrinterPrefs, pal, 4, 2);
    // Sectors of 30 degrees from the reference chart's Ascendant.
    for (int a = 0; a < 360; a += 30) RayLine(Canvas, f.cx, f.cy, a, f.R[1], f.R[3]);
    DrawRingHouses(ch, Canvas, pal, f.cx, f.cy, f.R[1]);
    DrawRingPlanets(ch, Canvas, pal, f.rect, f.R[1], 0, f.R[3]);
    DrawRingPlanets(ch, Canvas, pal, f.rect, f.R[2], 1, f.R[3]);
    DrawAspectLines(Canvas, AspGrid, AspMode, ch[0].AspAppSep, VisibleWithoutEarth(ch[0].pvis), ch[0].ason, pal);
    DrawWheelCaptions(Canvas, TRect{Rect.left, Rect.top, Rect.left + 2 * f.h, Rect.top + 2 * f.h}, Rect, ch, false,
                      pal);
    ScreenPositions.clear();
    OutRect = RadialOutRect(Rect, Canvas);
}

void DrawMultiWheel(TAstroChartA& ch, TAspectsA& AspGrid, const TRect& Rect, TCanvas& Canvas,
                    const TPrinterPreferences& PrinterPrefs, TRect& OutRect) {
    if (ch.size() < 3) throw ERequestFatal("DrawMultiWheel: fewer than three charts");
    const TColPal& pal = ChartPalette(ch);
    const TRingFrame f = DrawRingFrame(Rect, Canvas, PrinterPrefs, pal, 5, ch.size());
    const TAstroChart& ref = ch[ReferenceChart(ch)];
    for (int i = 1; i <= 12; ++i) RayLine(Canvas, f.cx, f.cy, Norm360(ref.cusp[1] - ref.cusp[i]), f.R[1], f.R[4]);
    DrawRingHouses(ch, Canvas, pal, f.cx, f.cy, f.R[1]);
    // The points where aspect lines would end are not used: no aspect lines.
    for (int c = 0; c < 3; ++c) DrawRingPlanets(ch, Canvas, pal, f.rect, f.R[1 + c], c, f.R[4]);
    DrawMultiCaptions(Canvas, TRect{Rect.left, Rect.top, Rect.left + 2 * f.h, Rect.top + 2 * f.h}, Rect, ch, pal);
    ScreenPositions.clear();
    OutRect = RadialOutRect(Rect, Canvas);
}
