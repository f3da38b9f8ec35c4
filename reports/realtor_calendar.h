// The Realtor Calendar (report 96, "RELT"): the present and the next month
// for people who buy, sell or let property. Per day the Moon's sign or
// change of sign and the aspects among the Moon, Mercury, Venus, Mars,
// Jupiter and Saturn from the year's transit database; a pink ground while
// Mercury moves backwards, and a picture on days whose aspects favour or
// disfavour signing contracts.
#pragma once

#include <string>

#include "calc/types.h"

// The content: two months, whatever per says, each followed by "<br>".
void RealtorCalendarCGI(TAstroChartA& charts, Byte per, std::string& Content);
// The HTML of one month from StartDate to EndDate (local time of the
// residence, chart 1), or one error line in its place; an error of the
// database is caught into that line. MonthNum changes nothing.
void CalcRealtorCalendar(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate,
                         TDateTime EndDate);
