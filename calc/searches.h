// Time searches: the void-of-course periods of the Moon in a month, the
// returns of a Sun-Moon angle, the rising and setting of a body, and the
// guess of daylight saving that the month calendars use.
#pragma once

#include <string>
#include <vector>

#include "calc/aspects.h"
#include "calc/types.h"

// One void-of-course period: from the exact moment of the Moon's last major
// aspect (St) to its ingress into the next sign (En), Julian days in UT.
struct TVOCPeriod {
    double St = 0;
    double En = 0;
    double mlon = 0;  // the Moon's longitude where the aspect was first seen within orb
    Byte p0 = 0;      // always the Moon
    Byte p1 = 0;      // the aspected planet
    Byte atyp = 0;    // 0 conjunction, 1 opposition, 2 square, 3 trine, 4 sextile
    Byte zs = 0;      // sign entered at En
    Byte zsla = 0;    // sign the Moon leaves
    std::string err;  // empty, or why St could not be found (then St = En)
};

// Request and result of the void-of-course search. Only yea, mon, atyp and
// sept are read by it; the other settings belong to the page writer.
struct TVOC {
    std::int32_t yea = 0;
    std::int32_t mon = 0;
    Byte atyp = 0;  // 0 tropical, else the ayanamsa type of a sidereal zodiac
    double zon = 0;
    std::string fmt, bgc, fnt, hlt, place;
    bool sept = false;  // only Sun to Saturn aspect the Moon
    bool cap = false, adv = false, glyph = false;
    std::vector<TVOCPeriod> per;
};

// An aspect of the Moon seen within orb during the backward search.
struct TAspVOC {
    Byte atyp = 0;
    Byte pl = 0;
    double orb = 0;
    double exjd = 0;
};
using TAspVOCA = std::vector<TAspVOC>;

// Orbs of the search per aspect number: 0.6 degree, none for the parallels.
extern const double VOCOrbs[AspectCount];

// The void-of-course periods of month voc.mon of voc.yea, one for each of the
// Moon's ingresses whose moment (UT) falls in the month, in time order: from
// the exact moment of the Moon's last major aspect to a planet (Sun to
// Saturn with sept, else Sun to Pluto) before the ingress, to the ingress.
// The search looks back from 40 minutes before the ingress in steps of 40
// minutes for aspects within orb, at most a week. At each step it takes the
// bodies' longitudes as CalcChart gives them for a chart of that moment, but
// computes only those of the bodies that can be within orb then. `err` is
// emptied, or receives the library's text of a position that could not be
// computed; voc.per is then empty.
void CalcVOCMoon(TVOC& voc, std::string& err);
// The void-of-course periods (tropical, Sun to Pluto) that overlap the window
// [from, to) (Julian days, UT), in time order: each month's periods as
// CalcVOCMoon finds them, from the month of `from` on, those that end after
// `from` up to the first that ends at `to` or later. None, with the
// library's text in `err`, when the search fails.
std::vector<TVOCPeriod> VOCPeriodsBetween(double from, double to, std::string& err);
// The same for a window of local time (Julian days whose clock figures are
// local), the periods' moments moved by zoneHours into local time.
std::vector<TVOCPeriod> LocalVOCPeriods(double from, double to, double zoneHours, std::string& err);
// The aspect number whose angle lies strictly within its orb of the angular
// distance d (orbs by aspect number): the last such number, or -1.
int LastAspectWithin(double d, const double (&orbs)[AspectCount]);
// The aspects among the chart's objects with one orb per aspect number (24
// values): pairs whose first object is on, strictly within orb; the highest
// matching aspect number wins.
void CalcChartAspectGrid(const TAstroChart& chart, TAspects& grid, const double (&orbs)[AspectCount]);
void SwapVOCAspects(TAspVOCA& list, int i, int j);
// Descending by exjd: the aspect exact last comes first.
void SortVOCAspects(TAspVOCA& list);

// The moments between Trunc(start) and Trunc(end) (Julian days, UT) at which
// the Sun and the Moon stand at the angle of the natal pair (sun, moon) on the
// same side, as date-time values in UT in time order. `err` is emptied, or
// receives the library's text of a position that could not be computed; the
// list is then empty.
void CalcPhaseAngleReturns(std::vector<double>& list, double start, double end, double sun, double moon,
                           std::string& err);

// Guesses the chart's daylight saving from the month of its JD and the
// hemisphere: one hour in April..October north of the equator, in
// November..March on and south of it.
void DefaultDST(TAstroChart& chart);

// The first rising and setting after JD (UT) of object id `body` (0..40) at
// the place, analytical ephemeris, sea level, 1013 hPa and 20 degrees C. A
// time that the library cannot find (a body that does not rise or set that
// day) is 0. `err` is emptied, or receives the library's text when the
// search fails; both times are then 0.
void RiseSetTimes(bool upperLimb, bool refraction, Byte body, double lat, double lon, double JD, double& rise,
                  double& set, std::string& err);
