// Chart wheels: the entry `DrawChart`, the state the layers of one wheel
// share while it is drawn, the classic wheel of one or two charts, the
// radial wheels of one, two and three or more charts, and the captions in
// the corners of their squares.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/types.h"
#include "images/glyphs.h"
#include "images/textfit.h"
#include "platform/canvas.h"

// One screen point of a body: where its aspect lines end.
struct TMyPoint {
    std::int32_t x = 0, y = 0;
    TPenStyle ps = psSolid;
    TColor cl = 0;
};
using TScreenPos = std::array<TMyPoint, 100>;
using TScreenPosA = std::vector<TScreenPos>;

// Height, half height, width and half width of the text last measured.
struct TGlyphExtents {
    Word Height = 0, HalfHeight = 0, Width = 0, HalfWidth = 0;
};

// Glyph font size in points by size index 0..4.
extern const Byte WheelGlyphSizes[5];

// Ring-name suffixes of the captions.
extern const char* const CenterSuffix[2];
extern const char* const RingNames[3];

// Shared state of the wheel being drawn (valid while one wheel is drawn).
extern Byte WheelCanvasKind;
extern Byte ChartCount;
extern std::int32_t WheelX0, WheelY0;
extern std::int32_t WheelDiameter;
extern std::int32_t WheelRadius;
extern Word LineUnit;
extern std::vector<std::int32_t> RingWidths;
extern std::vector<double> RingFractions;
extern std::vector<double> RingMidFractions;
extern std::int32_t CircleCount;
extern TGlyphExtents GlyphExtents;
extern TScreenPosA ScreenPositions;
// The boxes the layers of the wheel being drawn have painted their texts in
// (see TextBoxAt), for the captions to keep clear of; emptied when a wheel
// is begun.
extern std::vector<TRect> WheelTextBoxes;
// Writes a text of a wheel layer and records the box it paints.
void WheelTextOut(TCanvas& Canvas, std::int32_t X, std::int32_t Y, const std::string& Text);

// Draws the wheel of the charts into Rect of Canvas (see the wheel module
// for the variants). Element 0 of ch is the inner (natal) chart; its `fsi`
// is clamped to 0..4 and stays so, and the wheel clears `pvis` of each
// chart's centre object. An empty array, a palette number outside 0..3 or
// more than 255 charts ends the request (ERequestFatal).
void DrawChart(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
               const TPrinterPreferences& PrinterPrefs, bool UsePal1, Byte Flags, int PalIdx, TRect& OutRect);

// Measures Text in the canvas's current font into the four words.
void TextExtents(TCanvas& Canvas, Word& Height, Word& HalfHeight, Word& Width, Word& HalfWidth,
                 const std::string& Text);
// The canvas point at a wheel angle (degrees; 0 at nine o'clock, growing
// clockwise) and a distance from the centre in units of WheelRadius.
void WheelPolarPoint(std::int32_t& X, std::int32_t& Y, double Angle, double Fraction);
void SwapWords(Word& A, Word& B);

// One body of a planet ring or label layer: its id and its wheel angle in
// whole degrees.
struct TObjDesc {
    Word obj = 0;
    Word ang = 0;
};
// Puts the bodies in order of their angles by exchanges, pair by pair from
// the front; bodies of equal angle may change places (the order the wheels
// were drawn in).
void SortByAngle(std::vector<TObjDesc>& list);
// One label of a planet ring: its body, the wheel angle the body asks for,
// and the boxes of its texts when it is drawn at a wheel angle.
struct TRingLabel {
    Word obj = 0;
    double want = 0;
    std::function<std::vector<TRect>(double)> boxesAt;
};
// The wheel angles at which the labels of one ring are drawn, for labels in
// ascending order of their bodies' angles. Each label stands at least
// `shift` degrees after the one before it and then moves on by whole
// degrees until its boxes keep TextGap pixels from every label placed so far.
// The labels are taken from the first on; when that carries a label to
// 360 degrees or beyond, they are spread again from the one after the
// widest gap between the bodies, so that a group on both sides of 0 degrees
// is spread as one. An Ascendant sorted first keeps its angle, and the
// others clear it.
std::vector<double> SpreadLabels(const std::vector<TRingLabel>& labels, int shift);

