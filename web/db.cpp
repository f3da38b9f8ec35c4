#include "web/db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/request.h"
#include "web/template.h"

namespace {

const std::string CRLF = "\r\n";

std::string QuoteName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string ConnectionString(const std::string& fileName, bool readWrite) {
    return "file:" + fileName + (readWrite ? "?mode=rw" : "?mode=ro");
}

// SQLite's reason why a call on db failed, when it says that the file cannot
// be read (damaged, no database, not to be opened); empty for an error of
// the statement itself, such as a table the file does not have.
std::string UnreadableReason(sqlite3* db, int rc) {
    if (!db) return "out of memory";
    return (rc & 0xFF) == SQLITE_ERROR ? "" : sqlite3_errmsg(db);
}

// Opens the database file and checks that the table can be read. False when
// it cannot, with `unreadable` as UnreadableReason gives it.
bool OpenDatabase(const std::string& fileName, const std::string& tableName, bool readWrite, sqlite3*& db,
                  std::string& unreadable) {
    db = nullptr;
    int flags = readWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, DbBusyTimeoutMs);
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT * FROM " + QuoteName(tableName) + " LIMIT 0";
        rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK) return true;
    unreadable = UnreadableReason(db, rc);
    sqlite3_close(db);
    db = nullptr;
    return false;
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

// The busy handler of a write: wait and try again until the deadline. The
// waits grow from 1 to at most 10 ms: a request that waited long keeps
// asking as often as a new one, instead of losing the lock to later
// requests again and again.
int WaitUntil(void* deadline, int tries) {
    using Clock = std::chrono::steady_clock;
    if (Clock::now() >= *static_cast<Clock::time_point*>(deadline)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(tries + 1, 10)));
    return 1;
}

// Frames of the log's journal after which a commit copies the journal into
// the file and empties it.
constexpr int LogCheckpointFrames = 64;

// Called after each commit of the log with the journal's frame count. Every
// process that opens the log first reads its whole journal, and a journal
// that no process empties grows without end, so a long one is copied into
// the file and truncated. This waits for nobody: while other requests hold
// the log, it copies what it can and a later commit finishes the work.
int CheckpointLongJournal(void*, sqlite3* db, const char* name, int frames) {
    if (frames >= LogCheckpointFrames) {
        sqlite3_busy_timeout(db, 0);  // the write's own wait ends with its commit
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    return SQLITE_OK;  // the row is committed whatever the checkpoint did
}

// One try at a row: the write lock is taken at the start, so a busy
// database is waited for (busy handler) instead of failing on the upgrade
// from reading to writing. The primary result code; nothing is left
// half-written.
int InsertRow(sqlite3* db, const std::string& sql, const std::vector<std::pair<std::string, std::string>>& textFields,
              const std::vector<std::pair<std::string, long long>>& intFields) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc & 0xFF;
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int n = 1;
    for (const auto& f : textFields)
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, n++, f.second.c_str(), -1, SQLITE_TRANSIENT);
    for (const auto& f : intFields)
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, n++, f.second);
    if (rc == SQLITE_OK) rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
    return rc & 0xFF;
}

}  // namespace

bool OpenTable(TADOTable& table, const std::string& fileName, const std::string& tableName, bool readWrite,
               std::string& unreadable) {
    table.Close();
    sqlite3* db = nullptr;
    if (!OpenDatabase(fileName, tableName, readWrite, db, unreadable)) return false;
    table.db_ = db;
    table.table_ = tableName;
    table.fileName_ = fileName;
    table.readWrite_ = readWrite;
    return true;
}

void TADOTable::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    row_.clear();
    failure_.clear();
}

bool TADOTable::Locate(const std::string& field, const std::string& value) {
    row_.clear();
    if (!db_) return false;
    std::string sql = "SELECT * FROM " + QuoteName(table_) + " WHERE " + QuoteName(field) + " = ? LIMIT 1";
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const bool null = sqlite3_column_type(st, i) == SQLITE_NULL;  // before the text conversion
            row_.push_back({sqlite3_column_name(st, i), ColumnText(st, i), null});
        }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && failure_.empty()) failure_ = UnreadableReason(db_, rc);
    sqlite3_finalize(st);
    return !row_.empty();
}

const TADOTable::TField* TADOTable::Field(const std::string& name) const {
    for (const TField& f : row_)
        if (SameText(f.name, name)) return &f;
    return nullptr;
}

std::string TADOTable::FieldByName(const std::string& field) const {
    const TField* f = Field(field);
    return f ? f->value : "";
}

bool TADOTable::FieldIsNull(const std::string& field) const {
    const TField* f = Field(field);
    return f ? f->null : true;
}

bool TADOTable::AppendRecord(const std::vector<std::pair<std::string, std::string>>& textFields,
                             const std::vector<std::pair<std::string, long long>>& intFields, int boundMs) {
    if (!db_) throw ERequestFatal("table not open");
    std::string names, marks;
    for (const auto& f : textFields) names += (names.empty() ? "" : ", ") + QuoteName(f.first);
    for (const auto& f : intFields) names += (names.empty() ? "" : ", ") + QuoteName(f.first);
    for (std::size_t i = 0; i < textFields.size() + intFields.size(); ++i) marks += i ? ", ?" : "?";
    const std::string sql = "INSERT INTO " + QuoteName(table_) + " (" + names + ") VALUES (" + marks + ")";
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    // The handler knows the deadline only while this write lasts; then the
    // ordinary busy wait comes back, however the write ends.
    struct TRestore {
        sqlite3* db;
        ~TRestore() { sqlite3_busy_timeout(db, DbBusyTimeoutMs); }
    } restore{db_};
    sqlite3_busy_handler(db_, WaitUntil, &deadline);
    for (;;) {
        const int rc = InsertRow(db_, sql, textFields, intFields);
        if (rc == SQLITE_OK) return true;
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) throw ERequestFatal("cannot append the row");
        // Some busy states are answered at once, without the busy handler.
        if (!WaitUntil(&deadline, 0)) return false;
    }
}

