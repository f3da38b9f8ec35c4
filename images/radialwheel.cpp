// The radial wheel of one chart, and the radial layers that the bi-wheel and
// the multi-chart wheel share with it: body labels along rays from the
// centre (glyph, degrees, sign glyph, minutes) and the cusp texts outside a
// circle (sign glyph with degrees before and minutes after it, house numbers).
#include <cmath>

#include "calc/angles.h"
#include "calc/captions.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/numconv.h"

std::int32_t RadialOuterRadius = 0;
std::int32_t RadialCuspRadius = 0;
std::int32_t RadialTextRadius = 0;
std::int32_t RadialPlanetRadius = 0;

namespace {

void ResetRadialRadii() { RadialOuterRadius = RadialCuspRadius = RadialTextRadius = RadialPlanetRadius = 0; }
const bool radialResetRegistered = RegisterGlobalReset(ResetRadialRadii);

// A point at a wheel angle and a radius around the centre (cx, cy).
void CirclePoint(std::int32_t& x, std::int32_t& y, std::int32_t cx, std::int32_t cy, double angle, double r) {
    const double b = Norm360(angle + 180);
    x = cx + std::int32_t(Round(r * CosD(b)));
    y = cy + std::int32_t(Round(r * SinD(b)));
}

// Which cusps a house layer labels and how.
struct TCuspTextStyle {
    bool lines;            // cusp lines from RadialCuspRadius in to RadialPlanetRadius
    std::int32_t anchor;   // radius of the circle the texts touch from outside
    double offset;         // degrees between the sign glyph and the degree or minute text
    bool equalHidesNumbers;  // the equal and whole-sign systems also hide the house numbers
    TColor numberColour;
};

bool EqualOrWholeSign(Byte hsys) { return hsys >= 10 && hsys <= 13; }

void DrawCuspTexts(const TAstroChart& ref, TCanvas& Canvas, const TColPal& Pal, std::int32_t CX, std::int32_t CY,
                   const TCuspTextStyle& style) {
    for (int i = 1; i <= 12; ++i) {
        const double c = ref.cusp[i];
        const TLonTexts t = LongitudeTexts(c);
        const double A = Norm360(ref.cusp[1] - c);
        if (style.lines) {
            const int p = Canvas.Pen.Width;
            if (i % 3 == 1) Canvas.Pen.Width = 2 * p;
            RayLine(Canvas, CX, CY, A, RadialCuspRadius, RadialPlanetRadius);
            Canvas.Pen.Width = p;
        }
        const double dir = i <= 6 ? -1 : 1;
        Canvas.Font.Color = Pal.clZodi[t.sign - 1];
        CuspTextAt(t.signGlyph, Canvas, A, CX, CY, style.anchor, Pal);
        Canvas.Font.Color = Pal.clLabel;
        const bool equal = EqualOrWholeSign(ref.hsys);
        if (!equal) {
            CuspTextAt(t.degrees, Canvas, A - style.offset * dir, CX, CY, style.anchor, Pal);
            CuspTextAt(t.minutes, Canvas, A + style.offset * dir, CX, CY, style.anchor, Pal);
        }
        if (Prefs.CuspInWheel && !(equal && style.equalHidesNumbers)) {
            Canvas.Font.Color = style.numberColour;
            SetFontBold(Canvas.Font, true);
            const std::string num = Prefs.HouseNumStyle == 0 ? IntToStr(i) : std::string(HouseRomanNumerals[i]);
            const double m = AngularDistance(c, ref.cusp[i == 12 ? 1 : i + 1]) / 2;
            CuspTextAt(num, Canvas, A - m, CX, CY, style.anchor, Pal);
            SetFontBold(Canvas.Font, false);
        }
    }
}

// The sizes of a label's parts, the boxes of their ink within their cells
// and the half width of a blank.
struct TLabelSizes {
    std::vector<std::pair<int, int>> parts;  // width and height
    std::vector<TRect> inks;
    int s = 0;
};

TLabelSizes MeasureLabel(const std::vector<std::string>& Parts, TCanvas& Canvas) {
    TLabelSizes m;
    m.s = Canvas.TextWidth(" ") / 2;
    for (const std::string& p : Parts) {
        m.parts.emplace_back(Canvas.TextWidth(p), Canvas.TextHeight(p));
        m.inks.push_back(Canvas.TextInk(p));
    }
    return m;
}

TRect Offset(const TRect& r, int dx, int dy) { return TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

std::vector<TRect> LabelBoxesOf(const TRect& Rect, std::int32_t Radius, const TLabelSizes& m, double Angle) {
    std::int32_t r = Radius;
    std::vector<TRect> boxes, inks;
    int reach = 0;  // a part moved in this far has left every part before it
    for (const auto& [w, t] : m.parts) reach += w + t;
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        const auto [w, t] = m.parts[i];
        const int halfHeight = int(Round(t / 2.0)), halfWidth = int(Round(w / 2.0));
        std::int32_t e = std::int32_t(Round(std::sqrt(double(t) * t + double(w) * w) / 2));
        if (i > 0) e += m.s;
        r -= e + m.s;
        const auto boxAt = [&](std::int32_t radius) {
            std::int32_t x, y;
            BodyPoint(x, y, Rect, Angle, radius);
            return TRect{x - halfWidth, y - halfHeight, x - halfWidth + w, y - halfHeight + t};
        };
        // Along a ray near the horizontal the half diagonals leave too little
        // room for the texts' widths: a part whose ink would run into the
        // ink of a part before it moves further in until it clears them.
        // (Their cells may still meet at the corners along a diagonal ray,
        // where the ring holds no more.)
        TRect box = boxAt(r);
        for (int step = 0; step < reach && BoxesMeet({Offset(m.inks[i], box.left, box.top)}, inks, 1); ++step)
            box = boxAt(--r);
        boxes.push_back(box);
        inks.push_back(Offset(m.inks[i], box.left, box.top));
    }
    return boxes;
}

// Radii of one label layer, in pixels.
struct TLabelRadii {
    std::int32_t tickOuter, tickInner;  // the tick of each body
    std::int32_t aspect;                // where its aspect lines end
    std::int32_t labels;                // where its label starts, going inwards
};

// Ticks, aspect end points and labels of chart `index`, whose longitudes lie
// at wheel angles from C (the first cusp of the chart the wheel turns by).
void DrawBodyLabels(TAstroChart& chart, double C, std::size_t index, TCanvas& Canvas, const TColPal& Pal,
                    const TRect& Rect, const TLabelRadii& radii) {
    Canvas.Brush.Style = bsClear;
    if (chart.ocen < chart.pvis.size()) chart.pvis[chart.ocen] = false;
    std::vector<TObjDesc> list;
    for (int p = 1; p <= MaxObj; ++p) {
        if (!chart.pvis.Get(p)) continue;
        const double A = Norm360(C - chart.plon[p]);
        TMyPoint& end = ScreenPositions[index][p];
        std::int32_t x, y;
        BodyPoint(x, y, Rect, A, radii.tickOuter);
        Canvas.MoveTo(x, y);
        BodyPoint(end.x, end.y, Rect, A, radii.aspect);
        BodyPoint(x, y, Rect, A, radii.tickInner);
        Canvas.LineTo(x, y);
        list.push_back(TObjDesc{Word(p), Word(Round(A))});
    }
    SortByAngle(list);
    std::vector<std::vector<std::string>> parts;
    std::vector<Byte> signs;
    std::vector<TRingLabel> labels;
    for (const TObjDesc& d : list) {
        const int p = d.obj;
        double a = d.ang;
        // A label whose body stands within 3 degrees of a cusp of its house
        // turns one degree away from that cusp; the Ascendant's label stays
        // on its cusp.
        Byte k = chart.pinh[p];
        if (k > 12) throw ERequestFatal("DrawBodyLabels: house out of range");
        if (p != 21) {
            if (AngularDistance(chart.plon[p], chart.cusp[k]) < 3.0) a -= 1.0;
            k = NextSign(k);
            if (AngularDistance(chart.plon[p], chart.cusp[k]) < 3.0) a += 1.0;
        }
        const TLonTexts t = LongitudeTexts(chart.plon[p]);
        std::string glyph(1, char(PlanetGlyphs[p]));
        if (chart.splon[p] < 0 && p >= 1 && p <= 15) glyph += "r";
        parts.push_back({glyph, t.degrees, t.signGlyph, t.minutes});
        signs.push_back(t.sign);
        const TLabelSizes sizes = MeasureLabel(parts.back(), Canvas);
        labels.push_back(TRingLabel{d.obj, a, [&Rect, &radii, sizes](double angle) {
                                        return LabelBoxesOf(Rect, radii.labels, sizes, angle);
                                    }});
    }
    const std::vector<double> angles = SpreadLabels(labels, Prefs.AngleShift);
    for (std::size_t i = 0; i < list.size(); ++i)
        DrawRadialLabel(Rect, Byte(list[i].obj), signs[i], radii.labels, parts[i], angles[i], Canvas, Pal);
}

bool IsSignGlyph(unsigned char c) { return c >= SignGlyphs[1] && c <= SignGlyphs[12]; }

}  // namespace

