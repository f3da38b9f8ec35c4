// The chart calculation: birth data and options of a TAstroChart into
// angles, houses, positions, points, harmonics, progressions and
// directions, houses and signs of the objects, house rulers, the optional
// parts and the dignities.
#pragma once

#include <string>

#include "calc/types.h"

// Ruler (object id) of each sign 1..12.
extern const Byte SignRulers[13];

bool IsProgressedType(Byte ctyp);  // 1, 2, 3, 8
bool IsDirectedType(Byte ctyp);    // 4, 5
bool IsArmcHouseSystem(Byte hsys); // 0, 1, 3, 5, 6, 10
// The Swiss Ephemeris house code of a system that a progressed chart keeps.
char ArmcHouseCode(Byte hsys);

// Fills the chart; messages is replaced with this calculation's messages,
// empty on success. JD is the same on return as on entry.
void CalcChart(TAstroChart& chart, std::string& messages);
