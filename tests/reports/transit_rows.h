// Transit-event databases of hand-written rows for the calendar tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "calc/calendar.h"

// One row: the UT moment as 14 digits, the bodies, the aspect and the rating.
struct TFixtureRow {
    const char* DateTime;
    int p0, p1, typ;
    double ocen = 0;
};

// Writes a database file with the table (`transit`, or `transits` as the
// Geocosmic calendar reads it) holding the rows; JD is the same moment as a
// date-time value.
inline void WriteTransitRows(const std::string& file, const std::vector<TFixtureRow>& rows,
                             const std::string& table = "transit") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 ("CREATE TABLE " + table +
                  " (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, ocen REAL)")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    for (const TFixtureRow& r : rows) {
        const std::string dt = r.DateTime;
        const double jd = JDToDateTime(JulDayHMS(std::stoi(dt.substr(6, 2)), std::stoi(dt.substr(4, 2)),
                                                 std::stoi(dt.substr(0, 4)), std::stoi(dt.substr(8, 2)),
                                                 std::stoi(dt.substr(10, 2)), std::stoi(dt.substr(12, 2))));
        const std::string sql = "INSERT INTO " + table + " VALUES (" + dt + ", " + std::to_string(jd) + ", " +
                                std::to_string(r.p0) + ", " + std::to_string(r.p1) + ", " + std::to_string(r.typ) +
                                ", " + std::to_string(r.ocen) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}