// The classic wheel and its layers.
void DrawClassicWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                      const TPrinterPreferences& PrinterPrefs, bool UsePal1, TRect& OutRect);
void DrawWheelHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawZodiacRing(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawWheelPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawAspectLines(TCanvas& Canvas, TAspectsA& AspGrid, Byte AspMode, Byte AspAppSep, const TBooleanDynArray& pvis,
                     const TBooleanDynArray& ason, const TColPal& Pal);

// Captions in the corners of the wheel's square Rect, each line inside
// Picture (the whole drawing) and clear of the wheel's texts and of each
// other (see TCaptionBlock).
void DrawWheelCaptions(TCanvas& Canvas, const TRect& Rect, const TRect& Picture, TAstroChartA& ch, bool UsePal1,
                       const TColPal& Pal);
// The lines of one corner block of captions, written one after the other
// from the block's edge of the picture in steps of Step pixels (down from
// the top for a positive step, up from the bottom for a negative one). Each
// line goes where PlaceText puts it: inside Picture and TextGap pixels clear
// of the boxes Taken held when the block was begun (the wheel's texts and the
// blocks before it); its box is then added to Taken. A line that has to move
// past a box moves away from the block's edge, at most three steps, and the
// lines after it follow; the first line may also move towards the edge
// where the picture leaves room there.
class TCaptionBlock {
public:
    TCaptionBlock(TCanvas& Canvas, const TRect& Picture, std::vector<TRect>& Taken, std::int32_t First, int Step);
    void Write(std::int32_t x, const std::string& text);
    // Leaves a line's room empty.
    void Skip();

private:
    TCanvas& canvas_;
    TRect picture_;
    std::vector<TRect>& taken_;
    const std::vector<TRect> before_;  // the boxes the lines keep clear of
    std::int32_t asked_;  // where the block puts the next line
    std::int32_t y_;      // the nearest the lines before leave it
    int step_;
    bool first_ = true;
};
// x of the right-hand edge of a circle of radius r touching the right side
// Right of a square, at the depth v below the square's top.
std::int32_t CaptionEdgeX(std::int32_t v, std::int32_t r, std::int32_t Right);
std::string ChartDateLine(const TAstroChart& chart);
// The lower-left block, from `bottom` up in steps of LH at x: the logo line,
// orb, aspect filter, progression method (when `progressed`), centre, house
// system of c0 and the ephemeris line; a caption block of Picture clear of
// Taken.
void DrawSettingsBlock(TCanvas& Canvas, const TRect& Picture, std::vector<TRect>& Taken, std::int32_t x,
                       std::int32_t bottom, int LH, const TAstroChart& c0, bool progressed, const std::string& ephLine,
                       const TColPal& Pal);
std::string ChartPlaceLine(const TAstroChart& chart);

// The radial wheels: one chart (style 1), two charts (style 1) on two rings,
// and three or more charts on three rings.
// Radii of the radial wheel of one chart, in pixels: outer circle, cusp
// circle, anchor circle of the cusp texts, planet circle.
extern std::int32_t RadialOuterRadius, RadialCuspRadius, RadialTextRadius, RadialPlanetRadius;

void DrawRadialWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                     const TPrinterPreferences& PrinterPrefs, bool UsePal1, TRect& OutRect);
void DrawRadialBiWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                       const TPrinterPreferences& PrinterPrefs, TRect& OutRect);
void DrawMultiWheel(TAstroChartA& ch, TAspectsA& AspGrid, const TRect& Rect, TCanvas& Canvas,
                    const TPrinterPreferences& PrinterPrefs, TRect& OutRect);
