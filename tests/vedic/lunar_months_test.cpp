// Lunar months of a year and the signs rising at a place, against swetest.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calendar.h"
#include "calc/zodiac.h"
#include "tests/vedic/panchanga_fixture.h"
#include "vedic/lunar_months.h"

namespace {

constexpr double Minute = 1.0 / 1440;

}  // namespace

// New Moons from one-minute steps of
//   swetest -bj<JD - 6 min> -ut -p01 -fTl -head -n13 -s1m -edir/usr/share/libswe/ephe
// (the minute Moon - Sun passes 0, interpolated), and the sign of the
// sidereal Sun there from
//   swetest -bj<new Moon> -ut -p0 -sid1 -fl -head -edir/usr/share/libswe/ephe
// The program's phase formulas give dynamical time: about 69 s late.
TEST_F(PanchangaTest, LunarMonthsOfTheYearAgreeWithSwetest) {
    const struct {
        double JD;
        int sign;
    } newMoons[] = {
        {2461029.571771, 9}, {2461059.327769, 10}, {2461089.000803, 11}, {2461118.557975, 12}, {2461147.994312, 1},
        {2461177.334064, 2}, {2461206.620954, 2},  {2461235.905293, 3},  {2461265.233858, 4},  {2461294.643753, 5},
        {2461324.159785, 6}, {2461353.793140, 7},  {2461383.536013, 8},  {2461413.350273, 9},  {2461443.163977, 10},
    };
    TAyanamsa ayan;
    ayan.typ = 3;
    TLunarMonthA months;
    months.resize(3);
    std::string err;
    CalcLunarMonths(months, ayan, JulDay(10, 3, 2026, 12), err);
    EXPECT_EQ(err, "");
    ASSERT_EQ(months.size(), 14u);
    // The first month starts at the new Moon of 20 December 2025.
    for (std::size_t i = 0; i < months.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(months[i].sJD, newMoons[i].JD, 2 * Minute);
        EXPECT_NEAR(months[i].eJD, newMoons[i + 1].JD, 2 * Minute);
        EXPECT_EQ(months[i].MoonSign, newMoons[i].sign);
        EXPECT_EQ(months[i].MoonSign, SignOf(months[i].MoonLon));
    }
    // Two months in Taurus: the second repeats the name.
    EXPECT_EQ(months[5].MoonSign, months[6].MoonSign);
}

// Ascendants from
//   swetest -bj<JD> -ut -p -house77.21,28.61,P -fPl -head -edir/usr/share/libswe/ephe
// (Delhi, tropical) and -house30.3,60.0,P -sid1 (60° N, Lahiri); the
// ascendant of the program's own sidereal time stands within 0.05° of each
// sign's first degree.
TEST_F(PanchangaTest, RisingSignsAgreeWithSwetest) {
    const struct {
        int sign;
        double JD, asc;
    } delhi[] = {
        {11, 2461109.5000000, 325.3510410}, {12, 2461109.5098470, 330.0090239}, {1, 2461109.5695394, 359.9989567},
        {2, 2461109.6292725, 30.0085128},   {3, 2461109.6977539, 60.0099920},   {4, 2461109.7810059, 90.0126991},
        {5, 2461109.8760579, 120.0102957},  {6, 2461109.9732259, 149.9914356},  {7, 2461110.0681966, 180.0064928},
        {8, 2461110.1630859, 209.9958905},  {9, 2461110.2603353, 240.0022445},  {10, 2461110.3553874, 270.0008523},
        {11, 2461110.4386393, 300.0062510}, {12, 2461110.5070801, 329.9915922},
    };
    const double start = JulDay(10, 3, 2026, 0);
    TPeriodA rs = CalcRisingSigns(nullptr, start, start + 1, kDelhiLat, kDelhiLon);
    ASSERT_EQ(rs.size(), std::size(delhi));
    for (std::size_t i = 0; i < rs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs[i].num, delhi[i].sign);
        EXPECT_NEAR(rs[i].SJD, delhi[i].JD, 1e-6);
        if (i > 0) {
            EXPECT_NEAR(std::remainder(delhi[i].asc - (delhi[i].sign - 1) * 30, 360.0), 0, 0.05);
            EXPECT_EQ(rs[i - 1].EJD, rs[i].SJD);
            EXPECT_EQ(rs[i].txt, FormatJD("oo-dd-yyyy hh:mm", 0, false, rs[i].SJD));
        }
    }
    EXPECT_EQ(rs[0].txt, "");
    EXPECT_EQ(rs.back().EJD, 0);

    // At 60° N Aquarius and Pisces rise within one hour: the sample skips
    // them and Aries starts at its first degree.
    TAyanamsa ayan;
    ayan.typ = 3;
    rs = CalcRisingSigns(&ayan, start, start + 0.25, 60.0, 30.3);
    const struct {
        int sign;
        double JD, asc;
    } north[] = {{8, 2461109.5000000, 222.6783730},
                 {9, 2461109.5664876, 240.0003107},
                 {10, 2461109.6399740, 270.0000074},
                 {1, 2461109.7155151, 0.0121304}};
    ASSERT_EQ(rs.size(), std::size(north));
    for (std::size_t i = 0; i < rs.size(); ++i) {
        EXPECT_EQ(rs[i].num, north[i].sign) << i;
        EXPECT_NEAR(rs[i].SJD, north[i].JD, 1e-6) << i;
        if (i > 0) {
            EXPECT_NEAR(std::remainder(north[i].asc - (north[i].sign - 1) * 30, 360.0), 0, 0.05) << i;
        }
    }
    // The record keeps the last moment searched.
    EXPECT_EQ(ayan.JD, rs.back().SJD);

    // Start equal to end still samples the hour after it.
    EXPECT_EQ(CalcRisingSigns(nullptr, start, start, kDelhiLat, kDelhiLon).size(), 2u);
    EXPECT_EQ(CalcRisingSigns(nullptr, start + 0.2, start + 0.2, kDelhiLat, kDelhiLon).size(), 1u);
}
