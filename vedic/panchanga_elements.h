// Elements of the Vedic calendar of one civil month, from the sidereal Sun
// and Moon: nakshatra periods (the Moon in 27 arcs of 13°20'), tithis (lunar
// days, 12° of elongation), karanas (half tithis) and yogas (27 arcs of
// Sun + Moon); the numbering rules, the Tara count, the nakshatra natures and
// the ayanamsa value of a zodiac record.
//
// Every list routine takes a moment JD of the wanted month and works from
// SOM, 00:00 of its 1st (the date of JD taken as it is), over the month's
// days. The searches reach far enough on both sides that every local day of
// the month in any zone (-12 .. +14 hours) lies between found boundaries:
// each goes on until it has found a boundary later than SOM + days + 1. All
// moments are Julian days in UT.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/types.h"

// One nakshatra period: `num` is the nakshatra that ends at EJD (the Moon's
// ingress into the next one); SJD is the previous record's EJD, 0 in the
// first record. SLon and ELon: the Moon's longitude at the start and at the
// end of the period.
struct TNaksh {
    Byte num = 0;
    double SJD = 0, EJD = 0;
    double SLon = 0, ELon = 0;
};
using TNakshA = std::vector<TNaksh>;

// One tithi, karana, yoga or rising-sign period: SJD to EJD with its number.
// Tithis carry the tropical Sun and Moon at their end (ESLon, EMLon; the
// first also at the search start, SSLon and SMLon); yogas carry D, Sun + Moon
// at the end, and `txt`, a text of the yoga and its span; rising signs the
// start as text.
struct TPeriod {
    double SJD = 0, EJD = 0;
    double SSLon = 0, ESLon = 0, SMLon = 0, EMLon = 0;
    double D = 0;
    Byte num = 0;
    std::string txt;
};
using TPeriodA = std::vector<TPeriod>;

// Where a period [S, E) stands against a day [D0, D1) (PeriodInDay): apart
// from it when they do not overlap (S >= D1 or E <= D0, so a period of no
// length at D0 is on no day), else across the whole day (S <= D0 and
// E >= D1), from the day's start to an end within it, from a start within
// it to the day's end, or within it. A period that starts exactly at D0 runs from the day's
// start; one that ends exactly at D1 runs to the day's end and is apart
// from the next day.
enum class TSpanInDay { Apart, WholeDay, Within, EndsWithin, StartsWithin };
inline TSpanInDay SpanInDay(double S, double E, double D0, double D1) {
    const TPeriodInDay part = PeriodInDay(S, E, D0, D1);
    if (!part.shown || E <= D0) return TSpanInDay::Apart;
    const bool fromStart = S <= D0;
    if (fromStart && part.toEnd) return TSpanInDay::WholeDay;
    if (fromStart) return TSpanInDay::EndsWithin;
    if (part.toEnd) return TSpanInDay::StartsWithin;
    return TSpanInDay::Within;
}

// The arc of one nakshatra or yoga, 13°20'.
constexpr double NakshatraArc = 40.0 / 3;

// The nakshatra 1..27 of a longitude (any value).
Byte NakshatraOf(double lon);
// The yoga 1..27 of two sidereal longitudes: the nakshatra arc of their sum.
Byte YogaOf(double a, double b);
// The Tara count from nakshatra `from` to `to`, `from` itself being 1; 0 when
// `to` is the nakshatra just before `from` (callers read that as 27).
Byte TaraNumber(Byte from, Byte to);
// The nature class 1..7 of nakshatra n (1 friendly, 2 fixed, 3 movable,
// 4 swift, 5 sharp, 6 fierce, 7 mixed); 0 for any other number.
Byte NakshatraNature(Byte n);
// The karana 1..11 of half h = 0..59 of a lunar month (two halves per tithi,
// h = 2 (tithi - 1) for a first half): 0 -> 11 (Kimstughna); 1..56 cycle
// through the seven movable karanas 1..7; 57, 58, 59 -> 8, 9, 10.
Byte KaranaOfHalf(int h);

// 00:00 of day 1 of the month of JD's calendar date.
double MonthStartOfJD(double JD);

// How far an angle lies past a target, the short way round: (-180, 180].
inline double PastTarget(double angle, double target) {
    double d = std::remainder(angle - target, 360.0);
    return d <= -180 ? d + 360 : d;
}

