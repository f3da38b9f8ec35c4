#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "calc/globals.h"
#include "platform/errors.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "web/db.h"

namespace fs = std::filesystem;

namespace {

void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct DbFixture : ::testing::Test {
    TFreshGlobals globals;
    TTempFolder folder{"vireon_db"};
    const fs::path& dir = folder.path();
    void SetUp() override {
        CGIConfig.P.ScriptPath = dir.string() + "/";
        CGIConfig.P.PathTranslated = dir.parent_path().string();
    }
    // A file of the folder as error texts name it: from the site folder down.
    std::string Shown(const std::string& name) const { return dir.filename().string() + "/" + name; }
};

}  // namespace

TEST_F(DbFixture, RepLogWritesOneRowOrNamesTheMissingFile) {
    TWebRequest r;
    r.RemoteAddr = "192.0.2.1";
    r.UserAgent = "agent'); DROP TABLE Log; --";
    std::string err = RepLog(60, r);
    EXPECT_EQ(err, "VireonU: RepLog() error. MDB_COM.ConnectADOT errorFile \"" + Shown("CGILog.sqlite") +
                       "\" not found");

    Exec(dir / "CGILog.sqlite", "CREATE TABLE Log (Date TEXT, IP TEXT, UserAgent TEXT, SID INTEGER, Report TEXT)");
    EXPECT_EQ(RepLog(60, r), "");
    r.QueryFields.Add("rep", " fert ");
    EXPECT_EQ(RepLog(60, r), "");
    TADOTable t;
    ConnectADOT_RO(t, (dir / "CGILog.sqlite").string(), "Log", err);
    ASSERT_EQ(err, "");
    ASSERT_TRUE(t.Locate("Report", "fert"));
    EXPECT_EQ(t.FieldByName("UserAgent"), r.UserAgent);  // stored as given, never run
    EXPECT_EQ(t.FieldByName("SID"), "60");
    EXPECT_EQ(t.FieldByName("ip"), "192.0.2.1");
    EXPECT_EQ(t.FieldByName("Date").size(), 19u);
    EXPECT_TRUE(t.Locate("Report", ""));  // the request without "rep"
    EXPECT_FALSE(t.Locate("Report", "none"));
}

namespace {

const char* const LogTable =
    "PRAGMA journal_mode=WAL; CREATE TABLE Log (Date TEXT, IP TEXT, UserAgent TEXT, SID INTEGER, Report TEXT)";

std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::string text;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return text;
}

}  // namespace

// Fifty request processes writing at once: every row is written. (Forty
// rows each, through the real program, is bench/log_load.sh: the disk's
// syncs make it too slow for a test.)
TEST_F(DbFixture, LogRowsOfParallelProcessesAreAllWritten) {
    const fs::path log = dir / "CGILog.sqlite";
    Exec(log, LogTable);
    constexpr int processes = 50, rows = 4;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = fork();
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < rows; ++i) {
                TWebRequest r;
                r.RemoteAddr = "10.0." + std::to_string(p) + "." + std::to_string(i);
                if (!RepLog(97, r).empty()) ++failures;
            }
            _exit(failures);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(QueryText(log, "SELECT COUNT(DISTINCT IP) FROM Log"), std::to_string(processes * rows));
    EXPECT_EQ(QueryText(log, "PRAGMA journal_mode"), "wal");
}

TEST_F(DbFixture, BusyLogIsWaitedForWithinItsBound) {
    const fs::path log = dir / "CGILog.sqlite";
    Exec(log, LogTable);
    const TLogRow row{"2026-01-02 03:04:05", "192.0.2.9", "agent\x01\r\nX", "acal\n", 97};
    TADOTable t;
    std::string err;
    ConnectADOT(t, log.string(), "Log", err);
    ASSERT_EQ(err, "");
    // Another request holds the write lock: the row waits for its bound.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(log.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AppendLogRow(t, row, 300));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    // A lock given up while the row waits: the row is written.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(AppendLogRow(t, row, 10000));
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(QueryText(log, "SELECT COUNT(*) FROM Log"), "1");
    // What the server's error log receives for a row the log never took.
    EXPECT_EQ(LostLogRowText(row), "vireon: request log busy for 30 s, row not written: Date=2026-01-02 03:04:05 "
                                   "IP=192.0.2.9 SID=97 Report=acal UserAgent=agentX\n");
}

