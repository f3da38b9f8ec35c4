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
// `end` (UT), sidereal by `ayan` when given, tropical without, by the
// ascendant of AscendantOfPlace: per record SJD the moment the sign num
// begins to rise, EJD the next record's SJD (0 in the last), txt SJD as
// "oo-dd-yyyy hh:mm" (empty in the first record, which starts at `start`
// with the sign there). Every change of the sign from `start` to `end` is
// recorded, once and in time order, and so are those after `end` within the
// hour searched last (at most an hour past `end`): the search goes hour by
// hour from `start`, and from the last change found in an hour through the
// hour after it.
// - Outside the polar circles (of the obliquity at `start`) the ascendant
//   runs forward, less than a circle in an hour: every sign gets a record,
//   also one it passes within a second of the clock, at a moment the
//   ascendant stands within 0.01 degree of the sign's first degree (where it
//   runs faster than that in a second, within the second it passes it).
// - Inside them it also runs backward, and jumps by half a circle where the
//   Midheaven crosses the horizon: a record starts within 0.1 second after
//   each moment the sign changes (the clock of the ascendant moves in whole
//   seconds), with the sign the ascendant stands in then; a sign it jumps
//   over, also from one second of its clock to the next, has none.
// `ayan`'s JD is left at the last moment computed.
TPeriodA CalcRisingSigns(TAyanamsa* ayan, double start, double end, double lat, double lon);
