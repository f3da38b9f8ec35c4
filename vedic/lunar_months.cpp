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

TPeriodA CalcRisingSigns(TAyanamsa* ayan, double start, double end, double lat, double lon) {
    auto ascAt = [&](double t) { return AscendantOfPlace(ayan, t, lat, lon); };
    TPeriodA list(1);
    list[0].SJD = start;
    list[0].num = SignOf(ascAt(start));
    constexpr double step = 1.0 / 24;
    // Every pass moves on by at least an hour; the bound also holds where an
    // hour is lost in the rounding of a very large Julian day.
    const double passes = (end - start) / step + 2;
    double t = start;
    // The sign at t: known from the hour before unless a boundary moved t.
    Byte s0 = list[0].num;
    bool known = true;
    for (int pass = 0; pass == 0 || (t <= end && pass < passes); ++pass) {
        if (!known) s0 = SignOf(ascAt(t));
        const Byte s1 = SignOf(ascAt(t + step));
        known = s0 == s1;
        if (known) {
            t += step;
            continue;
        }
        int rounds;
        double asc;
        const double mid = BisectAngle(ascAt, t, t + step, (s1 - 1) * 30.0, 0.01, 256, rounds, asc);
        list.back().EJD = mid;
        TPeriod rec;
        rec.SJD = mid;
        rec.num = s1;
        rec.txt = FormatJD("oo-dd-yyyy hh:mm", 0, false, mid);
        list.push_back(rec);
        t = mid + step;
    }
    return list;
}
