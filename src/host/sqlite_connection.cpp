// sqlite_connection.cpp: opening a connection with the save's limits, and bounded statements.
#include "host/sqlite_connection.h"

namespace host {

namespace {

// The progress handler is called every this many virtual machine steps.
constexpr int kStepsPerCall = 1000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, int flags, const char* vfs) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, vfs) != SQLITE_OK) {
        error_ = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return;
    }
    db_ = db;
    // A schema may hold only what the game itself would run: no function with side effects in a
    // view, a trigger, an index or a column default; no trigger or view at all (the game makes
    // neither, so any there were put by something else); no writing to the schema by hand.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kLongestValue);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_progress_handler(db_, kStepsPerCall, &SqliteConnection::on_progress, this);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

std::string SqliteConnection::message() const {
    return db_ ? sqlite3_errmsg(db_) : error_;
}

int SqliteConnection::on_progress(void* self) {
    auto* c = static_cast<SqliteConnection*>(self);
    c->steps_left_ -= kStepsPerCall;
    return c->steps_left_ <= 0 ? 1 : 0;  // non-zero interrupts the statement
}

int SqliteConnection::prepare(const char* sql, sqlite3_stmt** s) {
    steps_left_ = kStatementSteps;
    return sqlite3_prepare_v2(db_, sql, -1, s, nullptr);
}

bool SqliteConnection::exec(const char* sql) {
    steps_left_ = kStatementSteps;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteConnection::step(sqlite3_stmt* s) {
    steps_left_ = kStatementSteps;
    return sqlite3_step(s);
}

bool SqliteConnection::query_int(const char* sql, int64_t& out, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = prepare(sql, &s);
    if (rc == SQLITE_OK) {
        rc = step(s);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(s, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_OK;
}

}  // namespace host
