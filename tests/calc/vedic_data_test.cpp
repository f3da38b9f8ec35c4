// Vedic chart data: divisional charts against the classical varga tables,
// the Ashtakavarga invariants over random charts, the whole-sign tables,
// sign aspects, dignities, nakshatras, Kuja dosha, Dhana Lagna, sphutas and
// upagrahas, and CalcChart's Vedic branch against swetest positions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "calc/chart.h"
#include "calc/globals.h"
#include "calc/vedic_data.h"
#include "calc/zodiac.h"
#include "swephexp.h"
#include "tests/support/ephemeris.h"

namespace {

int Wrap(int sign) { return ((sign - 1) % 12 + 12) % 12 + 1; }

// A chart whose bodies 1..99 all stand at `lon`.
TAstroChart ChartAt(double lon, Byte harm, Byte hsys = 0) {
    TAstroChart c;
    c.harm = harm;
    c.hsys = hsys;
    for (int i = 1; i <= MaxObj; ++i) c.plon[i] = lon;
    c.Asc = lon;
    return c;
}

double VargaOf(double lon, Byte harm) {
    TAstroChart c = ChartAt(lon, harm);
    CalcVargas(c);
    return c.plon[oSun];
}

// Vargas of equal parts: part k (0-based) of sign s goes to start[s] + k * step.
struct EqualPartVarga {
    Byte harm;
    int start[12];  // for Aries .. Pisces
    int step;
};

const EqualPartVarga kEqualPartVargas[] = {
    {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 4},       // drekkana: the sign, its 5th, its 9th
    {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3},       // chaturthamsa: 1st, 4th, 7th, 10th
    {6, {1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7}, 1},          // shashthamsa: odd from Aries, even from Libra
    {7, {1, 8, 3, 10, 5, 12, 7, 2, 9, 4, 11, 6}, 1},       // saptamsa: odd from itself, even from its 7th
    {8, {1, 9, 5, 1, 9, 5, 1, 9, 5, 1, 9, 5}, 1},          // ashtamsa: movable Aries, fixed Sag., dual Leo
    {9, {1, 10, 7, 4, 1, 10, 7, 4, 1, 10, 7, 4}, 1},       // navamsa: fire Aries, earth Cap., air Libra, water Cancer
    {10, {1, 10, 3, 12, 5, 2, 7, 4, 9, 6, 11, 8}, 1},      // dasamsa: odd from itself, even from its 9th
    {11, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, -1},     // counted backwards from the sign before
    {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},      // dwadasamsa: from the sign itself
    {16, {1, 5, 9, 1, 5, 9, 1, 5, 9, 1, 5, 9}, 1},         // shodasamsa: movable Aries, fixed Leo, dual Sag.
    {20, {1, 9, 5, 1, 9, 5, 1, 9, 5, 1, 9, 5}, 1},         // vimsamsa: movable Aries, fixed Sag., dual Leo
    {24, {5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4}, 1},         // chaturvimsamsa: odd Leo, even Cancer
    {27, {1, 4, 7, 10, 1, 4, 7, 10, 1, 4, 7, 10}, 1},      // bhamsa: fire Aries, earth Cancer, air Libra, water Cap.
    {40, {1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7}, 1},         // khavedamsa: odd Aries, even Libra
    {45, {1, 5, 9, 1, 5, 9, 1, 5, 9, 1, 5, 9}, 1},         // akshavedamsa: movable Aries, fixed Leo, dual Sag.
    {60, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},      // shashtiamsa: from the sign itself
};

TEST(Vargas, EqualPartVargasFollowTheClassicalTables) {
    for (const EqualPartVarga& v : kEqualPartVargas) {
        const double part = 30.0 / v.harm;
        for (int s = 1; s <= 12; ++s)
            for (int k = 0; k < v.harm; ++k) {
                const double d = (k + 0.5) * part;
                const double lon = (s - 1) * 30 + d;
                const double out = VargaOf(lon, v.harm);
                EXPECT_EQ(int(SignOf(out)), Wrap(v.start[s - 1] + k * v.step))
                    << "harm " << int(v.harm) << " sign " << s << " part " << k;
                if (v.harm != 7 && v.harm != 9) {
                    EXPECT_NEAR(DegInSign(out), d, 1e-9);
                }
            }
    }
}

TEST(Vargas, UnequalPartVargasFollowTheirRanges) {
    struct Case {
        Byte harm;
        double lon;
        int sign;
    };
    const Case cases[] = {
        // hora: odd signs Leo then Cancer, even signs Cancer then Leo
        {2, 10, 5}, {2, 20, 4}, {2, 40, 4}, {2, 50, 5}, {2, 14.999, 5}, {2, 15, 4},
        // panchamsa by closed ranges; a degree inside a gap keeps its sign
        {5, 0, 1}, {5, 4.999, 1}, {5, 4.9995, 1}, {5, 5, 11}, {5, 12, 9}, {5, 20, 3}, {5, 29.999, 7},
        {5, 64.9995, 3}, {5, 30, 2}, {5, 40, 6}, {5, 42.5, 12}, {5, 49.9, 12}, {5, 50, 10}, {5, 58, 8},
        {5, 35, 6}, {5, 41.9995, 2},
        // trimsamsa by half-open ranges
        {30, 0, 1}, {30, 4.999, 1}, {30, 5, 11}, {30, 10, 9}, {30, 18, 3}, {30, 25, 7}, {30, 29.999, 7},
        {30, 30, 2}, {30, 35, 6}, {30, 42, 12}, {30, 50, 10}, {30, 55, 8}, {30, 245, 11},
    };
    for (const Case& c : cases) {
        const double out = VargaOf(c.lon, c.harm);
        EXPECT_EQ(int(SignOf(out)), c.sign) << "harm " << int(c.harm) << " lon " << c.lon;
        EXPECT_NEAR(DegInSign(out), DegInSign(c.lon), 1e-9);
    }
}

TEST(Vargas, NavamsaIsTheSignOfNineTimesTheLongitude) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> lon(0, 360);
    for (int n = 0; n < 500; ++n) {
        const double L = lon(rng);
        EXPECT_EQ(SignOf(VargaOf(L, 9)), SignOf(9 * L)) << L;
        EXPECT_NEAR(VargaOf(L, 9), std::fmod(9 * L, 360), 1e-9);
    }
}

