// DrawChart and the shared state and small routines of the wheel layers.
#include "images/wheel.h"

#include "calc/angles.h"
#include "calc/utils.h"
#include "images/postable.h"
#include "platform/errors.h"
#include "platform/numconv.h"

// Indexed by ch[0].fsi, which DrawChart clamps to 0..4 before the lookup.
const Byte WheelGlyphSizes[5] = {7, 8, 10, 11, 13};

const char* const CenterSuffix[2] = {"-center", "-центр"};
const char* const RingNames[3] = {" (outer)", " (middle)", " (inner)"};

// Set by DrawChart from the canvas; 32 takes the TrueType font and a DPI-based pen, other values
// the bitmap font, a background fill and pen width 1.
Byte WheelCanvasKind = 0;
Byte ChartCount = 0;
std::int32_t WheelX0 = 0, WheelY0 = 0;
std::int32_t WheelDiameter = 0;
std::int32_t WheelRadius = 0;
Word LineUnit = 0;
std::vector<std::int32_t> RingWidths;
std::vector<double> RingFractions;
std::vector<double> RingMidFractions;
std::int32_t CircleCount = 0;
TGlyphExtents GlyphExtents;
// One array per chart, indexed by object number: where each body's aspect lines end.
TScreenPosA ScreenPositions;
std::vector<TRect> WheelTextBoxes;

namespace {
// Puts every shared variable back to its start value; the initialiser of the bool below registers
// it during static initialisation.
void ResetWheelState() {
    WheelCanvasKind = 0;
    ChartCount = 0;
    WheelX0 = WheelY0 = WheelDiameter = WheelRadius = 0;
    LineUnit = 0;
    RingWidths.clear();
    RingFractions.clear();
    RingMidFractions.clear();
    CircleCount = 0;
    GlyphExtents = TGlyphExtents();
    ScreenPositions.clear();
    WheelTextBoxes.clear();
}
const bool wheelResetRegistered = RegisterGlobalReset(ResetWheelState);
}  // namespace

void TextExtents(TCanvas& Canvas, Word& Height, Word& HalfHeight, Word& Width, Word& HalfWidth,
                 const std::string& Text) {
    Width = CheckedWord(Canvas.TextWidth(Text), "TextExtents width");
    HalfWidth = Word(Width >> 1);
    Height = CheckedWord(Canvas.TextHeight(Text), "TextExtents height");
    HalfHeight = Word(Height >> 1);
}

// The box is taken with the brush the text is written with, since TextBoxAt gives the whole cell
// on a solid brush and only the ink otherwise.
void WheelTextOut(TCanvas& Canvas, std::int32_t X, std::int32_t Y, const std::string& Text) {
    WheelTextBoxes.push_back(TextBoxAt(Canvas, Text, X, Y));
    Canvas.TextOut(X, Y, Text);
}

// Y grows downwards, so angle 0 lies left of the centre: angle 0, Fraction 1 gives (WheelX0,
// WheelY0 + WheelRadius).
void WheelPolarPoint(std::int32_t& X, std::int32_t& Y, double Angle, double Fraction) {
    X = std::int32_t(Round((WheelX0 + WheelRadius) - CosD(Angle) * (WheelRadius * Fraction)));
    Y = std::int32_t(Round((WheelY0 + WheelRadius) - SinD(Angle) * (WheelRadius * Fraction)));
}

void SwapWords(Word& A, Word& B) {
    const Word t = A;
    A = B;
    B = t;
}

void SortByAngle(std::vector<TObjDesc>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j].ang < list[i].ang) {
                SwapWords(list[i].obj, list[j].obj);
                SwapWords(list[i].ang, list[j].ang);
            }
}

namespace {

// The labels spread in one sweep that starts with label `first`; the
// labels before it are taken a turn later (360 degrees on).
std::vector<double> SweepLabels(const std::vector<TRingLabel>& labels, int shift, std::size_t first) {
    std::vector<double> angles(labels.size());
    std::vector<TRect> taken;  // the boxes of the labels placed so far
    // A front label of object 21 is pinned; its boxes enter taken first, so labels swept before it
    // still clear it.
    const bool pinned = labels.front().obj == 21;
    // Labels before first are swept last, so they get a full turn to keep angles rising: with
    // first = 2, label 0 wanted at 10 is swept at 370.
    const auto turn = [&](std::size_t i) { return i < first ? 360.0 : 0.0; };
    if (pinned) {
        const std::vector<TRect> boxes = labels.front().boxesAt(labels.front().want + turn(0));
        taken.insert(taken.end(), boxes.begin(), boxes.end());
    }
    bool started = false;
    double last = 0.0;
    for (std::size_t n = 0; n < labels.size(); ++n) {
        const std::size_t i = (first + n) % labels.size();
        double a = labels[i].want + turn(i);
        if (i == 0 && pinned) {
            angles[i] = a;
            // The next label must still stand shift degrees after the pinned one, unless an
            // earlier label already needs more.
            last = started && last > a + shift ? last : a + shift;
            started = true;
            continue;
        }
        if (started && a < last) a = last;
        std::vector<TRect> boxes = labels[i].boxesAt(a);
        // One degree per step; after 360 steps the label stays even if its boxes still meet.
        for (int step = 0; step < 360 && BoxesMeet(boxes, taken, TextGap); ++step) boxes = labels[i].boxesAt(++a);
        taken.insert(taken.end(), boxes.begin(), boxes.end());
        angles[i] = a;
        last = a + shift;
        started = true;
    }
    return angles;
}

}  // namespace

