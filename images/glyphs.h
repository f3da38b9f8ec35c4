// Glyph codes of the chart-symbol font, shared by every drawing that writes
// symbols: the wheels, the position table and the South-Indian chart.
#pragma once

#include "platform/basetypes.h"

// Signs 1..12 (entry 0 is 255), objects 0..99, aspects 0..23.
extern const Byte SignGlyphs[13];
extern const Byte PlanetGlyphs[100];
extern const Byte AspectGlyphs[24];
// Glyph code of the retrograde mark.
extern const Byte RetroGlyph;
// The degree sign of the glyph font: the 8-bit code of the site's code page.
inline constexpr char DegreeGlyph = char(0xB0);
