// The Wedding day calendar (report 54, "WEDC"): a month grid that rates
// every day for a wedding from the Moon at local noon of the residence (its
// sign, the degree within the sign and its age), with the void-of-course
// Moon periods, the Moon phases and the aspects the day's Moon makes to the
// native's planets. The cell's background colour shows the rating 1..5.
#pragma once

#include <array>
#include <string>

#include "calc/types.h"

// Background colour per rating 1..5 (index 0 unused).
extern const char* const WedRatingColors[6];
// Notes per language and rating 1..5: ratings 3 and 4 carry one.
extern const char* const WedRatingNotes[2][6];
// Notes per language and sign 1..12: Leo and Aquarius carry one.
extern const char* const WedSignNotes[2][13];
// Lunar days that make any day a poor one, and those that bring the best
// rating down.
inline constexpr std::array<int, 7> WedLunarDaySet1{3, 4, 5, 8, 9, 14, 19};
inline constexpr std::array<int, 7> WedLunarDaySet2{10, 11, 13, 17, 21, 26, 27};

// The rating 1..5 of the Moon's sign (1..12) and its degrees within the sign.
int WedSignRating(int sign, double deg);
// The lunar day: the Moon's age in days rounded up (an age of 0 gives 0).
int WedLunarDay(double age);
// The rating after the lunar-day correction: 1 on a day of the first set,
// 5 becomes 2 on a day of the second.
int WedLunarDayRating(int rating, double age);
// The Moon's part of a day cell: its sign in the sign's colour, "dd°mm'",
// the age, and the notes of the rating (before the correction) and the sign.
std::string WedMoonText(int sign, double deg, double age);

// The whole content: NumPer month grids from the month of the residence
// chart's moment in the client's zone, one after the other (0: empty). A
// residence off the globe or beyond 14 hours from Greenwich ends the request
// (CheckPlace).
void WeddingCalendarCGI(TAstroChartA& charts, Byte NumPer, std::string& Content);
// The HTML of one month from StartDate, the 1st at 12:00 local time.
// MonthNum is written into the title and chooses the header's detail;
// SingleMonth shows the header's correction buttons.
void CalcWeddingCalendar(TAstroChartA& charts, Byte MonthNum, bool SingleMonth, TDateTime StartDate,
                         std::string& Res);
