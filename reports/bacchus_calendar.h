// The Bacchus calendar (report 95, "BACC"): the present and the next month,
// per day the Moon's sign or change of sign, the Moon phases and the Moon's
// aspects to the Sun and the planets up to Neptune from the transit
// database of all the years; a wine glass marks each day with a harmonious
// Moon aspect to Venus, Jupiter, Uranus or Neptune and no tense Moon aspect.
#pragma once

#include <string>

#include "calc/types.h"

// The content: two months, whatever per says, each followed by "<br>".
void BacchusCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content);
// The HTML of one month from StartDate to EndDate (local time of the
// residence, chart 1), or one error line in its place. MonthNum changes
// nothing.
void CalcBacchusCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate,
                         TDateTime EndDate);
