// The daily horoscope (report 78, "DHOR"): for the present day the Moon's
// aspects to the planets with their interpretations, the day's Moon phase
// and void-of-course period, in a small bordered table meant to be
// embedded in other sites; the whole answer of its request.
#pragma once

#include <string>

#include "calc/types.h"

class TADOTable;

// The answer for the server clock's present day. bgcolor and fontsize are
// the request's values: a colour ("#" and six hexadecimal digits, or a name
// of 3 to 20 letters) and a font size (xx-small .. xx-large, or 8 to 24
// followed by "px" or "pt"); any other value counts as absent. ADOT is the
// forecast table; it is left closed, or open after a missing transit file or
// an empty month.
void DailyHoroscope(TAstroChartA& charts, TADOTable& ADOT, const std::string& bgcolor, const std::string& fontsize,
                    std::string& Content);

// The request values as the page may take them: the value itself, or empty.
std::string HoroscopeBgColor(const std::string& value);
std::string HoroscopeFontSize(const std::string& value);
