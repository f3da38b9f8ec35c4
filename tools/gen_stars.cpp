// Writes the demo star catalogue "stars.sqlite" (table "stars") from the
// Swiss Ephemeris star file sefstars.txt.
//
//   gen_stars /usr/share/libswe/ephe/sefstars.txt stars.sqlite
//
// One row per star (the file lists some stars again under other names; the
// first name wins). RA and decl in degrees (J2000), mot_ra in seconds of
// time per century, mot_decl in arc seconds per century, magn the visual
// magnitude, constel the constellation abbreviation in capitals.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TStarRow {
    std::string name, sysname, constel;
    double ra = 0, decl = 0, motRA = 0, motDecl = 0, magn = 0;
};

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ',');) out.push_back(Trim(f));
    return out;
}

// The constellation of a stellar designation such as "alTau" or "29Ari":
// its last three letters, in capitals; empty for the galaxies, clusters and
// reference points of the file, whose names do not start with a Bayer or
// Flamsteed prefix.
std::string Constellation(const std::string& sys) {
    if (sys.size() < 4 || !(std::islower(static_cast<unsigned char>(sys[0])) || std::isdigit(static_cast<unsigned char>(sys[0]))))
        return "";
    std::string c = sys.substr(sys.size() - 3);
    if (!std::isupper(static_cast<unsigned char>(c[0])) || !std::isalpha(static_cast<unsigned char>(c[1])) ||
        !std::isalpha(static_cast<unsigned char>(c[2])))
        return "";
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return c;
}

bool ParseStar(const std::string& line, TStarRow& s) {
    std::vector<std::string> f = Split(line);
    if (f.size() < 14 || (f[2] != "ICRS" && f[2] != "2000")) return false;
    try {
        s.name = f[0];
        s.sysname = f[1];
        s.ra = 15.0 * (std::stod(f[3]) + std::stod(f[4]) / 60 + std::stod(f[5]) / 3600);
        double d = std::fabs(std::stod(f[6])) + std::stod(f[7]) / 60 + std::stod(f[8]) / 3600;
        s.decl = f[6].find('-') != std::string::npos ? -d : d;
        double cosDecl = std::cos(s.decl * M_PI / 180);
        // The file gives the motion in RA times cos(decl), in 0.001"/year.
        s.motRA = cosDecl > 1e-9 ? std::stod(f[9]) / cosDecl / 1000 * 100 / 15 : 0;
        s.motDecl = std::stod(f[10]) / 1000 * 100;
        s.magn = std::stod(f[13]);
    } catch (const std::exception&) {
        return false;
    }
    s.constel = Constellation(s.sysname);
    return s.magn < 99 && !s.constel.empty();
}

bool Exec(sqlite3* db, const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    std::cerr << "gen_stars: " << (msg ? msg : "SQL error") << "\n";
    sqlite3_free(msg);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_stars sefstars.txt stars.sqlite\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "gen_stars: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<TStarRow> stars;
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        TStarRow s;
        if (line.empty() || line[0] == '#' || !ParseStar(line, s) || !seen.insert(s.sysname).second) continue;
        stars.push_back(s);
    }
    std::remove(argv[2]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) {
        std::cerr << "gen_stars: cannot create " << argv[2] << "\n";
        return 1;
    }
    bool ok = Exec(db,
                   "CREATE TABLE stars (COMM_NAME TEXT, SYS_NAME TEXT, magn REAL, RA REAL, decl REAL, "
                   "mot_ra REAL, mot_decl REAL, constel TEXT); BEGIN");
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO stars VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr) ==
                   SQLITE_OK;
    for (const auto& s : stars) {
        if (!ok) break;
        if (s.name.empty())
            sqlite3_bind_null(st, 1);
        else
            sqlite3_bind_text(st, 1, s.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, s.sysname.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, s.magn);
        sqlite3_bind_double(st, 4, s.ra);
        sqlite3_bind_double(st, 5, s.decl);
        sqlite3_bind_double(st, 6, s.motRA);
        sqlite3_bind_double(st, 7, s.motDecl);
        sqlite3_bind_text(st, 8, s.constel.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    if (!ok) return 1;
    std::cout << "gen_stars: " << stars.size() << " stars written to " << argv[2] << "\n";
    return 0;
}
