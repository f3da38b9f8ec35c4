// The Vedic Fertility Report (report 85, "VFRT"): the current month in the
// sidereal zodiac, each day with its Tara bala and Chandra bala lines and,
// under a rule, the nakshatra periods coloured by their fitness, the
// inauspicious tithis (4, 6, 9, 14) and the Vishti karana.
#pragma once

#include <bitset>
#include <string>

#include "calc/types.h"

// Nakshatras favourable for conception (Rohini, Mrigasira, U.Phalguni,
// Hasta, Swati, Anuradha, U.Shada, Shravana, Dhanishtha, Satabisha,
// U.Bhadra) and unfavourable (Ashwini, Bharani, Magha, Mula, Revati).
extern const std::bitset<28> GoodNakshatras;
extern const std::bitset<28> BadNakshatras;

// The whole content: the calendar of the server clock's current month. The
// system passes WholeMonth 1 and NumPer 0, the only values it uses. An error
// of the Vedic preparation or of the charts' calculation is the whole
// content.
void VedicFertilityCGI(TAstroChartA& charts, Byte WholeMonth, Byte NumPer, std::string& Content);
// The HTML of the month from StartDate to EndDate (local time of the
// residence): the header titled "MonthNum. ", the natal Moon's note, the
// weeks that hold days of the month, the zone, and an error of the
// nakshatra search.
void CalcVedicFertilityCalendar(TAstroChartA& charts, Byte MonthNum, bool ShowButtons, TDateTime StartDate,
                                TDateTime EndDate, std::string& Res);