TEST_F(DbFixture, ConnectTexts) {
    std::string fn = (dir / "forecast.sqlite").string();
    Exec(fn, "CREATE TABLE moon_transit (rule TEXT, text0 TEXT)");
    TADOTable t;
    std::string err = "held before";
    ConnectADOT(t, fn, "moon_transit", err);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(t.Active());
    // Every text names the file from the site folder down, and no working
    // folder: no server folder reaches a page.
    const std::string shown = Shown("forecast.sqlite");
    ConnectADOT(t, fn, "absent", err);
    EXPECT_EQ(err, "MDB_COM.ConnectADOT error.Cannot connect TADOTable \"absent\", file " + shown +
                       "<br>Connection string: file:" + shown + "?mode=rw<br>");
    EXPECT_FALSE(t.Active());
    ConnectADOT_RO(t, fn + "x", "moon_transit", err);
    EXPECT_EQ(err, "DB_COM.ConnectADOT_RO error\r\nFile «" + shown + "x» not found");
    ConnectADOT_RO(t, fn, "absent", err);
    EXPECT_EQ(err, "DB_COM.ConnectADOT_RO error.Cannot connect TADOTable «absent», file " + shown +
                       "<br>Connection string: file:" + shown + "?mode=ro<br>");
    CGIConfig.P.PathTranslated = "/elsewhere";  // a file outside the site: its own name
    ConnectADOT(t, fn + "x", "moon_transit", err);
    EXPECT_EQ(err, "MDB_COM.ConnectADOT errorFile \"forecast.sqlitex\" not found");
}

// A file that SQLite cannot read is named where a missing one is, with
// SQLite's reason: the whole file (no database) when it is opened, a
// damaged part of a table when a read reaches it, and nothing read before
// the damage is kept.
TEST_F(DbFixture, UnreadableFilesAreNamedWithSQLitesReason) {
    const std::string fn = (dir / "data.sqlite").string(), shown = Shown("data.sqlite");
    std::ofstream(fn, std::ios::binary) << std::string(4096, 'x');
    TADOTable t;
    std::string err;
    TStars stars;
    ConnectADOT(t, fn, "moon_transit", err);
    EXPECT_EQ(err, "MDB_COM.ConnectADOT errorFile \"" + shown + "\" cannot be read: file is not a database");
    ConnectADOT_RO(t, fn, "moon_transit", err);
    EXPECT_EQ(err, "DB_COM.ConnectADOT_RO error\r\nFile «" + shown + "» cannot be read: file is not a database");
    ReadStars(fn, stars, err, 2);
    EXPECT_EQ(err, "ReadStars error. File " + shown + " cannot be read: file is not a database");

    // The texts' table fills the file's first pages, the stars' the last;
    // the second half of the file is overwritten.
    fs::remove(fn);
    Exec(fn,
         "PRAGMA page_size=1024; CREATE TABLE moon_transit (rule TEXT, text0 TEXT);"
         "CREATE TABLE stars (COMM_NAME, SYS_NAME, magn, RA, decl, mot_ra, mot_decl, constel);"
         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100)"
         "  INSERT INTO moon_transit SELECT 'rule' || x, printf('%.200c', 't') FROM n;"
         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100)"
         "  INSERT INTO stars SELECT printf('%.200c', 's'), 'x', 1, 0, 0, 0, 0, 'c' FROM n;");
    const std::size_t size = fs::file_size(fn);
    std::fstream(fn, std::ios::binary | std::ios::in | std::ios::out).seekp(size / 2) << std::string(size / 2, '\xFF');
    ConnectADOT_RO(t, fn, "moon_transit", err);
    ASSERT_EQ(err, "");
    EXPECT_TRUE(t.Locate("rule", "rule1"));
    EXPECT_EQ(t.FailureText(), "");
    EXPECT_FALSE(t.Locate("rule", "absent"));  // read to the table's end
    EXPECT_EQ(t.FailureText(),
              "DB_COM.ConnectADOT_RO error\r\nFile «" + shown + "» cannot be read: database disk image is malformed");
    t.Close();
    EXPECT_EQ(t.FailureText(), "");
    stars.clear();
    ReadStars(fn, stars, err, 2);
    EXPECT_EQ(err, "ReadStars error. File " + shown + " cannot be read: database disk image is malformed");
    EXPECT_TRUE(stars.empty());
}

