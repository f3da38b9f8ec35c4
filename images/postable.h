// The position table and the triangular aspect grid of a chart, drawn
// beside a wheel: DrawChart adds them when bit 0 of its flags is set.
#pragma once

#include "calc/globals.h"
#include "calc/types.h"
#include "platform/canvas.h"

// Draws, in the glyph font of the settings (face AstroFontNameBMP, size
// AstroFontSizeBMP):
// - the positions of objects 1..32 of the chart in a box along the right
//   side of Rect (glyph, retrograde mark, degrees, sign glyph and minutes,
//   both cut, not rounded; an object at 0 degrees shows only its glyph);
// - the aspect grid of the ten planets from Grid in a box 200 pixels high
//   just below Rect: separations above the diagonal, aspect glyphs below.
// Texts take the brush the caller left (a classic wheel leaves it solid in
// the background colour). Leaves the glyph font and pen width 1.
void DrawPositionTable(const TAstroChart& chart, const TAspects& Grid, const TRect& Rect, TCanvas& Canvas,
                       const TColPal& Pal);
