// The people of the tests' requests: born in, or living in, Moscow.
#pragma once

#include <string>

#include "calc/types.h"

// Puts chart c in Moscow (55.75 N, 37.62 E, zone +3) at JD with the name,
// the daylight saving in hours and the gender code given; the chart's other
// fields stay as they are.
inline void PutInMoscow(TAstroChart& c, const std::string& name, double JD, double dst, Byte gen) {
    c.name = name;
    c.place = "Moscow";
    c.lat = 55.75;
    c.lon = 37.62;
    c.zon = 3;
    c.dst = dst;
    c.gen = gen;
    c.JD = JD;
}
