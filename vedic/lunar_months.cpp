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

// The seven quantities at moment t, from the angles the ascendant is
// computed from there.
struct TWaves {
    double t, ramc, cosR, sinR;
    std::array<TWave, 7> wave;
    bool Positive(int k) const { return wave[k].p + wave[k].q * cosR + wave[k].r * sinR > 0; }
};

TWaves WavesAt(TAyanamsa* ayan, double lat, double lon, double t) {
    // cos and sin of 0, 30, .. 150 degrees
    static constexpr double c30[6] = {1, 0.86602540378443865, 0.5, 0, -0.5, -0.86602540378443865};
    static constexpr double s30[6] = {0, 0.5, 0.86602540378443865, 1, 0.86602540378443865, 0.5};
    TWaves w{t, 0, 0, 0, {}};
    double eps;
    AscendantAngles(t, lon, 0, w.ramc, eps);
    w.cosR = std::cos(w.ramc);
    w.sinR = std::sin(w.ramc);
    double ca = 1, sa = 0;
    if (ayan) {
        ayan->JD = t;
        const double ayanamsa = _GetAyanVal(*ayan) * RadPerDeg;
        ca = std::cos(ayanamsa);
        sa = std::sin(ayanamsa);
    }
    const double sf = std::sin(lat * RadPerDeg), cf = std::cos(lat * RadPerDeg);
    const double se = std::sin(eps), ce = std::cos(eps);
    for (int k = 0; k < 6; ++k) {
        const double sinL = s30[k] * ca + c30[k] * sa, cosL = c30[k] * ca - s30[k] * sa;
        w.wave[k] = {sf * se * sinL, cf * cosL, cf * ce * sinL};
    }
    w.wave[6] = {cf * ce, 0, sf * se};
    return w;
}

// The ends of the pieces of [wa, wb] (an hour) over each of which every
// quantity that can change its sign runs one way: wa, wb, and two seconds
// either side of each crest and trough, with the seconds between (the clock
// of the ascendant moves in whole seconds). A quantity whose slope changes
// its sign between wa and wb has a crest or trough there; the meridian
// moves 15 degrees in the hour, so it has one at most. One that stays
// clear of 0 all round (p larger than the swing by more than a millionth,
// far more than the obliquity and the ayanamsa move in the hour) has none
// to mind.
std::vector<double> PieceEnds(const TWaves& wa, const TWaves& wb) {
    const double span = Norm2Pi(wb.ramc - wa.ramc);
    std::vector<double> ends{wa.t, wb.t};
    for (const TWave& w : wa.wave) {
        auto rising = [&](const TWaves& x) { return w.r * x.cosR - w.q * x.sinR > 0; };
        if (std::fabs(w.p) > 1.000001 * std::hypot(w.q, w.r) || rising(wa) == rising(wb)) continue;
        double d = Norm2Pi(std::atan2(w.r, w.q) - wa.ramc);
        if (d >= span) d = Norm2Pi(d + M_PI);
        const double t = wa.t + (wb.t - wa.t) * d / span;
        for (int n = -2; n <= 2; ++n) ends.push_back(std::clamp(t + n * Second, wa.t, wb.t));
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}

// The first moment past the change of quantity k's sign between lo and hi,
// over which it runs one way, within 0.1 second. The bisection starts from
// two seconds either side of the moment the quantity, as it stands at lo,
// meets 0, where these hold the change.
template <class WavesAtT>
double SignChangeOf(WavesAtT wavesAt, const TWaves& lo, const TWaves& hi, int k) {
    const bool before = lo.Positive(k);
    double x = lo.t, y = hi.t;
    const TWave& w = lo.wave[k];
    const double amp = std::hypot(w.q, w.r);
    if (amp > std::fabs(w.p) && y - x > 4 * Second) {
        const double span = Norm2Pi(hi.ramc - lo.ramc), crest = std::atan2(w.r, w.q), half = std::acos(-w.p / amp);
        for (double zero : {crest - half, crest + half}) {
            const double d = Norm2Pi(zero - lo.ramc);
            if (d > span) continue;
            const double t = x + (y - x) * d / span;
            const double x1 = std::max(x, t - 2 * Second), y1 = std::min(y, t + 2 * Second);
            if (wavesAt(x1).Positive(k) == before && wavesAt(y1).Positive(k) != before) {
                x = x1;
                y = y1;
            }
            break;
        }
    }
    for (int round = 0; round < 16 && y - x > Second / 10; ++round) {
        const double mid = (x + y) / 2;
        (wavesAt(mid).Positive(k) == before ? x : y) = mid;
    }
    return y;
}

// Appends a record for every sign change within (a, b], an hour, in time
// order, and returns the last, or a when there is none: at each change of a
// quantity's sign, with the sign of the ascendant there, unless that is the
// sign it already has (a sign left and entered again within 0.1 second).
// `edge` holds the quantities at the end of the hour searched before, and
// receives those at b.
template <class AscAt>
double PolarSignChanges(AscAt ascAt, TAyanamsa* ayan, double lat, double lon, double a, double b, TWaves& edge,
                        TPeriodA& list) {
    auto wavesAt = [&](double t) { return WavesAt(ayan, lat, lon, t); };
    const TWaves wa = edge.t == a ? edge : wavesAt(a), wb = wavesAt(b);
    edge = wb;
    const std::vector<double> ends = PieceEnds(wa, wb);
    std::vector<double> changes;
    TWaves lo = wa;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const TWaves hi = ends[i] == b ? wb : wavesAt(ends[i]);
        for (int k = 0; k < 7; ++k)
            if (hi.Positive(k) != lo.Positive(k)) changes.push_back(SignChangeOf(wavesAt, lo, hi, k));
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
    TWaves edge{NAN, 0, 0, 0, {}};  // none yet
    // Records every change within (a, b] and returns the last, or a.
    auto changesIn = [&](double a, double b) {
        if (!forward) return PolarSignChanges(ascAt, ayan, lat, lon, a, b, edge, list);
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
