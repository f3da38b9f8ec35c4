// The month panchanga object: its state, the tables it computes, and the
// periods every local day of a month shows, in zones around the world.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "tests/vedic/panchanga_fixture.h"
#include "vedic/panchanga.h"
#include "vedic/panchanga_html.h"

namespace {

// One period as a day shows it: its number and "whole day" or "hh:mm-hh:mm".
struct TDaySpan {
    int num;
    std::string from, to;
};

template <class List>
std::vector<TDaySpan> DaySpans(const List& list, double tz, double D0) {
    std::vector<TDaySpan> spans;
    std::string text;
    for (const auto& r : list) {
        if (r.num == 0) continue;
        FormatSpans("x", text, r.SJD + tz, r.EJD + tz, D0 + tz);
        if (text.empty()) continue;
        const std::string part = text.substr(3, text.size() - 7);  // between "x: " and "<br>"
        if (part == "whole day")
            spans.push_back({r.num, "00:00", "24:00"});
        else
            spans.push_back({r.num, part.substr(0, 5), part.substr(6)});
    }
    return spans;
}

// The elements at a moment from the library itself: the sidereal (Lahiri)
// Moon's nakshatra, the tithi and karana of the tropical elongation, and the
// yoga of the sidereal Sun and Moon. Karanas split a tithi at its time
// midpoint, which lies up to about ten minutes from the 6° crossing: near
// one the karana is not compared.
struct TElementsAt {
    int nakshatra, tithi, karana, yoga;
    bool karanaClear;
};
TElementsAt ElementsAt(double JD) {
    double x[6];
    char serr[256];
    auto lon = [&](int body, int flags) {
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        swe_calc_ut(JD, body, SEFLG_SWIEPH | flags, x, serr);
        return x[0];
    };
    const double sun = lon(SE_SUN, 0), moon = lon(SE_MOON, 0);
    const double sSun = lon(SE_SUN, SEFLG_SIDEREAL), sMoon = lon(SE_MOON, SEFLG_SIDEREAL);
    const double elongation = std::fmod(moon - sun + 720, 360.0);
    const bool clear = std::fabs(std::fmod(elongation, 12.0) - 6) > 0.2;
    return {NakshatraOf(sMoon), static_cast<int>(elongation / 12) + 1, KaranaOfHalf(static_cast<int>(elongation / 6)),
            YogaOf(sSun, sMoon), clear};
}

}  // namespace

TEST_F(PanchangaTest, PanchangaStateAndTables) {
    TPanchanga p = DelhiPanchanga(JulDay(17, 3, 2026, 15), ptPeriods | ptLunarMonths);
    EXPECT_EQ(p.Ayan().JD, p.JD());
    std::string err = "old";
    p.Calculate(err);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(p.Calculated());
    // The whole month from its 1st, whatever the day of JD.
    EXPECT_EQ(p.SOM, JulDay(1, 3, 2026, 0));
    EXPECT_EQ(p.EOM, JulDay(1, 4, 2026, 0));
    EXPECT_EQ(p.pan.place.JD, p.SOM);
    EXPECT_GE(p.nak.size(), 33u);
    EXPECT_GE(p.tit.size(), 36u);
    EXPECT_EQ(p.kar.size(), 2 * (p.tit.size() - 1));
    EXPECT_GE(p.yog.size(), 33u);
    EXPECT_EQ(p.LM.size(), 14u);
    EXPECT_TRUE(p.RS.empty());

    p.SetJD(p.JD());
    EXPECT_TRUE(p.Calculated());
    p.SetJD(p.JD() + 1);
    EXPECT_FALSE(p.Calculated());
    p.Calculate(err);
    p.SetAyan(p.Ayan());
    EXPECT_FALSE(p.Calculated());

    TPanchanga none = DelhiPanchanga(JulDay(17, 3, 2026, 15), 0);
    none.Calculate(err);
    EXPECT_TRUE(none.Calculated());
    EXPECT_TRUE(none.nak.empty() && none.tit.empty() && none.yog.empty() && none.LM.empty());

    // Rising signs of the place (sidereal by the record) over the month.
    TPanchanga risings = DelhiPanchanga(JulDay(17, 3, 2026, 15), ptRisingSigns);
    risings.Calculate(err);
    ASSERT_GT(risings.RS.size(), 360u);
    EXPECT_EQ(risings.RS.front().SJD, risings.SOM);
    EXPECT_LE(risings.RS.back().SJD, risings.EOM + 1.0 / 24);
}

// Searches that the library fails leave the object uncalculated, with its
// text once, however many of them met it.
TEST_F(PanchangaTest, PanchangaNamesTheLibrarysFailureOnce) {
    for (Byte tables : {Byte(ptPeriods), Byte(ptPeriods | ptLunarMonths), Byte(ptLunarMonths)}) {
        SCOPED_TRACE(int(tables));
        TPanchanga p = DelhiPanchanga(1e8, tables);
        std::string err;
        p.Calculate(err);
        EXPECT_FALSE(p.Calculated());
        EXPECT_EQ(err, "CalcPlanet: SwissEph file 'sepl_2688.se1' not found");
    }
}

// Every local day of two years, in zones from -10 to +14 hours: each
// element's periods join from 00:00 to 24:00, and at both edges of the
// month the period shown is the one the library's positions give.
TEST_F(PanchangaTest, EveryLocalDayIsCoveredByTheRightPeriods) {
    const double zones[] = {-10, 0, 5.5, 14};
    for (int month = 0; month < 24; ++month) {
        TPanchanga p = DelhiPanchanga(JulDay(15, 1 + month % 12, 2025 + month / 12, 12), ptPeriods);
        std::string err;
        p.Calculate(err);
        ASSERT_EQ(err, "");
        const int days = DaysInMonthOfJD(p.SOM);
        for (double zone : zones) {
            const double tz = zone / 24;
            for (int d = 1; d <= days; ++d) {
                const double D0 = p.SOM - tz + d - 1;
                SCOPED_TRACE(FormatJD("yyyy-oo-dd", 0, false, D0 + tz) + " zone " + std::to_string(zone));
                const std::vector<TDaySpan> spans[4] = {DaySpans(p.nak, tz, D0), DaySpans(p.tit, tz, D0),
                                                        DaySpans(p.kar, tz, D0), DaySpans(p.yog, tz, D0)};
                for (const auto& list : spans) {
                    ASSERT_FALSE(list.empty());
                    EXPECT_EQ(list.front().from, "00:00");
                    EXPECT_EQ(list.back().to, "24:00");
                    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].from, list[i - 1].to);
                }
                if (d != 1 && d != days) continue;
                const TElementsAt first = ElementsAt(D0 + 1e-5), last = ElementsAt(D0 + 1 - 1e-5);
                EXPECT_EQ(spans[0].front().num, first.nakshatra);
                EXPECT_EQ(spans[1].front().num, first.tithi);
                if (first.karanaClear) {
                    EXPECT_EQ(spans[2].front().num, first.karana);
                }
                EXPECT_EQ(spans[3].front().num, first.yoga);
                EXPECT_EQ(spans[0].back().num, last.nakshatra);
                EXPECT_EQ(spans[1].back().num, last.tithi);
                if (last.karanaClear) {
                    EXPECT_EQ(spans[2].back().num, last.karana);
                }
                EXPECT_EQ(spans[3].back().num, last.yoga);
            }
        }
    }
}
