// The calculation library's own functions, written on the Swiss Ephemeris
// (libswe). Error buffers are texts: empty on success, else the error text;
// every call that takes one rewrites it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "calc/types.h"

// Position of object id 0..40 or 70 at p.JD (UT) with the flags p.iflag
// (libswe bit layout: 2 files, 4 analytical, 8 heliocentric, 0x100 speed,
// 0x800 equatorial). Fills p.lon, p.lat, p.spd, sidereal by `ayan` when
// given and its typ > 0. Ids 17..32 have no body of their own: they come
// back as 0 with an empty buffer. Id 16 is the true lunar node, id 70
// (Lilith) the mean lunar apogee. Error texts name no server folder.
void _CalcPlanet(std::string& err, TPlanet& p, TAyanamsa* ayan);
// _CalcPlanet of object `id` at JD (UT) with the flags `iflag`.
TPlanet PlanetAt(int id, double JD, std::int32_t iflag, TAyanamsa* ayan, std::string& err);
// Longitude of object id `id` at JD (UT), sidereal by `ayan` when given.
// 0 when the body cannot be computed; `err` then receives the library's
// text (the form with `err` empties it first).
double _CalcPLon(double JD, int id, TAyanamsa* ayan);
double _CalcPLon(double JD, int id, TAyanamsa* ayan, std::string& err);
// The ayanamsa of `ayan` at ayan.JD in degrees, also stored in ayan.ValOnJD;
// 0 when typ <= 0.
double _GetAyanVal(TAyanamsa& ayan);
// The ephemeris folder last set with SetEphePath, ending with "/".
void _get_ephe_path(std::string& path);
// Geocentric tropical longitudes of the planetary moons, object ids 41..65
// in id order, from libswe's planetary-moon files (folder "sat" of the
// ephemeris folder). `dataFile`, the satellite data file the callers name,
// is not read: libswe's files hold the same moons. Moons without a file (Amalthea, Himalia, Phoebe) get 0
// and are named in the error text; so are the moons the library refuses (a
// moment the files do not cover, a damaged file), with the library's text
// for the first of them.
void _CalcSatellites(std::string& err, const std::string& dataFile, double JD, double values[25]);
// Whether libswe has a file of planetary moon k (0..24, object id 41 + k).
bool SatelliteHasFile(int k);
// Polar angle of the point (x, y) in radians, from the positive x axis
// towards the positive y axis, in (-pi, pi].
double _Angle(double x, double y);
// Calendar date and UT time of day of JD, rounded to the second; returns
// hour + minute/60 + second/3600. gregflag 1 Gregorian, 0 Julian calendar.
double _sweJulToDMYT(double JD, int gregflag, int& day, int& month, int& year, Byte& hour, Byte& minute,
                     Byte& second);
// Julian day of a calendar date and time (UT).
double _sweDMYTToJul(int year, int month, int day, int hour, int minute, int second, int gregflag);

// Sets the ephemeris folder of the library (swe_set_ephe_path) and keeps it
// for _get_ephe_path.
void SetEphePath(const std::string& folder);
// The mean obliquity of the ecliptic at JD, radians (where the system asks
// libswe's internal swi_epsiln, which has no public declaration).
double SweEpsiln(double JD);

// The first failure of a run of library calls: `first` takes `text` while it
// is empty, so that a page names what failed once.
inline void KeepFirstError(std::string& first, const std::string& text) {
    if (first.empty()) first = text;
}
// One call of such a run: `call` gets an error buffer of its own, whose text
// `first` keeps while it is empty; returns what the call returns.
//   const double lon = KeepFirstErrorOf(err, [&](std::string& e) { return _CalcPLon(t, oMoon, nullptr, e); });
template <typename Call>
auto KeepFirstErrorOf(std::string& first, Call&& call) {
    std::string err;
    if constexpr (std::is_void_v<std::invoke_result_t<Call, std::string&>>) {
        call(err);
        KeepFirstError(first, err);
    } else {
        auto result = call(err);
        KeepFirstError(first, err);
        return result;
    }
}

// A libswe message as a page may show it: without the folders searched
// (" in PATH ...") and without the server folders of the files it names
// (WithoutServerFolders).
std::string SweMessage(std::string_view serr);
// A text without the server folders of the files it names: a file below the
// ephemeris folder keeps its subfolder ("ast20/se20000s.se1"), any other
// absolute path its last part only.
std::string WithoutServerFolders(std::string_view text);
