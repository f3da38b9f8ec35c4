// The relocation report (RELC): the native's chart cast for the birth place
// and for the place of residence, each with a wheel, a good/bad gauge of the
// benefics and malefics in the angular houses and a table of the planets in
// those houses, and three sentences on the rulers of the birth chart's 4th
// and 9th houses.
#pragma once

#include <string>

#include "calc/types.h"

// Caption tables by language: the occupancy table's head row and the texts
// of its last column.
extern const char* const AngleOccupancyHeader[2];
extern const char* const AngularYes[2];
extern const char* const AngularNo[2];

// Where the report writes its pictures (the report folder's "pics/") and
// how the page addresses them; set by RelocationReport for its request.
extern std::string RelocPicFolder;
extern std::string RelocPicURL;

// Fills the markers of the report's template from the request's charts
// (0 the native at the birth place, 1 the residence). The charts are left
// calculated, chart 1 at the birth moment and chart 0 relocated.
void RelocationReport(TAstroChartA& charts, std::string& page);

// Draws the classic wheel of chart 0 (Sun to Pluto, aspects within the
// chart) on a Size x Size picture and stores it as FileName. Empty when
// stored, else the store's error text.
std::string RelocWheelImage(TAstroChartA& charts, const std::string& FileName, Word Size);

// The scores of the gauge: a third of 100 to good for each of the Sun,
// Venus and Jupiter in an angular house, to bad for Mars and Saturn.
void AngularScores(const TAstroChart& chart, double& bad, double& good);

// Draws the gauge of the chart into RelocPicFolder + FileName; the image
// tag, or a short notice naming the file when it could not be stored.
std::string RelocGaugeImage(const TAstroChart& chart, const std::string& FileName);

// The table of the Sun, Venus, Mars, Jupiter and Saturn with their houses
// and whether each is angular; the Moon and Mercury give empty rows.
std::string AngleOccupancyHTML(const TAstroChart& chart);

// The three ruler sentences of the chart and its aspect grid 0, in Russian
// whatever the page's language, names from the chart's own language row.
void RelocRuleTexts(const TAstroChart& chart, const TAspects& grid, std::string rules[3]);
