// The Sun, the Moon and the lunations: nutation in longitude (IAU 1980,
// largest 31 terms), the Sun from the Earth's VSOP87 series, the Moon from
// the ELP-2000/82 terms in Meeus's form, and Meeus's phase algorithm.
#include "calc/moon.h"

#include <cmath>
#include <span>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/moon_tables.h"
#include "calc/series.h"
#include "calc/vsop87.h"
#include "platform/numconv.h"


namespace {

constexpr double kSynodicMonth = 29.530589;
// Rounds of the age iteration; it gains a factor of about five per round,
// so some ten rounds reach the tolerance from any start.
constexpr int kMaxAgeRounds = 50;
constexpr double kAgeTolerance = 0.000001;  // day

bool IsLeap(Word year, bool gregorian) {
    if (!gregorian) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The day count of the Julian (gregorian = false) or Gregorian calendar.
double CalendarDayToJD(Word year, Word month, Word day, bool gregorian) {
    if (year < 1 || year > 9999) throw ERequestFatal("Invalid year");
    if (month < 1 || month > 12) throw ERequestFatal("Invalid month");
    const int days = MonthLengths[month] + ((month == 2 && IsLeap(year, gregorian)) ? 1 : 0);
    if (day < 1 || day > days) throw ERequestFatal("Invalid day");
    int y = year, m = month;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    double jd = static_cast<double>(Trunc(365.25 * (y + 4716)) + Trunc(30.6001 * (m + 1))) + day - 1524.5;
    if (gregorian) {
        const int A = y / 100;
        jd += 2 - A + A / 4;
    }
    return jd;
}

// Julian centuries from J2000.0 of a date-time value.
double CenturiesJ2000(TDateTime dt) { return (DateTimeToJulian(dt) - 2451545) / 36525; }

// Sum of the periodic corrections of a phase time, days.
double PhaseTermsSum(const TPhaseTerm* terms, int count, double M, double Mp, double F, double Om, double E) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const TPhaseTerm& t = terms[i];
        const double arg = t.M * M + t.Mp * Mp + t.F * F + t.Om * Om;
        sum += t.coef * std::pow(E, t.EPower) * SinDeg(arg);
    }
    return sum;
}

// A moment of lunation k as PhaseArguments counts lunations (from
// 2000-01-01): MainPhaseTime finds that lunation's phases from it.
TDateTime LunationDate(int k) { return Date2000 + k * 36525 / 1236.85; }

}  // namespace

const double JulianOffset = 2451544.5 - J2000DateTime;
const double Date2000 = CalendarToDateTime(2000, 1, 1);

double DateTimeToJulian(TDateTime dt) { return dt + JulianOffset; }
TDateTime JulianToDateTime(double JD) { return JD - JulianOffset; }

double JulianCalendarToJD(Word year, Word month, Word day) { return CalendarDayToJD(year, month, day, false); }
double GregorianCalendarToJD(Word year, Word month, Word day) { return CalendarDayToJD(year, month, day, true); }

double CalendarToJD(Word year, Word month, Word day, double switchJD) {
    const double j = JulianCalendarToJD(year, month, day);
    if (j < switchJD) return j;
    const double g = GregorianCalendarToJD(year, month, day);
    if (g < switchJD) throw ERequestFatal("Date invalid due to calendar change");
    return g;
}

double CalendarToJulian(Word year, Word month, Word day) {
    return CalendarToJD(year, month, day, GregorianSwitchJD);
}

TDateTime CalendarToDateTime(Word year, Word month, Word day) {
    return JulianToDateTime(CalendarToJulian(year, month, day));
}

double Nutation(TDateTime dt) {
    const double T = CenturiesJ2000(dt);
    const double D = Norm360(297.85036 + 445267.11148 * T - 0.0019142 * T * T + T * T * T / 189474);
    const double M = Norm360(357.52772 + 35999.05034 * T - 0.0001603 * T * T - T * T * T / 300000);
    const double Mp = Norm360(134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250);
    const double F = Norm360(93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270);
    const double Om = Norm360(125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000);
    double dpsi = 0;
    for (const TNutationRow& r : NutationRows) {
        const double arg = r.D * D + r.M * M + r.Mp * Mp + r.F * F + r.Om * Om;
        dpsi += (r.A + r.B * T / 10) * SinDeg(arg);
    }
    return dpsi * 0.0001 / 3600;
}

void ApparentPosition(TSkyPosition& pos, TDateTime dt) { pos.lon = Norm360(pos.lon + Nutation(dt)); }

