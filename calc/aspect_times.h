// Exact-aspect times of two bodies and the precession of a catalogue star.
#pragma once

#include <string>
#include <vector>

#include "calc/types.h"

// One round of the exact-aspect search: the moment (UT), the angular
// distance of the two bodies then (0..180) and its distance from the wanted
// angle.
struct TAspectItem {
    double JD = 0;
    double a = 0;
    double d = 0;
};
using TAspectItemA = std::vector<TAspectItem>;

// Ascending by d (exchange sort, equal items keep their order).
void SortAspectItems(TAspectItemA& items);

// Moves JD from a nearby moment to the moment at which bodies p0 and p1
// (object ids) stand `angle` degrees apart. True when the distance came
// within 0.001 degree; false when 256 rounds did not get there or the two
// bodies move at the same speed. JD always holds the best moment found.
// `err` is emptied, or receives the library's text when a position cannot
// be computed: the search then ends false, JD holding the best moment found
// before (the start when none was).
bool CalcAspectTimes(double& JD, Byte p0, Byte p1, double angle, std::string& err);

// A catalogue star's equatorial position at the catalogue epoch J2000.0 with
// its proper motions (arc seconds per tropical century), and what the
// precession adds: the equatorial position of date, the ecliptic one and the
// horizon one for an observer.
struct TStarPlace {
    double RA = 0, Decl = 0, RAMot = 0, DeclMot = 0;
    double lon = 0, lat = 0, alt = 0, azi = 0;
};

// Carries the star to JD (UT): proper motion and precession of RA and Decl,
// then ecliptic lon and lat of date, then altitude and azimuth (east 0,
// north 90) for the observer at lat, lon (degrees, east positive).
void PrecessStarPlace(TStarPlace& star, double JD, double lat, double lon);

// The same on a star record of the star catalogue (TStar of the database
// reader, or any record with these fields).
template <typename Star>
void PrecessCoordinates(Star& star, double JD, double lat, double lon) {
    TStarPlace p{star.RA, star.Decl, star.RAMot, star.DeclMot, 0, 0, 0, 0};
    PrecessStarPlace(p, JD, lat, lon);
    star.RA = p.RA;
    star.Decl = p.Decl;
    star.lon = p.lon;
    star.lat = p.lat;
    star.alt = p.alt;
    star.azi = p.azi;
}
