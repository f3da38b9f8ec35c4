// The Moon Cycles Fertility Calendar (report 60, "FERT"): two grids, from
// the same day of the previous month to yesterday, marking the days of high
// fertility by three lunar rules: the return of the natal angle between the
// Sun and the Moon ("Jonas method"), the Moon on the natal Moon ("Lunar")
// and the Moon on the natal Moon's mirror point across the natal Sun
// ("Mirror Lunar"). Each day shows the Moon's sign, degree and age at local
// noon, its phases, and a boy or girl note from its declination and sign.
// Below the grids the page receives the fertility potential.
#pragma once

#include <string>

#include "calc/types.h"

// Captions [language].
extern const char* const LunarCaption[2];
extern const char* const MirrorLunarCaption[2];
extern const char* const HighFertilityCaption[2];
extern const char* const JonasCaption[2];
// [language][0 none, 1 boy, 2 girl].
extern const char* const ChildSexNames[2][3];
// Colour of the sex note [0 none, 1 boy, 2 girl].
extern const char* const SexNoteColors[3];

// The whole page: calculates both charts, puts the two grids at
// "<!--#CONTENT-->" and the fertility potential (VedicFertilityPotential,
// with Kind) at its markers, and copies the page into PageOut. A
// calculation error becomes the content instead (and PageOut); the
// potential is then not written. NumPer is not read: the calendar always
// shows its two periods.
void FertilityCalendarCGI(std::string& Page, TAstroChartA& charts, Byte NumPer, std::string& PageOut, Byte Kind);

// The two periods of a request made at the local moment `now`: D is `now`
// one calendar month earlier (the last day of that month when the day does
// not exist); period 1 runs from D at 00:00 to the next month's 1st at 00:00,
// period 2 from there to D's day of the month in that month at 00:00, each
// end excluded. When D is a 1st, period 2 ends where it starts and holds no
// day.
void FertilityPeriods(TDateTime now, TDateTime& start1, TDateTime& end1, TDateTime& start2, TDateTime& end2);

// The Moon of a day: the residence chart calculated at the UT moment JD
// (its JD is set), with the Moon's longitude, latitude and daily motion in
// longitude, and its declination with the obliquity eps (degrees). `err`
// receives the chart's calculation messages (empty when it was calculated).
struct TDayMoon {
    double lon = 0, lat = 0, speed = 0, decl = 0;
};
TDayMoon DayMoon(TAstroChart& residence, double JD, double eps, std::string& err);

// The HTML of one period: header (its birth-data block and buttons only for
// MonthNum 1), the grid of six scanned weeks of which those holding a day of
// the period are written, the information line (MonthNum 1 only) and the
// closing message when no natal phase return falls in the searched span.
// The residence chart (chart 1) is calculated once per day of the period,
// at local noon; it ends with its JD at the period start.
void CalcMoonFertilityCalendar(TAstroChartA& charts, Byte MonthNum, bool ShowButtons, TDateTime StartDate,
                               TDateTime EndDate, std::string& Res);