TSkyPosition SunPosition(TDateTime dt) {
    double L, B, R;
    EarthPosition(dt, L, B, R);
    TSkyPosition pos;
    pos.lon = L + 180;
    pos.lat = -B;
    pos.lon -= 0.005691611111111111 / R;  // aberration, 20.4898" / R
    pos.lon = Norm360(pos.lon);
    pos.dist = 149597869 * R;
    ApparentPosition(pos, dt);
    return pos;
}

TSkyPosition MoonPosition(TDateTime dt) {
    const double T = CenturiesJ2000(dt);
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double D = 297.8502042 + 445267.1115168 * T - 0.00163 * T2 + T3 / 545868 - T4 / 113065000;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000;
    const double Mp = 134.9634114 + 477198.8676313 * T + 0.008997 * T2 + T3 / 69699 - T4 / 14712000;
    const double F = 93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000 + T4 / 863310000;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double Lp = 218.3164591 + 481267.88134236 * T - 0.0013268 * T2 + T3 / 538841 - T4 / 65194000;
    const double A1 = 119.75 + 131.849 * T;
    const double A2 = 53.09 + 479264.29 * T;
    const double A3 = 313.45 + 481266.484 * T;
    const double efactor[3] = {1, E, E * E};

    double sl = 0, sr = 0, sb = 0;
    for (const TMoonLRRow& r : MoonLRRows) {
        const double arg = r.D * D + r.M * M + r.Mp * Mp + r.F * F;
        const double e = efactor[std::abs(r.M)];
        sl += r.l * e * SinDeg(arg);
        sr += r.r * e * CosDeg(arg);
    }
    for (const TMoonBRow& r : MoonBRows) {
        const double arg = r.D * D + r.M * M + r.Mp * Mp + r.F * F;
        sb += r.b * efactor[std::abs(r.M)] * SinDeg(arg);
    }
    sl += 3958 * SinDeg(A1) + 1962 * SinDeg(Lp - F) + 318 * SinDeg(A2);
    sb += -2235 * SinDeg(Lp) + 382 * SinDeg(A3) + 175 * SinDeg(A1 - F) + 175 * SinDeg(A1 + F) +
          127 * SinDeg(Lp - Mp) - 115 * SinDeg(Lp + Mp);

    TSkyPosition pos;
    pos.lon = Lp + sl / 1000000;
    pos.lat = sb / 1000000;
    pos.dist = 385000.56 + sr / 1000;
    ApparentPosition(pos, dt);
    return pos;
}

double MoonAge(TDateTime dt) {
    return Norm360(MoonPosition(dt).lon - SunPosition(dt).lon) / 360 * kSynodicMonth;
}

void PhaseArguments(TMoonPhase phase, TDateTime dt, double& k, double& JDE, double& M, double& Mp,
                    double& F, double& Omega, double& E) {
    const double k0 = static_cast<double>(Round((dt - Date2000) / 36525 * 1236.85));
    k = k0 + static_cast<int>(phase) / 8.0;
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    JDE = 2451550.09765 + 29.530588853 * k + 0.0001337 * T2 - 0.00000015 * T3 + 0.00000000073 * T4;
    M = 2.5534 + 29.10535669 * k - 0.0000218 * T2 - 0.00000011 * T3;
    Mp = 201.5643 + 385.81693528 * k + 0.0107438 * T2 + 0.00001239 * T3 - 0.000000058 * T4;
    F = 160.7108 + 390.67050274 * k - 0.0016341 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
    Omega = 124.7746 - 1.5637558 * k + 0.0020691 * T2 + 0.00000215 * T3;
    const double Tc = (dt - Date2000) / 36525;
    E = 1 - 0.002516 * Tc - 0.0000074 * Tc * Tc;
}

TDateTime MainPhaseTime(TMoonPhase phase, TDateTime dt) {
    if (phase != mpNewMoon && phase != mpFirstQuarter && phase != mpFullMoon && phase != mpLastQuarter)
        throw E_OutOfAlgorithmRange("Invalid TMoonPhase");
    double k, JDE, M, Mp, F, Om, E;
    PhaseArguments(phase, dt, k, JDE, M, Mp, F, Om, E);

    double corr;
    if (phase == mpNewMoon) {
        corr = PhaseTermsSum(NewMoonTerms, 25, M, Mp, F, Om, E);
    } else if (phase == mpFullMoon) {
        corr = PhaseTermsSum(FullMoonTerms, 25, M, Mp, F, Om, E);
    } else {
        corr = PhaseTermsSum(QuarterTerms, 25, M, Mp, F, Om, E);
        const double W = 0.00306 - 0.00038 * E * CosDeg(M) + 0.00026 * CosDeg(Mp) - 0.00002 * CosDeg(Mp - M) +
                         0.00002 * CosDeg(Mp + M) + 0.00002 * CosDeg(2 * F);
        corr += (phase == mpFirstQuarter) ? W : -W;
    }
    const double T = k / 1236.85;
    for (const TPlanetaryArgument& a : PlanetaryArguments)
        corr += a.coef * SinDeg(a.a0 + a.a1 * k + a.a2 * T * T);
    return JulianToDateTime(JDE + corr);
}

