// Prenatal eclipses: the Sun's longitude at the last solar eclipse of the
// year before a chart's moment, from the eclipse database "eclipses.sqlite"
// (table solar, field timeclmax: the moment of greatest eclipse, a Julian
// day in UT).
#pragma once

#include <string>

#include "calc/types.h"

// When pton[71] is on, plon[71] receives the Sun's longitude at the latest
// eclipse with JD - 365 < timeclmax <= JD. err becomes empty, or receives
// the text of a missing database, of no eclipse in that year or of a
// database that cannot be read; the chart is then left as it was.
void CalcPrenatalEclipses(TAstroChart& chart, std::string& err);