TEST(Vargas, ExamplesAndWholeSignHouses) {
    // 25 Gemini goes to 25 Aquarius, the 9th sign from Gemini.
    EXPECT_NEAR(VargaOf(85, 3), 325, 1e-9);

    // Navamsa multiplies the Ascendant too; the cusps stay unless whole signs.
    TAstroChart c = ChartAt(100, 9);
    c.plon[0] = 100;
    for (int i = 1; i <= 12; ++i) c.cusp[i] = (i - 1) * 30 + 7;
    CalcVargas(c);
    EXPECT_NEAR(c.plon[oSun], 180, 1e-9);
    EXPECT_NEAR(c.Asc, 180, 1e-9);
    EXPECT_EQ(c.plon[0], 100);  // the Earth is not a varga body
    EXPECT_EQ(c.cusp[1], 7);

    // A harm without a rule leaves the chart alone, except for the whole-sign step.
    TAstroChart plain = ChartAt(100, 13);
    plain.cusp[1] = 7;
    CalcVargas(plain);
    EXPECT_EQ(plain.plon[oSun], 100);
    EXPECT_EQ(plain.cusp[1], 7);

    TAstroChart whole = ChartAt(100, 13, 12);
    whole.plon[oAsc] = 200;  // 20 Libra
    whole.plon[oSun] = 15;   // Aries: the 7th house from Libra
    whole.plon[oMoon] = 215; // Scorpio: the 2nd
    CalcVargas(whole);
    EXPECT_EQ(whole.Asc, 200);
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(whole.cusp[i], std::fmod(180 + (i - 1) * 30, 360)) << i;
    EXPECT_EQ(whole.pinh[oSun], 7);
    EXPECT_EQ(whole.pinh[oMoon], 2);
    EXPECT_EQ(whole.pinh[oAsc], 1);
}

// ---- Ashtakavarga

const int kBhinnaTotals[9] = {0, 48, 49, 54, 52, 39, 56, 39, 49};

