// The common preparation of the Vedic reports.
#pragma once

#include <string>

#include "calc/globals.h"
#include "calc/types.h"

// Fixes the Vedic display settings the South-Indian chart reads (sign and
// object glyphs with degrees, house numbers, shaded cells, no sarva
// points), gives every chart the Lahiri ayanamsa, calculates the charts
// with the Vedic data (ephemeris mode 2, orb row 0, aspect grids AspGrid)
// and shows only the seven planets and the nodes of chart 0. err receives
// the calculation's error text, empty on success; an empty array gives
// its own error text and changes nothing.
void InitVedicCGISettings(TAstroChartA& charts, TVelkarin& settings, std::string& err);
