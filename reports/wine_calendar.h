// The wine calendar (report 93, "WINE"): the present month for wine makers,
// per day the Moon's sign or change of sign, the Moon phases and the Moon's
// aspects to the Sun and the planets Mercury to Saturn from the transit
// database of all the years; a grape marks each day the Moon spends wholly
// in Taurus or Pisces. No day is marked as today.
#pragma once

#include <string>

#include "calc/types.h"

// The content: one month, whatever per says, followed by "<br>".
void WineCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content);
// The HTML of one month from StartDate to EndDate (local time of the
// residence, chart 1), or one error line in its place. MonthNum changes
// nothing.
void CalcWineCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate, TDateTime EndDate);
