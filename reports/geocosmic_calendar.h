// Two calendars of the day's planetary aspects from a transit-event
// database, weighed per day:
// - the Geocosmic Trading Calendar (report 59, "GCTC"): the four weeks from
//   two weeks before the current week to the end of the next week, each day
//   with its GCI, a count that weighs an aspect of the Moon 1 and any other
//   aspect 5 (above 4 the day is shaded);
// - the Cosmo-energy calendar (report 91, "PSYC"): the days from the Monday
//   of the current week to about a month ahead, one grid per calendar month,
//   each day with the sum of the weights of its aspects (CosmoEnergyTable)
//   and the days of the waxing Moon shaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/types.h"

// "Error. Place of residence is not set!" by language.
extern const char* const ResidenceNotSetMsg[2];

// --- Geocosmic Trading Calendar.

// The whole content: the header and the four weeks' table, or one line when
// the residence has no coordinates, the database is missing or cannot be
// read (OpenTransits) or has no row in the period.
void CalcGeocosmicCalendar(TAstroChartA& charts, std::string& Content);

// --- Cosmo-energy calendar.

// Weights of the aspects [body 1..9][body 1..9][aspect 0..4] of the pairs of
// the Sun and the Moon with the planets, the lower id first; every other
// entry is 0.
using TCosmoEnergyTable = std::array<std::array<std::array<int, 5>, 10>, 10>;
extern const TCosmoEnergyTable CosmoEnergyTable;
// The weight of an aspect of two bodies in either order.
int CosmoEnergyWeight(int p0, int p1, int typ);

// The parts of the calendar for the server's clock `now` (a date-time
// value): from the Monday of the current week to the day before today's day
// of the month NumPer months later (that month's last day when it is
// shorter), one part per calendar month, each from 00:00 of its first day
// (the Monday, or a 1st) to 00:00 of the day after its last, which it
// excludes. NumPer 0 counts as 1 from one month earlier.
struct TCalendarPart {
    TDateTime start = 0, end = 0;
};
std::vector<TCalendarPart> CosmoEnergyParts(TDateTime now, Byte NumPer);

// The whole content: each part of CosmoEnergyParts followed by "<br>", or
// one line when the residence has no coordinates.
void CosmoEnergyCalendarCGI(TAstroChartA& charts, Byte NumPer, std::string& Content);
// The HTML of one part, or one error line in its place (the database
// missing or not readable, as OpenTransits names it, or without rows in the
// part). MonthNum changes nothing.
void CalcCosmoEnergyCalendar(TAstroChartA& charts, Byte MonthNum, TDateTime StartDate, TDateTime EndDate,
                             std::string& Res);