TLonTexts LongitudeTexts(double lon) {
    TLonTexts t;
    t.sign = SignOf(lon);
    const double d = DegInSign(lon);
    std::int64_t deg = Trunc(d), min = Round(Frac(d) * 60);
    // Within half a minute of the next degree: that degree with 00 minutes.
    if (min == 60) {
        min = 0;
        if (++deg == 30) {
            deg = 0;
            t.sign = NextSign(t.sign);
        }
    }
    t.degrees = TwoDigits(int(deg)) + DegreeGlyph;
    t.signGlyph = std::string(1, char(SignGlyphs[t.sign]));
    t.minutes = TwoDigits(int(min)) + "'";
    return t;
}

void RayLine(TCanvas& Canvas, std::int32_t CX, std::int32_t CY, double Angle, double R1, double R2) {
    std::int32_t x1, y1, x2, y2;
    CirclePoint(x1, y1, CX, CY, Angle, R1);
    CirclePoint(x2, y2, CX, CY, Angle, R2);
    for (std::int32_t v : {x1, y1, x2, y2}) CheckedWord(v, "Wheel line end point");
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
}

void BodyPoint(std::int32_t& X, std::int32_t& Y, const TRect& Rect, double Angle, double Radius) {
    PolarToScreen(X, Y, Angle, WheelDiameter, Radius);
    X += Rect.left;
    Y += Rect.top;
}

