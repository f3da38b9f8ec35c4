#include "calc/searches.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "calc/angles.h"
#include "calc/aspect_times.h"
#include "calc/bodies.h"
#include "calc/calendar.h"
#include "calc/chart.h"
#include "calc/globals.h"
#include "calc/risings.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "swephexp.h"

const double VOCOrbs[AspectCount] = {0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6,
                                     0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0, 0};

namespace {

constexpr double VOCStep = 1.0 / 36;      // 40 minutes
constexpr int MaxVOCSteps = 7 * 36;       // a week before the ingress
constexpr int MajorAspects = 5;           // conjunction .. sextile
constexpr double PhaseScanStep = 1.0 / 24;
// The Sun-Moon distance changes by at most the Moon's fastest motion less
// the Sun's slowest, about 0.6 degree an hour: an hour at which it lies
// `off` degrees beyond the 1-degree window is followed by at least
// (off - 1) / MaxElongationPerHour hours that cannot reach the window.
constexpr double MaxElongationPerHour = 0.65;
// Geocentric speeds in degrees a day that the bodies never reach, by object
// id (Sun .. Pluto): a tenth and more above the fastest of each in the years
// 1000..3000 (Sun 1.021, Moon 15.40, Mercury 2.205, Venus 1.261, Mars 0.792,
// Jupiter 0.243, Saturn 0.133, Uranus 0.067, Neptune 0.042, Pluto 0.041). A
// sidereal longitude moves by the ayanamsa's rate more, some 0.0002 degree.
constexpr double MaxSpeed[oPluto + 1] = {0, 1.15, 17, 2.5, 1.4, 0.9, 0.3, 0.15, 0.08, 0.06, 0.06};
// Room for rounding in the test that a planet cannot be within orb.
constexpr double OrbSlack = 0.01;

// The chart with which the void-of-course search looks at the Moon's aspects.
TAstroChart VOCWorkChart(const TVOC& voc, double J0) {
    TAstroChart c = NewChart(1);
    c.JD = J0;
    c.hsys = 1;
    c.harm = 1;
    c.Ayan.typ = voc.atyp;
    c.Ayan.JD = J0;
    const int last = voc.sept ? oSaturn : oPluto;
    for (int id = oSun; id <= last; ++id) c.pton[id] = true;
    return c;
}

// The longitudes of the work chart's bodies (Sun .. last), each as CalcChart
// gives it at the moment it was last computed, and how far each can be from
// there at another moment. A step of the search needs these longitudes
// only, and only of the bodies that can be within orb.
class TVOCBodies {
public:
    TVOCBodies(const TAstroChart& chart, int last) : chart_(chart), last_(last) { Forget(); }
    int Last() const { return last_; }
    // The body's longitude at t, computed unless it is known at t.
    double At(int id, double t) {
        if (when_[id] != t) ChartBodiesFromLibrary() ? FromLibrary(id, t) : FromChart(t);
        return lon_[id];
    }
    double Known(int id) const { return lon_[id]; }
    // The library's text of the first body that could not be computed, or
    // empty.
    const std::string& Error() const { return err_; }
    double Reach(int id, double t) const {
        return std::isnan(when_[id]) ? std::numeric_limits<double>::infinity()
                                     : MaxSpeed[id] * std::fabs(t - when_[id]);
    }

private:
    void Forget() {
        for (double& w : when_) w = std::numeric_limits<double>::quiet_NaN();
    }
    void Keep(int id, double lon, double t) {
        lon_[id] = lon;
        when_[id] = t;
    }
    // One body with the flags and the ayanamsa of CalcPlanetsEph, after the
    // ephemeris choice of CalcChart. That choice depends on the files of the
    // year only, so it is made again only when they change; longitudes of
    // the other ephemeris are then forgotten.
    void FromLibrary(int id, double t) {
        const int files = EphFileNumber(YearOfJD(t));
        if (files != files_) {
            ChooseEphemeris(t);
            files_ = files;
        }
        if (EphUsed != used_) {
            Forget();
            used_ = EphUsed;
        }
        const std::int32_t flags = ChartBodyFlags(chart_, EphUsed);
        const TPlanet p =
            KeepFirstErrorOf(err_, [&](std::string& e) { return PlanetAt(id, t, flags, &chart_.Ayan, e); });
        Keep(id, p.lon, t);
    }
    // The program's own series give the bodies of a whole chart together.
    void FromChart(double t) {
        chart_.JD = t;
        KeepFirstErrorOf(err_, [&](std::string& e) { CalcChart(chart_, e); });
        for (int id = oSun; id <= last_; ++id) Keep(id, chart_.plon[id], t);
    }

