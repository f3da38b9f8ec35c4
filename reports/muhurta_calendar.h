// The Muhurta calendar (report 84, "MHRT"): one month in the sidereal
// zodiac, each day with its Tara bala lines (the Moon's nakshatras counted
// from the natal Moon's) and, under a rule, its Chandra bala lines (the
// Moon's signs counted from the natal Moon's sign), with the part of the
// local day each covers.
#pragma once

#include <string>

#include "calc/types.h"

// The whole content: the header, a note on the natal Moon and six week rows
// of the month of the residence chart's moment (the request moment, UT).
// An error of the Vedic preparation is the whole content; an error of the
// nakshatra search follows the table. The residence chart keeps the month's
// daylight saving and the moment of its 1st at noon.
void MuhurtaCalendar(TAstroChartA& charts, std::string& Content);
