/*
 * Draws the South Indian square chart on a canvas: twelve fixed sign cells around a 4x4 grid whose
 * centre 2x2 block holds the native's data. PlotSouthChart sizes the cells from the rectangle's
 * width and fills and outlines each sign's cell. Then, for each sign, it draws the marks (sign
 * label, house number, sarvashtakavarga points) first and the objects after, so that PlaceText can
 * keep the object lines clear of the marks' boxes. Colours follow Prefs.ColPatt and the palette,
 * and options follow Prefs.vl. The pen set up at the start is saved and restored at the end;
 * PlotSouthChartPicture wraps all of this in a filled square bitmap.
 */
#include "vedic/southchart.h"

#include <algorithm>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/vedic_captions.h"
#include "calc/zodiac.h"
#include "images/textfit.h"
#include "images/wheel.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/numconv.h"
#include "platform/text.h"

// Maps grid row and column 1..4 to a sign; row and column 0 pad the table so 1-based loops index
// it directly, and 0 marks the four centre cells. Signs run clockwise: 1 in the second cell of the
// top row, 6 in the bottom-right corner, 9 in the bottom-left, 12 in the top-left.
const Byte SouthChartCells[5][5] = {
    {0, 0, 0, 0, 0},
    {0, 12, 1, 2, 3},
    {0, 11, 0, 0, 4},
    {0, 10, 0, 0, 5},
    {0, 9, 8, 7, 6},
};