    TAstroChart chart_;
    int last_;
    double lon_[oPluto + 1] = {};
    double when_[oPluto + 1];
    int files_ = -1;  // the ephemeris files of the last choice (EphFileNumber)
    int used_ = -1;   // EphUsed of the longitudes known
    std::string err_;
};

// How far the Moon at moonLon is from the orb of the nearest major aspect to
// a planet at lon; negative within orb.
double DistanceFromOrb(double moonLon, double lon) {
    const double d = AngularDistance(moonLon, lon);
    double out = 360;
    for (int k = 0; k < MajorAspects; ++k) out = std::min(out, std::fabs(AspAngle[k] - d) - VOCOrbs[k]);
    return out;
}

// False when planet p cannot be within orb of a major aspect of the Moon at
// t: that distance shrinks by no more than the two bodies can move from
// where they are known.
bool MayMeet(const TVOCBodies& b, int p, double t) {
    return DistanceFromOrb(b.Known(oMoon), b.Known(p)) - b.Reach(oMoon, t) - b.Reach(p, t) <= OrbSlack;
}

bool AnyMayMeet(const TVOCBodies& b, double t) {
    for (int p = oSun; p <= b.Last(); ++p)
        if (p != oMoon && MayMeet(b, p, t)) return true;
    return false;
}

// The major aspects of the Moon within orb at t, each with the moment it is
// exact, as the aspect grid of the work chart at t gives them. Aspects exact
// after `before` (the ingress) are left out; ok becomes false when an exact
// time could not be found. A position the library cannot compute ends the
// look with its text in `err`.
TAspVOCA MoonAspectsAt(TVOCBodies& b, double t, double before, bool& ok, std::string& err) {
    TAspVOCA found;
    ok = true;
    if (!AnyMayMeet(b, t)) return found;
    const double moon = b.At(oMoon, t);
    for (int p = oSun; p <= b.Last(); ++p) {
        if (p == oMoon || !MayMeet(b, p, t)) continue;
        const double d = AngularDistance(moon, b.At(p, t));
        const int k = LastAspectWithin(d, VOCOrbs);
        if (k < 0 || k >= MajorAspects) continue;
        TAspVOC e{static_cast<Byte>(k), static_cast<Byte>(p), std::fabs(d - AspAngle[k]), t};
        const bool exact = CalcAspectTimes(e.exjd, oMoon, e.pl, AspAngle[k], err);
        if (!err.empty()) return {};
        if (exact && e.exjd >= before) continue;
        ok = ok && exact;
        found.push_back(e);
    }
    if (found.size() > 1) SortVOCAspects(found);
    return found;
}

// One period: from the Moon's last aspect before the ingress to the ingress.
// `err` receives the library's text of a position that could not be
// computed; the period is then of no use.
TVOCPeriod VOCPeriodOf(TVOCBodies& bodies, const TIngres& ingress, std::string& err) {
    TVOCPeriod period;
    period.En = ingress.JD;
    period.zs = static_cast<Byte>(ingress.zs);
    period.p0 = oMoon;
    bool ok = false;
    TAspVOCA found;
    double t = ingress.JD - VOCStep, last = t;
    for (int step = 0; step < MaxVOCSteps && found.empty() && err.empty(); ++step, t -= VOCStep) {
        last = t;
        found = MoonAspectsAt(bodies, t, ingress.JD, ok, err);
        KeepFirstError(err, bodies.Error());
    }
    period.mlon = bodies.At(oMoon, last);
    KeepFirstError(err, bodies.Error());
    if (!err.empty()) return period;
    period.zsla = SignOf(period.mlon);
    period.St = period.En;
    if (found.empty()) {
        period.err = "CalcVOCMoon: no aspect of the Moon in the week before " +
                     FormatJD("oo-dd-yyyy hh:mm", Language, false, ingress.JD);
        return period;
    }
    period.p1 = found.front().pl;
    period.atyp = found.front().atyp;
    if (ok) period.St = found.front().exjd;
    else period.err = "CalcVOCMoon:ExactAspAng() error at " + FormatJD("oo-dd-yyyy hh:mm", Language, false, last);
    return period;
}

// The Sun and the Moon at JD from the analytical ephemeris, tropical; `err`
// receives the library's text when either cannot be computed.
void SunMoonAt(double JD, double& sun, double& moon, std::string& err) {
    sun = PlanetAt(oSun, JD, SEFLG_MOSEPH | SEFLG_SPEED, nullptr, err).lon;
    if (err.empty()) moon = PlanetAt(oMoon, JD, SEFLG_MOSEPH | SEFLG_SPEED, nullptr, err).lon;
}

}  // namespace