// Bisects [lo, hi] for the moment a quantity that grows with time reaches
// a target: `pastAt` tells how far past the target it is at a moment; a
// round that is not past moves lo up, else hi down. Stops within `tol` of
// the target or after `maxRounds` rounds; `rounds` tells how many were used.
template <class PastAt>
double BisectPast(PastAt pastAt, double lo, double hi, double tol, int maxRounds, int& rounds) {
    double mid = lo;
    for (rounds = 1; rounds <= maxRounds; ++rounds) {
        mid = (lo + hi) / 2;
        const double past = pastAt(mid);
        if (past <= 0)
            lo = mid;
        else
            hi = mid;
        if (std::fabs(past) <= tol) break;
    }
    if (rounds > maxRounds) rounds = maxRounds;
    return mid;
}

// The same for an angle that grows with time and is compared with `target`
// the short way round (tol in degrees); `angle` holds the angle at the
// result.
template <class AngleAt>
double BisectAngle(AngleAt angleAt, double lo, double hi, double target, double tol, int maxRounds, int& rounds,
                   double& angle) {
    return BisectPast(
        [&](double t) {
            angle = angleAt(t);
            return PastTarget(angle, target);
        },
        lo, hi, tol, maxRounds, rounds);
}

// Who calls IngMoonNaksh: the month calendars (the error text is emptied
// first, the zodiac prepared with _GetAyanVal, line breaks CR LF) or the
// panchanga object (the error text is appended to, the zodiac prepared with
// CalcAyanamsa, line breaks LF CR).
enum class TNakshCaller { Calendar, Panchanga };

// The Moon's nakshatra ingresses around the month of JD (the list is
// replaced), sidereal by `ayan` (a copy is worked on). The search starts a
// day before SOM, so that the first record covers the start of the 1st in
// any zone. A bisection that does not converge or a search that runs out of
// brackets adds "Caelix.IngMoonNaksh() out of iteration error:" to `err`; a
// position the library cannot compute adds its text instead and leaves the
// list empty.
void IngMoonNaksh(TAyanamsa ayan, TNakshA& list, std::string& err, double JD,
                  TNakshCaller caller = TNakshCaller::Calendar);

// On entry tithi.EJD is a guess; on return it is the end of the tithi in
// progress at the guess (the elongation's next multiple of 12°, tropical),
// with ESLon, EMLon and num (the tithi that ends there). The result is the
// guess for the next tithi, about half a degree before its end. A position
// the library cannot compute ends the search with its text in an empty
// `err`; a search that leaves the finite numbers ends the request
// (ERequestFatal).
double FindTithiEnd(TPeriod& tithi, std::string& err);

// The tithis and karanas of the month of JD for the panchanga: the tithi
// list is replaced and ends with an empty record (num 0, EJD 0) after the
// last tithi found; two karanas per tithi, split at the tithi's time
// midpoint. The first tithi starts at the search start (SOM - 2), not at a
// boundary. `err` is emptied, or names an empty list, or holds the
// library's text of a position it could not compute (both lists empty).
void CalcTitiKaranaNew(TAyanamsa& ayan, TPeriodA& tit, TPeriodA& kar, double JD, std::string& err);
// The same for the month calendars: the records are appended to `tit` (pass
// it empty); its trailing record (num 0) ends at SOM + days. `err` is
// emptied, or holds the library's text (both lists empty).
void CalcTithis(TAyanamsa ayan, TPeriodA& tit, TPeriodA& kar, double JD, std::string& err);

// The yogas of the month of JD (the list is replaced): the first record is
// the yoga that ended when the yoga in progress at SOM began (SJD 0), then
// one record per boundary. `err` is emptied, or says why the search stopped
// (the library's text of a position it could not compute: the list empty).
void CalcYoga(TAyanamsa& ayan, TPeriodA& yog, std::string& err, double JD);

// The ayanamsa in degrees at ayan.JD, with the library's sidereal mode set
// for the record; 0 for the tropical zodiac (typ <= 0). An invalid record
// (JD <= 0, typ above 255, or the user-defined code 255 without an epoch)
// is reported on standard error (the server's log) and corrected to Lahiri
// at the present moment; typ 1 (user-defined) becomes the library's code 255.
// The record's name is set from AyanamsaNames.
double CalcAyanamsa(TAyanamsa& ayan);