namespace {

// House groups used for fills and label colours; house 1 is in both the trikona and the kendra
// set, and callers test trikona first.
bool IsDusthana(int h) { return h == 6 || h == 8 || h == 12; }
bool IsTrikona(int h) { return h == 1 || h == 5 || h == 9; }
bool IsKendra(int h) { return h == 1 || h == 4 || h == 7 || h == 10; }
// Tests bit id of a 32-bit dignity mask; ids outside 0..31 read as not set.
bool InDignitySet(std::uint32_t set, int id) { return id >= 0 && id < 32 && (set >> id & 1) != 0; }

// Text positions are 16-bit: one outside 0..65535 ends the request.
void TextAt(TCanvas& canvas, int x, int y, const std::string& text) {
    canvas.TextOut(CheckedWord(x, "PlotSouthChart text x"), CheckedWord(y, "PlotSouthChart text y"), text);
}

// Fill of a sign's cell by the colour pattern; a pattern above 2 leaves
// the brush colour as it is.
void CellFill(const TColPal& pal, Byte sign, int house, TColor& colour) {
    // Pattern 1 cycles the first four element colours by sign: signs 1, 5 and 9 take clElem[0],
    // and sign 6 takes clElem[1]. Pattern 2 goes by house, testing dusthana before trikona before
    // kendra, so house 1 takes clElem[5].
    if (Prefs.ColPatt == 0)
        colour = pal.clBack;
    else if (Prefs.ColPatt == 1)
        colour = pal.clElem[(sign - 1) % 4];
    else if (Prefs.ColPatt == 2)
        colour = IsDusthana(house) ? pal.clElem[4]
                 : IsTrikona(house) ? pal.clElem[5]
                 : IsKendra(house)  ? pal.clElem[6]
                                    : pal.clBack;
}

// A label's colour: the text colour for pattern 0, the pattern's colour
// for 1 and 2; a pattern above 2 leaves the font colour as it is.
void PatternColour(TColor byPattern, TColor& colour, const TColPal& pal) {
    if (Prefs.ColPatt == 0)
        colour = pal.clText;
    else if (Prefs.ColPatt <= 2)
        colour = byPattern;
}

// Pixel edges of one sign's cell as drawn by PlotSouthChart.
struct TCellBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Writes a text and adds the box it paints to `boxes`.
void MarkAt(TCanvas& canvas, int x, int y, const std::string& text, std::vector<TRect>& boxes) {
    // Records TextBoxAt's box so that later object lines can be placed around this text.
    boxes.push_back(TextBoxAt(canvas, text, x, y));
    TextAt(canvas, x, y, text);
}

// Sign label, house number and sarvashtakavarga points of sign s; the boxes
// they paint.
std::vector<TRect> DrawSignMarks(TCanvas& canvas, const TAstroChart& chart, const TColPal& pal, Byte s,
                                 const TCellBox& c, int margin) {
    std::vector<TRect> boxes;
    const TVelkarin& vl = Prefs.vl;
    const int h = chart.SignInHouse[s];
    std::string label;
    // A ShowVedObjAs other than 0 or 1 leaves the label empty.
    if (vl.ShowVedObjAs == 0)
        label = VedSignAbbr[s];
    else if (vl.ShowVedObjAs == 1)
        label = std::string(1, char(SignGlyphs[s]));
    PatternColour(pal.clZodi[s - 1], canvas.Font.Color, pal);
    // The sign label sits at the cell's bottom right: one trailing space in from the right edge
    // and 1.2 text heights up from the bottom.
    if (vl.ZodiacInChart)
        MarkAt(canvas, c.right - canvas.TextWidth(label + " "), c.bottom - int(Round(1.2 * canvas.TextHeight(label))),
               label, boxes);

    if (vl.HouseNumInChart) {
        const std::string text = IntToStr(h);
        const int x = c.right - canvas.TextWidth(text + " ");
        // Pattern 0 uses the plain text colour; otherwise a dusthana house with RedDusthana takes
        // clPlanet[5], a trikona with GreenTrikona takes clPlanet[6], and the rest take clLabel.
        if (Prefs.ColPatt == 0)
            canvas.Font.Color = pal.clText;
        else if (IsDusthana(h) && vl.RedDusthana)
            canvas.Font.Color = pal.clPlanet[5];
        else if (IsTrikona(h) && vl.GreenTrikona)
            canvas.Font.Color = pal.clPlanet[6];
        else
            canvas.Font.Color = pal.clLabel;
        SetFontBold(canvas.Font, true);
        MarkAt(canvas, x, c.top + margin, text, boxes);
        SetFontBold(canvas.Font, false);
    }

    const int v = chart.asv.Sarva[s];
    // Points show only when the option is on and the sign has more than zero. They sit a margin
    // above the cell's vertical middle, inside a rounded square of side d (the larger of text
    // width and height) plus a margin each way; that square's box joins the marks.
    if (vl.AshtVargaInChart && v > 0) {
        const std::string text = IntToStr(v);
        const int tw = canvas.TextWidth(text + " ");
        const int x = c.right - tw;
        const int y = c.top + (c.bottom - c.top) / 2 - margin;
        const int d = std::max(canvas.TextWidth(text), canvas.TextHeight(text));
        canvas.RoundRect(x - margin, y - margin, x + d + margin, y + d + margin, tw / 3, tw / 3);
        boxes.push_back(TRect{x - margin, y - margin, x + d + margin, y + d + margin});
        // Example: with SarvaBelow 25 and SarvaAbove 30, 24 points draw in clBad, 31 in clGood,
        // and 25 through 30 in clNeutral.
        canvas.Font.Color = Prefs.ColPatt == 0        ? pal.clText
                            : v < vl.SarvaBelow ? pal.clBad
                            : v > vl.SarvaAbove ? pal.clGood
                                                : pal.clNeutral;
        TextAt(canvas, x, y, text);
    }
    return boxes;
}

// The objects of sign s, one line each from the cell's top-left corner,
// then the Beeja or Kshetra point. Each line goes where PlaceText puts it
// inside the cell and clear of the sign's marks: one that would run into a
// mark moves down past it, and the lines after it follow.
void DrawSignObjects(TCanvas& canvas, const TAstroChart& chart, const TColPal& pal, Byte s, const TCellBox& c,
                     int margin, const TPlanets& objects, const TPen& saved, const std::vector<TRect>& marks) {
    const TVelkarin& vl = Prefs.vl;
    int x = c.left + margin;
    int y = c.top + margin;
    // Every line restarts at the cell's left margin at the current y; PlaceText returns where it
    // actually goes, and that becomes the draw position.
    const auto place = [&](const std::string& text) {
        const TTextPlace p = PlaceText(canvas, text, TTextPlace{c.left + margin, y},
                                       TRect{c.left, c.top, c.right, c.bottom}, y, c.bottom, marks, TextGap);
        x = p.x;
        y = p.y;
    };
    for (const TPlanet& o : objects) {
        const int id = o.pl;
        // Objects are drawn in the order of the sorted list; those not in sign s or hidden in pvis
        // are skipped.
        if (SignOf(o.lon) != s || !chart.pvis.Get(std::size_t(id))) continue;
        std::string label;
        if (vl.ShowVedObjAs == 0)
            label = VedObjAbbr[id];
        else if (vl.ShowVedObjAs == 1)
            label = std::string(1, char(PlanetGlyphs[id]));
        if (vl.DignInChart) {
            if (InDignitySet(chart.InExalt, id)) label += char(ExaltationGlyph);
            if (InDignitySet(chart.InDebil, id)) label += char(DebilitationGlyph);
        }
        // A negative speed adds the retrograde glyph; the two nodes are left out of this test.
        if (chart.splon[id] < 0 && id != oNNode && id != oSNode) label += char(RetroGlyph);
        label += ' ';
        // Pattern 1 colours each object by its own palette entry, pattern 2 by clPlanet[5], and
        // pattern 0 by the text colour.
        PatternColour(Prefs.ColPatt == 1 ? pal.clPlanet[id] : pal.clPlanet[5], canvas.Font.Color, pal);
        if (vl.DegreesInChart) label += GlyphText(FormatLongitude("dd°mm", Language, o.lon));
        place(label);
        TextAt(canvas, x, y, label);
        // An object in its own sign (InSwak) gets a frame around its label, drawn in the font
        // colour at half the saved pen width (at least 1); the pen is then restored from saved.
        if (vl.DignInChart && InDignitySet(chart.InSwak, id)) {
            canvas.Pen.Color = canvas.Font.Color;
            canvas.Pen.Width = std::max(1, int(Round(saved.Width / 2.0)));
            canvas.Rectangle(x - 1, y + 1, x + canvas.TextWidth(label) + 1, y + canvas.TextHeight(label) + 1);
            canvas.Pen = saved;
        }
        // y moves down one text height past wherever PlaceText put this line, so the next line
        // starts below it.
        y += canvas.TextHeight(label);
    }
    // For gen 1, the Beeja label goes in the sign of chart.Beeja, italic in even signs; for gen 2,
    // the Kshetra label goes in the sign of chart.Kshetra, italic in odd signs.
    if (chart.gen != 0 && vl.ShowBeejaKshetra) {
        canvas.Font.Color = pal.clText;
        std::string text;
        bool italic = false;
        if (chart.gen == 1 && s == SignOf(chart.Beeja)) {
            text = "Beeja";
            italic = s % 2 == 0;
        } else if (chart.gen == 2 && s == SignOf(chart.Kshetra)) {
            text = "Kshetra";
            italic = s % 2 == 1;
        }
        if (!text.empty()) {
            if (italic) canvas.Font.Style |= fsItalic;
            place(text);
            TextAt(canvas, x, y, text);
            // Italic is cleared after the label so that later text is upright.
            canvas.Font.Style &= Byte(~fsItalic);
            y += canvas.TextHeight(text);
        }
    }
}

}  // namespace