void CuspTextAt(const std::string& Text, TCanvas& Canvas, double Angle, std::int32_t CX, std::int32_t CY,
                std::int32_t Radius, const TColPal& Pal) {
    const double B = Norm360(Angle + 180);
    const int w = Canvas.TextWidth(Text), t = Canvas.TextHeight(Text);
    std::int32_t px, py;
    CirclePoint(px, py, CX, CY, Angle, Radius);
    const std::int32_t x = px - std::int32_t(Round(w * (1 - CosD(B)) / 2));
    const std::int32_t y = py - std::int32_t(Round(t * (1 - SinD(B)) / 2));
    if (Prefs.ColPatt == 0) Canvas.Font.Color = Pal.clText;
    WheelTextOut(Canvas, x, y, Text);
}

std::vector<TRect> LabelBoxes(const TRect& Rect, std::int32_t Radius, const std::vector<std::string>& Parts,
                              double Angle, TCanvas& Canvas) {
    return LabelBoxesOf(Rect, Radius, MeasureLabel(Parts, Canvas), Angle);
}

void DrawRadialLabel(const TRect& Rect, Byte Obj, Byte Sign, std::int32_t Radius,
                     const std::vector<std::string>& Parts, double Angle, TCanvas& Canvas, const TColPal& Pal) {
    const std::vector<TRect> boxes = LabelBoxes(Rect, Radius, Parts, Angle, Canvas);
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        const unsigned char first = Parts[i].empty() ? 0 : static_cast<unsigned char>(Parts[i][0]);
        if (Prefs.ColPatt == 0)
            Canvas.Font.Color = Pal.clText;
        else if (first <= '9')
            Canvas.Font.Color = Pal.clLabel;
        else if (IsSignGlyph(first))
            Canvas.Font.Color = Pal.clZodi[Sign - 1];
        else
            Canvas.Font.Color = Pal.clPlanet[Obj];
        WheelTextOut(Canvas, boxes[i].left, boxes[i].top, Parts[i]);
    }
}

void DrawRadialHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, std::int32_t CX, std::int32_t CY) {
    DrawCuspTexts(ch[0], Canvas, Pal, CX, CY, TCuspTextStyle{true, RadialTextRadius, 4.0, false, Pal.clCircle});
}

void DrawRingHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, std::int32_t CX, std::int32_t CY,
                    std::int32_t RingRadius) {
    DrawCuspTexts(ch[ReferenceChart(ch)], Canvas, Pal, CX, CY,
                  TCuspTextStyle{false, RingRadius + 3, 3.5, true, Pal.clText});
}

void DrawRadialPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, const TRect& Rect) {
    const std::int32_t inner = std::int32_t(Round(0.96 * RadialPlanetRadius));
    DrawBodyLabels(ch[0], ch[0].cusp[1], 0, Canvas, Pal, Rect,
                   TLabelRadii{RadialPlanetRadius, inner, RadialPlanetRadius, RadialCuspRadius});
}

void DrawRingPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, const TRect& Rect,
                     std::int32_t RingRadius, std::int32_t ChartIndex, std::int32_t AspectRadius) {
    if (ChartIndex < 0 || std::size_t(ChartIndex) >= ch.size() || std::size_t(ChartIndex) >= ScreenPositions.size())
        throw ERequestFatal("DrawRingPlanets: chart index out of range");
    const double C = ch[ReferenceChart(ch)].cusp[1];
    const std::int32_t outer = std::int32_t(Round(1.01 * RingRadius)), inner = std::int32_t(Round(0.98 * RingRadius));
    DrawBodyLabels(ch[ChartIndex], C, std::size_t(ChartIndex), Canvas, Pal, Rect,
                   TLabelRadii{outer, inner, AspectRadius, RingRadius});
}

std::size_t ReferenceChart(const TAstroChartA& ch) {
    for (std::size_t i = 0; i < ch.size(); ++i)
        if (ch[i].ctyp == 0) return i;
    return 0;
}

void WheelSquare(const TRect& Rect, std::int32_t& h) {
    const std::int32_t W = Rect.right - Rect.left, H = Rect.bottom - Rect.top;
    WheelDiameter = W < H ? W : H;
    h = WheelDiameter / 2;
    if (h % 2 != 0) {
        --h;
        WheelDiameter = 2 * h;
    }
}

void DrawRadialWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                     const TPrinterPreferences& PrinterPrefs, bool UsePal1, TRect& OutRect) {
    if (!UsePal1 && ch[0].pli > 3) throw ERequestFatal("DrawRadialWheel: palette index out of range");
    const TColPal& pal = UsePal1 ? ColPal[1] : ColPal[ch[0].pli];
    ScreenPositions.assign(1, TScreenPos());
    std::int32_t h;
    WheelSquare(Rect, h);
    PrepareRadialCanvas(Canvas, PrinterPrefs, pal, Rect);
    const std::int32_t cx = Rect.left + h, cy = Rect.top + h;

    RadialOuterRadius = h - Canvas.TextWidth(" ");
    const double w = Canvas.TextWidth("W_"), t = Canvas.TextHeight("W_");
    const std::int32_t d = std::int32_t(Round(std::sqrt(w * w + t * t)));
    RadialCuspRadius = RadialOuterRadius - d;
    RadialPlanetRadius = RadialCuspRadius - std::int32_t(Round(3.5 * d));
    RadialTextRadius = std::int32_t(Round(1.02 * RadialCuspRadius)) - 2 * Canvas.Pen.Width;
    for (std::int32_t r : {RadialOuterRadius, RadialCuspRadius, RadialPlanetRadius})
        Canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
    Canvas.Brush.Style = bsClear;

    DrawRadialHouses(ch, Canvas, pal, cx, cy);
    DrawRadialPlanets(ch, Canvas, pal, Rect);
    DrawAspectLines(Canvas, AspGrid, AspMode, ch[0].AspAppSep, VisibleWithoutEarth(ch[0].pvis), ch[0].ason, pal);
    DrawWheelCaptions(Canvas, TRect{Rect.left, Rect.top, Rect.left + 2 * h, Rect.top + 2 * h}, Rect, ch, UsePal1, pal);

    ScreenPositions.clear();
    OutRect = RadialOutRect(Rect, Canvas);
}

void PrepareRadialCanvas(TCanvas& Canvas, const TPrinterPreferences& PrinterPrefs, const TColPal& Pal,
                         const TRect& Fill) {
    if (WheelCanvasKind == 32) {
        Canvas.Pen.Width = PrinterPrefs.DPI / 150;
    } else {
        Canvas.Brush.Color = Pal.clBack;
        Canvas.Brush.Style = bsSolid;
        Canvas.FillRect(Fill);
        Canvas.Pen.Width = 1;
    }
    if (Canvas.Pen.Width < 1) Canvas.Pen.Width = 1;
}

TRect RadialOutRect(const TRect& Rect, TCanvas& Canvas) {
    return TRect{Rect.left, Rect.top, Rect.left + WheelDiameter, Rect.top + WheelDiameter + Canvas.TextHeight("I")};
}

TBooleanDynArray VisibleWithoutEarth(const TBooleanDynArray& pvis) {
    TBooleanDynArray v;
    v.SetLength(pvis.size());
    for (std::size_t i = 1; i < pvis.size(); ++i) v[i] = pvis[i];
    return v;
}