std::vector<double> SpreadLabels(const std::vector<TRingLabel>& labels, int shift) {
    if (labels.empty()) return {};
    std::vector<double> angles = SweepLabels(labels, shift, 0);
    bool wrapped = false;
    for (std::size_t i = 0; i < labels.size(); ++i) wrapped |= angles[i] >= 360 && angles[i] > labels[i].want;
    if (!wrapped) return angles;
    std::size_t first = 0;
    // Starts with the gap across 0 degrees. Example: wants 10, 20, 350 give gaps 10 and 330
    // against 20 across 0, so first = 2 and the sweep runs 350, 370, 380.
    double widest = labels.front().want + 360.0 - labels.back().want;
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        if (labels[i + 1].want - labels[i].want > widest) {
            widest = labels[i + 1].want - labels[i].want;
            first = i + 1;
        }
    return first == 0 ? angles : SweepLabels(labels, shift, first);
}

void DrawChart(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
               const TPrinterPreferences& PrinterPrefs, bool UsePal1, Byte Flags, int PalIdx, TRect& OutRect) {
    if (ch.empty()) throw ERequestFatal("DrawChart: no chart");
    // PalIdx -1 lets UsePal1 choose palette 1, else the chart's own pli.
    int palNum = PalIdx == -1 ? (UsePal1 ? 1 : ch[0].pli) : PalIdx;
    if (palNum < 0 || palNum > 3) throw ERequestFatal("DrawChart: palette index out of range");
    const TColPal& pal = ColPal[palNum];
    // A printer with fewer than 16 colours sets ColPatt 0 for this drawing, so the layers write
    // labels in the text colour; the old value is restored at the end.
    const Byte oldColPatt = Prefs.ColPatt;
    WheelCanvasKind = CanvasKind(Canvas);
    if (WheelCanvasKind == 32) {
        if (PrinterPrefs.NUMCOL < 16) Prefs.ColPatt = 0;
        Canvas.Pen.Color = pal.clText;
        Canvas.Font.Name = Prefs.AstroFontNameTTF;
        Canvas.Font.Size = Prefs.AstroFontSizeTTF;
    } else {
        Canvas.Pen.Color = pal.clCircle;
        Canvas.Font.Name = Prefs.AstroFontNameBMP;
        ch[0].fsi = ch[0].fsi < 0 ? 0 : ch[0].fsi > 4 ? 4 : ch[0].fsi;
        Canvas.Font.Size = WheelGlyphSizes[ch[0].fsi];
        Canvas.Font.Charset = 2;
    }
    const std::size_t n = ch.size();
    if (n > 255) throw ERequestFatal("DrawChart: too many charts");
    // Emptied before any layer writes, so captions avoid only this wheel's texts.
    WheelTextBoxes.clear();
    // Three or more charts take the multi wheel whatever the style; with one or two, style 0 gives
    // the classic wheel and style 1 the radial or bi-wheel; other styles draw no wheel and leave
    // OutRect unchanged.
    if (n >= 3)
        DrawMultiWheel(ch, AspGrid, Rect, Canvas, PrinterPrefs, OutRect);
    else if (ch[0].style == 0)
        DrawClassicWheel(ch, AspGrid, AspMode, Rect, Canvas, PrinterPrefs, UsePal1, OutRect);
    else if (ch[0].style == 1 && n == 1)
        DrawRadialWheel(ch, AspGrid, AspMode, Rect, Canvas, PrinterPrefs, UsePal1, OutRect);
    else if (ch[0].style == 1)
        DrawRadialBiWheel(ch, AspGrid, AspMode, Rect, Canvas, PrinterPrefs, OutRect);
    // Drawn after whichever wheel was drawn, from chart 0 and AspGrid[0].
    if (FlagIsSet(Flags, 1)) DrawPositionTable(ch[0], AspGrid[0], Rect, Canvas, pal);
    Prefs.ColPatt = oldColPatt;
}
