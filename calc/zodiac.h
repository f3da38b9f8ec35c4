// Zodiac vocabulary: sign arithmetic, the text form of a longitude, the
// element and quality balance of a chart, the aspect-pair filter, the
// Moon-Sun elongation, the Moon's sign ingresses around a month and the
// caption of a sidereal zodiac's ayanamsa.
//
// Signs are numbered 1 (Aries) .. 12 (Pisces); sign n covers the
// longitudes [(n - 1) * 30, n * 30).
#pragma once

#include <string>
#include <vector>

#include "calc/dynarray.h"
#include "calc/types.h"

// One sign ingress: the object (always the Moon), the sign entered and the
// moment (Julian day, UT).
struct TIngres {
    Byte obj = 0;
    std::int32_t zs = 0;
    double JD = 0;
};
using TIngresA = std::vector<TIngres>;

Byte SignOf(double lon);
double DegInSign(double lon);
double SignToLon(Byte sign, double deg);
Byte NextSign(Byte sign);
int SignPlus(int sign, int n);
int CountFrom(int a, int n);
Byte SignCount(Byte from, Byte to, int dir);
int SignPartOf(double deg, int n);
double AddAngles(double a, double b);
double AngleDiff(double a, double b, double period);
double AngularDistance(double a, double b);
double DistToNextCusp(int id, const TAstroChart& chart);
bool AspectPairAllowed(Byte a, Byte b, bool sameChart);
double MoonSunElongation(double JD);
// Tokens: "dd" degrees in sign, "zg" sign glyph, "za" sign abbreviation,
// "zs" blank + sign name, "zb" three blanks, "mm" minutes, "ss" seconds.
std::string FormatLongitude(const std::string& mask, Byte lang, double lon);

// Element balance: a weight >= 0 adds the object to its sign's element,
// a weight < 0 counts the sign's quality once.
void SignElement(Byte id, Byte sign, TElements& elem, double weight);
// Element balance with the built-in weights of mode 1..3.
void CalcElements(TAstroChart& chart, Byte mode);
// Element balance with one weight per object id (at least 31 entries).
void CalcElementPoints(TAstroChart& chart, const TDoubleDynArray& weights, bool split);
// The Moon's ingresses from a few days before the month of JD to the first
// one after it; sidereal by ayan when given. `err` is emptied, or receives
// the library's text when a position cannot be computed; the list is then
// empty.
void CalcIngresses(TIngresA& list, TAyanamsa* ayan, double JD, std::string& err);
// Signed distance in degrees (-180..180) of a longitude from the start of a
// sign.
double BoundaryDistance(double lon, int sign);
// The moment in [lo, hi] (UT) at which the Moon (sidereal by ayan when
// given) reaches the start of sign `sign`, to 0.0001 degree; d1 and d2 are
// its distances from there at lo and hi, of opposite signs. Being signed, a
// window that reaches back across 0 degrees still has one crossing. A
// position the library cannot compute ends the search with its text in
// `err` (left as it is otherwise).
double MoonIngressTime(int sign, double lo, double hi, double d1, double d2, TAyanamsa* ayan, std::string& err);

// "Ayan. " (Russian "Аян. ") + name + ", " + value as dd°mm'ss", for a
// sidereal zodiac; "Ayan: NONE" or empty for the tropical one.
std::string AyanamsaCaption(TAyanamsa ayan, bool showNone);
