#include "vedic/panchanga_elements.h"

#include <swephexp.h>

#include <cmath>
#include <cstdio>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/vedic_captions.h"
#include "platform/errors.h"
#include "platform/numconv.h"

namespace {

constexpr double OneMinute = 1.0 / 1440;
// Ephemeris files with the daily speed.
constexpr std::int32_t PositionFlags = SEFLG_SWIEPH | SEFLG_SPEED;

// Where the searches start, in days before SOM. The earliest local midnight
// of the 1st is 14 hours before SOM; the nakshatra search needs one real
// ingress before it, the tithi search one real tithi start before it (its
// first record starts at the search start, which is no boundary), so that
// the first karana split is a true midpoint.
constexpr double NakshatraLead = 1;
constexpr double TithiLead = 2;

// A body for the searches; an empty `failed` receives the library's text
// when it cannot be computed.
TPlanet Body(int id, double JD, TAyanamsa* ayan, std::string& failed) {
    return KeepFirstErrorOf(failed, [&](std::string& e) { return PlanetAt(id, JD, PositionFlags, ayan, e); });
}

// _CalcPLon of a body, the same way.
double Lon(int id, double JD, TAyanamsa* ayan, std::string& failed) {
    return KeepFirstErrorOf(failed, [&](std::string& e) { return _CalcPLon(JD, id, ayan, e); });
}

std::string NakshatraSearchError(TNakshCaller caller, int brackets, int rounds) {
    return "Caelix.IngMoonNaksh() out of iteration error:" +
           std::string(caller == TNakshCaller::Calendar ? "\r\n" : "\n\r") + "cnt0= " + IntToStr(brackets) +
           ", cnt1= " + IntToStr(rounds);
}

// Appends to `tit` the tithis from `start` on, until one ends after `end`:
// a first record starting at `start`, one per tithi end found, and an empty
// record after the last. A position the library cannot compute ends the
// search with its text in `err` and both lists emptied.
void SearchTithis(TAyanamsa* ayan, TPeriodA& tit, double start, double end, std::string& err) {
    TPeriod first;
    first.SJD = start;
    first.SSLon = Lon(oSun, start, ayan, err);
    first.SMLon = Lon(oMoon, start, ayan, err);
    tit.push_back(first);
    // A tithi lasts at least 0.8 days: the bound is never reached by a
    // search that advances.
    const int limit = static_cast<int>(end - start) + 12;
    double t = start;
    for (int n = 0; n < limit && err.empty(); ++n) {
        tit.back().EJD = t;
        t = FindTithiEnd(tit.back(), err);
        if (!err.empty()) break;
        const double found = tit.back().EJD;
        tit.push_back(TPeriod{});
        if (found > end) return;
    }
    if (!err.empty()) {
        tit.clear();
        return;
    }
    throw ERequestFatal("FindTithiEnd: the tithi search did not advance");
}

// Chains the tithis' starts and splits each tithi but the trailing empty one
// into its two karanas at the time midpoint.
void SplitKaranas(TPeriodA& tit, TPeriodA& kar) {
    kar.clear();
    for (std::size_t i = 0; i + 1 < tit.size(); ++i) {
        tit[i + 1].SJD = tit[i].EJD;
        const double mid = (tit[i].SJD + tit[i].EJD) / 2;
        const int h = 2 * (tit[i].num - 1);
        TPeriod k;
        k.SJD = tit[i].SJD;
        k.EJD = mid;
        k.num = KaranaOfHalf(h);
        kar.push_back(k);
        k.SJD = mid;
        k.EJD = tit[i].EJD;
        k.num = KaranaOfHalf(h + 1);
        kar.push_back(k);
    }
}

std::string YogaText(const TPeriod& y) {
    return std::string(YogaNames27[y.num]) + " " + FormatJD("oo-dd-yyyy hh:mm", 0, false, y.SJD) + "- " +
           FormatJD("oo-dd-yyyy hh:mm", 0, false, y.EJD);
}

}  // namespace

Byte NakshatraOf(double lon) { return static_cast<Byte>(Trunc(Norm360(lon) / NakshatraArc) + 1); }

Byte YogaOf(double a, double b) { return NakshatraOf(a + b); }

Byte TaraNumber(Byte from, Byte to) {
    int n = to - from + 1;
    if (n < 0) n += 27;
    return static_cast<Byte>(n);
}

Byte NakshatraNature(Byte n) {
    static const Byte nature[28] = {0, 4, 6, 7, 2, 1, 5, 3, 4, 5, 6, 6, 2, 4, 1,
                                    3, 7, 1, 5, 5, 6, 2, 3, 3, 3, 6, 2, 1};
    return n <= 27 ? nature[n] : 0;
}

