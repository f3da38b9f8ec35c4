// The natal readings "Know your child" (CHLD) and "Know Thyself" (NATR): the
// native's birth data, chart wheel, position and aspect tables, and numbered
// paragraphs picked from an interpretation file by keys built from the
// chart.
#pragma once

#include <string>

#include "calc/types.h"
#include "platform/canvas.h"

// The default first names of a native without a name, by gender.
inline constexpr const char* DefaultFemaleName = "Anna";
inline constexpr const char* DefaultMaleName = "Peter";

// Fill the reading markers of the report's template from the native's chart,
// element 0 of charts, which the generators calculate as a copy of their
// own (the copy shares the body switches with it). Mode 2 is the only mode
// the site uses.
void KnowYourKid(TAstroChartA& charts, std::string& page, int level);
void KnowThyself(TAstroChartA& charts, std::string& page, int level);

// The four blocks of paragraphs of a reading, from the file in the script
// folder's "dat" ("Know_Your_Kid_1-4.TXT", "KnowThyself.txt") and grid 0 of
// the chart's aspects. error is empty, or names the file when it is missing
// or not one paragraph of the chart could be taken from it ("... not
// found", "... holds no readings"; then no block holds anything). A file
// that is there but cannot be read as a reading gives the highlighted
// "Cannot read data from" line as PosInt1. Paragraphs are numbered without
// gaps.
void KnowYourKid2(const TAstroChart& chart, const TAspects& grid, std::string& PosInt1, std::string& PosInt2,
                  std::string& AspInt1, std::string& AspInt2, std::string& error);
void KnowThyself2(const TAstroChart& chart, const TAspects& grid, std::string& PosInt1, std::string& PosInt2,
                  std::string& AspInt1, std::string& AspInt2, std::string& error);

// One paragraph: the title without "*", bold in the colour, then the text
// with the "he^^she" pairs resolved by gender (1 male, any other value
// female) and every remaining "^" replaced by the HTML-escaped name.
std::string FormatInterpretation(const std::string& title, const std::string& text, const std::string& name,
                                 Byte gender, TColor colour);

// Draws the reading's one-chart wheel on a square canvas of the given side,
// with palette 1 and no position table.
void DrawReadingWheel(TAstroChartA& charts, TCanvas& canvas, int side);