TEST_F(DbFixture, ReadStarsBrightestFirstBelowTheLimit) {
    std::string fn = (dir / "stars.sqlite").string();
    Exec(fn,
         "CREATE TABLE stars (COMM_NAME TEXT, SYS_NAME TEXT, magn REAL, RA REAL, decl REAL, mot_ra REAL, "
         "mot_decl REAL, constel TEXT);"
         "INSERT INTO stars VALUES (' Aldebaran ', 'alpha Tau', 0.86, 68.98, 16.51, 0.44, -18.9, 'TAU ');"
         "INSERT INTO stars VALUES (NULL, 'be Cen', 0.6, 210.9, -60.4, -0.5, -2.5, 'CEN');"
         "INSERT INTO stars VALUES ('Polaris', 'alUMi', 2.0, 37.95, 89.26, 19.9, -1.5, 'UMI');"
         "INSERT INTO stars VALUES ('Sirius', 'alCMa', -1.46, 101.29, -16.72, -3.8, -122.3, 'CMA');");
    TStars stars;
    std::string err;
    ReadStars(fn, stars, err, 2);
    EXPECT_EQ(err, "");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0].name, "Sirius");
    EXPECT_EQ(stars[1].name, "");
    EXPECT_EQ(stars[2].name, "Aldebaran");
    EXPECT_EQ(stars[2].sysname, "alphaTau");
    EXPECT_EQ(stars[2].constel, "TAU");
    EXPECT_DOUBLE_EQ(stars[2].RAMot, 15 * 0.44);
    EXPECT_DOUBLE_EQ(stars[0].Decl, -16.72);

    ReadStars(fn, stars, err, -2);
    EXPECT_EQ(err, "ReadStars error. Q.RecordCount< 1");
    // Error texts name the file from the site folder down, never a server
    // folder; a file outside the site by its own name.
    const std::string shown = Shown("stars.sqlite");
    ReadStars(fn + "x", stars, err, 2.5);
    EXPECT_EQ(err, "ReadStars error. File " + shown + "x not found");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].name, shown + "x");
    EXPECT_EQ(stars[1].name, "not found");
    Exec(fn, "DROP TABLE stars; CREATE TABLE other (a)");
    ReadStars(fn, stars, err, 2.5);
    EXPECT_EQ(err, "ReadStars(" + shown + ", 2.5) SQL.Open error.");
    CGIConfig.P.PathTranslated = "/elsewhere";
    ReadStars(fn + "x", stars, err, 2.5);
    EXPECT_EQ(err, "ReadStars error. File stars.sqlitex not found");
    Exec(fn, "CREATE TABLE stars (COMM_NAME, SYS_NAME, magn, RA, decl, mot_ra, mot_decl, constel);"
             "INSERT INTO stars VALUES ('x', 'y', 1, NULL, 0, 0, 0, 'z')");
    EXPECT_THROW(ReadStars(fn, stars, err, 2), ERequestFatal);
}
