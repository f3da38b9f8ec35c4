// Longitudes compared across the 0/360 degree seam.
#pragma once

#include <cmath>

// a - b in degrees, brought into [-180, 180].
inline double LonDiff(double a, double b) { return std::remainder(a - b, 360.0); }
