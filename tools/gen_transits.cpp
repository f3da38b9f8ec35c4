// Generator of the transit-event databases the month calendars read: every
// exact conjunction, opposition, square, trine and sextile between two of
// the bodies Sun .. Pluto, one row per aspect.
//
//   gen_transits OUTDIR FIRSTYEAR LASTYEAR [EPHEMERIS_FOLDER]
//
// Writes OUTDIR/transit<yyyy>.sqlite for each year (table transit), and
// OUTDIR/transit.sqlite (table transit) and OUTDIR/transits.sqlite (table
// transits) with all the years. Rows:
//   DateTime  INTEGER  the moment in UT as the 14 digits YYYYMMDDhhmmss
//   JD        REAL     the same moment as a date-time value (days since
//                      1899-12-30 00:00), not a Julian day
//   p0, p1    INTEGER  object ids 1 Sun .. 10 Pluto; the Moon stands first
//                      in each of its pairs, otherwise the lower id does
//   typ       INTEGER  0 conjunction, 1 opposition, 2 square, 3 trine, 4 sextile
//   ocen      REAL     0 (no rating is made)
// A year's file also holds the last two days of the year before, so that
// the day windows of the first day of the year, shifted by any time zone,
// find their rows, and the first 35 days of the year after, so that a
// month's period that starts in December (the personal guide reads one
// file for a month from any day) finds the rows of January. Each file is
// written under a temporary name and renamed into place.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/aspect_times.h"
#include "calc/calendar.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "calc/zodiac.h"
#include "tools/sqlite_out.h"

namespace {

constexpr int FirstBody = 1, LastBody = 10;
constexpr double ScanStep = 0.125;  // days: the Moon moves under 2 degrees
constexpr double AspectAngles[5] = {0, 180, 90, 120, 60};

struct TAspectEvent {
    std::int64_t DateTime;
    double dateTime;
    int p0, p1, typ;
};

// Signed distance of the separation lon0 - lon1 from the target, in [-180, 180).
double Offset(double lon0, double lon1, double target) {
    return Norm360(lon0 - lon1 - target + 180) - 180;
}

// The moment the offset crosses zero between ta (offset ga) and tb:
// the exact-aspect search from the interpolated moment, kept when it stays
// in the bracket; otherwise bisection within the bracket.
double ExactMoment(int a, int b, double target, double angle, double ta, double ga, double tb, double gb,
                   int& bisections) {
    double JD = ta + (tb - ta) * ga / (ga - gb);
    // A failed search falls back to the bisection, as one that did not converge.
    std::string err;
    if (CalcAspectTimes(JD, static_cast<Byte>(a), static_cast<Byte>(b), angle, err) && JD >= ta - ScanStep &&
        JD <= tb + ScanStep)
        return JD;
    ++bisections;
    double lo = ta, hi = tb;
    for (int i = 0; i < 60 && hi - lo > 1e-7; ++i) {
        const double mid = (lo + hi) / 2;
        const double gm = Offset(_CalcPLon(mid, a, nullptr), _CalcPLon(mid, b, nullptr), target);
        if ((gm < 0) == (ga < 0)) {
            lo = mid;
            ga = gm;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) / 2;
}

std::vector<TAspectEvent> FindEvents(double from, double to, int& bisections) {
    std::vector<TAspectEvent> events;
    std::vector<double> prev(LastBody + 1), cur(LastBody + 1);
    auto sample = [](double JD, std::vector<double>& lon) {
        for (int p = FirstBody; p <= LastBody; ++p) lon[p] = _CalcPLon(JD, p, nullptr);
    };
    sample(from, prev);
    for (double t = from; t < to; t += ScanStep) {
        const double tn = t + ScanStep;
        sample(tn, cur);
        for (int a = FirstBody; a <= LastBody; ++a)
            for (int b = a + 1; b <= LastBody; ++b)
                for (int typ = 0; typ < 5; ++typ)
                    for (int side = 0; side < (typ < 2 ? 1 : 2); ++side) {
                        const double angle = AspectAngles[typ];
                        const double target = side == 0 ? angle : 360 - angle;
                        const double g0 = Offset(prev[a], prev[b], target), g1 = Offset(cur[a], cur[b], target);
                        if ((g0 < 0) == (g1 < 0) || std::fabs(g0) > 90 || std::fabs(g1) > 90) continue;
                        const double JD = ExactMoment(a, b, target, angle, t, g0, tn, g1, bisections);
                        const bool moonFirst = b == 2;
                        const double dt = JDToDateTime(JD);
                        events.push_back(TAspectEvent{std::stoll(DateTimeDigits(dt)), dt,
                                                moonFirst ? b : a, moonFirst ? a : b, typ});
                    }
        prev.swap(cur);
    }
    return events;
}


// Writes the events with moments in [from, to) (date-time values) into a
// new file of one table.
void WriteDatabase(const std::filesystem::path& file, const std::string& table, const std::vector<TAspectEvent>& events,
                   double from, double to) {
    TSqliteOut out("gen_transits", file,
                   "CREATE TABLE " + table +
                       " (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, ocen REAL);"
                       "CREATE INDEX " + table + "_DateTime ON " + table + " (DateTime);",
                   "INSERT INTO " + table + " (DateTime, JD, p0, p1, typ, ocen) VALUES (?, ?, ?, ?, ?, 0)");
    sqlite3_stmt* st = out.Row();
    for (const TAspectEvent& e : events) {
        if (e.dateTime < from || e.dateTime >= to) continue;
        sqlite3_bind_int64(st, 1, e.DateTime);
        sqlite3_bind_double(st, 2, e.dateTime);
        sqlite3_bind_int(st, 3, e.p0);
        sqlite3_bind_int(st, 4, e.p1);
        sqlite3_bind_int(st, 5, e.typ);
        out.Insert();
    }
    out.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: gen_transits OUTDIR FIRSTYEAR LASTYEAR [EPHEMERIS_FOLDER]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
    if (first < 1800 || last > 2399 || first > last) {
        std::cerr << "gen_transits: years must lie in 1800..2399, the first not after the last\n";
        return 2;
    }
    SetEphePath(argc > 4 ? argv[4] : "/usr/share/libswe/ephe");
    std::filesystem::create_directories(out);

    auto yearStart = [](int y) { return JDToDateTime(JulDay(1, 1, y, 0)); };
    constexpr double DaysBefore = 2, DaysAfter = 35;
    const double from = yearStart(first) - DaysBefore, to = yearStart(last + 1) + DaysAfter;
    int bisections = 0;
    const std::vector<TAspectEvent> events = FindEvents(DateTimeToJD(from) - ScanStep, DateTimeToJD(to) + ScanStep,
                                                  bisections);
    for (int y = first; y <= last; ++y) {
        char name[32];
        std::snprintf(name, sizeof name, "transit%.4d.sqlite", y);
        WriteDatabase(out / name, "transit", events, yearStart(y) - DaysBefore, yearStart(y + 1) + DaysAfter);
    }
    WriteDatabase(out / "transit.sqlite", "transit", events, from, to);
    WriteDatabase(out / "transits.sqlite", "transits", events, from, to);
    std::cerr << "gen_transits: " << events.size() << " aspects " << first << ".." << last << " ("
              << bisections << " by bisection)\n";
    return 0;
}
