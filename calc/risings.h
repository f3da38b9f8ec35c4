// Rising, setting and meridian transits of the Sun and the planets at the
// chart's place, and the eight portions of the day or night of a birth with
// the six Vedic points placed by them.
#pragma once

#include <bitset>
#include <string>

#include "calc/types.h"

// Ruler (object id) of the points 38..43: Gulika, Yama ghantaka, Ardha
// prahara, Kala, Mrityu, Mandi.
extern const Byte UpagrahaLords[6];
// Ruler of each eighth of the day or night, rows 1 Sunday .. 7 Saturday
// (row 0 unused); 0 marks the eighth without a ruler.
extern const Byte DayPortionLords[8][8];
extern const Byte NightPortionLords[8][8];

// Event bits of CalcRiseSet.
constexpr Byte evRise = 1, evSet = 2, evUpperTransit = 4, evLowerTransit = 8;

// The first event at or after JD (UT) of code `event` (1 rise, 2 set,
// 4 upper, 8 lower transit, plus the library's disc and refraction bits) of
// Swiss Ephemeris body `body` from the analytical ephemeris, at the place
// (degrees, metres) with the pressure (hPa) and temperature (degrees C);
// 0 when the library finds none (a body that stays above or below the
// horizon). The form with `err` also gives the library's text of a search
// that failed (0 then too), and empties it otherwise.
double RiseTransTime(double JD, int body, int event, double lon, double lat, double elevation, double pressure,
                     double temperature);
double RiseTransTime(double JD, int body, int event, double lon, double lat, double elevation, double pressure,
                     double temperature, std::string& err);

// Fills the rising (pris, prist), setting (pset, psett), upper (pmc, pmct)
// and lower transit (pic, pict) of the chosen bodies 1..10: each the first
// such event at or after the local midnight that begins the civil day of the
// chart's moment, as a Julian day in UT and a local clock hour. An event that
// does not happen that day is stored as the next one, on a later day; both
// fields are 0 only where the library finds none (a body that stays above or
// below the horizon).
void CalcRiseSet(TAstroChart& chart, Byte events, const std::bitset<256>& bodies);

// Finds the day (sunrise to sunset) or the night (sunset to sunrise) that
// holds the chart's moment, writes its sunrise (pris[1]), sunset (pset[1])
// and the sunset before that sunrise (psetp[1]), and places the points
// 38..43 at the ascendant of the moment their ruler's eighth of that day or
// night begins (Gulika) or is half over (the others). Where the Sun does not
// rise or set the points are 0.
void CalcPortionUpagrahas(TAstroChart& chart);
