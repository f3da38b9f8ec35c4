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

// True when CalcChart takes the bodies from the calculation library
// (EphMode 1..3, by CalcPlanetsEph), false for the program's own series.
bool ChartBodiesFromLibrary();
// The ephemeris of a chart at JD, as CalcChart chooses it: sets the global
// EphUsed (3 files, 2 analytical) and EphePath by EphMode. The choice
// depends on JD only through the ephemeris files of its year.
void ChooseEphemeris(double JD);

// Fills the chart; messages is replaced with this calculation's messages,
// empty on success. JD is the same on return as on entry.
void CalcChart(TAstroChart& chart, std::string& messages);
