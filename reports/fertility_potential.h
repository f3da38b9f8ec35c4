// The fertility potential of the Moon Cycles Fertility Calendar page, by the
// Vedic rule of the Beeja (seed) and Kshetra (field) points: for a man the
// sign of Sun + Venus + Jupiter must be odd, for a woman the sign of Moon +
// Mars + Jupiter even; the test in the rasi chart and the one in the
// navamsa chart each add 50 per cent. It is worked out for a demonstration
// chart made from the native's data, which the page says, and both charts
// are shown as South-Indian pictures. The sentences are English in both
// languages; only the sign names follow the page's language.
#pragma once

#include <string>

#include "calc/types.h"

// Turns chart 0 into the demonstration chart ("Demo", 1170.3 days before
// the birth) and chart 1 into its navamsa copy, prepares and calculates
// both sidereally (Lahiri), draws them as 340 x 340 pictures into the
// "pics" folder of the picture folder of Kind (FileFolder; 0 the temporary
// folder) and fills the page's markers "<!--#CHART_NOTE-->",
// "<!--#CHART0-->", "<!--#CHART1-->" and "<!--#PART2_TEXT-->". A native
// without a recorded sex (gen neither 1 nor 2) is counted as a woman
// (gen := 2) after the pictures are drawn. The Vedic settings
// ShowBeejaKshetra, GreenTrikona and RedDusthana stay on for the request.
void VedicFertilityPotential(TAstroChartA& charts, std::string& Page, Byte Kind);

// The picture name of chart `index` (0 rasi, 1 navamsa): "fert" + index +
// "_" + the server's present moment + "_" + the chart's birth moment (both
// "yyyymmddhhmmss") + "_N_" + the name without blanks + "_" + the digest of
// what the picture draws (TPictureName) + ".gif", reduced to safe
// characters.
std::string FertilityPictureName(int index, const TAstroChart& chart);

// The text of the rule from the calculated rasi and navamsa charts for a
// man (gen 1) or a woman (any other gen): a line and a verdict per chart,
// then "<br>Your fertility potential is " and the result.
std::string FertilityPotentialText(const TAstroChart& rasi, const TAstroChart& navamsa, Byte gen);
