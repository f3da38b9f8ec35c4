// The one source of the present moment. Tests pin it to a fixed moment.
#pragma once

#include <ctime>

// Seconds since 1970-01-01 UT (fractional).
double NowUnixSeconds();
// The present moment as a Julian day in UT.
double NowJulianDayUT();
// Pins the clock to a fixed moment (Unix seconds); UnpinClock releases it.
void PinClock(double unixSeconds);
void UnpinClock();
