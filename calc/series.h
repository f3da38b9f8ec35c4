// Positions without the calculation library: the planets, Chiron, the four
// main asteroids and the Uranian points from mean orbital elements, and the
// Moon and its nodes from short periodic series referred to 1900.
#pragma once

#include "calc/types.h"

// Rows of 16 Doubles: M0, M1, M2, e0, e1, e2, a, w0, w1, w2, N0, N1, N2, i0, i1, i2.
extern const double OrbitalElements[22][16];
// Corrections of the heliocentric coordinates of Jupiter..Pluto (ids 6..10).
extern const double PerturbationTable[249];

// The element row of an object id: ids 0 and 1 the Earth's orbit, 2..15 row
// id - 2, 33..40 row id - 19. Other ids leave the elements as they are.
void GetOrbitalElements(double (&elements)[16], Byte id);
// Heliocentric planets and points of a chart (ids 0, 1, 3..15, 33..40, 70).
void CalcBuiltinPlanets(TAstroChart& chart);
// Adds the perturbations of the table to heliocentric X, Y, Z (AU), ids 6..10.
void PerturbOuterPlanet(Byte id, double& X, double& Y, double& Z, double T);
// The Moon (id 2) and the lunar nodes (16, 17) of a chart.
void CalcMoonNodesSeries(TAstroChart& chart);
// The Moon's tropical longitude in degrees [0, 360).
double MoonLongitudeSeries(double JD);