// Cusp lines, cusp texts and house numbers of chart 0 around (CX, CY).
void DrawRadialHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, std::int32_t CX, std::int32_t CY);
// Cusp texts and house numbers of the reference chart outside the circle
// RingRadius around (CX, CY).
void DrawRingHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, std::int32_t CX, std::int32_t CY,
                    std::int32_t RingRadius);
// Ticks, aspect end points and body labels of chart 0 of the radial wheel.
void DrawRadialPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, const TRect& Rect);
// The same for chart ChartIndex on the ring whose circle is RingRadius; its
// aspect lines end on the circle AspectRadius.
void DrawRingPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal, const TRect& Rect,
                     std::int32_t RingRadius, std::int32_t ChartIndex, std::int32_t AspectRadius);
// The parts of one body label along the ray at Angle, from Radius inwards;
// Obj and Sign choose the colours.
void DrawRadialLabel(const TRect& Rect, Byte Obj, Byte Sign, std::int32_t Radius,
                     const std::vector<std::string>& Parts, double Angle, TCanvas& Canvas, const TColPal& Pal);
// The text boxes of the parts of a label along the ray at Angle, from Radius
// inwards: each part's centre lies its own half diagonal and the width of a
// blank inside the previous one (the first half a blank inside Radius), or
// further in, so that its ink keeps a pixel from the ink of the parts before
// it.
std::vector<TRect> LabelBoxes(const TRect& Rect, std::int32_t Radius, const std::vector<std::string>& Parts,
                              double Angle, TCanvas& Canvas);
// Writes a cusp text so that its box touches the circle Radius around
// (CX, CY) from outside at the wheel angle Angle.
void CuspTextAt(const std::string& Text, TCanvas& Canvas, double Angle, std::int32_t CX, std::int32_t CY,
                std::int32_t Radius, const TColPal& Pal);
// The captions around the multi-chart wheel in its square Rect, each line
// inside Picture and clear of the wheel's texts and of each other.
void DrawMultiCaptions(TCanvas& Canvas, const TRect& Rect, const TRect& Picture, TAstroChartA& ch, const TColPal& Pal);

// Small routines of the radial layers.
// A longitude as the label texts show it: degrees in the sign ("05" and the
// degree code), the sign's glyph and minutes ("07'"), rounded to the whole
// minute; `sign` is the sign shown.
struct TLonTexts {
    std::string degrees, signGlyph, minutes;
    Byte sign = 1;
};
TLonTexts LongitudeTexts(double lon);
// A body point: the point at a wheel angle and radius on a square of side
// WheelDiameter at the top-left corner of Rect.
void BodyPoint(std::int32_t& X, std::int32_t& Y, const TRect& Rect, double Angle, double Radius);
// A line along the ray at a wheel angle from radius R1 to R2 around
// (CX, CY); end points outside 0..65535 end the request.
void RayLine(TCanvas& Canvas, std::int32_t CX, std::int32_t CY, double Angle, double R1, double R2);
// The first natal chart (ctyp 0) of the array, else chart 0: its first cusp
// turns the rings and its cusps are labelled.
std::size_t ReferenceChart(const TAstroChartA& ch);
// WheelDiameter and the half side h of the radial wheels' square in Rect.
void WheelSquare(const TRect& Rect, std::int32_t& h);
// The pen of the radial wheels: DPI / 150 pixels on a printer, 1 on a
// bitmap, never below 1; a bitmap's Fill is first painted in the
// palette's background.
void PrepareRadialCanvas(TCanvas& Canvas, const TPrinterPreferences& PrinterPrefs, const TColPal& Pal,
                         const TRect& Fill);
// The area a radial wheel occupies: its square and a line below it, measured
// in the canvas's current font.
TRect RadialOutRect(const TRect& Rect, TCanvas& Canvas);
// A copy of the switches with the Earth off: the label layers place no
// point for it, so it gets no aspect lines.
TBooleanDynArray VisibleWithoutEarth(const TBooleanDynArray& pvis);