void PlotSouthChart(const TAstroChart& chart, const TRect& R, TCanvas& canvas, const TColPal& pal, std::string& err) {
    const int H = R.bottom - R.top;
    // A rectangle under 50 pixels high appends an error to err and draws nothing.
    if (H < 50) {
        err += "PlotSouthChart() error. Incorrect chart rectangle\r\nAR.Bottom=" + IntToStr(R.bottom) +
               " AR.Top=" + IntToStr(R.top);
        return;
    }
    SetGlyphFont(canvas, CheckedWord(H, "PlotSouthChart height"));
    canvas.Font.Size = Prefs.AstroFontSizeBMP;
    // Font sizes above 14 switch to the TrueType font name.
    canvas.Font.Name = Prefs.AstroFontSizeBMP > 14 ? Prefs.AstroFontNameTTF : Prefs.AstroFontNameBMP;

    int pw = canvas.Pen.Width;
    // An odd pen width above 1 is raised by one (3 becomes 4), so inset = pw / 2 is exactly half
    // the pen.
    if (pw > 1 && pw % 2 == 1) ++pw;
    canvas.Pen.Width = pw;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = Prefs.ColPatt == 0 ? pal.clText : pal.clCircle;
    const TPen saved = canvas.Pen;

    const int W = R.right - R.left;
    // Cells are sized from the width alone; step = cell - pw makes neighbouring cells overlap by
    // the pen width so they share one border. Example: W 400 and pen 2 give cell 100, step 98,
    // inset 1 and margin 4; column 2 starts at R.left + 99 and ends 99 pixels further right.
    const int cell = int(Round(W / 4.0));
    const int step = cell - pw, inset = pw / 2, margin = 2 * pw;
    // Indexed by sign 1..12; entry 0 is unused.
    TCellBox boxes[13];
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            const Byte s = SouthChartCells[r][c];
            if (s == 0) continue;
            TCellBox& b = boxes[s];
            b.left = R.left + 1 + (c - 1) * step;
            b.top = R.top + 1 + (r - 1) * step;
            b.right = b.left + cell - inset;
            b.bottom = b.top + cell - inset;
            const int h = chart.SignInHouse[s];
            CellFill(pal, s, h, canvas.Brush.Color);
            // The fill shows only when ChartShading is above 0; otherwise the brush is clear and
            // only the outline is drawn.
            canvas.Brush.Style = Prefs.vl.ChartShading > 0 ? bsSolid : bsClear;
            // The cell of house 1 is outlined at twice the pen width; the width is reset before
            // the next cell.
            if (h == 1) canvas.Pen.Width = 2 * pw;
            canvas.Rectangle(b.left, b.top, b.right, b.bottom);
            canvas.Pen.Width = pw;
        }

    // A clear brush keeps the text and the points' rounded squares from painting a background.
    canvas.Brush.Style = bsClear;
    TPlanets objects;
    // Objects 1..20 are collected with their longitudes and sorted once for all signs.
    for (int id = 1; id <= 20; ++id) {
        TPlanet p;
        p.pl = Byte(id);
        p.lon = chart.plon[id];
        objects.push_back(p);
    }
    SortPlanetsByLon(objects, true);
    // Marks are drawn first so that DrawSignObjects can avoid their boxes.
    for (Byte s = 1; s <= 12; ++s) {
        const std::vector<TRect> marks = DrawSignMarks(canvas, chart, pal, s, boxes[s], margin);
        DrawSignObjects(canvas, chart, pal, s, boxes[s], margin, objects, saved, marks);
    }

    // The native's data fills the centre 2x2 block, measured in whole cells from R's corner.
    DrawNativeInfo(canvas, pal, chart,
                   TRect{R.left + 1 + cell, R.top + 1 + cell, R.left + 1 + 3 * cell, R.top + 1 + 3 * cell});
    // Restores the pen saved after setup, undoing the per-cell width changes.
    canvas.Pen = saved;
}

