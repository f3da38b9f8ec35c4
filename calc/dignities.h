// Essential dignities of the seven classical planets (ids 1..7).
#pragma once

#include "calc/types.h"

// Scores rulership 5, exaltation 4, triplicity 3, term 2, face 1,
// detriment -5 and fall -4 into dgn[p][0..6] and their sum into dgnsum[p]
// for p = 1..7. Needs pins, pdos, plon and pinh of the chart filled.
void CalcDignities(TAstroChart& chart);
