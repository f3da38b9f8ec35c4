// Angle and geometry helpers: range reduction, degree trigonometry, polar
// and rectangular coordinates, rotations, the house of a longitude, small
// tests on ranges, flags and arrays, and the h.mm form (12.30 = 12 h 30 min).
//
// CosD, SinD, SextToDec, DecToSext and WhatHouseIn have C linkage: the
// program exports them by name (see calc/exports.h), and the system calls the
// very same functions.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "calc/types.h"

// The angle constants of the whole program.
constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;
constexpr double RadPerDeg = 0.017453292519943295;  // pi / 180
constexpr double DegPerRad = 57.29577951308232;     // 180 / pi

extern "C" {
// cos and sin of an angle in degrees.
double CosD(double x);
double SinD(double x);
// h.mm to decimal: sign(x) * (floor|x| + frac|x| * 100 / 60); -12.30 -> -12.5.
double SextToDec(double x);
// Decimal to h.mm: sign(x) * (floor|x| + frac|x| * 60 / 100); 12.5 -> 12.3.
double DecToSext(double x);
// House 1..12 of a longitude (degrees) among cusps[1..12] (cusps[0] is not
// read); 0 for a longitude of 0, which marks an object without a position.
int WhatHouseIn(const double* cusps, double lon);
}

// Rotation of a spherical position (radians) about the x axis by eps:
// ecliptic to equatorial for a positive eps, the reverse for a negative one.
void CoorXform(double& lon, double& lat, double eps);

// Range reduction and trigonometry.
double RealMod(double x, double m);  // x into [0, m)
double Norm360(double x);            // degrees into [0, 360)
double Norm2Pi(double x);            // radians into [0, 2 pi)
double PolyRad(double c0, double c1, double c2, double T);  // degrees polynomial, radians
bool IsAhead(double a, double b);    // a less than half a circle ahead of b
double Atan2Pos(double x, double y); // polar angle of (x, y) in [0, 2 pi)

// Coordinates.
void PolarToRect(double& x, double& y, double angle, double r);
void PolarToRectDeg(double& x, double& y, double angle, double r);
void PolarToScreen(std::int32_t& x, std::int32_t& y, double angle, double d, double r);
void RectToPolar(double& angle, double& r, double x, double y);
double RotatedLongitude(double lat, double lon, double angle);
void Rotate3D(double& x, double& y, double& z, double a1, double a2, double a3);
void EclipticToEquatorial(double& lat, double& lon, double eps);
void AzAlt(double& lat, double& lon, Byte equatorial, double geoLat, double geoLon, double JD);
void AzAltOfEcliptic(double& lat, double& lon, double geoLat, double geoLon, double JD);

// Integers, signs, flags and arrays.
std::int64_t CycleMod(std::int64_t value, std::int64_t modulus, std::int64_t zeroValue);
Byte NextSignNum(Byte sign);
int WrapTo12(int n);
double SignStartLon(Byte n);
Byte LonToSignNum(double lon);
double MinutesToHours(int minutes, bool toDecimal);
bool InTimeRange(Byte mode, bool wrap, double lo, double hi, double v);
bool FlagIsSet(Byte flags, Byte mask);
bool MaskIsSet(Byte flags, Byte mask);
bool WordFlagIsSet(Word flags, Word mask);
bool IntInArray(std::int32_t value, std::span<const std::int32_t> values);
int IndexOfByte(Byte value, std::span<const Byte> values);
void RotateBytes(std::span<Byte> values, int shift);
void SwapDoubles(double& a, double& b);
void SwapPlanetLon(TPlanets& planets, int i, int j);
void SortPlanetsByLon(TPlanets& planets, bool ascending);
// A number with "." or "," as the decimal separator; blank or "null" is 0.
// A text that is not a number throws ERequestFatal.
double StrToFloatAnySep(std::string_view text);
