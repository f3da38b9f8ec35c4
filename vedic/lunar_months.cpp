#include "vedic/lunar_months.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/angles.h"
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

constexpr double Second = 1.0 / 86400;

void AppendSign(TPeriodA& list, double t, Byte sign) {
    list.back().EJD = t;
    TPeriod rec;
    rec.SJD = t;
    rec.num = sign;
    rec.txt = FormatJD("oo-dd-yyyy hh:mm", 0, false, t);
    list.push_back(rec);
}

// Outside the polar circles the ascendant runs forward, less than a circle
// in an hour. Appends a record for every sign change from a to b (the sign
// at b, another than the last record's) and returns the last: one
// bisection over [a, b] for the first degree of each sign that begins to
// rise in it, within 0.01 degree. The ascendant's way from the first degree
// of the sign at a tells whether a round has passed that degree, also where
// it runs more than half a circle in the hour.
template <class AscAt>
double ForwardSignChanges(AscAt ascAt, double a, double b, Byte sb, TPeriodA& list) {
    const double from = (list.back().num - 1) * 30.0;
    double t = a;
    for (Byte s = list.back().num; s != sb;) {
        s = s % 12 + 1;
        const double target = Norm360((s - 1) * 30.0 - from);
        int rounds;
        t = BisectPast([&](double m) { return Norm360(ascAt(m) - from) - target; }, a, b, 0.01, 256, rounds);
        AppendSign(list, t, s);
    }
    return t;
}

// Inside the polar circles the ascendant of AscendantAtJD (the meridian's
// right ascension R, obliquity e, latitude f) changes sign only where one of
// seven quantities of the form p + q cos R + r sin R changes its sign:
//   k = 0..5: sin f sin e sin L + cos f (cos L cos R + cos e sin L sin R),
//     the sine of the altitude of the ecliptic point L = 30k degrees plus
//     the ayanamsa: 0 where L and the point opposite it lie on the horizon,
//     one of them on the ascendant;
//   6: cos f cos e + sin f sin e sin R, minus the sine of the ecliptic
//     latitude of the point where the upper meridian meets the horizon: 0
//     where the Midheaven crosses the horizon and the ascendant turns by
//     half a circle.
struct TWave {
    double p, q, r;
};

TWave SignWave(int k, double lat, double eps, double ayanamsa) {
    const double sf = std::sin(lat * RadPerDeg), cf = std::cos(lat * RadPerDeg);
    if (k == 6) return {cf * std::cos(eps), 0, sf * std::sin(eps)};
    const double L = (30.0 * k + ayanamsa) * RadPerDeg;
    return {sf * std::sin(eps) * std::sin(L), cf * std::cos(L), cf * std::cos(eps) * std::sin(L)};
}

// The angles the ascendant is computed from at moment t.
struct TFrame {
    double t, ramc, eps, ayanamsa;
};

TFrame FrameAt(TAyanamsa* ayan, double lon, double t) {
    TFrame f{t, 0, 0, 0};
    AscendantAngles(t, lon, 0, f.ramc, f.eps);
    if (ayan) {
        ayan->JD = t;
        f.ayanamsa = _GetAyanVal(*ayan);
    }
    return f;
}

bool WavePositive(int k, double lat, const TFrame& f) {
    const TWave w = SignWave(k, lat, f.eps, f.ayanamsa);
    return w.p + w.q * std::cos(f.ramc) + w.r * std::sin(f.ramc) > 0;
}

// Appends a record for every sign change within (a, b], an hour, in time
// order, and returns the last, or a when there is none. Between a crest or
// trough of a quantity and the next it runs one way, so it has changed sign
// where its sign differs at the two ends; the meridian moves 15 degrees in
// the hour, so a quantity has one crest or trough in it at most. The clock
// of the ascendant moves in whole seconds: the ends are put two seconds
// either side of each crest and trough, and at the seconds between. Each
// change is bisected to within 0.1 second, to the first moment past it, and
// recorded there with the sign of the ascendant, unless the sign is the one
// it already has (a sign left and entered again within that time).
template <class AscAt>
double PolarSignChanges(AscAt ascAt, TAyanamsa* ayan, double lat, double lon, double a, double b, TPeriodA& list) {
    const TFrame fa = FrameAt(ayan, lon, a), fb = FrameAt(ayan, lon, b);
    const double span = Norm2Pi(fb.ramc - fa.ramc);
    std::vector<double> ends{a, b};
    for (int k = 0; k < 7; ++k) {
        const TWave w = SignWave(k, lat, fa.eps, fa.ayanamsa);
        for (double turn : {0.0, M_PI}) {
            const double d = Norm2Pi(std::atan2(w.r, w.q) + turn - fa.ramc);
            if (d >= span) continue;
            const double t = a + (b - a) * d / span;
            for (int n = -2; n <= 2; ++n) ends.push_back(std::clamp(t + n * Second, a, b));
        }
    }
    std::sort(ends.begin(), ends.end());
    std::vector<double> changes;
    TFrame lo = fa;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const TFrame hi = ends[i] == b ? fb : FrameAt(ayan, lon, ends[i]);
        for (int k = 0; k < 7; ++k) {
            const bool before = WavePositive(k, lat, lo);
            if (WavePositive(k, lat, hi) == before) continue;
            double x = lo.t, y = hi.t;
            for (int round = 0; round < 16 && y - x > Second / 10; ++round) {
                const double mid = (x + y) / 2;
                (WavePositive(k, lat, FrameAt(ayan, lon, mid)) == before ? x : y) = mid;
            }
            changes.push_back(y);
        }
        lo = hi;
    }
    std::sort(changes.begin(), changes.end());
    double last = a;
    for (double t : changes) {
        const Byte s = SignOf(ascAt(t));
        if (s == list.back().num) continue;
        AppendSign(list, t, s);
        last = t;
    }
    return last;
}

}  // namespace

TPeriodA CalcRisingSigns(TAyanamsa* ayan, double start, double end, double lat, double lon) {
    auto ascAt = [&](double t) { return AscendantOfPlace(ayan, t, lat, lon); };
    const bool forward = AscendantRunsForward(start, lat);
    TPeriodA list(1);
    list[0].SJD = start;
    list[0].num = SignOf(ascAt(start));
    // Records every change within (a, b] and returns the last, or a.
    auto changesIn = [&](double a, double b) {
        if (!forward) return PolarSignChanges(ascAt, ayan, lat, lon, a, b, list);
        const Byte sb = SignOf(ascAt(b));
        return sb == list.back().num ? a : ForwardSignChanges(ascAt, a, b, sb, list);
    };
    constexpr double step = 1.0 / 24;
    // Every pass moves on by at least an hour; the bound also holds where an
    // hour is lost in the rounding of a very large Julian day.
    const double passes = (end - start) / step + 2;
    double t = start;
    for (int pass = 0; pass == 0 || (t <= end && pass < passes); ++pass) {
        const double changed = changesIn(t, t + step);
        if (changed == t) {
            t += step;
            continue;
        }
        // The search goes on from the last change: the hour after it, then
        // on in hourly steps from its end.
        t = changed + step;
        if (changed > end) break;
        changesIn(changed, t);
    }
    return list;
}
