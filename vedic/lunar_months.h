// Lunar months around a civil year (new Moon to new Moon, named by the
// sidereal sign of the Moon at the new Moon) and the moments at which the
// ascendant of a place enters each sign.
#pragma once

#include <string>
#include <vector>

#include "calc/types.h"
#include "vedic/panchanga_elements.h"

// One lunar month: from the new Moon sJD to the new Moon eJD (UT), the
// Moon's longitude at sJD (through the ayanamsa given) and its sign 1..12,
// which names the month (MasaNames).
struct TLunarMonth {
    double sJD = 0, eJD = 0;
    double MoonLon = 0;
    Byte MoonSign = 0;
};
using TLunarMonthA = std::vector<TLunarMonth>;

// Fourteen lunar months (the list is replaced), the first starting at the
// new Moon found from 28 days before 1 January of JD's year (at JD's time of
// day), by the program's own phase formulas. `err` is emptied, or receives
// the library's text when the Moon's sign cannot be computed; the list is
// then empty.
void CalcLunarMonths(TLunarMonthA& list, TAyanamsa& ayan, double JD, std::string& err);

// The signs rising at the place (degrees, east positive) from `start` to
// `end` (UT), sidereal by `ayan` when given, tropical without: per record
// SJD the moment the sign num begins to rise, EJD the next record's SJD (0
// in the last), txt SJD as "oo-dd-yyyy hh:mm" (empty in the first record,
// which starts at `start`). The ascendant is sampled hourly from `start`
// until the sample passes `end`; every sign change within a sampled hour is
// recorded, also of signs that rise in less than an hour, and the search
// goes on from the last change through the hour after it. Inside the polar
// circles a record can also start where the ascendant jumps into a sign or
// runs back into it. `ayan`'s JD is left at the last moment searched.
TPeriodA CalcRisingSigns(TAyanamsa* ayan, double start, double end, double lat, double lon);
