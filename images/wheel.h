// Chart wheels: the entry `DrawChart`, the state the layers of one wheel
// share while it is drawn, the classic wheel of one or two charts and the
// captions in the corners of its square.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/types.h"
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

// Glyph codes of the symbol font: signs 1..12 (entry 0 is 255), objects
// 0..99, aspects 0..23.
extern const Byte SignGlyphs[13];
extern const Byte PlanetGlyphs[100];
extern const Byte AspectGlyphs[24];
// Glyph code of the retrograde mark.
extern const Byte RetroGlyph;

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

// The classic wheel and its layers.
void DrawClassicWheel(TAstroChartA& ch, TAspectsA& AspGrid, Byte AspMode, const TRect& Rect, TCanvas& Canvas,
                      const TPrinterPreferences& PrinterPrefs, bool UsePal1, TRect& OutRect);
void DrawWheelHouses(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawZodiacRing(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawWheelPlanets(TAstroChartA& ch, TCanvas& Canvas, const TColPal& Pal);
void DrawAspectLines(TCanvas& Canvas, TAspectsA& AspGrid, Byte AspMode, Byte AspAppSep, const TBooleanDynArray& pvis,
                     const TBooleanDynArray& ason, const TColPal& Pal);

// Captions in the corners of the wheel's square.
void DrawWheelCaptions(TCanvas& Canvas, const TRect& Rect, TAstroChartA& ch, bool UsePal1, const TColPal& Pal);
// x of the right-hand edge of a circle of radius r touching the right side
// Right of a square, at the depth v below the square's top.
std::int32_t CaptionEdgeX(std::int32_t v, std::int32_t r, std::int32_t Right);
std::string ChartDateLine(const TAstroChart& chart);
std::string ChartPlaceLine(const TAstroChart& chart);