void CalcVOCMoon(TVOC& voc, std::string& err) {
    voc.per.clear();
    const double J0 = JulDay(1, voc.mon, voc.yea, 0);
    TAstroChart chart = VOCWorkChart(voc, J0);
    TIngresA ingresses;
    CalcIngresses(ingresses, voc.atyp == 0 ? nullptr : &chart.Ayan, J0, err);
    TVOCBodies bodies(chart, voc.sept ? oSaturn : oPluto);
    for (const TIngres& ingress : ingresses) {
        if (MonthOfJD(ingress.JD) != voc.mon) continue;
        voc.per.push_back(VOCPeriodOf(bodies, ingress, err));
        if (!err.empty()) {
            voc.per.clear();
            return;
        }
    }
}

std::vector<TVOCPeriod> VOCPeriodsBetween(double from, double to, std::string& err) {
    err.clear();
    std::vector<TVOCPeriod> periods;
    int year = YearOfJD(from), month = MonthOfJD(from);
    TVOC voc;
    TVOCBodies bodies(VOCWorkChart(voc, from), oPluto);
    // The Moon enters a sign at least once in every 3 days: a month more
    // than the window spans always reaches an ingress at or after `to`.
    const int months = static_cast<int>((to - from) / 28) + 3;
    for (int m = 0; m < months; ++m, NextMonth(year, month)) {
        TIngresA ingresses;
        CalcIngresses(ingresses, nullptr, JulDay(1, month, year, 0), err);
        if (!err.empty()) return {};
        for (const TIngres& ingress : ingresses) {
            // Each ingress is taken from its own month's list, as that
            // month's search gives it; one that ends before the window is
            // not needed.
            if (MonthOfJD(ingress.JD) != month || ingress.JD <= from) continue;
            periods.push_back(VOCPeriodOf(bodies, ingress, err));
            if (!err.empty()) return {};
            if (ingress.JD >= to) return periods;
        }
    }
    return periods;
}

std::vector<TVOCPeriod> LocalVOCPeriods(double from, double to, double zoneHours, std::string& err) {
    const double shift = zoneHours / 24;
    std::vector<TVOCPeriod> periods = VOCPeriodsBetween(from - shift, to - shift, err);
    for (TVOCPeriod& p : periods) {
        p.St += shift;
        p.En += shift;
    }
    return periods;
}

int LastAspectWithin(double d, const double (&orbs)[AspectCount]) {
    int found = -1;
    for (int k = 0; k < AspectCount; ++k)
        if (std::fabs(AspAngle[k] - d) < orbs[k]) found = k;
    return found;
}

