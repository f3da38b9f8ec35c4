// A fixture for the personal guide and the daily horoscope: the server's
// clock pinned in UTC, a native whose Moon trines Jupiter, a Moscow
// residence (zone +3), and a site folder with its script folder and its
// "db" folder, where a test writes the forecast and transit databases it
// needs.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <swephexp.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/types.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/persons.h"
#include "tests/support/temp_folder.h"
#include "web/db.h"

namespace guide {

// One transit-event row: the UT moment as 14 digits, the bodies and the aspect.
struct TRow {
    std::string DateTime;
    int p0, p1, typ;
};

inline void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
    sqlite3_free(err);
}

// A transit-event database of the given rows. An existing file is
// rewritten in place: the program keeps a transit database open for the
// rest of its request, and such a connection reads the new rows.
inline void WriteTransits(const std::filesystem::path& file, const std::vector<TRow>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE IF NOT EXISTS transit (DateTime INTEGER, JD REAL, p0 INTEGER, p1 INTEGER, typ INTEGER, "
             "ocen REAL); BEGIN; DELETE FROM transit");
    for (const TRow& r : rows) {
        const std::string& d = r.DateTime;
        const double jd = JDToDateTime(JulDayHMS(std::stoi(d.substr(6, 2)), std::stoi(d.substr(4, 2)),
                                                 std::stoi(d.substr(0, 4)), std::stoi(d.substr(8, 2)),
                                                 std::stoi(d.substr(10, 2)), std::stoi(d.substr(12, 2))));
        Exec(db, "INSERT INTO transit VALUES (" + d + ", " + std::to_string(jd) + ", " + std::to_string(r.p0) + ", " +
                     std::to_string(r.p1) + ", " + std::to_string(r.typ) + ", 0)");
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// A Moon row at 12:00 UT on every day of a span, so that every day of a
// guide shows its row (the Moon conjunct the Sun, whatever the sky says).
inline std::vector<TRow> DailyMoonRows(int year, int month, int day, int count) {
    std::vector<TRow> rows;
    double JD = JulDay(day, month, year, 12);
    for (int i = 0; i < count; ++i, JD += 1)
        rows.push_back({FormatJDParts("%.4d%.2d%.2d%.2d%.2d%.2d", JD), 2, 1, 0});
    return rows;
}

// A forecast database: rules with their text, or Null.
inline void WriteForecast(const std::filesystem::path& file,
                          const std::vector<std::pair<std::string, std::optional<std::string>>>& rules) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE moon_transit (rule TEXT, text0 TEXT)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO moon_transit VALUES (?, ?)", -1, &st, nullptr);
    for (const auto& [rule, text] : rules) {
        sqlite3_bind_text(st, 1, rule.c_str(), -1, SQLITE_TRANSIENT);
        if (text)
            sqlite3_bind_text(st, 2, text->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 2);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The forecast database the site's generator writes.
inline void GenerateForecast(const std::filesystem::path& file) {
    const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_forecast " + file.string() + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
}

// Rules with and without line breaks; one in other letter case, one for a
// body the pages do not show, one for a minor aspect, one without a text.
inline void MarchForecast(const std::filesystem::path& file) {
    WriteForecast(file, {{"Moo 120 Jup", "Moon trine Jupiter\r\nGood luck.\r\n\tУдача."},
                         {"Moo 090 Sat", "Plain text"},
                         {"Moo 180 Sun", "Opposition\r\nBody"},
                         {"moo 000 mar", "Other letter case"},
                         {"Moo 120 Chi", "A body beyond Pluto"},
                         {"Moo 150 Jup", "A minor aspect"},
                         {"Moo 060 Ven", std::nullopt}});
}

// Moments in UT; the guide's zone is +3.
inline const std::vector<TRow> MarchRows = {
    {"20260309210000", 2, 1, 1},  // 10 March 00:00 local, the period's first second
    {"20260311060000", 2, 6, 3},  // 11 March 09:00: trine Jupiter, the native's own aspect
    {"20260311083000", 2, 7, 2},  // 11:30: square Saturn, a text without line break
    {"20260311090000", 2, 5, 0},  // only the rule in other letter case
    {"20260311100000", 1, 6, 3},  // not the Moon
    {"20260311110000", 2, 11, 3},  // Chiron
    {"20260311120000", 2, 4, 4},  // the rule without a text
    {"20260311130000", 2, 6, 5},  // a minor aspect
    {"20260312060000", 2, 1, 1},  // 12 March: numbered from 1 again
    {"20260314100000", 2, 5, 0},  // Saturday: no rule, no row
    {"20260315100000", 2, 6, 3},  // Sunday 13:00: the week's table ends after it
    {"20260315213000", 2, 7, 2},  // Monday 16 March 00:30 local
    {"20260322100000", 2, 5, 0},  // a Sunday without a row: no break
    {"20260323100000", 2, 1, 1},
};

class GuideTest : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TTempFolder site{"guide_site"};
    TAstroChartA charts;
    TADOTable ADOT;

    std::filesystem::path Script() const { return site.path() / "cgi-bin"; }
    std::filesystem::path Forecast() const { return site.path() / "db" / "forecast.sqlite"; }

    void SetUp() override {
        SetEphePath(kEphe);
        OutputFormat = 1;
        Language = 0;
        CGIConfig.RepNum = 62;
        CGIConfig.P.PathInfo = "/site";
        CGIConfig.P.PathTranslated = site.str();
        CGIConfig.P.ScriptPath = Script().string() + "/";
        std::filesystem::create_directories(Script());
        std::filesystem::create_directories(site.path() / "db");
        CGIConfig.AspOrbs.SetLength(3);
        for (std::size_t r = 0; r < 3; ++r) {
            CGIConfig.AspOrbs[r].SetLength(24);
            for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[r][k] = 5;
        }
        // Aspect colours: square red, trine green, the others blue.
        for (int k = 0; k < 24; ++k) ColPal[1].clAspect[k] = 0xFF0000;
        ColPal[1].clAspect[2] = 0x0000FF;
        ColPal[1].clAspect[3] = 0x00FF00;
        VOCLink = "VOC";

        // The native: 15 June 1990 12:00 UT, Moscow. Moon trine Jupiter
        // within 0.6 degree, no Moon square Saturn, no Moon opposite Sun:
        // swetest -b15.6.1990 -ut12:00 -p0123456789 -fPl -head -edir/usr/share/libswe/ephe
        //   Sun 84.1295554, Moon 345.3580401, Jupiter 105.8894865, Saturn 294.0319349
        charts = {Moscow(swe_julday(1990, 6, 15, 12.0, SE_GREG_CAL), 1),
                  Moscow(swe_julday(2026, 3, 10, 12.0, SE_GREG_CAL), 0)};
        CGIConfig.cli_zon = 3;
    }

    // Tom's chart in Moscow (zone +3) at a moment, with its daylight saving.
    static TAstroChart Moscow(double JD, double dst) {
        TAstroChart c = NewChart(1);
        PutInMoscow(c, "Tom", JD, dst, 0);
        return c;
    }

    void Transits(int year, const std::vector<TRow>& rows) {
        WriteTransits(Script() / ("transit" + std::to_string(year) + ".sqlite"), rows);
    }
};

// The rows of a guide: the date cell and the list cell of each day shown.
struct TGuideRow {
    std::string left, list;
};
inline std::vector<TGuideRow> GuideRows(const std::string& html) {
    std::vector<TGuideRow> rows;
    static const std::regex row("<tr ><td align= center valign= top>([\\s\\S]*?)</td>\r\n<td >([\\s\\S]*?)</td>\r\n</tr>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back({(*it)[1].str(), (*it)[2].str()});
    return rows;
}

}  // namespace guide
