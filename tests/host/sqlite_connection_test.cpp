// Tests of the save's SQLite connection: every statement has an end, and what a file's schema
// holds cannot run.
#include "host/sqlite_connection.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using host::SqliteConnection;

TEST(SqliteConnection, AStatementWithoutEndIsStoppedAtItsBound) {
    SqliteConnection c(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(c.ok()) << c.error();
    // The recursive part has no WHERE, so it makes rows forever and count(*) never gets to return
    // one.
    const char* endless =
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.exec(endless));
    EXPECT_EQ(sqlite3_errcode(c.db()), SQLITE_INTERRUPT);
    int64_t n = 0;
    int rc = SQLITE_OK;
    // The same statement goes through the second way of running SQL, which hands back the result
    // code in rc.
    EXPECT_FALSE(c.query_int(endless, n, rc));
    EXPECT_EQ(rc, SQLITE_INTERRUPT);
    // The limit covers both stopped statements together and is wide enough for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The bound is per statement: after a stopped one, the next runs in full.
    ASSERT_TRUE(
        c.query_int("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) SELECT "
                    "count(*) FROM c",
                    n, rc));
    // The last row added comes from x = 99999, so the rows run from 1 to 100000.
    EXPECT_EQ(n, 100000);
}

TEST(SqliteConnection, TriggersAndViewsNeverRunAndValuesHaveALength) {
    SqliteConnection c(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.exec("CREATE TABLE t(x); CREATE TABLE log(y)"));
    // Making the trigger must succeed, or the empty log table below would prove nothing.
    ASSERT_TRUE(c.exec("CREATE TRIGGER tell AFTER INSERT ON t BEGIN INSERT INTO log VALUES(new.x); END"));
    ASSERT_TRUE(c.exec("INSERT INTO t VALUES(1)"));
    // Starting at -1 shows that the 0 checked below came from the query.
    int64_t n = -1;
    int rc = SQLITE_OK;
    ASSERT_TRUE(c.query_int("SELECT count(*) FROM log", n, rc));
    EXPECT_EQ(n, 0) << "the trigger ran";
    EXPECT_FALSE(c.exec("CREATE VIEW v AS SELECT x FROM t; SELECT * FROM v"));
    // 100,000,000 bytes is below SQLite's default length limit of 1,000,000,000, so this error
    // shows a lower limit set on the connection.
    EXPECT_FALSE(c.query_int("SELECT length(zeroblob(100000000))", n, rc));
    EXPECT_EQ(rc, SQLITE_TOOBIG);
    // The attached database is in memory, so no missing or locked file can be the cause of the
    // failure.
    EXPECT_FALSE(c.exec("ATTACH ':memory:' AS other"));
}

}  // namespace
