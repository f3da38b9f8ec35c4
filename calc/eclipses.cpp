/*
 * Looks up the latest solar eclipse in the year before a chart's moment in the eclipse database
 * and stores the Sun's longitude at that eclipse in the chart's slot 71. CalcPrenatalEclipses
 * checks that the database file exists and that the point is switched on. It then asks
 * LatestEclipse for the eclipse moment and converts that moment to a longitude with _CalcPLon.
 * Every failure is reported through err, and the chart is written only after a moment has been
 * found.
 */
#include "calc/eclipses.h"

#include <sqlite3.h>

#include <optional>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/utils.h"

namespace {

// Object id of the prenatal eclipse point in pton and plon.
constexpr int oPrenatalEclipse = 71;
// A database locked by another connection is waited on for up to this many milliseconds before the
// step fails.
constexpr int EclipseBusyTimeoutMs = 10000;

// The moment of the latest solar eclipse in (start, end], read-only through
// bound parameters; nothing when there is none. false when the database or
// its table or field cannot be read.
bool LatestEclipse(const std::string& fileName, double start, double end, std::optional<double>& moment) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT * FROM solar\n"
        "WHERE (timeclmax <=:dt_end) AND (timeclmax >:dt_start)\n"
        "ORDER BY timeclmax DESC";
    // The chain short-circuits, so each step runs only after the previous one succeeded; finalize
    // and close below are harmless on the null handles left by an early failure.
    bool ok = sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_busy_timeout(db, EclipseBusyTimeoutMs) == SQLITE_OK &&
              sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":dt_end"), end) == SQLITE_OK &&
              sqlite3_bind_double(st, sqlite3_bind_parameter_index(st, ":dt_start"), start) == SQLITE_OK;
    int field = -1;
    // The query selects every column, so the time column is found by name without regard to case.
    for (int i = 0; ok && i < sqlite3_column_count(st); ++i)
        if (sqlite3_stricmp(sqlite3_column_name(st, i), "timeclmax") == 0) field = i;
    ok = ok && field >= 0;
    if (ok) {
        // Only the first row is read: the descending order makes it the latest eclipse in the
        // window.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            ok = sqlite3_column_type(st, field) != SQLITE_NULL;
            moment = sqlite3_column_double(st, field);
        } else {
            ok = rc == SQLITE_DONE;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

}  // namespace

void CalcPrenatalEclipses(TAstroChart& chart, std::string& err) {
    err.clear();
    const std::string fileName = DataPath + "eclipses.sqlite";
    if (!FileExists(fileName)) {
        err = "File " + fileName + " not found.\r\nEclipses will not be available.";
        return;
    }
    // Get reads false past the end of pton, so a chart whose array is too short is left alone. The
    // file check comes first, so a missing database is reported even when the point is off.
    if (!chart.pton.Get(oPrenatalEclipse)) return;
    std::optional<double> moment;
    // The window is the open-closed interval (JD - 365, JD].
    if (!LatestEclipse(fileName, chart.JD - 365, chart.JD, moment)) {
        err = "CalcPrenatalEclipses() error";
        return;
    }
    if (!moment) {
        err = "Eclipses not found in " + FormatJD("yyyy-oo-dd-", 0, false, chart.JD - 365) +
              FormatJD("yyyy-oo-dd range", 0, false, chart.JD);
        return;
    }
    chart.plon[oPrenatalEclipse] = _CalcPLon(*moment, oSun, nullptr);
}