TEST(AshtakaVarga, RowTotalsAndSarvaHoldForRandomCharts) {
    std::mt19937 rng(337);
    std::uniform_real_distribution<double> lon(0, 360);
    for (int n = 0; n < 40; ++n) {
        TAstroChart c;
        for (int i = 1; i <= 7; ++i) c.plon[i] = lon(rng);
        c.plon[oAsc] = lon(rng);
        CalcAshtakaVarga(c);
        SCOPED_TRACE("chart " + std::to_string(n));
        int sarvaSum = 0;
        for (int p = 1; p <= 8; ++p) {
            int total = 0;
            for (int s = 1; s <= 12; ++s) {
                total += c.asv.Bhinna[p][s];
                int sum = 0;
                for (int q = 1; q <= 8; ++q) {
                    ASSERT_LE(c.asv.Prastarak[p][q][s], 1);
                    sum += c.asv.Prastarak[p][q][s];
                }
                EXPECT_EQ(c.asv.Bhinna[p][s], sum);
            }
            EXPECT_EQ(total, kBhinnaTotals[p]) << "point " << p;
        }
        for (int s = 1; s <= 12; ++s) {
            int sum = 0;
            for (int p = 1; p <= 7; ++p) sum += c.asv.Bhinna[p][s];
            EXPECT_EQ(c.asv.Sarva[s], sum);
            sarvaSum += c.asv.Sarva[s];
        }
        EXPECT_EQ(sarvaSum, 337);
    }
}

TEST(AshtakaVarga, PlacesCountFromTheContributorsSign) {
    TAstroChart c;  // everything at 0 Aries
    CalcAshtakaVarga(c);
    const int sun[13] = {0, 3, 3, 3, 4, 2, 5, 4, 3, 5, 6, 7, 3};
    const int venus[13] = {0, 3, 3, 6, 4, 7, 2, 0, 6, 7, 3, 8, 3};
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(c.asv.Bhinna[1][s], sun[s]) << s;
        EXPECT_EQ(c.asv.Bhinna[4][s], venus[s]) << s;
    }
    EXPECT_DOUBLE_EQ(c.asv.Longevity, 31100.75);

    // Aries is the 2nd place from a Sun in Pisces and the 3rd from one in
    // Aquarius: the Sun gives itself a bindu at its 2nd place, not at its 3rd.
    c.plon[oSun] = 345;
    CalcAshtakaVarga(c);
    EXPECT_EQ(c.asv.Prastarak[1][1][1], 1);
    c.plon[oSun] = 315;
    CalcAshtakaVarga(c);
    EXPECT_EQ(c.asv.Prastarak[1][1][1], 0);
    EXPECT_EQ(c.asv.Prastarak[1][1][11], 1);  // its own sign
}

// ---- Vedic data

// A chart with the Ascendant in Libra and bodies placed by whole signs.
TAstroChart VedicChart() {
    TAstroChart c;
    c.Asc = 195;
    c.plon[oAsc] = 195;
    const double lons[8] = {0, 125, 35, 150, 100, 285, 242, 300};  // Sun..Saturn
    for (int i = 1; i <= 7; ++i) c.plon[i] = lons[i];
    c.plon[oNNode] = 20;
    c.plon[oSNode] = 200;
    for (int i = 1; i <= oAsc; ++i)
        if (c.plon[i] != 0) c.pinh[i] = static_cast<Byte>((SignOf(c.plon[i]) - SignOf(c.Asc) + 12) % 12 + 1);
    return c;
}

TEST(VedicData, WholeSignTablesAndLists) {
    TAstroChart c = VedicChart();
    c.pinh[oMercury] = 12;  // by the cusps Mercury (in Virgo) falls in house 12
    c.pinh[oVenus] = 12;    // and Venus (in Cancer) too
    CalcVedicData(c);
    EXPECT_EQ(c.HouseInSign[1], 7);
    EXPECT_EQ(c.HouseInSign[12], 6);
    EXPECT_EQ(c.SignInHouse[7], 1);
    EXPECT_EQ(c.SignInHouse[1], 7);
    // Lists by house from pinh, by sign from the longitude, no filler entries.
    EXPECT_EQ(c.PlansInHouses[12], (std::vector<Byte>{3, 4}));
    EXPECT_EQ(c.PlansInSigns[6], (std::vector<Byte>{3}));
    EXPECT_EQ(c.PlansInSigns[4], (std::vector<Byte>{4}));
    EXPECT_EQ(c.PlansInSigns[1], (std::vector<Byte>{oNNode}));
    EXPECT_EQ(c.PlansInSigns[7], (std::vector<Byte>{oSNode}));
    EXPECT_TRUE(c.PlansInHouses[0].empty());
    // Venus rules Libra and stands in Cancer; the Sun rules Leo and stands there.
    EXPECT_EQ(c.RulerOfSignInSign[7], 4);
    EXPECT_EQ(c.RulerOfSignInSign[5], 5);
    EXPECT_EQ(c.RulOfHinS[1], 4);  // house 1 is Libra
    // Mars owns Aries (house 7) and Scorpio (house 2).
    EXPECT_EQ(c.RulerOfHouses[5][1], 7);
    EXPECT_EQ(c.RulerOfHouses[5][2], 2);
    EXPECT_EQ(c.PlanInSign[oMoon], 2);
    EXPECT_EQ(c.PlanInHouse[oMoon], 8);
}

