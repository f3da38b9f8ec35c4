// Writes the eclipse database "eclipses.sqlite": table solar with one row
// per solar eclipse seen anywhere on Earth, found with the Swiss Ephemeris
// global eclipse search.
//
//   gen_eclipses <eclipses.sqlite> <first year> <last year> [ephemeris folder]
//
// timeclmax is the moment of greatest eclipse as a Julian day (UT); ecltype
// holds the library's eclipse-type bits (1 central, 2 non-central, 4 total,
// 8 annular, 16 partial, 32 annular-total). The file is written under a
// temporary name and renamed into place.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "swephexp.h"
#include "tools/sqlite_out.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: gen_eclipses <eclipses.sqlite> <first year> <last year> [ephemeris folder]\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
    if (first < -5000 || last > 5000 || last < first) {
        std::cerr << "gen_eclipses: years out of range\n";
        return 2;
    }
    swe_set_ephe_path(argc == 5 ? argv[4] : "/usr/share/libswe/ephe");
    const double end = swe_julday(last + 1, 1, 1, 0, SE_GREG_CAL);

    TSqliteOut out("gen_eclipses", file,
                   "CREATE TABLE solar (timeclmax REAL, ecltype INTEGER);"
                   "CREATE INDEX solar_timeclmax ON solar (timeclmax);",
                   "INSERT INTO solar (timeclmax, ecltype) VALUES (?, ?)");
    int count = 0;
    // Solar eclipses come at least about a month apart; every round moves
    // the start past the eclipse just found.
    for (double t = swe_julday(first, 1, 1, 0, SE_GREG_CAL);;) {
        double tret[10] = {};
        char serr[AS_MAXCH] = "";
        const int type = swe_sol_eclipse_when_glob(t, SEFLG_SWIEPH, 0, tret, 0, serr);
        if (type <= 0) {
            std::cerr << "gen_eclipses: " << serr << "\n";
            return 1;
        }
        if (tret[0] >= end) break;
        sqlite3_bind_double(out.Row(), 1, tret[0]);
        sqlite3_bind_int(out.Row(), 2, type);
        out.Insert();
        ++count;
        t = tret[0] + 20;
    }
    out.Finish();
    std::cout << "gen_eclipses: " << count << " solar eclipses " << first << "-" << last << " written to "
              << file.string() << "\n";
    return 0;
}
