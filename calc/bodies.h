// Body positions of a chart through the calculation library, and the choice
// between the ephemeris files and the analytical ephemeris.
#pragma once

#include <string>

#include "calc/types.h"

// Swiss Ephemeris bodies used directly.
constexpr int SweMeanNode = 10, SweTrueNode = 11, SweMeanApogee = 12;
// Chiron is computed only between these Julian days (inclusive).
constexpr double ChironFirstJD = 1958470.5, ChironLastJD = 3419437.5;

// The six-century number NN of the ephemeris file that covers the calendar
// year, and the file names of that year: planets, Moon and main asteroids
// ("sepl_18.se1", "semo_18.se1", "seas_18.se1"; "seplm06.se1"... for the
// years 0 and before).
int EphFileNumber(int year);
std::string PlanetFileName(int year);
std::string MoonFileName(int year);
std::string AsteroidFileName(int year);

// True when the planet file and the Moon file of the year of JD are both in
// the ephemeris folder or the current folder.
bool EphFilesExist(double JD);
// True when the main-asteroid file of the year of JD is in the ephemeris folder.
bool AsteroidFileExists(double JD);

// The library flags of the chart's bodies: the files (ephUsed 3) or the
// analytical ephemeris, with speeds, heliocentric and equatorial by the
// chart's ocen and csys.
std::int32_t ChartBodyFlags(const TAstroChart& chart, Byte ephUsed);
// Ids 0..40 except the house cusps 21..32, the nodes 16/17 and Lilith 70 of
// the chart; ephUsed 3 reads the files, anything else the analytical
// ephemeris. messages is replaced: one line per body that the library could
// not compute (the library's text, "; " or after a full stop a blank,
// "mm-dd-yyyy hh:mm : <body>" and CR LF), empty on success.
void CalcPlanetsEph(TAstroChart& chart, Byte ephUsed, std::string& messages);
// The planetary moons, ids 41..65; messages is replaced and names the moons
// that have no position (those stay 0).
void CalcSatellitesList(TAstroChart& chart, const std::string& dataFile, std::string& messages);

double Poly3(double a0, double a1, double a2, double a3, double t);