Byte KaranaOfHalf(int h) {
    if (h <= 0) return 11;
    if (h <= 56) return static_cast<Byte>((h - 1) % 7 + 1);
    return static_cast<Byte>(h - 49);  // 57, 58, 59 -> 8, 9, 10
}

double MonthStartOfJD(double JD) { return SetHourOfJD(SetDayOfJD(1, JD), 0); }

void IngMoonNaksh(TAyanamsa ayan, TNakshA& list, std::string& err, double JD, TNakshCaller caller) {
    if (caller == TNakshCaller::Calendar) err.clear();
    list.clear();
    const double SOM = MonthStartOfJD(JD);
    const int days = DaysInMonthOfJD(SOM);
    const double start = SOM - NakshatraLead, end = SOM + days + 1;
    ayan.JD = start;
    if (caller == TNakshCaller::Calendar)
        _GetAyanVal(ayan);
    else
        CalcAyanamsa(ayan);

    std::string failed;
    const TPlanet moon = Body(oMoon, start, &ayan, failed);
    const Byte n = NakshatraOf(moon.lon);
    // The first ingress by the Moon's speed, plus a minute and half a day.
    double t0 = start, t1 = start + (n * NakshatraArc - moon.lon) / moon.spd + OneMinute + 0.5;
    // One bracket per ingress from the start to the first after `end`.
    const int limit = days + 5;
    auto moonAt = [&ayan, &failed](double t) { return Lon(oMoon, t, &ayan, failed); };
    int brackets = 0, rounds = 0;
    bool pastEnd = false;
    while (!pastEnd && brackets < limit && failed.empty()) {
        ++brackets;
        const Byte p = NakshatraOf(moonAt(t0)), q = NakshatraOf(moonAt(t1));
        if (p == q) {
            t0 = t1;
            t1 = t0 + 1.2;
            continue;
        }
        double lon = 0;
        const double mid = BisectAngle(moonAt, t0, t1, (q - 1) * NakshatraArc, 0.001, 100, rounds, lon);
        TNaksh rec;
        rec.num = p;
        rec.EJD = mid;
        rec.ELon = lon;
        rec.SLon = Norm360(lon - NakshatraArc);
        list.push_back(rec);
        pastEnd = mid > end;
        // The Moon needs 0.87 to 1.13 days per nakshatra: a bracket of 1.2
        // days from just after an ingress holds the next one.
        t0 = mid + OneMinute;
        t1 = t0 + 1.2;
    }
    // Nothing of a search that met a failure is kept.
    if (!failed.empty()) {
        list.clear();
        err += failed;
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) list[i].SJD = list[i - 1].EJD;
    if (rounds >= 100 || !pastEnd) err += NakshatraSearchError(caller, brackets, rounds);
}

double FindTithiEnd(TPeriod& tithi, std::string& err) {
    double t = tithi.EJD;
    TPlanet sun = Body(oSun, t, nullptr, err), moon = Body(oMoon, t, nullptr, err);
    if (!err.empty()) return t;
    // Sun - Moon falls with time; the end is its next multiple of 12 below.
    double x = Norm360(sun.lon - moon.lon);
    const double target = 12.0 * static_cast<double>(Trunc(x) / 12);
    double rel = 0;
    for (int round = 0; round < 256; ++round) {
        if (round > 0) {
            sun = Body(oSun, t, nullptr, err);
            moon = Body(oMoon, t, nullptr, err);
            if (!err.empty()) return t;
            x = Norm360(sun.lon - moon.lon);
        }
        rel = std::fabs(moon.spd - sun.spd);
        // Just below 360 the boundary at 0 is approached from the other side.
        const double d = x > 359 ? x - 360 : x - target;
        t += d / rel;
        if (!std::isfinite(t)) throw ERequestFatal("FindTithiEnd: the search left the finite numbers");
        if (std::fabs(d) < 0.001) break;
    }
    tithi.EJD = t;
    tithi.ESLon = sun.lon;
    tithi.EMLon = moon.lon;
    // The tithi that ends at t: the one in progress an hour before.
    const double before = t - 1.0 / 24;
    const double elongation = Norm360(Body(oMoon, before, nullptr, err).lon - Body(oSun, before, nullptr, err).lon);
    tithi.num = static_cast<Byte>(Trunc(elongation / 12) + 1);
    return t + 11.5 / rel;
}

