// Database helpers: tables of SQLite files (the site's databases), the star
// catalogue and the request log. Request values reach SQL only as bound
// parameters; a busy database is waited for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/types.h"
#include "platform/cgi.h"

struct sqlite3;

// How long a request waits for a database that another request is writing.
constexpr int DbBusyTimeoutMs = 10000;
// How long a request keeps trying to write its row into a busy request log
// before it reports the row on standard error instead.
constexpr int LogRetryBoundMs = 30000;

// One table of a database file, open for reading or for reading and writing.
class TADOTable {
public:
    TADOTable() = default;
    TADOTable(const TADOTable&) = delete;
    TADOTable& operator=(const TADOTable&) = delete;
    ~TADOTable() { Close(); }

    bool Active() const { return db_ != nullptr; }
    void Close();
    sqlite3* Db() const { return db_; }
    const std::string& TableName() const { return table_; }

    // Makes the first row whose field equals the value the current row;
    // false (and no current row) when there is none, or when SQLite cannot
    // read the table (FailureText).
    bool Locate(const std::string& field, const std::string& value);
    // Empty while every read of the open table succeeded; else the text that
    // its ConnectADOT or ConnectADOT_RO gives for a file SQLite cannot read,
    // with the reason of the first read that failed.
    std::string FailureText() const;
    // A field of the current row as text; empty for Null or no current row.
    std::string FieldByName(const std::string& field) const;
    // Whether a field of the current row holds no value (Null); true as well
    // for a field the row does not have and for no current row.
    bool FieldIsNull(const std::string& field) const;
    // Appends one row with the given field values under the database's
    // write lock. A database that other writers keep busy is waited for and
    // tried again until boundMs have passed: false then, and nothing is
    // written. Any other failure throws ERequestFatal.
    bool AppendRecord(const std::vector<std::pair<std::string, std::string>>& textFields,
                      const std::vector<std::pair<std::string, long long>>& intFields, int boundMs);

private:
    friend bool OpenTable(TADOTable&, const std::string&, const std::string&, bool, std::string&);
    sqlite3* db_ = nullptr;
    std::string table_, fileName_, failure_;
    bool readWrite_ = false;
    struct TField {
        std::string name, value;
        bool null = false;
    };
    std::vector<TField> row_;
    // The current row's field of that name (ASCII letters without regard to
    // case), or none.
    const TField* Field(const std::string& name) const;
};

// The end of the line that names a database file SQLite cannot read, after
// the file's name: " cannot be read: " and SQLite's reason as the library's
// texts are written (LibraryTextHTML). A page names such a file where it
// names a missing one, with this in place of " not found".
std::string CannotBeReadText(const std::string& reason);

// Opens the table of the file for reading and writing; err receives the
// failure text or becomes empty: the file missing, the file that SQLite
// cannot read (CannotBeReadText), or a readable file without the table.
void ConnectADOT(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err);
// The same for reading only.
void ConnectADOT_RO(TADOTable& table, const std::string& fileName, const std::string& tableName, std::string& err);

struct TStar {
    std::string name, sysname, constel;
    double lon = 0, lat = 0, Decl = 0, RA = 0, alt = 0, azi = 0, Magn = 0, RAMot = 0, DeclMot = 0;
    bool f = false;
};
using TStars = std::vector<TStar>;

// The stars of table "stars" with a magnitude below maxMagn, brightest
// first. On failure err receives the text, which names the file from the
// site folder down (a file that SQLite cannot read as a missing one is
// named, with CannotBeReadText); on success it is left as it was.
void ReadStars(const std::string& fileName, TStars& stars, std::string& err, double maxMagn);

// One row of the request log.
struct TLogRow {
    std::string Date, IP, UserAgent, Report;
    long long SID = 0;
};

// Appends the row to the request log, open in `log`: in the write-ahead
// journal with a full sync per commit, so that a row costs one sync and a
// committed row survives a crash. False when the log stayed busy for boundMs.
bool AppendLogRow(TADOTable& log, const TLogRow& row, int boundMs);
// The line that reports a row the log did not take on standard error (the
// server's error log): every field, without control characters.
std::string LostLogRowText(const TLogRow& row);

// Appends the request's row to the request log "CGILog.sqlite" in the script
// folder; empty on success, else the failure text. A row that a busy log
// still refuses after LogRetryBoundMs is reported on standard error, and the
// result is empty all the same: the page is answered.
std::string RepLog(Byte repNum, const TWebRequest& request);
