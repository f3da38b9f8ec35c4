// A generated SQLite database of one table, written under a temporary name
// in one transaction and renamed into place when complete, so that a site
// never reads a half-written file. Any SQLite failure ends the generator
// with a message naming it.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

class TSqliteOut {
public:
    // schema: the statements that create the table (and its indexes);
    // insert: the statement of one row, its values bound by the caller.
    TSqliteOut(const char* tool, std::filesystem::path file, const std::string& schema, const std::string& insert)
        : tool_(tool), file_(std::move(file)), tmp_(file_.string() + ".tmp") {
        std::filesystem::remove(tmp_);
        Check(sqlite3_open(tmp_.c_str(), &db_), "open");
        Check(sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr), "create");
        Check(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr), "begin");
        Check(sqlite3_prepare_v2(db_, insert.c_str(), -1, &row_, nullptr), "prepare");
    }
    TSqliteOut(const TSqliteOut&) = delete;
    TSqliteOut& operator=(const TSqliteOut&) = delete;

    // The insert statement, for binding a row's values.
    sqlite3_stmt* Row() { return row_; }
    // Inserts the row bound and makes the statement ready for the next.
    void Insert() {
        Check(sqlite3_step(row_), "insert");
        sqlite3_reset(row_);
    }
    // Commits and puts the file in place.
    void Finish() {
        sqlite3_finalize(row_);
        Check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
        sqlite3_close(db_);
        std::filesystem::rename(tmp_, file_);
    }

private:
    void Check(int rc, const char* what) {
        if (rc == SQLITE_OK || rc == SQLITE_DONE) return;
        std::cerr << tool_ << ": " << what << ": " << sqlite3_errmsg(db_) << "\n";
        std::exit(1);
    }

    const char* tool_;
    std::filesystem::path file_, tmp_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* row_ = nullptr;
};
