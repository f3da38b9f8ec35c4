// Aspects between the objects of the request's charts.
//
// CalcAspectGrid fills the four aspect grids: grid c holds the aspects among
// the objects of chart c (first id < second id); when the array holds exactly
// two charts, grid 2 holds the aspects between chart 0 (first index) and
// chart 1 (second index) instead.
#pragma once

#include <string>

#include "calc/dynarray.h"
#include "calc/types.h"

constexpr int AspectCount = 24;

// Exact angle of each aspect number as TAspects.typ stores it; 22 and 23
// (parallel, contra-parallel) are tested like the conjunction.
extern const double AspAngle[AspectCount];

// Applying: the separation d of the pair moves towards the exact angle
// `exact`, judged from both objects' daily motions vi and vj.
bool AspectApplying(double lonI, double lonJ, double vi, double vj, double exact);

// The aspect number that pair separation d forms with the orb row, or -1:
// of all aspects within orb the one closest to exact, ties to the lower number.
int FindAspect(double d, const TDoubleDynArray& orbs);

// Fills the grids from the charts with one orb per aspect (at least 24;
// more are ignored). msg is empty on return, or tells a short orb row, in
// which case the grids are left untouched.
void CalcAspectGrid(const TAstroChartA& charts, TAspectsA& grids, const TDoubleDynArray& orbs,
                    std::string& msg);
// Grid 2 of CalcAspectGrid alone, for two charts of which only the second
// has moved: the aspects between chart a (first index) and chart b (second
// index); the other grids stay as they are. msg as CalcAspectGrid.
void CalcCrossAspectGrid(const TAstroChart& a, const TAstroChart& b, TAspects& grid, const TDoubleDynArray& orbs,
                         std::string& msg);