TEST(VedicData, SignAspects) {
    TAstroChart c;
    c.Asc = 0;
    c.plon[oJupiter] = 10;  // Aries
    c.plon[oMars] = 10;
    c.plon[oSaturn] = 10;
    c.plon[oSun] = 100;     // Cancer
    for (int i : {1, 5, 6, 7}) c.pinh[i] = SignOf(c.plon[i]);
    CalcVedicData(c);
    // Every body aspects its 7th sign; Jupiter its 5th and 9th, Mars its 4th
    // and 8th, Saturn its 3rd and 10th.
    EXPECT_EQ(c.SignAspectedWith[7], (std::vector<Byte>{5, 6, 7}));
    EXPECT_EQ(c.SignAspectedWith[10], (std::vector<Byte>{1, 7}));
    EXPECT_EQ(c.SignAspectedWith[5], (std::vector<Byte>{6}));
    EXPECT_EQ(c.SignAspectedWith[9], (std::vector<Byte>{6}));
    EXPECT_EQ(c.SignAspectedWith[4], (std::vector<Byte>{5}));
    EXPECT_EQ(c.SignAspectedWith[8], (std::vector<Byte>{5}));
    EXPECT_EQ(c.SignAspectedWith[3], (std::vector<Byte>{7}));
    EXPECT_TRUE(c.SignAspectedWith[1].empty());
    EXPECT_TRUE(c.SignAspectedWith[2].empty());
}

TEST(VedicData, DignitiesKujaDoshaDhanaLagnaAndSphutas) {
    TAstroChart c = VedicChart();
    CalcVedicData(c);
    const auto in = [](std::uint32_t set, int id) { return (set >> id) & 1; };
    EXPECT_TRUE(in(c.InMoola, oSun));   // 125: moolatrikona, not own sign, although Leo is
    EXPECT_FALSE(in(c.InSwak, oSun));
    EXPECT_FALSE(in(c.InMoola, oMoon)); // 35 Taurus: exalted
    EXPECT_TRUE(in(c.InExalt, oMoon));
    EXPECT_TRUE(in(c.InExalt, oMercury));  // 150 Virgo: exalted and own sign
    EXPECT_TRUE(in(c.InSwak, oMercury));
    EXPECT_TRUE(in(c.InDebil, oVenus) == false && in(c.InExalt, oVenus) == false);
    EXPECT_TRUE(in(c.InExalt, oMars));     // 285 Capricorn
    EXPECT_TRUE(in(c.InMoola, oJupiter));  // 242
    EXPECT_TRUE(in(c.InSwak, oSaturn));    // 300 Aquarius
    // Mars in Capricorn in house 4: dosha.
    EXPECT_TRUE(c.KudjaDosha);
    // Dhana Lagna: the 9th from Libra is Gemini (Mercury 8); the 9th from the
    // Moon's Taurus is Capricorn (Saturn 1); 9 counted from Taurus is Capricorn.
    EXPECT_EQ(c.DhanaLagna, 10);
    EXPECT_DOUBLE_EQ(c.Beeja, std::fmod(125.0 + 100 + 242, 360));
    EXPECT_DOUBLE_EQ(c.Kshetra, 35.0 + 285 + 242 - 360);
    EXPECT_EQ(c.BeejaSign, 4);
    EXPECT_EQ(c.KshetraSign, 7);
}

TEST(VedicData, KujaDoshaByHouseAndSign) {
    struct Case {
        Byte house;
        double mars;
        bool dosha;
    };
    const Case cases[] = {{1, 40, true}, {1, 10, false}, {4, 100, true}, {4, 215, false}, {7, 285, false},
                          {7, 345, false}, {7, 15, true},  {8, 100, false}, {8, 15, true},  {12, 245, false},
                          {12, 15, true}, {2, 15, false}, {5, 15, false}};
    for (const Case& k : cases) {
        TAstroChart c;
        c.plon[oMars] = k.mars;
        c.pinh[oMars] = k.house;
        CalcVedicData(c);
        EXPECT_EQ(c.KudjaDosha, k.dosha) << int(k.house) << " " << k.mars;
    }
}

