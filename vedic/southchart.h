// The South-Indian chart: a square of four by four cells whose twelve outer
// cells hold the signs in fixed places (Pisces top left, then clockwise),
// and whose central block describes the chart and the native.
#pragma once

#include <string>

#include "calc/globals.h"
#include "calc/types.h"
#include "platform/canvas.h"

// Sign of each outer cell [grid row 1..4][column 1..4]; 0 in the centre.
extern const Byte SouthChartCells[5][5];

// Draws the calculated chart into R of the canvas with the palette; the
// Vedic display settings Prefs.vl, Prefs.ColPatt and the glyph font
// settings steer what each cell shows. The pen is restored on return; font
// and brush stay as the drawing left them. A rectangle lower than 50 pixels
// draws nothing and appends its error text to err. A text coordinate
// outside 0..65535 or a harm outside 1..60 ends the request.
void PlotSouthChart(const TAstroChart& chart, const TRect& R, TCanvas& canvas, const TColPal& pal, std::string& err);
// The chart alone on a square bitmap of `side` pixels, as the pages store
// it: the bitmap takes that size and the page's table colour
// (ColPal[1].clHTMTable) and the chart fills it, drawn with ColPal[1].
void PlotSouthChartPicture(const TAstroChart& chart, TBitmap& bmp, int side, std::string& err);
// The centre block: chart name, native, birth moment, zone, place,
// coordinates, ayanamsa and node, one centred line each.
void DrawNativeInfo(TCanvas& canvas, const TColPal& pal, const TAstroChart& chart, const TRect& R);
// One line centred in R at height y (cut with ".." to fit); y moves on by
// the font's height and the pen width.
void DrawFittedLine(const std::string& text, TCanvas& canvas, const TRect& R, int& y);
