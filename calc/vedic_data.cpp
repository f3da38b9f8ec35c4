/*
 * Derives the Vedic data of a chart from its longitudes (plon), house positions (pinh) and cusps.
 * CalcVargas turns a chart into a divisional chart: harmonics 7 and 9 multiply longitudes, and
 * other harmonics move each body to a sign chosen by a sign rule or a group start sign, keeping
 * its degree within the sign. CalcVedicData fills whole-sign houses, nakshatras, sign aspects,
 * dignities, Kuja dosha, ashtakavarga and the Dhana lagna in a fixed order, because each step
 * reads lists or fields the earlier steps set. The tables are indexed from 1 by sign or body, with
 * entry 0 left unused.
 */
#include "calc/vedic_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "calc/angles.h"
#include "calc/risings.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"

// Indexed by sign 1..12; the value is the body number of that sign's ruler and is used directly as
// an index into plon.
const Byte SignRulerTable[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
// Columns 1 and 2 hold the own signs of bodies 1..7; column 0 is unused. A body with one own sign
// repeats it, as row 1 does with {0, 5, 5}.
const Byte OwnSignsTable[8][3] = {{0, 0, 0}, {0, 5, 5},  {0, 4, 4},   {0, 3, 6},
                                  {0, 2, 7}, {0, 1, 8}, {0, 9, 12}, {0, 10, 11}};
// Indexed by body number; 0 means the body has no exaltation sign. Every nonzero entry has its
// debilitation sign six signs away, for example body 1 with exaltation sign 1 and debilitation
// sign 7.
const Byte ExaltSignTable[18] = {0, 1, 2, 6, 12, 10, 4, 7, 0, 0, 0, 0, 0, 0, 0, 0, 3, 9};
const Byte DebilSignTable[18] = {0, 7, 8, 12, 6, 4, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 9, 3};
// Values by body 1..7, looked up through SignRulerTable in DhanaLagnaOf.
const Byte DhanaKalaTable[8] = {0, 30, 16, 8, 12, 6, 10, 1};
// One nakshatra is 360 / 27 degrees; it is kept as long double for the nakshatra and pada
// arithmetic.
const long double NakshatraSpan = 13.333333333333334L;
// Indexed by a Bhinna bindu count. Eight contributors can give at most 8 bindus, so the nine
// entries cover every possible count.
const double AVLongevityTable[9] = {2.0, 1.5, 1.0, 0.5, 7.5, 730.5, 1461.0, 2191.5, 2922.0};

namespace {

// A set of places 1..12 as bits.
constexpr std::uint16_t P(std::initializer_list<int> places) {
    // Sets bit n for each place n, leaving bit 0 clear, and 12 still fits 16 bits. For example,
    // P({3, 6}) gives 8 + 64 = 72.
    std::uint16_t m = 0;
    for (int n : places) m |= std::uint16_t(1u << n);
    return m;
}

// The places (1 = the contributor's own sign) at which each contributor
// gives a bindu, per point; rows and columns Sun .. Saturn, Lagna.
constexpr std::uint16_t AshtakaVargaPlaces[8][8] = {
    {P({1, 2, 4, 7, 8, 9, 10, 11}), P({3, 6, 10, 11}), P({3, 5, 6, 9, 10, 11, 12}), P({6, 7, 12}),
     P({1, 2, 4, 7, 8, 9, 10, 11}), P({5, 6, 9, 11}), P({1, 2, 4, 7, 8, 9, 10, 11}), P({3, 4, 6, 10, 11, 12})},
    {P({3, 6, 7, 8, 10, 11}), P({1, 3, 6, 7, 10, 11}), P({1, 3, 4, 5, 7, 8, 10, 11}), P({3, 4, 5, 7, 9, 10, 11}),
     P({2, 3, 5, 6, 9, 10, 11}), P({1, 4, 7, 8, 10, 11, 12}), P({3, 5, 6, 11}), P({3, 6, 10, 11})},
    {P({5, 6, 9, 11, 12}), P({2, 4, 6, 8, 10, 11}), P({1, 3, 5, 6, 9, 10, 11, 12}), P({1, 2, 3, 4, 5, 8, 9, 11}),
     P({1, 2, 4, 7, 8, 9, 10, 11}), P({6, 8, 11, 12}), P({1, 2, 4, 7, 8, 9, 10, 11}), P({1, 2, 4, 6, 8, 10, 11})},
    {P({8, 11, 12}), P({1, 2, 3, 4, 5, 8, 9, 11, 12}), P({3, 5, 6, 9, 11}), P({1, 2, 3, 4, 5, 8, 9, 10, 11}),
     P({3, 5, 6, 9, 11, 12}), P({5, 8, 9, 10, 11}), P({3, 4, 5, 8, 9, 10, 11}), P({1, 2, 3, 4, 5, 8, 9, 11})},
    {P({3, 5, 6, 10, 11}), P({3, 6, 11}), P({3, 5, 6, 11}), P({6, 8, 11, 12}), P({1, 2, 4, 7, 8, 10, 11}),
     P({6, 10, 11, 12}), P({1, 4, 7, 8, 9, 10, 11}), P({1, 3, 6, 10, 11})},
    {P({1, 2, 3, 4, 7, 8, 9, 10, 11}), P({2, 5, 7, 9, 11}), P({1, 2, 4, 5, 6, 9, 10, 11}), P({2, 5, 6, 9, 10, 11}),
     P({1, 2, 4, 7, 8, 10, 11}), P({1, 2, 3, 4, 7, 8, 10, 11}), P({3, 5, 6, 12}), P({1, 2, 4, 5, 6, 7, 9, 10, 11})},
    {P({1, 2, 4, 7, 8, 10, 11}), P({3, 6, 11}), P({6, 8, 9, 10, 11, 12}), P({6, 11, 12}), P({3, 5, 6, 10, 11, 12}),
     P({5, 6, 11, 12}), P({3, 5, 6, 11}), P({1, 3, 4, 6, 10, 11})},
    {P({3, 4, 6, 10, 11, 12}), P({3, 6, 10, 11, 12}), P({1, 2, 4, 6, 8, 10, 11}), P({1, 2, 3, 4, 5, 8, 9}),
     P({1, 3, 6, 10, 11}), P({1, 2, 4, 5, 6, 7, 9, 10, 11}), P({1, 3, 4, 6, 10, 11}), P({3, 6, 10, 11})},
};

// The array is wrapped in a struct so that a constexpr function can build it and return it by
// value.
struct TAshtakaVargaTable {
    Byte v[9][9][13] = {};
};

// Unpacks the bit sets into v[point][contributor][place] holding 0 or 1. Index 0 of every
// dimension stays 0, so callers index from 1.
constexpr TAshtakaVargaTable BuildAshtakaVargaTable() {
    TAshtakaVargaTable t;
    for (int p = 1; p <= 8; ++p)
        for (int q = 1; q <= 8; ++q)
            for (int n = 1; n <= 12; ++n) t.v[p][q][n] = (AshtakaVargaPlaces[p - 1][q - 1] >> n) & 1;
    return t;
}

// Built once at compile time; no runtime set-up order is involved.
constexpr TAshtakaVargaTable AshtakaVargaData = BuildAshtakaVargaTable();

}  // namespace

// Gives other files plain 1-based array access to the compile-time table.
const Byte (&AshtakaVargaTable)[9][9][13] = AshtakaVargaData.v;

namespace {

// Signs are numbered 1..12, so odd signs are 1, 3, 5 and so on.
bool IsOdd(int sign) { return sign % 2 == 1; }
// Signs 1, 4, 7 and 10 are movable, signs with remainder 2 are fixed, and remainder 0 marks the
// dual signs.
bool IsMovable(int sign) { return sign % 3 == 1; }
bool IsFixed(int sign) { return sign % 3 == 2; }
// 0 fire, 1 earth, 2 air, 3 water.
int ElementOf(int sign) { return (sign - 1) % 4; }

// A sign by ranges of the degrees in the sign: closed [lo, hi] or half-open
// [lo, hi); `fallback` where no range holds the degree.
struct TRange {
    double lo, hi;
    int sign;
};
// Ranges are tried in array order and the first match wins. A degree outside all five ranges
// returns fallback.
int RangeSign(const TRange (&ranges)[5], double d, bool closed, int fallback) {
    for (const TRange& r : ranges)
        if (d >= r.lo && (closed ? d <= r.hi : d < r.hi)) return r.sign;
    return fallback;
}

// Varga sign of the harms 2..6, 8, 10..12, 16 and 30; 0 for the others.
int VargaSign(int harm, int s, double d) {
    // s is the sign (1..12) and d the degree inside it (0 up to 30). Most cases find a part index
    // k = trunc(d / width) and count from s or from a start sign. For example, in case 3, d = 25
    // gives k = 2 and a count of 9.
    switch (harm) {
        // Odd signs give 5 in their first half and 4 in their second; even signs give the reverse.
        case 2: return (d < 15) == IsOdd(s) ? 5 : 4;
        case 3: return SignPlus(s, 4 * int(Trunc(d / 10)) + 1);
        case 4: return SignPlus(s, 3 * int(Trunc(d / 7.5)) + 1);
        case 5: {
            // Closed ranges with gaps: a degree inside a gap keeps its sign.
            static constexpr TRange odd[] = {{0, 4.999, 1}, {5, 9.999, 11}, {10, 17.999, 9}, {18, 24.999, 3},
                                             {25, 29.999, 7}};
            static constexpr TRange even[] = {{0, 4.999, 2}, {5, 11.999, 6}, {12, 19.999, 12}, {20, 24.999, 10},
                                              {25, 29.999, 8}};
            return RangeSign(IsOdd(s) ? odd : even, d, true, s);
        }
        // Counted directly without SignPlus. For d = 12, an odd sign gives 2 + 1 = 3 and an even
        // sign gives 2 + 7 = 9; d below 30 keeps the result at most 12.
        case 6: return int(Trunc(d / 5)) + (IsOdd(s) ? 1 : 7);
        case 8: {
            const int start = IsMovable(s) ? 1 : IsFixed(s) ? 9 : 5;
            return SignPlus(start, int(Trunc(d / 3.75)) + 1);
        }
        case 10: return SignPlus(s, int(Trunc(d / 3)) + 1 + (IsOdd(s) ? 0 : 8));
        // The part width is 30 / 11 degrees and the count is negative, so the parts run backward
        // from s.
        case 11: return SignPlus(s, -(int(Trunc(d / (30.0 / 11))) + 2));
        case 12: return SignPlus(s, int(Trunc(d / 2.5)) + 1);
        case 16: {
            const int start = IsMovable(s) ? 1 : IsFixed(s) ? 5 : 9;
            return SignPlus(start, int(Trunc(d / 1.875)) + 1);
        }
        case 30: {
            // Half-open ranges cover 0..30 without gaps, so d = 5 in an odd sign falls to the
            // second range and gives 11.
            static constexpr TRange odd[] = {{0, 5, 1}, {5, 10, 11}, {10, 18, 9}, {18, 25, 3}, {25, 30, 7}};
            static constexpr TRange even[] = {{0, 5, 2}, {5, 12, 6}, {12, 20, 12}, {20, 25, 10}, {25, 30, 8}};
            return RangeSign(IsOdd(s) ? odd : even, d, false, s);
        }
        // Returning 0 tells CalcVargas that the harmonic has no sign rule.
        default: return 0;
    }
}

// Start sign of the group-started vargas; 0 for other harms.
int GroupStartSign(int harm, int s) {
    // Every listed harmonic returns a nonzero sign for s = 1, which lets CalcVargas probe with
    // sign 1 to tell group vargas from the rest.
    switch (harm) {
        case 20: return IsMovable(s) ? 1 : IsFixed(s) ? 9 : 5;
        case 24: return IsOdd(s) ? 5 : 4;
        // The element picks the start sign. Sign 6 gives (6 - 1) % 4 = 1, so the start is 4.
        case 27: return std::array{1, 4, 7, 10}[ElementOf(s)];
        case 40: return IsOdd(s) ? 1 : 7;
        case 45: return IsMovable(s) ? 1 : IsFixed(s) ? 5 : 9;
        case 60: return s;
        default: return 0;
    }
}

// Keeps the degree within the sign and changes only the sign. For example, 47.5 moved to sign 9
// becomes 240 + 17.5 = 257.5.
void MoveToSign(double& lon, int sign) { lon = Norm360((sign - 1) * 30.0 + DegInSign(lon)); }

// Whole-sign houses from the varga Ascendant.
void FollowVargaAscendant(TAstroChart& c) {
    // Cusps fall on sign boundaries starting at the Ascendant's sign: Asc 257.5 gives cusp 1 at
    // 240, cusp 2 at 270, and so on up to cusp 12 at 210. House positions are recomputed only
    // after all cusps are set.
    c.Asc = c.plon[oAsc];
    c.cusp[1] = (SignOf(c.plon[oAsc]) - 1) * 30.0;
    for (int i = 2; i <= 12; ++i) c.cusp[i] = Norm360(c.cusp[i - 1] + 30);
    for (int i = 1; i <= oAsc; ++i) c.pinh[i] = static_cast<Byte>(WhatHouseIn(c.cusp, c.plon[i]));
}

// Floored modulo: the result lies in 0..m - 1 for a negative value too.
int FloorMod(int value, int m) { return ((value % m) + m) % m; }

// id must be below 32 to fit the 32-bit set.
void Include(std::uint32_t& set, int id) { set |= std::uint32_t(1) << id; }

}  // namespace

bool ByteInArray(Byte value, const std::vector<Byte>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::int64_t CycleMod64(std::int64_t value, std::int64_t modulus, std::int64_t replacement) {
    return CycleMod(value, modulus, replacement);
}

// Splits each sign into harm equal parts and counts the part number n from the group start sign.
// With harm 20 and sign 2 at 4 degrees, the width is 1.5 and n is 3, counted from start sign 9.
// Only bodies 1..oAsc are moved.
void CalcVargaByGroup(TAstroChart& c) {
    for (int i = 1; i <= oAsc; ++i) {
        const int s = SignOf(c.plon[i]);
        const int n = int(Trunc(DegInSign(c.plon[i]) / (30.0 / c.harm))) + 1;
        MoveToSign(c.plon[i], SignPlus(GroupStartSign(c.harm, s), n));
    }
}

// Harmonics 7 and 9 scale every longitude: 47.5 × 9 = 427.5, normalised to 67.5. A harmonic with
// neither a group start nor a sign rule leaves the longitudes unchanged. House system 12 then
// rebuilds the houses from the varga Ascendant.
void CalcVargas(TAstroChart& c) {
    if (c.harm == 7 || c.harm == 9) {
        for (int i = 1; i <= MaxObj; ++i) c.plon[i] = Norm360(c.harm * c.plon[i]);
        c.Asc = Norm360(c.harm * c.Asc);
    } else if (GroupStartSign(c.harm, 1) != 0) {
        CalcVargaByGroup(c);
    } else if (VargaSign(c.harm, 1, 0) != 0) {  // a harm with a sign rule
        for (int i = 1; i <= MaxObj; ++i)
            MoveToSign(c.plon[i], VargaSign(c.harm, SignOf(c.plon[i]), DegInSign(c.plon[i])));
    }
    if (c.hsys == 12 && c.harm > 1) FollowVargaAscendant(c);
}

// Each contributor's place is counted from its own sign. A contributor in sign 11 looking at sign
// 2 gives FloorMod(-9, 12) + 1 = 4. Sarva adds only points 1..7, while Longevity also includes the
// Lagna row (p = 8), adding half of each point's table sum.
void CalcAshtakaVarga(TAstroChart& c) {
    TAshtakaVarga& av = c.asv;
    int signs[9] = {};
    for (int q = 1; q <= 7; ++q) signs[q] = SignOf(c.plon[q]);
    signs[8] = SignOf(c.plon[oAsc]);
    for (int p = 1; p <= 8; ++p)
        for (int q = 1; q <= 8; ++q)
            for (int s = 1; s <= 12; ++s)
                av.Prastarak[p][q][s] = AshtakaVargaTable[p][q][FloorMod(s - signs[q], 12) + 1];
    for (int p = 1; p <= 8; ++p)
        for (int s = 1; s <= 12; ++s) {
            int sum = 0;
            for (int q = 1; q <= 8; ++q) sum += av.Prastarak[p][q][s];
            av.Bhinna[p][s] = static_cast<Byte>(sum);
        }
    for (int s = 1; s <= 12; ++s) {
        int sum = 0;
        for (int p = 1; p <= 7; ++p) sum += av.Bhinna[p][s];
        av.Sarva[s] = static_cast<Word>(sum);
    }
    av.Longevity = 0;
    for (int p = 1; p <= 8; ++p) {
        double sum = 0;
        for (int s = 1; s <= 12; ++s) sum += AVLongevityTable[av.Bhinna[p][s]];
        av.Longevity += sum / 2;
    }
}

namespace {

// The bodies that get listed in houses and signs: numbers 1..7 plus the two nodes.
const Byte HouseBodies[] = {1, 2, 3, 4, 5, 6, 7, oNNode, oSNode};

// Starts at the Ascendant's sign and steps one sign per house, filling HouseInSign and its inverse
// SignInHouse. A body is listed only when its pinh equals the house, so a body outside houses
// 1..12 is in neither list. The lists are appended to, so they must be empty beforehand.
void CalcWholeSignHouses(TAstroChart& c) {
    int t = SignOf(c.Asc);
    for (int h = 1; h <= 12; ++h) {
        c.HouseInSign[h] = static_cast<Byte>(t);
        c.SignInHouse[t] = static_cast<Byte>(h);
        for (Byte i : HouseBodies)
            if (c.pinh[i] == h) {
                c.PlansInHouses[h].push_back(i);
                c.PlansInSigns[SignOf(c.plon[i])].push_back(i);
            }
        c.RulerOfSignInSign[h] = SignOf(c.plon[SignRulerTable[h]]);
        c.RulOfHinS[h] = SignOf(c.plon[SignRulerTable[t]]);
        t = static_cast<int>(CycleMod64(t + 1, 13, 1));
    }
    for (int k = 1; k <= 7; ++k)
        for (int j = 1; j <= 2; ++j) c.RulerOfHouses[k][j] = c.SignInHouse[OwnSignsTable[k][j]];
}

// Needs SignInHouse from CalcWholeSignHouses. For L = 47.5, n = trunc(3.5625) + 1 = 4, the pada is
// trunc(7.5 / 3.333) + 1 = 3, and the balance is (53.333 - 47.5) / 13.333 = 0.4375 of the
// nakshatra still to run.
void CalcNakshatras(TAstroChart& c) {
    const long double span = NakshatraSpan;
    for (int i = 0; i <= oAsc; ++i) {
        const long double L = c.plon[i];
        c.PlanInSign[i] = SignOf(c.plon[i]);
        c.PlanInHouse[i] = c.SignInHouse[c.PlanInSign[i]];
        const auto n = static_cast<Byte>(std::trunc(L / span) + 1);
        c.PlanInNaksh[i] = n;
        c.PlanInPada[i] = static_cast<Byte>(std::trunc((L - span * (n - 1)) / (span / 4)) + 1);
        c.PlanNakshBalance[i] = static_cast<double>((span * n - L) / span);
    }
}

// Reads PlansInSigns, so only the bodies of HouseBodies take part. Every listed body aspects the
// sign found with count -7. Jupiter, Mars and Saturn also aspect two more signs each, but only
// when PlansInSigns holds them.
void CalcSignAspects(TAstroChart& c) {
    // Appends body to the list of sign `to` when it stands in sign `from`.
    const auto AddSignAspect = [&c](int to, int from, Byte body) {
        if (ByteInArray(body, c.PlansInSigns[from])) c.SignAspectedWith[to].push_back(body);
    };
    for (int s = 1; s <= 12; ++s) {
        for (Byte body : c.PlansInSigns[SignPlus(s, -7)]) c.SignAspectedWith[s].push_back(body);
        AddSignAspect(s, SignPlus(s, -5), oJupiter);
        AddSignAspect(s, SignPlus(s, -9), oJupiter);
        AddSignAspect(s, SignPlus(s, -4), oMars);
        AddSignAspect(s, SignPlus(s, -8), oMars);
        AddSignAspect(s, SignPlus(s, -3), oSaturn);
        AddSignAspect(s, SignPlus(s, -10), oSaturn);
    }
}

// The results are bit sets by body number. Mula trikona for the Sun or Jupiter takes precedence
// over own sign, while exaltation and debilitation are set independently of both.
void CalcVedicDignities(TAstroChart& c) {
    c.InSwak = c.InMoola = c.InExalt = c.InDebil = 0;
    for (int i = 1; i <= 7; ++i) {
        const double L = c.plon[i];
        const bool moola = (i == oSun && L >= 120 && L < 140) || (i == oJupiter && L >= 240 && L < 245);
        if (moola) Include(c.InMoola, i);
        else if (c.PlanInSign[i] == OwnSignsTable[i][1] || c.PlanInSign[i] == OwnSignsTable[i][2])
            Include(c.InSwak, i);
        if (c.PlanInSign[i] == ExaltSignTable[i]) Include(c.InExalt, i);
        if (c.PlanInSign[i] == DebilSignTable[i]) Include(c.InDebil, i);
    }
}

// m is Mars' sign taken from its longitude. Houses 1, 4, 7, 8 and 12 give dosha unless Mars is in
// an exempt sign, so house 7 with m = 10 gives false. All other houses give false.
bool KujaDosha(const TAstroChart& c) {
    const auto m = Trunc(c.plon[oMars] / 30) + 1;
    switch (c.pinh[oMars]) {
        case 1: return m != 1;
        case 4: return m != 8;
        case 7: return m != 10 && m != 12;
        case 8: return m != 4;
        case 12: return m != 9;
        default: return false;
    }
}

// Adds the DhanaKala values of the ninth-sign rulers from the Lagna sign and from the Moon's sign.
// It folds the sum into a count with 12 as the replacement value, then counts from the Moon's
// sign.
Byte DhanaLagnaOf(const TAstroChart& c) {
    const int moonSign = c.PlanInSign[oMoon];
    const int a = DhanaKalaTable[SignRulerTable[SignPlus(c.HouseInSign[1], 9)]];
    const int b = DhanaKalaTable[SignRulerTable[SignPlus(moonSign, 9)]];
    const int n = static_cast<int>(CycleMod64(a + b, 12, 12));
    return static_cast<Byte>(SignPlus(moonSign, n));
}

}  // namespace

// The 13-entry lists are indexed by sign or house 1..12 and are emptied first because the helpers
// only append. The order matters: aspects need PlansInSigns, and nakshatras and the Dhana lagna
// need the house mapping.
void CalcVedicData(TAstroChart& c) {
    c.PlansInSigns.assign(13, {});
    c.PlansInHouses.assign(13, {});
    c.SignAspectedWith.assign(13, {});
    CalcWholeSignHouses(c);
    CalcNakshatras(c);
    CalcSignAspects(c);
    CalcVedicDignities(c);
    c.KudjaDosha = KujaDosha(c);
    CalcAshtakaVarga(c);
    c.DhanaLagna = DhanaLagnaOf(c);
    // Beeja and Kshetra are sums of three longitudes reduced to 0..360.
    c.Beeja = Norm360(c.plon[oSun] + c.plon[oVenus] + c.plon[oJupiter]);
    c.Kshetra = Norm360(c.plon[oMoon] + c.plon[oMars] + c.plon[oJupiter]);
    c.BeejaSign = SignOf(c.Beeja);
    c.KshetraSign = SignOf(c.Kshetra);
}

// Each point is derived from the previous one. With the Sun at 10: dhuma is 143.333, vyatipata
// 216.667, parivesha 36.667, chapa 323.333 and plon[37] is 340. Ids 33..37 match the first five
// UpagrahaAbbrevs.
void CalcUpagrahas(TAstroChart& c) {
    const double dhuma = Norm360(c.plon[oSun] + 133 + 1.0 / 3);
    const double vyatipata = Norm360(360 - dhuma);
    const double parivesha = Norm360(vyatipata + 180);
    const double chapa = Norm360(360 - parivesha);
    c.plon[33] = dhuma;
    c.plon[34] = vyatipata;
    c.plon[35] = parivesha;
    c.plon[36] = chapa;
    c.plon[37] = Norm360(chapa + 16 + 2.0 / 3);
    CalcPortionUpagrahas(c);
}