TEST(VedicData, NakshatrasAndPadas) {
    struct Case {
        double lon;
        int naksh, pada;
        double balance;
    };
    const Case cases[] = {
        {0, 1, 1, 1},
        {40.0 / 3, 1, 4, 0},          // just below the span held at 80 bits
        {11, 1, 4, 1 - 11.0 * 27 / 360},
        {48.6327687, 4, 3, 1 - (48.6327687 - 40) * 27 / 360},
        {359.9999, 27, 4, 0.0001 * 27 / 360},
    };
    for (const Case& k : cases) {
        TAstroChart c;
        c.plon[oMoon] = k.lon;
        CalcVedicData(c);
        EXPECT_EQ(c.PlanInNaksh[oMoon], k.naksh) << k.lon;
        EXPECT_EQ(c.PlanInPada[oMoon], k.pada) << k.lon;
        EXPECT_NEAR(c.PlanNakshBalance[oMoon], k.balance, 1e-9) << k.lon;
    }
}

TEST(VedicData, Upagrahas) {
    TAstroChart c;
    c.plon[oSun] = 10;
    for (int id = 38; id <= 43; ++id) c.plon[id] = 0;
    CalcUpagrahas(c);
    EXPECT_NEAR(c.plon[33], 143 + 1.0 / 3, 1e-9);  // Dhuma: Sun + 133 20'
    EXPECT_NEAR(c.plon[34], 216 + 2.0 / 3, 1e-9);  // Vyatipata: 360 - Dhuma
    EXPECT_NEAR(c.plon[35], 36 + 2.0 / 3, 1e-9);   // Parivesha: + 180
    EXPECT_NEAR(c.plon[36], 323 + 1.0 / 3, 1e-9);  // Chapa: 360 - Parivesha
    EXPECT_NEAR(c.plon[37], 340, 1e-9);            // Upaketu: + 16 40'
}

TEST(VedicData, CalcChartFillsTheVedicDataOfASiderealChart) {
    ResetGlobals();
    swe_set_ephe_path(kEphe);
    EphMode = 1;
    TAstroChart c = NewChart(0);
    for (int i = 1; i <= 32; ++i) c.pton[i] = true;
    c.JD = swe_julday(1990, 8, 15, 4.5, SE_GREG_CAL);
    c.lat = 28.6;
    c.lon = 77.2;
    c.Ayan.typ = 3;  // Lahiri
    c.CalcFlag = 4;
    std::string msg;
    CalcChart(c, msg);
    EXPECT_EQ(msg.find("Vedic data not available"), std::string::npos);
    // swetest -b15.8.1990 -ut04:30 -p0123456m -sid1 -fPl -head -edir/usr/share/libswe/ephe
    // Sun 118.3749490, Moon 48.6327687, Mercury 145.4297535, Venus 97.8171108,
    // Mars 27.4748731, Jupiter 95.6022041, Saturn 266.1490809;
    // swetest ... -house77.2,28.6,P -sid1: Ascendant 172.1304304 (Virgo)
    const int sign[8] = {0, 4, 2, 5, 4, 1, 4, 9};
    const int naksh[8] = {0, 9, 4, 11, 8, 3, 8, 20};
    const int pada[8] = {0, 4, 3, 4, 2, 1, 1, 4};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(c.PlanInSign[i], sign[i]) << i;
        EXPECT_EQ(c.PlanInNaksh[i], naksh[i]) << i;
        EXPECT_EQ(c.PlanInPada[i], pada[i]) << i;
    }
    EXPECT_EQ(c.HouseInSign[1], 6);
    EXPECT_EQ(c.PlanInHouse[oMoon], 9);  // Taurus from Virgo
    int sarva = 0;
    for (int s = 1; s <= 12; ++s) sarva += c.asv.Sarva[s];
    EXPECT_EQ(sarva, 337);
    EXPECT_NEAR(c.plon[33], std::fmod(c.plon[oSun] + 133 + 1.0 / 3, 360), 1e-9);
    for (int id = 38; id <= 43; ++id) EXPECT_NE(c.plon[id], 0) << id;  // the day-portion points

    // A navamsa chart (style 2) through CalcChart: the Moon at 9 times its longitude.
    TAstroChart d9 = c;
    d9.harm = 9;
    d9.style = 2;
    d9.CalcFlag = 0;
    CalcChart(d9, msg);
    EXPECT_NEAR(d9.plon[oMoon], std::fmod(9 * c.plon[oMoon], 360), 1e-6);
}

}  // namespace
