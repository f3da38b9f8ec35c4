#include "vedic/lunar_months.h"

#include "calc/calendar.h"
#include "calc/houses.h"
#include "calc/moon.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"

void CalcLunarMonths(TLunarMonthA& list, TAyanamsa& ayan, double JD, std::string& err) {
    list.clear();
    err.clear();
    double t = SetDayMonthOfJD(1, 1, JD) - 28;
    for (int k = 0; k < 15; ++k) {
        t = NearestPhaseTime(mpNewMoon, t);
        TLunarMonth m;
        m.sJD = t;
        m.MoonLon = _CalcPLon(t, oMoon, &ayan, err);
        // Nothing of a list that met a failure is kept.
        if (!err.empty()) {
            list.clear();
            return;
        }
        m.MoonSign = SignOf(m.MoonLon);
        list.push_back(m);
        // Far enough on that the next search finds the following new Moon.
        t += 20;
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i].eJD = list[i + 1].sJD;
    list.pop_back();
}

namespace {

// Appends a record for every sign change from a (sign sa) to b (sign sb,
// another) and returns the last change. Outside the polar circles the
// ascendant runs forward: one bisection over [a, b] for the first degree of
// each sign that begins to rise in it. Inside them it can jump by half a
// circle or run backward: each change is bisected on the sign, from the
// change before it, to the first moment in the new sign.
template <class AscAt>
double SignChanges(AscAt ascAt, bool forward, double a, double b, Byte sa, Byte sb, TPeriodA& list) {
    double t = a;
    Byte s = sa;
    for (int n = 0; n < 12 && s != sb; ++n) {
        if (forward) {
            s = s % 12 + 1;
            int rounds;
            double asc;
            t = BisectAngle(ascAt, a, b, (s - 1) * 30.0, 0.01, 256, rounds, asc);
        } else {
            double lo = t;
            t = b;
            for (int round = 0; round < 20; ++round) {
                const double mid = (lo + t) / 2;
                (SignOf(ascAt(mid)) == s ? lo : t) = mid;
            }
            s = SignOf(ascAt(t));
        }
        list.back().EJD = t;
        TPeriod rec;
        rec.SJD = t;
        rec.num = s;
        rec.txt = FormatJD("oo-dd-yyyy hh:mm", 0, false, t);
        list.push_back(rec);
    }
    return t;
}

}  // namespace

TPeriodA CalcRisingSigns(TAyanamsa* ayan, double start, double end, double lat, double lon) {
    auto ascAt = [&](double t) { return AscendantOfPlace(ayan, t, lat, lon); };
    const bool forward = AscendantRunsForward(start, lat);
    TPeriodA list(1);
    list[0].SJD = start;
    list[0].num = SignOf(ascAt(start));
    constexpr double step = 1.0 / 24;
    // Every pass moves on by at least an hour; the bound also holds where an
    // hour is lost in the rounding of a very large Julian day.
    const double passes = (end - start) / step + 2;
    double t = start;
    Byte s0 = list[0].num;  // the sign at t
    for (int pass = 0; pass == 0 || (t <= end && pass < passes); ++pass) {
        const Byte s1 = SignOf(ascAt(t + step));
        if (s0 == s1) {
            t += step;
            continue;
        }
        const double changed = SignChanges(ascAt, forward, t, t + step, s0, s1, list);
        // The search goes on from the change: the hour after it, then on in
        // hourly steps from its end.
        t = changed + step;
        if (changed > end) break;
        s0 = SignOf(ascAt(t));
        if (s0 != s1) SignChanges(ascAt, forward, changed, t, s1, s0, list);
    }
    return list;
}
