#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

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
    void SetUp() override { CGIConfig.P.ScriptPath = dir.string() + "/"; }
};

}  // namespace

TEST_F(DbFixture, RepLogWritesOneRowOrNamesTheMissingFile) {
    TWebRequest r;
    r.RemoteAddr = "192.0.2.1";
    r.UserAgent = "agent'); DROP TABLE Log; --";
    std::string err = RepLog(60, r);
    EXPECT_EQ(err, "VireonU: RepLog() error. MDB_COM.ConnectADOT errorFile \"" + dir.string() +
                       "/CGILog.sqlite\" not found\r\nCurrent directory: " + fs::current_path().string());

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

TEST_F(DbFixture, ConnectTexts) {
    std::string fn = (dir / "forecast.sqlite").string();
    Exec(fn, "CREATE TABLE moon_transit (rule TEXT, text0 TEXT)");
    TADOTable t;
    std::string err = "held before";
    ConnectADOT(t, fn, "moon_transit", err);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(t.Active());
    ConnectADOT(t, fn, "absent", err);
    EXPECT_EQ(err, "MDB_COM.ConnectADOT error.Cannot connect TADOTable \"absent\", file " + fn +
                       "<br>Connection string: file:" + fn + "?mode=rw<br>");
    EXPECT_FALSE(t.Active());
    ConnectADOT_RO(t, fn + "x", "moon_transit", err);
    EXPECT_EQ(err, "DB_COM.ConnectADOT_RO error\r\nFile «" + fn + "x» not found\r\nCurrent directory: " +
                       fs::current_path().string());
    ConnectADOT_RO(t, fn, "absent", err);
    EXPECT_EQ(err, "DB_COM.ConnectADOT_RO error.Cannot connect TADOTable «absent», file " + fn +
                       "<br>Connection string: file:" + fn + "?mode=ro<br>");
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
    CGIConfig.P.PathTranslated = dir.parent_path().string();
    const std::string shown = dir.filename().string() + "/stars.sqlite";
    ReadStars(fn + "x", stars, err, 2.5);
    EXPECT_EQ(err, "ReadStars error. File " + shown + "x not found");
    ASSERT_EQ(stars.size(), 2u);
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
