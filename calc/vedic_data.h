// Vedic chart data: divisional (varga) positions, whole-sign houses, planets
// per house and sign, sign aspects, nakshatras and padas, dignities, the Kuja
// dosha, the Ashtakavarga, the Dhana Lagna, the Beeja and Kshetra sphutas and
// the upagrahas (object ids 33..43).
//
// Signs are 1 (Aries) .. 12 (Pisces); the n-th sign from s counts s as the
// first. Points and contributors of the Ashtakavarga are, in index order,
// Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn and the Lagna.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/types.h"

// Ruler of each sign 1..12 (classical rulers; index 0 unused).
extern const Byte SignRulerTable[13];
// The two signs of the planets 1..7 (index 0 unused).
extern const Byte OwnSignsTable[8][3];
// Exaltation and debilitation signs of the objects 1..17 (8..15 are 0).
extern const Byte ExaltSignTable[18];
extern const Byte DebilSignTable[18];
// Dhana kala of the planets 1..7.
extern const Byte DhanaKalaTable[8];
// 360 / 27 degrees, kept at 80-bit precision; a pada is a quarter of it.
extern const long double NakshatraSpan;
// Longevity of a sign by its bindus 0..8.
extern const double AVLongevityTable[9];
// 1 when contributor q gives a bindu to point p at place n (n = 1 is the
// contributor's own sign), else 0: [p 1..8][q 1..8][n 1..12].
extern const Byte (&AshtakaVargaTable)[9][9][13];

// Replaces the positions by those of the divisional chart selected by harm;
// with whole-sign houses (hsys 12) the houses then follow the varga
// Ascendant.
void CalcVargas(TAstroChart& chart);
// The group-started vargas 20, 24, 27, 40, 45 and 60, for the bodies 1..21.
void CalcVargaByGroup(TAstroChart& chart);
// Every Vedic field of the chart except the upagrahas; calls
// CalcAshtakaVarga.
void CalcVedicData(TAstroChart& chart);
// Fills chart.asv from the signs of the Sun..Saturn and of the Ascendant.
void CalcAshtakaVarga(TAstroChart& chart);
// The upagrahas 33..37 from the Sun, then the day-portion points 38..43.
void CalcUpagrahas(TAstroChart& chart);

bool ByteInArray(Byte value, const std::vector<Byte>& values);
// value mod modulus (truncating: the remainder keeps the sign of value), or
// replacement when that remainder is 0.
std::int64_t CycleMod64(std::int64_t value, std::int64_t modulus, std::int64_t replacement);