void DrawNativeInfo(TCanvas& canvas, const TColPal& pal, const TAstroChart& chart, const TRect& R) {
    int y = R.top;
    canvas.Font.Name = "Arial";
    canvas.Font.Charset = 1;
    canvas.Font.Color = pal.clText;
    // Row by Language, column by gen; only gen 1 and 2 get a mark, and a Language above 1 ends the
    // request before the table is read.
    static const char* const SexMarks[2][3] = {{"", "[M] ", "[F] "}, {"", "[М] ", "[Ж] "}};
    if (Language > 1) throw ERequestFatal("DrawNativeInfo: language out of range");
    const char* sex = chart.gen == 1 || chart.gen == 2 ? SexMarks[Language][chart.gen] : "";
    // Lines in drawing order: the varga name in capitals with its number, a blank line, name,
    // local date and time (UT shifted by zone and saving), zone, place, coordinates, ayanamsa,
    // node kind and a closing blank line.
    const std::string lines[] = {
        sex + UpperAscii(VargaNames[Language][chart.harm]) + " (" + IntToStr(chart.harm) + ")",
        "",
        std::string(TrimView(chart.name)),
        FormatJD(" dd M yyyy hh:mm ", 0, false, chart.JD + (chart.zon + chart.dst) / 24),
        "Time zone: " + HoursToText("+hh:mm", chart.zon + chart.dst),
        std::string(TrimView(chart.place)),
        LatLonToText(chart.lat, chart.lon),
        AyanamsaCaption(chart.Ayan, true),
        chart.TrueNode ? "True Node" : "Mean Node",
        "",
    };
    for (const std::string& line : lines) DrawFittedLine(line, canvas, R, y);
    // Leaves the canvas font one point larger on return.
    canvas.Font.Size += 1;
}

void DrawFittedLine(const std::string& text, TCanvas& canvas, const TRect& R, int& y) {
    const int pw = canvas.Pen.Width;
    // Example: a 200-pixel-wide rectangle with pen 2 leaves 196 pixels; a fitted text 100 pixels
    // wide starts 48 pixels in from R.left.
    const int avail = R.right - R.left - 2 * pw;
    const std::string fitted = FitTextToWidth(text, canvas, avail);
    const int x = R.left + int(Round((avail - canvas.TextWidth(fitted)) / 2.0));
    TextAt(canvas, x, y, fitted);
    // Each line moves y down by the font size in pixels plus the pen width.
    y += PointsToPixels(canvas.Font.Size) + pw;
}

void PlotSouthChartPicture(const TAstroChart& chart, TBitmap& bmp, int side, std::string& err) {
    // Fills the whole bitmap with palette 1's clHTMTable colour, then draws the chart over it with
    // palette 1; errors are appended to err.
    bmp.SetSize(side, side);
    TCanvas& canvas = bmp.Canvas();
    canvas.Brush.Color = ColPal[1].clHTMTable;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect{0, 0, side, side});
    PlotSouthChart(chart, TRect{0, 0, side, side}, canvas, ColPal[1], err);
}
