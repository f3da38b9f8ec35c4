// The personal astrological guide (report 62, "FCST"): day by day for one
// month from the present day, the aspects the Moon makes to the planets,
// each with its interpretation from the forecast database, the day's Moon
// phase and the void-of-course Moon periods; a star marks a transit whose
// aspect the native's own chart holds.
#pragma once

#include <string>

#include "calc/types.h"

class TADOTable;

// The whole content: `Months` months from StartDate (the dispatcher passes 1
// and the server clock's present moment), each followed by "<br>"; 0 gives
// an empty content. The next month starts on the same day number (the last
// day of a shorter month) at 00:00:00.
void AstrologyGuide(TAstroChartA& charts, TADOTable& ADOT, int Months, TDateTime StartDate, std::string& Content);
// The HTML of the month that begins on the day of StartDate, or one error
// text in its place. ADOT is the forecast table; it is left closed, or open
// after a missing transit file or an empty month.
std::string AstrologyGuideMonth(TAstroChartA& charts, TADOTable& ADOT, TDateTime StartDate);
