#include <gtest/gtest.h>

#include <cmath>

#include "calc/dignities.h"

namespace {

// A chart with one planet at a longitude and the Sun in the given house.
TAstroChart PlanetAt(int p, double lon, Byte sunHouse) {
    TAstroChart c;
    for (int id = 1; id <= 7; ++id) {
        c.plon[id] = 15;  // every other planet in Aries
        c.pins[id] = 1;
        c.pdos[id] = 15;
    }
    c.plon[p] = lon;
    c.pins[p] = static_cast<Byte>(std::trunc(lon / 30) + 1);
    c.pdos[p] = lon - 30 * std::trunc(lon / 30);
    c.pinh[1] = sunHouse;
    return c;
}

TEST(DignitiesTest, CaseTable) {
    struct Case {
        int p;
        double lon;
        Byte sunHouse;  // 1..6 night, otherwise day
        int dgn[7];     // rulership, exaltation, triplicity, term, face, detriment, fall
    };
    const Case cases[] = {
        {5, 5, 10, {5, 0, 0, 0, 1, 0, 0}},      // Mars in Aries by day: ruler, face of decan 1
        {5, 5, 3, {0, 0, 0, 0, 1, 0, 0}},       // ... by night its domicile is Scorpio
        {1, 125, 10, {5, 0, 3, 0, 0, 0, 0}},    // Sun in Leo by day: ruler, fire triplicity
        {1, 125, 3, {5, 0, 0, 0, 0, 0, 0}},     // ... by night fire belongs to Jupiter
        {2, 95, 3, {5, 0, 0, 0, 0, 0, 0}},      // Moon in Cancer at night
        {6, 20, 3, {0, 0, 3, 0, 0, 0, 0}},      // Jupiter in Aries at night: triplicity
        {1, 15, 10, {0, 4, 3, 0, 1, 0, 0}},     // Sun in Aries by day: exaltation, triplicity, face (decan 2)
        {6, 6.5, 10, {0, 0, 0, 2, 0, 0, 0}},    // Jupiter at 6.5 Aries: term 0-6 (whole degree 6)
        {4, 6.5, 10, {0, 0, 0, 2, 0, -5, 0}},   // Venus there: term 6-14 too, and detriment
        {3, 345, 10, {0, 0, 0, 2, 0, -5, -4}},  // Mercury in Pisces 15: term 344-350, detriment, fall
        {7, 95, 0, {0, 0, 0, 0, 0, -5, 0}},     // Saturn in Cancer, Sun in no house (day)
        {7, 195, 10, {0, 4, 3, 0, 1, 0, 0}},    // Saturn in Libra 15 by day: exaltation, air triplicity, face
        {4, 200, 3, {0, 0, 0, 0, 0, 0, 0}},     // Venus in Libra at night: its night domicile is Taurus
    };
    for (const Case& k : cases) {
        TAstroChart c = PlanetAt(k.p, k.lon, k.sunHouse);
        CalcDignities(c);
        int sum = 0;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(c.dgn[k.p][i], k.dgn[i]) << "planet " << k.p << " at " << k.lon << " item " << i;
            sum += k.dgn[i];
        }
        EXPECT_EQ(c.dgnsum[k.p], sum) << "planet " << k.p << " at " << k.lon;
    }
}

TEST(DignitiesTest, SignOutsideRangeStopsTheScoring) {
    TAstroChart c = PlanetAt(3, 345, 10);
    c.dgn[5][0] = 99;  // stale values are cleared first
    c.pins[3] = 0;
    CalcDignities(c);
    EXPECT_EQ(c.dgnsum[1], 0 + 4 + 3 + 0 + 1);  // Sun in Aries 15 by day
    for (int p = 3; p <= 7; ++p)
        for (int i = 0; i < 7; ++i) EXPECT_EQ(c.dgn[p][i], 0);
    EXPECT_EQ(c.dgn[8][0], 0);
}

}  // namespace
