// The captions around the multi-chart wheel: the settings of the drawing in
// the lower-left corner, and name, date and place of the outer, middle and
// inner ring's chart in the other three corners.
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/chart.h"
#include "calc/utils.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"

namespace {

// The date line of a ring's chart: local time with zone and daylight saving
// for a natal or transit chart, else the forecast moment in UT.
std::string RingDateLine(const TAstroChart& c) {
    if (c.ctyp == 0 || c.ctyp == 6) return ChartDateLine(c);
    return FormatJD("M dd, yyyy hh:mm", 0, false, c.pJD);
}

}  // namespace

void DrawMultiCaptions(TCanvas& Canvas, const TRect& Rect, const TRect& Picture, TAstroChartA& ch, const TColPal& Pal) {
    if (ch.size() < 3) throw ERequestFatal("DrawMultiCaptions: fewer than three charts");
    if (Language > 1) throw ERequestFatal("DrawMultiCaptions: language out of range");
    const TFont glyphFont = Canvas.Font;
    Canvas.Font.Name = Prefs.TextFontName;
    Canvas.Font.Charset = 1;
    Canvas.Font.Size = Prefs.TextFontSize;
    const std::int32_t s = std::int32_t(Trunc((Rect.right - Rect.left) / 2.0));
    const int l = Canvas.TextHeight("W");

    bool progressed = false;
    for (int k = 0; k < 3; ++k) progressed = progressed || IsProgressedType(ch[k].ctyp);
    std::vector<TRect> taken = WheelTextBoxes;
    DrawSettingsBlock(Canvas, Picture, taken, Rect.left + 1, Rect.bottom, l, ch[0], progressed,
                      std::string("Eph: ") + EphNames[Language][EphUsed], Pal);

    // Chart 0 upper left, chart 1 upper right, chart 2 lower right; the
    // right-hand lines start just clear of the circle.
    for (int k = 0; k < 3; ++k) {
        const TAstroChart& c = ch[k];
        const std::string name = std::string(TrimView(c.name)) + RingNames[k];
        const std::string lines[3] = {name, RingDateLine(c), ChartPlaceLine(c)};
        SetFontBold(Canvas.Font, true);
        const int nameHeight = Canvas.TextHeight(name);
        TCaptionBlock block(Canvas, Picture, taken, k < 2 ? Rect.top : Rect.bottom - nameHeight, k < 2 ? l : -l);
        for (int j = 1; j <= 3; ++j) {
            block.Write(k == 0 ? 3 : CaptionEdgeX(j * l, s, Rect.right), lines[j - 1]);
            SetFontBold(Canvas.Font, false);
        }
    }
    Canvas.Font = glyphFont;
}
