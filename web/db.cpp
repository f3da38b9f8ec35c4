#include "web/db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/request.h"
#include "web/html.h"
#include "web/template.h"

namespace {

const std::string CRLF = "\r\n";

std::string CurrentDirectory() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string QuoteName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string ConnectionString(const std::string& fileName, bool readWrite) {
    return "file:" + fileName + (readWrite ? "?mode=rw" : "?mode=ro");
}

// Opens the database file and checks that the table can be read.
bool OpenDatabase(const std::string& fileName, const std::string& tableName, bool readWrite, sqlite3*& db) {
    db = nullptr;
    int flags = readWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db, DbBusyTimeoutMs);
    sqlite3_stmt* st = nullptr;
    std::string sql = "SELECT * FROM " + QuoteName(tableName) + " LIMIT 0";
    bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    if (!ok) {
        sqlite3_close(db);
        db = nullptr;
    }
    return ok;
}

std::string ColumnText(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// A numeric column; Null cannot be converted and ends the request.
double ColumnNumber(sqlite3_stmt* st, int i) {
    if (sqlite3_column_type(st, i) == SQLITE_NULL) throw ERequestFatal("Null in a numeric field");
    return sqlite3_column_double(st, i);
}

int ColumnIndex(sqlite3_stmt* st, const char* name) {
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (UpperAscii(sqlite3_column_name(st, i)) == UpperAscii(name)) return i;
    throw ERequestFatal("missing field");
}

// The server's local date and time, as SQLite writes date-times.
std::string LocalDateTimeText() { return FormatJDParts("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", NowJD()); }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

bool OpenTable(TADOTable& table, const std::string& fileName, const std::string& tableName, bool readWrite) {
    table.Close();
    sqlite3* db = nullptr;
    if (!OpenDatabase(fileName, tableName, readWrite, db)) return false;
    table.db_ = db;
    table.table_ = tableName;
    return true;
}

void TADOTable::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    row_.clear();
}

bool TADOTable::Locate(const std::string& field, const std::string& value) {
    row_.clear();
    if (!db_) return false;
    std::string sql = "SELECT * FROM " + QuoteName(table_) + " WHERE " + QuoteName(field) + " = ? LIMIT 1";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row_.emplace_back(sqlite3_column_name(st, i), ColumnText(st, i));
    sqlite3_finalize(st);
    return !row_.empty();
}

std::string TADOTable::FieldByName(const std::string& field) const {
    for (const auto& [name, value] : row_)
        if (UpperAscii(name) == UpperAscii(field)) return value;
    return "";
}

void TADOTable::AppendRecord(const std::vector<std::pair<std::string, std::string>>& textFields,
                             const std::vector<std::pair<std::string, long long>>& intFields) {
    if (!db_) throw ERequestFatal("table not open");
    std::string names, marks;
    for (const auto& f : textFields) names += (names.empty() ? "" : ", ") + QuoteName(f.first);
    for (const auto& f : intFields) names += (names.empty() ? "" : ", ") + QuoteName(f.first);
    for (std::size_t i = 0; i < textFields.size() + intFields.size(); ++i) marks += i ? ", ?" : "?";
    std::string sql = "INSERT INTO " + QuoteName(table_) + " (" + names + ") VALUES (" + marks + ")";
    // The write lock is taken at the start, so a busy log is waited for
    // instead of failing on the upgrade from reading to writing.
    if (!Exec(db_, "BEGIN IMMEDIATE")) throw ERequestFatal("database busy");
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
    int n = 1;
    for (const auto& f : textFields) ok = ok && sqlite3_bind_text(st, n++, f.second.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
    for (const auto& f : intFields) ok = ok && sqlite3_bind_int64(st, n++, f.second) == SQLITE_OK;
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok || !Exec(db_, "COMMIT")) {
        Exec(db_, "ROLLBACK");
        throw ERequestFatal("cannot append the row");
    }
}

void ConnectADOT(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err) {
    std::string e;
    if (!std::filesystem::exists(fileName))
        e = "MDB_COM.ConnectADOT errorFile " + DQ + fileName + DQ + " not found" + CRLF + "Current directory: " +
            CurrentDirectory();
    else if (!OpenTable(table, fileName, tableName, true))
        e = "MDB_COM.ConnectADOT error.Cannot connect TADOTable " + DQ + tableName + DQ + ", file " + fileName +
            "<br>Connection string: " + ConnectionString(fileName, true) + "<br>";
    err = e;
}

void ConnectADOT_RO(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err) {
    std::string e;
    if (!std::filesystem::exists(fileName))
        e = "DB_COM.ConnectADOT_RO error" + CRLF + "File «" + fileName + "» not found" + CRLF +
            "Current directory: " + CurrentDirectory();
    else if (!OpenTable(table, fileName, tableName, false))
        e = "DB_COM.ConnectADOT_RO error.Cannot connect TADOTable «" + tableName + "», file " + fileName +
            "<br>Connection string: " + ConnectionString(fileName, false) + "<br>";
    err = e;
}

void ReadStars(const std::string& fileName, TStars& stars, std::string& err, double maxMagn) {
    // Error texts name the file from the site folder down.
    const std::string shown = SiteFileName(fileName);
    if (!std::filesystem::exists(fileName)) {
        stars.assign(2, TStar());
        stars[0].name = shown;
        stars[1].name = "not found";
        err = "ReadStars error. File " + shown + " not found";
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    bool ok = OpenDatabase(fileName, "stars", false, db) &&
              sqlite3_prepare_v2(db, "SELECT * FROM stars WHERE (MAGN < ?) ORDER BY magn ASC", -1, &st, nullptr) ==
                  SQLITE_OK &&
              sqlite3_bind_double(st, 1, maxMagn) == SQLITE_OK;
    if (!ok) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        err = "ReadStars(" + shown + ", " + FloatToStr(maxMagn) + ") SQL.Open error.";
        return;
    }
    TStars found;
    try {
        while (sqlite3_step(st) == SQLITE_ROW) {
            TStar s;
            int name = ColumnIndex(st, "COMM_NAME");
            s.name = TrimBlanks(ColumnText(st, name));
            for (char c : ColumnText(st, ColumnIndex(st, "SYS_NAME")))
                if (c != ' ') s.sysname += c;
            s.Magn = ColumnNumber(st, ColumnIndex(st, "magn"));
            s.RA = ColumnNumber(st, ColumnIndex(st, "RA"));
            s.Decl = ColumnNumber(st, ColumnIndex(st, "decl"));
            s.RAMot = 15 * ColumnNumber(st, ColumnIndex(st, "mot_ra"));
            s.DeclMot = ColumnNumber(st, ColumnIndex(st, "mot_decl"));
            s.constel = TrimBlanks(ColumnText(st, ColumnIndex(st, "constel")));
            found.push_back(s);
        }
    } catch (...) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        throw;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (found.empty()) {
        err = "ReadStars error. Q.RecordCount< 1";
        return;
    }
    stars = found;
}

std::string RepLog(Byte repNum, const TWebRequest& request) {
    TADOTable table;
    std::string err;
    ConnectADOT(table, CGIConfig.P.ScriptPath + "CGILog.sqlite", "Log", err);
    if (!err.empty()) return "VireonU: RepLog() error. " + err;
    table.AppendRecord({{"Date", LocalDateTimeText()},
                        {"IP", request.RemoteAddr},
                        {"UserAgent", request.UserAgent},
                        {"Report", GetField(request, "rep")}},
                       {{"SID", repNum}});
    return "";
}
