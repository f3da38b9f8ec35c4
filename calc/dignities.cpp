#include "calc/dignities.h"

#include <cmath>

namespace {

// Planets 1 Sun .. 7 Saturn; index 0 unused. Signs 1 Aries .. 12 Pisces.
constexpr int kDay = 0, kNight = 1;

constexpr Byte DomicileSigns[2][8] = {
    {0, 5, 4, 3, 7, 1, 9, 11},   // day
    {0, 5, 4, 6, 2, 8, 12, 10},  // night
};
constexpr Byte ExaltationSigns[8] = {0, 1, 2, 6, 12, 10, 4, 7};
constexpr Byte FallSigns[8] = {0, 7, 8, 12, 6, 4, 10, 1};
// Up to two detriment signs per planet, 0 where there is no second.
constexpr Byte DetrimentSigns[8][2] = {
    {0, 0}, {11, 0}, {10, 0}, {9, 12}, {1, 8}, {2, 7}, {3, 6}, {4, 5},
};
// Triplicity ruler of each sign by day and by night.
constexpr Byte TriplicityRulers[2][13] = {
    // fire Sun, earth Venus, air Saturn, water Venus
    {0, 1, 4, 7, 4, 1, 4, 7, 4, 1, 4, 7, 4},
    // fire Jupiter, earth Moon, air Mercury, water Mars
    {0, 6, 2, 3, 5, 6, 2, 3, 5, 6, 2, 3, 5},
};
// Decan 1..3 of each sign whose face the planet holds, 0 for none.
constexpr Byte FaceDecans[8][13] = {
    {},
    {0, 2, 0, 3, 0, 0, 1, 0, 2, 0, 3, 0, 0},  // Sun
    {0, 0, 2, 0, 3, 0, 0, 1, 0, 2, 0, 3, 0},  // Moon
    {0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 0, 2, 0},  // Mercury
    {0, 3, 0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 0},  // Venus
    {0, 1, 0, 2, 0, 3, 0, 0, 1, 0, 2, 0, 3},  // Mars
    {0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 0, 2},  // Jupiter
    {0, 0, 3, 0, 0, 1, 0, 2, 0, 3, 0, 0, 1},  // Saturn
};
// Terms of Mercury..Saturn (index p - 3) in each sign, as whole degrees of
// longitude; start and end both belong to the term.
struct TermRange { int start, end; };
constexpr TermRange Terms[5][13] = {
    // Mercury
    {{}, {14, 21}, {38, 45}, {60, 67}, {103, 110}, {126, 133}, {150, 157},
     {199, 204}, {231, 237}, {254, 259}, {276, 282}, {306, 312}, {344, 350}},
    // Venus
    {{}, {6, 14}, {30, 38}, {74, 81}, {110, 117}, {133, 139}, {157, 163},
     {186, 191}, {224, 231}, {248, 254}, {270, 276}, {312, 320}, {330, 338}},
    // Mars
    {{}, {21, 26}, {56, 60}, {85, 90}, {90, 96}, {145, 150}, {174, 180},
     {204, 210}, {210, 216}, {265, 270}, {289, 295}, {325, 330}, {350, 356}},
    // Jupiter
    {{}, {0, 6}, {45, 52}, {67, 74}, {96, 103}, {139, 145}, {163, 168},
     {191, 199}, {216, 224}, {240, 248}, {282, 289}, {320, 325}, {338, 344}},
    // Saturn
    {{}, {26, 30}, {52, 56}, {81, 85}, {117, 120}, {120, 126}, {168, 174},
     {180, 186}, {237, 240}, {259, 265}, {295, 300}, {300, 306}, {356, 360}},
};

constexpr int kRulership = 0, kExaltation = 1, kTriplicity = 2, kTerm = 3, kFace = 4,
              kDetriment = 5, kFall = 6;

}  // namespace

void CalcDignities(TAstroChart& chart) {
    for (int p = 1; p <= 7; ++p) {
        chart.dgnsum[p] = 0;
        for (int k = 0; k <= 6; ++k) chart.dgn[p][k] = 0;
    }
    // The Sun below the horizon (houses 1..6) makes a night chart.
    const int sect = (chart.pinh[oSun] >= 1 && chart.pinh[oSun] <= 6) ? kNight : kDay;

    for (int p = 1; p <= 7; ++p) {
        const int s = chart.pins[p];
        if (s < 1 || s > 12) return;
        int* d = chart.dgn[p];
        if (DomicileSigns[sect][p] == s) d[kRulership] = 5;
        if (ExaltationSigns[p] == s) d[kExaltation] = 4;
        if (TriplicityRulers[sect][s] == p) d[kTriplicity] = 3;
        if (p >= 3) {
            const int t = static_cast<int>(std::trunc(chart.plon[p]));
            const TermRange& r = Terms[p - 3][s];
            if (r.start <= t && t <= r.end) d[kTerm] = 2;
        }
        if (FaceDecans[p][s] == static_cast<int>(std::trunc(chart.pdos[p] / 10)) + 1) d[kFace] = 1;
        if (DetrimentSigns[p][0] == s || DetrimentSigns[p][1] == s) d[kDetriment] = -5;
        if (FallSigns[p] == s) d[kFall] = -4;
        int sum = 0;
        for (int k = 0; k <= 6; ++k) sum += d[k];
        chart.dgnsum[p] = sum;
    }
}
