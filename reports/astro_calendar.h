// The Astro Calendar (report 97, "ACAL"): one grid per month from the
// current month, each day with the Moon's sign or change of sign, the Moon
// phases and the day's planetary aspects from the transit-event database.
#pragma once

#include <string>

#include "calc/types.h"

// The whole content: NumPer months (0 counts as 1, with a notice), each
// followed by "<br>"; more than MaxMonths give only the highlighted line of
// MonthCountNotice. UseMoon 0 leaves out the Moon's aspects.
void AstroCalendarCGI(TAstroChartA& charts, Byte NumPer, Byte UseMoon, std::string& Content);
// The HTML of one month from StartDate to EndDate (local time of the
// residence, chart 1), or one error line in its place. MonthNum is the
// month's place in the loop and changes nothing.
void CalcAstroCalendar(TAstroChartA& charts, Byte MonthNum, Byte UseMoon, TDateTime StartDate, TDateTime EndDate,
                       std::string& Res);
