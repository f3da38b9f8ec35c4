// The text blocks in the corners of a wheel's square.
#include <algorithm>
#include <cmath>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

namespace {

// Only the listed values match, and an empty list matches none.
bool InSet(Byte v, std::initializer_list<Byte> set) {
    for (Byte s : set)
        if (s == v) return true;
    return false;
}
// Chart types 1, 2, 3 and 8 count as progressed and 4 and 5 as directed; these sets decide which
// forecast lines the top-right block writes and whether the settings block shows the progression
// method.
bool IsProgressedType(Byte t) { return InSet(t, {1, 2, 3, 8}); }
bool IsDirectedType(Byte t) { return InSet(t, {4, 5}); }

// Names and places without blanks and control characters at either end.
std::string Trimmed(const std::string& s) { return std::string(TrimView(s)); }

// The zone and daylight offsets, in hours, are divided by 24 and added to JD to give the local
// clock time that the date lines print.
double LocalJD(const TAstroChart& c) { return c.JD + (c.zon + c.dst) / 24; }

// The time line of chart 0 in the top-right block (empty for no line).
std::string NatalTimeLine(const TAstroChart& c) {
    // The date and time are written in the page's language, then the zone as +hh:mm; a nonzero dst
    // adds its sign and whole value, so dst -1 gives "-1".
    std::string s = FormatJD("M dd, yyyy hh:mm ", Language, false, LocalJD(c)) + HoursToText("+hh:mm", c.zon);
    if (c.dst != 0) s += (c.dst > 0 ? "+" : "-") + FormatFixed(std::fabs(c.dst), 0);
    return s;
}

std::string CoordinatesLine(const TAstroChart& c) {
    // Latitude and longitude are written in degree-minute form, and " DST" is added only when the
    // daylight offset is positive.
    return AngleToDMS("ddNSmm", 2, c.lat) + " " + AngleToDMS("ddEWmm", 2, c.lon) + (c.dst > 0 ? " DST" : "");
}

}  // namespace

// Gives the x where a caption line ends so that it follows the wheel's circle of radius r at the
// right edge. v is the line's depth below the top and d is the squared half-chord there. For r =
// 100 and v = 20: d = 10000 - 6400 = 3600, sqrt 60, result Right - 40. At v = 0 the result is
// Right - r.
std::int32_t CaptionEdgeX(std::int32_t v, std::int32_t r, std::int32_t Right) {
    if (v > 2 * r) v = 2 * r;  // below the circle: keep to its lowest point
    if (v < 0) v = 0;
    const double d = double(r) * r - double(r - v) * (r - v);
    return Right - (r - std::int32_t(Round(std::sqrt(d))));
}

std::string ChartDateLine(const TAstroChart& chart) {
    // In English whatever the page's language, as every date of the
    // multi-chart captions.
    return FormatJD("M dd, yyyy hh:mm (", 0, false, LocalJD(chart)) + HoursToText("+hh:mm", chart.zon) + " " +
           HoursToText("+hh:mm", chart.dst) + ")";
}

// The place is trimmed, latitude is padded with blanks on both sides, and longitude follows it
// directly.
std::string ChartPlaceLine(const TAstroChart& chart) {
    return Trimmed(chart.place) + AngleToDMS(" ddNSmm ", 2, chart.lat) + AngleToDMS("ddEWmm", 2, chart.lon);
}

// First is the y of the first line. Step is the signed line pitch: positive for blocks that grow
// down from the top, negative for blocks that grow up from the bottom.
TCaptionBlock::TCaptionBlock(TCanvas& Canvas, const TRect& Picture, std::vector<TRect>& Taken, std::int32_t First,
                             int Step)
    : canvas_(Canvas), picture_(Picture), taken_(Taken), before_(Taken), asked_(First), y_(First), step_(Step) {}

void TCaptionBlock::Write(std::int32_t x, const std::string& text) {
    // Where the block asks for the line, unless the lines before it moved
    // further; from there it may move three steps away from the edge.
    const std::int32_t y = step_ > 0 ? std::max(asked_, y_) : std::min(asked_, y_);
    // A line may slide at most three steps away from its slot, in [y, y+3·step] when going down or
    // [y+3·step, y] when going up. Only the first line may instead reach back to the picture's top
    // or bottom edge.
    const std::int32_t farthest = y + 3 * step_;
    const std::int32_t low = step_ > 0 ? (first_ ? picture_.top : y) : farthest;
    const std::int32_t high = step_ > 0 ? farthest : (first_ ? picture_.bottom : y);
    const TTextPlace p = PlaceText(canvas_, text, TTextPlace{x, y}, picture_, low, high, before_, TextGap);
    taken_.push_back(TextBoxAt(canvas_, text, p.x, p.y));
    canvas_.TextOut(p.x, p.y, text);
    // The next line is asked one step past where this one landed, while asked_ keeps the plain
    // pitch. A line that was pushed along pushes the rest, and one that stayed leaves later lines
    // on their grid.
    y_ = p.y + step_;
    asked_ += step_;
    first_ = false;
}

// Keeps the slot of an unwritten line so that the lines after it land where they would if it had
// been written.
void TCaptionBlock::Skip() {
    y_ += step_;
    asked_ += step_;
    first_ = false;
}