void CalcChartAspectGrid(const TAstroChart& chart, TAspects& grid, const double (&orbs)[AspectCount]) {
    for (int i = 0; i <= MaxObj; ++i) {
        if (!chart.pton.Get(i)) continue;
        for (int j = i + 1; j <= MaxObj; ++j) {
            const double d = AngularDistance(chart.plon[i], chart.plon[j]);
            grid.ang[i][j] = d;
            grid.typ[i][j] = grid.typ[j][i] = -1;
            if (!AspectPairAllowed(static_cast<Byte>(i), static_cast<Byte>(j), true)) continue;
            const int k = LastAspectWithin(d, orbs);
            if (k < 0) continue;
            grid.typ[i][j] = grid.typ[j][i] = static_cast<ShortInt>(k);
            const bool faster = chart.splon[i] > chart.splon[j];
            grid.apl[i][j] = IsAhead(chart.plon[i], chart.plon[j]) ? (AspAngle[k] > d && faster)
                                                                     : (AspAngle[k] < d && faster);
        }
    }
}

void SwapVOCAspects(TAspVOCA& list, int i, int j) { std::swap(list[i], list[j]); }

void SortVOCAspects(TAspVOCA& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (list[i].exjd < list[j].exjd) SwapVOCAspects(list, i, j);
}

void CalcPhaseAngleReturns(std::vector<double>& list, double start, double end, double sun, double moon,
                           std::string& err) {
    const double A = AngularDistance(sun, moon);
    const bool sense0 = IsAhead(sun, moon);
    list.clear();
    err.clear();
    const double e = std::trunc(end);
    // Nothing of a scan that met a failure is kept.
    auto failed = [&] {
        if (err.empty()) return false;
        list.clear();
        return true;
    };
    // Every round moves t on by at least an hour, so the scan ends at e.
    for (double t = std::trunc(start); t <= e; t += PhaseScanStep) {
        double s, m;
        SunMoonAt(t, s, m, err);
        if (failed()) return;
        const double off = std::fabs(AngularDistance(s, m) - A);
        if (!(off < 1)) {
            // The hours that cannot pass the test are not calculated.
            const double skip = std::floor((off - 1) / MaxElongationPerHour);
            if (skip > 0) t += skip * PhaseScanStep;
            continue;
        }
        double x = t;
        const bool exact = CalcAspectTimes(x, oSun, oMoon, A, err);
        if (failed()) return;
        if (!exact) continue;
        SunMoonAt(x, s, m, err);
        if (failed()) return;
        const double angle = AngularDistance(s, m);
        if (IsAhead(s, m) == sense0) list.push_back(JDToDateTime(x));
        else if (angle < 1 && (x += PhaseScanStep, CalcAspectTimes(x, oSun, oMoon, A, err)))
            list.push_back(JDToDateTime(x));
        if (failed()) return;
        t += (angle < 4 || angle > 175) ? 0.25 : 1;
    }
}

void DefaultDST(TAstroChart& chart) {
    const int m = MonthOfJD(chart.JD);
    const bool north = chart.lat > 0;
    chart.dst = (m >= 4 && m <= 10) == north ? 1 : 0;
}

void RiseSetTimes(bool upperLimb, bool refraction, Byte body, double lat, double lon, double JD, double& rise,
                  double& set, std::string& err) {
    rise = set = 0;
    err.clear();
    const int swe = body <= 40 ? SweBodyOfObject[body] : -1;
    if (swe < 0) return;
    const int flags = (upperLimb ? 0 : SE_BIT_DISC_CENTER) + (refraction ? 0 : SE_BIT_NO_REFRACTION);
    rise = RiseTransTime(JD, swe, SE_CALC_RISE + flags, lon, lat, 0, 1013.0, 20.0, err);
    if (err.empty()) set = RiseTransTime(JD, swe, SE_CALC_SET + flags, lon, lat, 0, 1013.0, 20.0, err);
    if (!err.empty()) rise = set = 0;
}
