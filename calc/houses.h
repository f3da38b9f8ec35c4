// House systems: the twelve cusps of a chart in the system its hsys names,
// and the ascendant of a place at a moment.
//
// hsys: 0 Placidus, 1 Koch, 2 Alcabitius, 3 Campanus, 4 Meridian,
// 5 Regiomontanus, 6 Porphyry, 7 Neo-Porphyry, 8 Morinus, 9 Topocentric,
// 10 Equal (Asc), 11 Equal (MC), 12 Whole sign, 13 Natural; any other value
// as 10. Every system reads RA (RAMC), OB, Asc, MC, rSid and lat of the
// chart and applies the sidereal shift once. Where cusp 1 is the Ascendant
// (0, 1, 3, 5, 6, 7, 9, 10) it is the chart's Asc at every latitude: inside
// the polar circles Campanus, Regiomontanus and Topocentric turn all their
// cusps by 180 degrees when their formula gives the setting point.
#pragma once

#include "calc/types.h"

constexpr double PolarHouseLimit = 66.55421111;

// The Ascendant as the ecliptic point rising in the east: of the two points
// where the ecliptic meets the horizon, the one less than 180 degrees ahead
// of the Midheaven. Inside the polar circles the arc tangent of the
// Ascendant formula can give the setting point instead; that one is turned
// round. Degrees in, degrees out.
double RisingAscendant(double asc, double mc);

// Applies the polar fallback, computes cusp[1..12] in the chart's system and
// copies them into plon[21..32]. Where a system cannot be computed (inside
// the polar circle of the chart's own obliquity, or any cusp without a
// value) the chart falls back to equal houses from the Ascendant and hsys
// becomes 10.
void CalcHouseCusps(TAstroChart& chart);

void HousesPlacidus(TAstroChart& chart);
void HousesKoch(TAstroChart& chart);
void HousesAlcabitius(TAstroChart& chart);
void HousesCampanus(TAstroChart& chart);
void HousesMeridian(TAstroChart& chart);
void HousesRegiomontanus(TAstroChart& chart);
void HousesPorphyry(TAstroChart& chart);
void HousesNeoPorphyry(TAstroChart& chart);
void HousesMorinus(TAstroChart& chart);
void HousesTopocentric(TAstroChart& chart);
void HousesEqualAsc(TAstroChart& chart);
void HousesEqualMC(TAstroChart& chart);
void HousesWholeSign(TAstroChart& chart);
void HousesNatural(TAstroChart& chart);

// The ascendant at JD (UT) for the place (degrees, east positive), with
// `shift` degrees added to the sidereal angle.
double AscendantAtJD(double JD, double lat, double lon, double shift);
// The right ascension of the meridian (RAMC) and the obliquity, in radians,
// that AscendantAtJD computes that ascendant from: the program's own
// sidereal time, read from the clock in whole seconds, and its own obliquity.
void AscendantAngles(double JD, double lon, double shift, double& ramc, double& eps);
// The same, sidereal by the ayanamsa record when given; the record's JD is
// set to JD.
double AscendantOfPlace(TAyanamsa* ayan, double JD, double lat, double lon);
// True where that ascendant runs forward through the signs without a break:
// outside the polar circles of the obliquity it is computed with at JD.
// Inside them it jumps by half a circle when the ecliptic lies on the
// horizon, and runs backward between some of the jumps.
bool AscendantRunsForward(double JD, double lat);