void DrawSettingsBlock(TCanvas& Canvas, const TRect& Picture, std::vector<TRect>& Taken, std::int32_t x,
                       std::int32_t bottom, int LH, const TAstroChart& c0, bool progressed, const std::string& ephLine,
                       const TColPal& Pal) {
    // The block grows upward from one line height above bottom, so the logo lands lowest and the
    // ephemeris line ends up on top.
    TCaptionBlock block(Canvas, Picture, Taken, bottom - LH, -LH);
    auto upLine = [&](const std::string& text) { block.Write(x, text); };
    Canvas.Font.Style |= fsUnderline;
    Canvas.Font.Color = Pal.clPlanet[9];
    upLine(LogoText);
    Canvas.Font.Style &= Byte(~fsUnderline);
    Canvas.Font.Color = Pal.clText;
    upLine("Orb " + IntToStr(Round(100 * c0.KOrb)) + "% " + Prefs.OrbsName);
    upLine(AspAppSepNames[Language][c0.AspAppSep]);
    if (progressed) upLine(std::string("Pgs.method: ") + CuspMethodNames[Language][c0.cuspgs]);
    if (c0.ocen != 0) upLine(std::string(ObjNames[Language][c0.ocen]) + CenterSuffix[Language]);
    upLine(HouseSystemNames[Language][c0.hsys]);
    upLine(ephLine);
}

void DrawWheelCaptions(TCanvas& Canvas, const TRect& Rect, const TRect& Picture, TAstroChartA& ch, bool UsePal1,
                       const TColPal& Pal) {
    // Language indexes the name tables below, and only 0 and 1 are accepted.
    if (Language > 1) throw ERequestFatal("DrawWheelCaptions: language out of range");
    const std::size_t n = ch.size();
    const TAstroChart& c0 = ch[0];
    // With UsePal1 the chart data is hidden unless the configuration asks for full data.
    const bool ShowData = !UsePal1 || CGIConfig.FullData;
    if (UsePal1) {
        Canvas.Font.Name = "Arial";
        Canvas.Font.Size = 9;
    } else {
        Canvas.Font.Name = Prefs.TextFontName;
        Canvas.Font.Size = Prefs.TextFontSize - 1;
    }
    Canvas.Font.Charset = 1;
    const std::int32_t r = std::int32_t(Trunc((Rect.right - Rect.left) / 2.0));
    const int LH = Canvas.TextHeight("W");
    // k counts the right block's lines. Each rightLine call, whether it writes or skips, advances
    // k so that CaptionEdgeX follows the circle further down.
    int k = 1;
    Canvas.Font.Color = Pal.clText;

    // Top right: who and when, hugging the outer circle.
    std::vector<TRect> taken = WheelTextBoxes;
    // taken starts from WheelTextBoxes so that the captions avoid text already on the wheel; all
    // three blocks add their boxes to it.
    TCaptionBlock right(Canvas, Picture, taken, Rect.top, LH);
    auto rightLine = [&](const std::string& text, bool write) {
        if (write)
            right.Write(CaptionEdgeX(k * LH, r, Rect.right), text);
        else
            right.Skip();
        ++k;
    };
    SetFontBold(Canvas.Font, true);
    // RingNames[0] labels chart 0 only when a second chart shares the wheel.
    rightLine(Trimmed(c0.name) + (n > 1 ? RingNames[0] : ""), true);
    SetFontBold(Canvas.Font, false);
    if (ShowData) {
        if (c0.ctyp == 0 || c0.ctyp == 6) {
            rightLine(NatalTimeLine(c0), true);
        } else if (IsProgressedType(c0.ctyp) || IsDirectedType(c0.ctyp)) {
            rightLine("Forecast for " + FormatJD("M dd, yyyy hh:mm", Language, false, c0.pJD), true);
            if (IsProgressedType(c0.ctyp))
                rightLine("Positions for " + FormatJD("M dd, yyyy hh:mm:ss", Language, false, c0.JD), true);
        }
    }
    if (n > 1) {
        const TAstroChart& c1 = ch[1];
        SetFontBold(Canvas.Font, true);
        rightLine(Trimmed(c1.name) + RingNames[2], true);
        SetFontBold(Canvas.Font, false);
        // When data is hidden, the second chart's date line is skipped rather than dropped, which
        // keeps its slot so the line after it stays in place.
        rightLine(c1.ctyp == 0 || c1.ctyp == 6 ? ChartDateLine(c1)
                                               : FormatJD("M dd, yyyy hh:mm GMT", Language, false, c1.pJD),
                  ShowData);
    }
    if (c0.Ayan.typ != 0) rightLine(AyanamsaCaption(c0.Ayan, false), true);

    // Top left: where.
    if (ShowData) {
        TCaptionBlock left(Canvas, Picture, taken, Rect.top, LH);
        // Place and coordinates are written for at most the first two charts.
        for (std::size_t c = 0; c < n && c < 2; ++c) {
            left.Write(Rect.left + 1, Trimmed(ch[c].place));
            left.Write(Rect.left + 1, CoordinatesLine(ch[c]));
        }
    }

    // Bottom left, from the bottom up: the logo line and how the chart was computed.
    DrawSettingsBlock(Canvas, Picture, taken, Rect.left + 1, Rect.bottom, LH, c0, IsProgressedType(c0.ctyp),
                      std::string("Eph:") + EphNames[Language][c0.EphUsed], Pal);
}
