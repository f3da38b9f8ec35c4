#include "images/gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "images/gif.h"
#include "images/textfit.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/numconv.h"

const char* const GaugeBadCaption[2] = {"Bad", "Плохо"};
const char* const GaugeGoodCaption[2] = {"Good", "Хорошо"};

namespace {

constexpr TColor Red = 0x0000FF, Lime = 0x00FF00, Yellow = 0x00FFFF, Navy = 0x800000;
constexpr int GaugeFontSize = 9;
constexpr Byte AnsiCharset = 0;

}  // namespace

void DrawGauge(TCanvas& c, Word W, Byte Lang, double Bad, double Good, double Range) {
    if (Lang > 1) throw ERequestFatal("CreateGauge: language out of range");
    const int H = W / 9;
    const int cx = int(Round(W / 2.0));
    const double k = W / (2 * Range);  // pixels per unit

    c.Font.Name = "Arial";
    c.Font.Charset = AnsiCharset;
    c.Font.Size = GaugeFontSize;
    c.Font.Style = 0;
    const int th = PointsToPixels(GaugeFontSize);

    TRect R{1, 1, W, H};
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Rectangle(R.left, R.top, R.right, R.bottom);
    R.top += 3 * c.Pen.Width;
    R.bottom -= 3 * c.Pen.Width;

    // Bar lengths in pixels; a negative score gives an empty bar however
    // far below zero it lies.
    auto length = [&](double v) { return int(std::max<std::int64_t>(Round(k * v), -std::int64_t(W) - 2)); };
    c.Brush.Color = Red;
    c.FillRect(TRect{1 + cx - length(Bad), R.top, cx, R.bottom});
    c.Brush.Color = Lime;
    c.FillRect(TRect{cx, R.top, cx + length(Good) - 1, R.bottom});

    c.Pen.Color = Yellow;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.MoveTo(cx - 1, R.top - 2);
    c.LineTo(cx - 1, R.bottom + 2);

    c.Font.Color = Navy;
    const int ty = 1 + int(Trunc((H - th) / 2.0));
    c.TextOut(4, ty, GaugeBadCaption[Lang]);
    const std::string good = GaugeGoodCaption[Lang];
    c.TextOut(W - 3 - c.TextWidth(good), ty, good);
    // The net value stands just right of the centre line: the line never
    // crosses it, and it is written on white or on the lime bar, never on
    // the red one.
    const std::string net = FormatFixed(Good - Bad, 1) + " %";
    c.TextOut(cx + TextGap - c.TextInk(net).left, ty, net);
}

bool CreateGauge(Word W, Byte Lang, const std::string& FileName, double Bad, double Good, double Range,
                 const std::string& Text) {
    (void)Text;
    Range = std::fabs(Range);
    if (!(Range > 0)) return false;  // 0, or no number at all
    if (Range > 100) Range = 100;
    if (Good > Range) Good = Range;
    if (Bad > Range) Bad = Range;
    TBitmap bmp(W, W / 9);
    DrawGauge(bmp.Canvas(), W, Lang, Bad, Good, Range);
    std::string err;
    SaveBmpAsGIF(FileName, &bmp, err);
    return err.empty();
}