TDateTime IntermediatePhaseTime(TMoonPhase phase, TDateTime dt) {
    // Steps on the Moon's age towards the target. The first step takes the
    // age's mean rate, one day of age per day (the Moon's and the Sun's mean
    // motions); each later one the rate between the last two ages, so that
    // the search reaches the tolerance in four or five evaluations of the
    // age where the mean rate alone needs about ten.
    const double target = static_cast<int>(phase) * kSynodicMonth / 8;
    double t = dt, rate = 1, lastT = 0, lastD = 0;
    for (int round = 0; round < kMaxAgeRounds; ++round) {
        double d = MoonAge(t) - target;
        if (d > kSynodicMonth / 2) d -= kSynodicMonth;
        // A pair across the age's wrap gives no usable rate; the last one stays.
        const double r = (d - lastD) / (t - lastT);
        if (round > 0 && r > 0.5 && r < 2) rate = r;
        lastT = t;
        lastD = d;
        t -= d / rate;
        if (std::abs(d) < kAgeTolerance) return t;
    }
    throw E_OutOfAlgorithmRange("IntermediatePhaseTime(): the Moon's age did not converge");
}

double NearestPhaseTime(Byte phase, double JD) {
    if (phase > 7) return 0;
    const TMoonPhase p = static_cast<TMoonPhase>(phase);
    const TDateTime dt = JDToDateTime(JD);
    return DateTimeToJD(phase % 2 == 0 ? MainPhaseTime(p, dt) : IntermediatePhaseTime(p, dt));
}

void SwapLunations(TLunations& list, int i, int j) {
    const TLunation tmp = list[i];
    list[i] = list[j];
    list[j] = tmp;
}

void SortLunations(TLunations& list, bool ascending) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if ((ascending && list[i].JD > list[j].JD) || (!ascending && list[i].JD < list[j].JD))
                SwapLunations(list, i, j);
}

void LunationsBetween(TLunations& list, double from, double to) {
    // The main phases of the lunations around the span in time order, and
    // between each two of them the intermediate phase, searched from their
    // midpoint where the two reach into the span: every phase once.
    list.clear();
    auto lunation = [](double JD) {
        return static_cast<int>(std::floor((JDToDateTime(JD) - Date2000) / 36525 * 1236.85));
    };
    std::vector<TLunation> main;
    for (int k = lunation(from) - 1; k <= lunation(to) + 1; ++k)
        for (TMoonPhase p : {mpNewMoon, mpFirstQuarter, mpFullMoon, mpLastQuarter}) {
            TLunation l;
            l.JD = DateTimeToJD(MainPhaseTime(p, LunationDate(k)));
            l.phase = p;
            main.push_back(l);
        }
    auto add = [&](double t, TMoonPhase p) {
        if (!InTimeRange(2, false, from, to, t)) return;
        TLunation l;
        l.JD = t;
        l.lon = MoonLongitudeSeries(t);
        l.phase = p;
        l.ecl = EclNone;
        list.push_back(l);
    };
    for (std::size_t i = 0; i < main.size(); ++i) {
        add(main[i].JD, main[i].phase);
        if (i + 1 == main.size() || main[i].JD >= to || main[i + 1].JD < from) continue;
        const TMoonPhase p = static_cast<TMoonPhase>(main[i].phase + 1);
        add(DateTimeToJD(IntermediatePhaseTime(p, JDToDateTime((main[i].JD + main[i + 1].JD) / 2))), p);
    }
}

void MonthLunations(bool sort, TLunations& list, double JD) {
    // The window: the whole calendar month that begins at 0h UT of JD's date,
    // its last day included.
    const double start = std::floor(JD + 0.5) - 0.5;
    LunationsBetween(list, start, start + DaysInMonthOfJD(start));
    if (sort) SortLunations(list, true);
}
