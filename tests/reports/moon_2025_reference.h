// The Moon's sign ingresses and phases around March 2025 from swetest, for
// the Moon calendar and the wine, Bacchus and realtor calendars.
#pragma once

#include "calc/calendar.h"

struct TMoonEvent {
    int d, m, hh, mi, ss;  // 2025, UT
    int value;             // the sign entered, or the phase 0..7
    // Minutes from 1 March 2025 00:00 UT.
    double Minutes() const { return ((JulDay(d, m, 2025, 0) - JulDay(1, 3, 2025, 0)) * 24 + hh) * 60 + mi + ss / 60.0; }
};

// The moments the Moon's longitude passes a multiple of 30 degrees,
// interpolated within the minute from one-minute steps of
//   swetest -b25.2.2025 -ut0:00 -p1 -fTl -head -s1m -n30240 -edir/usr/share/libswe/ephe
//   swetest -b18.3.2025 -ut0:00 -p1 -fTl -head -s1m -n30240 -edir/usr/share/libswe/ephe
inline const TMoonEvent kIngresses2025[] = {
    {25, 2, 5, 39, 47, 11}, {27, 2, 8, 46, 32, 12}, {1, 3, 9, 51, 53, 1},  {3, 3, 10, 36, 41, 2},
    {5, 3, 12, 29, 19, 3},  {7, 3, 16, 28, 48, 4},  {9, 3, 22, 58, 58, 5}, {12, 3, 7, 55, 40, 6},
    {14, 3, 18, 58, 50, 7}, {17, 3, 7, 30, 26, 8},  {19, 3, 20, 16, 59, 9}, {22, 3, 7, 28, 39, 10},
    {24, 3, 15, 24, 39, 11}, {26, 3, 19, 31, 34, 12}, {28, 3, 20, 36, 2, 1}, {30, 3, 20, 15, 44, 2},
    {1, 4, 20, 25, 35, 3},  {3, 4, 22, 50, 1, 4},   {6, 4, 4, 34, 10, 5},
};

// The moments the Moon's elongation from the Sun passes a multiple of 45
// degrees (phase = that multiple), from one-minute steps of
//   swetest -b1.3.2025 -ut0:00 -p01 -fTl -head -s1m -n10081 -edir/usr/share/libswe/ephe
// (and the same from 8.3., 15.3., 22.3. and 29.3.2025).
inline const TMoonEvent kPhases2025[] = {
    {3, 3, 7, 16, 30, 1}, {6, 3, 16, 31, 37, 2}, {10, 3, 8, 19, 48, 3}, {14, 3, 6, 54, 39, 4},
    {18, 3, 10, 1, 8, 5}, {22, 3, 11, 29, 26, 6}, {26, 3, 3, 49, 7, 7},  {29, 3, 10, 57, 50, 0},
};
// The program's phases come from its own Moon series and phase formulas,
// which give dynamical time: they run late by delta t,
//   swetest -b10.3.2025 -ut0 -p0 -fTq -edir/usr/share/libswe/ephe: "delta t: 68.981748 sec".
inline constexpr double kDeltaTMinutes2025 = 68.98 / 60;

// The Moon's sign at a moment (minutes from 1 March 2025 00:00 UT) from
// the ingress table.
inline int MoonSign2025(double minutes) {
    int sign = 10;  // Aquarius before the first entry
    for (const TMoonEvent& e : kIngresses2025)
        if (e.Minutes() <= minutes) sign = e.value;
    return sign;
}
