// sqlite_connection.h: one SQLite connection to a save or to a copy of one, opened the one way the
// game opens them all. A save is a file anyone can edit, so the connection trusts nothing in it:
// its schema may run no function with side effects (trusted_schema off, defensive mode), triggers
// and views never run (the game makes neither), values are capped in length, no other database
// can be attached, and every statement has a bounded amount of work (a progress handler): no save
// can make a read or a write run for ever.
// Depends on SQLite and the standard library.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace host {

class SqliteConnection {
public:
    // The work one statement (or one exec of several) may do, in SQLite's virtual machine steps:
    // far past anything a save of a few kilobytes needs, and a fraction of a second.
    static constexpr int64_t kStatementSteps = 20'000'000;
    // The longest text or blob a connection reads or writes.
    static constexpr int kLongestValue = 16 << 20;

    // Opens `path` with SQLite's `flags` through the file system `vfs` (null: the default).
    // ok() tells whether it opened; error() says why not.
    SqliteConnection(const std::string& path, int flags, const char* vfs = nullptr);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool ok() const { return db_ != nullptr; }
    sqlite3* db() const { return db_; }
    const std::string& error() const { return error_; }
    // SQLite's message for the last thing that failed on this connection.
    std::string message() const;

    // Prepares `sql` into `s` (reading the schema first, if need be, within a bound of its own).
    int prepare(const char* sql, sqlite3_stmt** s);
    // Runs `sql` (one statement or several), all of it within one statement's bound.
    bool exec(const char* sql);
    // Steps `s` once, within a fresh bound: SQLITE_ROW, SQLITE_DONE, or an error
    // (SQLITE_INTERRUPT when the bound ran out).
    int step(sqlite3_stmt* s);
    // The one integer `sql` answers with; false with SQLite's code in `rc`.
    bool query_int(const char* sql, int64_t& out, int& rc);

private:
    static int on_progress(void* self);
    sqlite3* db_ = nullptr;
    std::string error_;
    int64_t steps_left_ = kStatementSteps;
};

}  // namespace host
