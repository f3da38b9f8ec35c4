// The Beauty calendar (report 88, "BEAU"): two month grids from the Monday
// of the current week, each day with the Moon's tropical sign or its change
// of sign, whether the day suits a hair cut (scissors) or does not (crossed
// scissors), the Moon phases with the times of full and new Moon, and the
// days of the waxing Moon shaded. It reads no database.
#pragma once

#include <string>

#include "calc/types.h"

// Hair-cut signs of the Moon (tropical sign numbers): good Taurus, Leo,
// Virgo, Libra; bad Cancer, Pisces; the others neither.
bool GoodHairCutSign(int sign);
bool BadHairCutSign(int sign);

// The whole content: the grid from the Monday of the current week to the end
// of its month and the grid of the month after; only a line when the
// residence (chart 1) has no coordinates.
void BeautyCalendar(TAstroChartA& charts, std::string& Content);
// The HTML of one period, StartDate to EndDate (local time of the
// residence), followed by "<br>". MonthNum changes nothing.
void BeautyCalendarMonth(TAstroChartA& charts, Byte MonthNum, std::string& Res, TDateTime StartDate,
                         TDateTime EndDate);