std::string CannotBeReadText(const std::string& reason) { return " cannot be read: " + LibraryTextHTML(reason); }

namespace {

// The line of ConnectADOT (readWrite) or ConnectADOT_RO that names the file,
// with `what` said of it (" not found", CannotBeReadText).
std::string FileLine(const std::string& fileName, bool readWrite, const std::string& what) {
    const std::string shown = SiteFileName(fileName);
    return readWrite ? "MDB_COM.ConnectADOT errorFile " + DQ + shown + DQ + what
                     : "DB_COM.ConnectADOT_RO error" + CRLF + "File «" + shown + "»" + what;
}

// ConnectADOT and ConnectADOT_RO.
void Connect(TADOTable& table, const std::string& fileName, const std::string& tableName, bool readWrite,
             std::string& err) {
    std::string e, unreadable;
    const std::string shown = SiteFileName(fileName);
    if (!std::filesystem::exists(fileName))
        e = FileLine(fileName, readWrite, " not found");
    else if (!OpenTable(table, fileName, tableName, readWrite, unreadable) && !unreadable.empty())
        e = FileLine(fileName, readWrite, CannotBeReadText(unreadable));
    else if (!table.Active())
        e = (readWrite ? "MDB_COM.ConnectADOT error.Cannot connect TADOTable " + DQ + tableName + DQ
                       : "DB_COM.ConnectADOT_RO error.Cannot connect TADOTable «" + tableName + "»") +
            ", file " + shown + "<br>Connection string: " + ConnectionString(shown, readWrite) + "<br>";
    err = e;
}

}  // namespace

std::string TADOTable::FailureText() const {
    return failure_.empty() ? "" : FileLine(fileName_, readWrite_, CannotBeReadText(failure_));
}

void ConnectADOT(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err) {
    Connect(table, fileName, tableName, true, err);
}

void ConnectADOT_RO(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err) {
    Connect(table, fileName, tableName, false, err);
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
    // A file that SQLite cannot read is named as a missing one; any other
    // failure of the query is the query's.
    auto failed = [&](const std::string& unreadable) {
        err = unreadable.empty() ? "ReadStars(" + shown + ", " + FloatToStr(maxMagn) + ") SQL.Open error."
                                 : "ReadStars error. File " + shown + CannotBeReadText(unreadable);
    };
    sqlite3* db = nullptr;
    std::string unreadable;
    if (!OpenDatabase(fileName, "stars", false, db, unreadable)) return failed(unreadable);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT * FROM stars WHERE (MAGN < ?) ORDER BY magn ASC", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(st, 1, maxMagn);
    TStars found;
    try {
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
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
            rc = SQLITE_OK;
        }
    } catch (...) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        throw;
    }
    // A damaged part of the table ends the rows: none of those read before
    // it is shown.
    if (rc != SQLITE_DONE) unreadable = UnreadableReason(db, rc);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (rc != SQLITE_DONE) return failed(unreadable);
    if (found.empty()) {
        err = "ReadStars error. Q.RecordCount< 1";
        return;
    }
    stars = found;
}

bool AppendLogRow(TADOTable& log, const TLogRow& row, int boundMs) {
    sqlite3* db = log.Db();
    // The journal mode stays with the file; a log made in another mode is
    // switched once (when that cannot be done now, the row is written in
    // the mode the file has).
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=FULL");
    // A commit syncs the journal once; the journal is copied into the file
    // only when it has grown (CheckpointLongJournal), not at every close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_hook(db, CheckpointLongJournal, nullptr);
    return log.AppendRecord({{"Date", row.Date}, {"IP", row.IP}, {"UserAgent", row.UserAgent}, {"Report", row.Report}},
                            {{"SID", row.SID}}, boundMs);
}

std::string LostLogRowText(const TLogRow& row) {
    return "vireon: request log busy for " + IntToStr(LogRetryBoundMs / 1000) +
           " s, row not written: Date=" + row.Date + " IP=" + DropControls(row.IP) + " SID=" + IntToStr(row.SID) +
           " Report=" + DropControls(row.Report) + " UserAgent=" + DropControls(row.UserAgent) + "\n";
}

std::string RepLog(Byte repNum, const TWebRequest& request) {
    TADOTable table;
    std::string err;
    ConnectADOT(table, CGIConfig.P.ScriptPath + "CGILog.sqlite", "Log", err);
    if (!err.empty()) return "VireonU: RepLog() error. " + err;
    const TLogRow row{LocalDateTimeText(), request.RemoteAddr, request.UserAgent, GetField(request, "rep"), repNum};
    if (!AppendLogRow(table, row, LogRetryBoundMs)) std::cerr << LostLogRowText(row) << std::flush;
    return "";
}