void CalcTitiKaranaNew(TAyanamsa& ayan, TPeriodA& tit, TPeriodA& kar, double JD, std::string& err) {
    err.clear();
    const double SOM = MonthStartOfJD(JD);
    const int days = DaysInMonthOfJD(SOM);
    tit.clear();
    SearchTithis(&ayan, tit, SOM - TithiLead, SOM + days + 1, err);
    SplitKaranas(tit, kar);
    if (!err.empty()) return;
    if (tit.empty()) err = "CalcTitiKaranaNew() error. Length(tit)=" + IntToStr(static_cast<std::int64_t>(tit.size()));
    if (kar.empty()) err = "CalcTitiKaranaNew() error. Length(kar)=" + IntToStr(static_cast<std::int64_t>(kar.size()));
}

void CalcTithis(TAyanamsa ayan, TPeriodA& tit, TPeriodA& kar, double JD, std::string& err) {
    err.clear();
    const double SOM = MonthStartOfJD(JD);
    const int days = DaysInMonthOfJD(SOM);
    SearchTithis(&ayan, tit, SOM - TithiLead, SOM + days + 1, err);
    if (!tit.empty()) tit.back().EJD = SOM + days;
    SplitKaranas(tit, kar);
}

void CalcYoga(TAyanamsa& ayan, TPeriodA& yog, std::string& err, double JD) {
    yog.clear();
    err.clear();
    const double SOM = MonthStartOfJD(JD);
    const int days = DaysInMonthOfJD(SOM);
    const double end = SOM + days + 1;
    // The start of the yoga in progress at SOM: the first boundary sought.
    std::string failed;
    double target =
        (YogaOf(Body(oSun, SOM, &ayan, failed).lon, Body(oMoon, SOM, &ayan, failed).lon) - 1) * NakshatraArc;
    double t = SOM;
    while (failed.empty()) {
        double s = 0, rel = 0;
        int round = 0;
        for (; round < 256 && failed.empty(); ++round) {
            const TPlanet sun = Body(oSun, t, &ayan, failed), moon = Body(oMoon, t, &ayan, failed);
            rel = std::fabs(sun.spd + moon.spd);
            s = Norm360(sun.lon + moon.lon);
            const double d = -PastTarget(s, target);
            t += d / rel;
            if (std::fabs(d) < 0.001) break;
        }
        if (!failed.empty()) break;
        if (round >= 255) {
            err = "CalcYoga error. Out of iterations";
            break;
        }
        if (yog.size() > 250) {
            err = "CalcYoga error. Too many Yogas.\n\rDate: " + FormatJD("oo-dd-yyyy hh:mm", 0, false, t);
            break;
        }
        TPeriod rec;
        rec.EJD = t;
        const int j = static_cast<int>(Round(target / NakshatraArc));
        rec.num = static_cast<Byte>(j == 0 ? 27 : j);
        rec.D = s;
        yog.push_back(rec);
        if (t > end) break;
        target = Norm360(target + NakshatraArc);
        // One yoga less one degree ahead: the next starting guess.
        t += std::fabs(12.3333333333333333 / rel);
    }
    // Nothing of a search that met a failure is kept.
    if (!failed.empty()) {
        yog.clear();
        err = failed;
        return;
    }
    for (std::size_t i = 1; i < yog.size(); ++i) yog[i].SJD = yog[i - 1].EJD;
    for (std::size_t i = 0; i + 1 < yog.size(); ++i) yog[i].txt = YogaText(yog[i]);
}

double CalcAyanamsa(TAyanamsa& ayan) {
    if (ayan.typ <= 0) return 0;
    if (ayan.JD <= 0 || ayan.typ > 255 || (ayan.typ == 255 && ayan.T0 <= 0)) {
        // A request has nobody to answer a message box: the server's log
        // takes the message, and the page goes on with Lahiri.
        const std::string msg = "Incorrect ayanamsa for \r\nT0= " + FloatToTextN(2, ayan.T0) +
                                ", JD=" + FloatToTextN(2, ayan.JD) + ", Type=" + IntToStr(ayan.typ) +
                                "\r\n\r\nLahiri ayanamsa used.";
        std::fprintf(stderr, "%s\n", msg.c_str());
        ayan.typ = 3;
        ayan.JD = NowJD();
    }
    if (ayan.typ == 1) ayan.typ = SE_SIDM_USER;
    ayan.name = ayan.typ <= 22 ? AyanamsaNames[Language][ayan.typ] : "n/a";
    swe_set_sid_mode(ayan.typ == SE_SIDM_USER ? SE_SIDM_USER : ayan.typ - 2, ayan.T0, ayan.ValOnT0);
    return swe_get_ayanamsa_ut(ayan.JD);
}
