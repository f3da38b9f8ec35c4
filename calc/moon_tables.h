// Tables of the Sun, Moon and lunation routines (generated, calc/moon_tables.cpp).
#pragma once

#include <cstdint>

// A row of the nutation in longitude: multipliers of D, M, M', F and Omega,
// the coefficient A (0.0001") and its rate B (0.00001" per century).
struct TNutationRow {
    std::int8_t D, M, Mp, F, Om;
    std::int32_t A, B;
};

// A row of the Moon's longitude and distance: multipliers of D, M, M', F,
// coefficient of the longitude (0.000001 degree) and of the distance (0.001 km).
struct TMoonLRRow {
    std::int8_t D, M, Mp, F;
    std::int32_t l, r;
};

// A row of the Moon's latitude: multipliers and coefficient (0.000001 degree).
struct TMoonBRow {
    std::int8_t D, M, Mp, F;
    std::int32_t b;
};

// A periodic correction of a phase time: coef × E^EPower × sin(M·M + Mp·M' + F·F + Om·Omega), days.
struct TPhaseTerm {
    double coef;
    std::int8_t EPower, M, Mp, F, Om;
};

// A planetary argument a0 + a1 k + a2 T² (degrees) and its correction coefficient (days).
struct TPlanetaryArgument {
    double a0, a1, a2, coef;
};

extern const TNutationRow NutationRows[31];
extern const TMoonLRRow MoonLRRows[60];
extern const TMoonBRow MoonBRows[60];
extern const TPhaseTerm NewMoonTerms[25];
extern const TPhaseTerm FullMoonTerms[25];
extern const TPhaseTerm QuarterTerms[25];
extern const TPlanetaryArgument PlanetaryArguments[14];
