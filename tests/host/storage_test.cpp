// Tests of the saved game state's stores: the six operations on the in-memory and the SQLite
// store, persistence across reopening, odd keys and texts, damaged files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "host/log.h"
#include "host/storage.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("riftline-storage-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

enum class Kind { memory, sqlite };

class StorageTest : public ::testing::TestWithParam<Kind> {
protected:
    TempDir dir;
    Log log;
    std::string file = (dir.path / "save.db").string();
    std::unique_ptr<Storage> open() {
        if (GetParam() == Kind::memory) return std::make_unique<MemoryStorage>();
        return open_storage(file, log);
    }
};

TEST_P(StorageTest, AbsentKeysReadAsDefaults) {
    auto st = open();
    EXPECT_EQ(st->get_int("UnlockedStage"), 0);
    EXPECT_EQ(st->get_text("PlayerName"), "");
    EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
}

TEST_P(StorageTest, SetGetOverwriteAndTypes) {
    auto st = open();
    st->set_int("Gold", 12);
    st->set_int("Gold", 13);
    EXPECT_EQ(st->get_int("Gold"), 13);
    EXPECT_EQ(st->get_text("Gold"), "");  // an integer is not a text
    st->set_text("Name", "Ann");
    EXPECT_EQ(st->get_text("Name"), "Ann");
    EXPECT_EQ(st->get_int("Name"), 0);
    // A key takes the type of its latest value.
    st->set_text("Gold", "many");
    EXPECT_EQ(st->get_int("Gold"), 0);
    EXPECT_EQ(st->get_text("Gold"), "many");
    st->set_int("Name", -4);
    EXPECT_EQ(st->get_int("Name"), -4);
    EXPECT_EQ(st->get_text("Name"), "");
    // An empty text is a value, not an absence.
    st->set_text("Empty", "");
    auto v = st->lookup("Empty");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(std::get<std::string>(*v), "");
    st->set_int("Zero", 0);
    ASSERT_TRUE(st->lookup("Zero").has_value());
    EXPECT_EQ(std::get<int32_t>(*st->lookup("Zero")), 0);
}

TEST_P(StorageTest, IntegersKeepAll32Bits) {
    auto st = open();
    for (int32_t v : {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()}) {
        st->set_int("v", v);
        EXPECT_EQ(st->get_int("v"), v);
    }
}

TEST_P(StorageTest, DeleteKeyAndDeleteAll) {
    auto st = open();
    st->set_int("No1", 3);
    st->set_int("No2", 1);
    st->set_text("PlayerName", "Bee");
    st->delete_key("No1");
    EXPECT_EQ(st->get_int("No1"), 0);
    EXPECT_FALSE(st->lookup("No1").has_value());
    EXPECT_EQ(st->get_int("No2"), 1);
    st->delete_key("No1");  // absent: nothing happens
    st->delete_key("Never");
    st->delete_all();
    EXPECT_FALSE(st->lookup("No2").has_value());
    EXPECT_FALSE(st->lookup("PlayerName").has_value());
    st->set_int("After", 5);  // the store still works after being cleared
    EXPECT_EQ(st->get_int("After"), 5);
}

TEST_P(StorageTest, OddKeysAreJustKeys) {
    auto st = open();
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "a'; DROP TABLE prefs; --", "%", "_", "*", "k?1", "Slot 1", "ชื่อ", "",
        "a\\b", "x\ny"};
    int32_t n = 0;
    for (const auto& k : keys) st->set_int(k, ++n);
    n = 0;
    for (const auto& k : keys) EXPECT_EQ(st->get_int(k), ++n) << k;
    // Pattern characters match only themselves.
    st->delete_key("%");
    EXPECT_EQ(st->get_int("_"), 5);
    EXPECT_FALSE(st->lookup("%").has_value());
    EXPECT_EQ(st->get_int("it's"), 1);
}

TEST_P(StorageTest, TextsRoundTripByteForByte) {
    auto st = open();
    std::string all_bytes;
    for (int c = 1; c < 256; ++c) all_bytes += static_cast<char>(c);
    const std::vector<std::string> texts = {"ท่านแม่ทัพ",
                                            "say \"hi\"",
                                            "it's",
                                            "back\\slash",
                                            "line\nbreak\ttab",
                                            "'); DELETE FROM prefs; --",
                                            std::string(10000, 'x'),
                                            all_bytes};
    for (size_t i = 0; i < texts.size(); ++i) st->set_text("t" + std::to_string(i), texts[i]);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(st->get_text("t" + std::to_string(i)), texts[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values(Kind::memory, Kind::sqlite),
                         [](const auto& info) { return info.param == Kind::memory ? "Memory" : "Sqlite"; });

// ---- the SQLite file ---------------------------------------------------------------------------

struct SqliteFile : ::testing::Test {
    TempDir dir;
    Log log;
};

TEST_F(SqliteFile, ValuesSurviveClosingAndReopening) {
    const std::string file = (dir.path / "nested" / "folder" / "save.db").string();
    {
        auto st = open_storage(file, log);
        st->set_int("UnlockedStage", 4);
        st->set_text("PlayerName", "นักรบ \"one\"");
        st->set_int("Gone", 1);
        st->delete_key("Gone");
        st->set_int("Changed", 1);
        st->set_int("Changed", 2);
    }
    ASSERT_TRUE(fs::exists(file));
    {
        auto st = open_storage(file, log);
        EXPECT_EQ(st->get_int("UnlockedStage"), 4);
        EXPECT_EQ(st->get_text("PlayerName"), "นักรบ \"one\"");
        EXPECT_FALSE(st->lookup("Gone").has_value());
        EXPECT_EQ(st->get_int("Changed"), 2);
        st->delete_all();
    }
    auto st = open_storage(file, log);
    EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
}

TEST_F(SqliteFile, MemoryPathGivesAFreshStore) {
    auto a = open_storage(":memory:", log);
    auto b = open_storage(":memory:", log);
    a->set_int("x", 1);
    EXPECT_EQ(b->get_int("x"), 0);
    EXPECT_TRUE(log.warnings().empty());
}

// ---- helpers for the file itself -------------------------------------------------------------

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

using Table = std::map<std::string, Storage::Value>;

// A plain SQLite connection beside the game's, to look at the file as it is.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const fs::path& p, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        sqlite3_open_v2(p.string().c_str(), &db, flags, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
    bool exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row, as text; "<error: ...>" when the statement fails.
    std::string one(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return "<error: " + std::string(sqlite3_errmsg(db)) + ">";
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = t ? t : "";
        } else if (rc != SQLITE_DONE) {
            out = "<error: " + std::string(sqlite3_errmsg(db)) + ">";
        }
        sqlite3_finalize(s);
        return out;
    }
    // Every row of the saved values; false when the table cannot be read.
    bool rows(Table& out) {
        out.clear();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, tvalue FROM prefs", -1, &s, nullptr) !=
            SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            if (sqlite3_column_int(s, 1) == 0) {
                out[key] = static_cast<int32_t>(sqlite3_column_int(s, 2));
            } else {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
                out[key] = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, 3)));
            }
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }
};

// The values of the file as a plain reader sees them, read through a copy so that the reader
// holds nothing open beside the game's store.
Table rows_of(const fs::path& file) {
    Table t;
    Raw raw(file, SQLITE_OPEN_READONLY);
    raw.rows(t);
    return t;
}

// A save with a few values, closed cleanly.
void make_save(const fs::path& file) {
    Log log;
    auto st = open_storage(file.string(), log);
    st->set_int("UnlockedStage", 5);
    st->set_int("GetGold", 1200);
    st->set_text("Playernames", "อรุณ");
    st->set_text("fireset2", std::string(6000, 'f'));  // spills onto more pages
}

bool root() {
    return ::geteuid() == 0;
}

TEST_F(SqliteFile, EveryChangeIsOnDiskBeforeTheCallReturns) {
    const fs::path file = dir.path / "save.db";
    auto writer = open_storage(file.string(), log);
    writer->set_int("GetGold", 30);
    writer->set_text("PlayerName", "Kai");
    // A second connection, as after a crash of the first, already sees the values.
    Table seen = rows_of(file);
    EXPECT_TRUE(seen["GetGold"] == Storage::Value(30));
    EXPECT_TRUE(seen["PlayerName"] == Storage::Value(std::string("Kai")));
    writer->delete_key("GetGold");
    EXPECT_EQ(rows_of(file).count("GetGold"), 0u);
}

// Reads are answered from what the store read and wrote before: after every kind of change, on
// a save read from before and on keys never written, each key reads as the file holds it.
TEST_F(SqliteFile, AfterEveryKindOfChangeEachKeyReadsAsTheFileHoldsIt) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    auto st = open_storage(file.string(), log);
    const std::vector<std::string> keys{"GetGold", "Playernames", "UnlockedStage", "No1", "Never"};
    auto reads_as_the_file = [&](const char* after) {
        SCOPED_TRACE(after);
        const Table on_disk = rows_of(file);
        for (const std::string& k : keys) {
            const std::optional<Storage::Value> got = st->lookup(k);
            const auto it = on_disk.find(k);
            if (it == on_disk.end()) {
                EXPECT_FALSE(got.has_value()) << k;
            } else {
                ASSERT_TRUE(got.has_value()) << k;
                EXPECT_TRUE(*got == it->second) << k;
            }
        }
    };
    reads_as_the_file("opened");
    st->set_int("GetGold", 5);
    reads_as_the_file("a number changed");
    st->set_text("No1", "Kai");
    reads_as_the_file("a text set on a key read as absent");
    st->set_int("No1", 3);
    reads_as_the_file("a text become a number");
    st->delete_key("Playernames");
    reads_as_the_file("a key deleted");
    st->delete_all();
    reads_as_the_file("the save cleared");
    st->set_int("UnlockedStage", 2);
    reads_as_the_file("a key set after the clear");
    st->replace_all({{"GetGold", 9}, {"Playernames", std::string("Mira")}});
    reads_as_the_file("every value replaced");
    EXPECT_EQ(st->get_int("GetGold"), 9);
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
}

// Player names no one expects, through the real file and a second run of the game: each comes
// back byte for byte, whatever it holds.
TEST_F(SqliteFile, BadNamesComeBackExactlyAfterReopening) {
    std::string thai;
    for (int i = 0; i < 1000; ++i) thai += "ท่านแม่ทัพ";
    const std::vector<std::pair<const char*, std::string>> names = {
        {"10,000 letters", std::string(10000, 'W')},
        {"10,000 Thai code points", thai},
        {"a megabyte", std::string(1 << 20, 'n')},
        {"emoji with joiners and modifiers",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xF0\x9F\x91\x8D\xF0\x9F"
         "\x8F\xBD"
         "\xF0\x9F\x87\xB9\xF0\x9F\x87\xAD"},
        {"control characters", std::string("a\x01\x02\x1B[31m\x7F\t\r\n\xC2\x85z")},
        {"a zero byte inside", std::string("before\0after", 12)},
        {"right-to-left text and overrides",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\xAE"
         "evil\xE2\x80\xAC"},
        {"broken UTF-8", "\xFF\xFE\xC0\x80\xED\xA0\x80\xE0\xB8"},
        {"SQL", "'); DELETE FROM prefs; --"},
        {"empty", ""},
    };
    const fs::path file = dir.path / "riftline.save";
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        {
            auto st = open_storage(file.string(), log);
            st->set_text("Playernames", name);
            EXPECT_TRUE(st->get_text("Playernames") == name);
        }
        auto st = open_storage(file.string(), log);
        const std::string back = st->get_text("Playernames");
        EXPECT_EQ(back.size(), name.size());
        EXPECT_TRUE(back == name);
    }
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
}

// ---- format version --------------------------------------------------------------------------

TEST_F(SqliteFile, ANewSaveCarriesItsFormat) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    Raw raw(file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.one("PRAGMA application_id"), std::to_string(kSaveApplicationId));
    EXPECT_EQ(raw.one("PRAGMA user_version"), std::to_string(kSaveFormatVersion));
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteFile, ASaveFromBeforeTheFormatWasRecordedOpensWithItsValues) {
    // The layout saves had before they carried a format: same table, no application id, version 0.
    const fs::path file = dir.path / "riftline.save";
    {
        Raw raw(file);
        ASSERT_TRUE(raw.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(
            raw.exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "ivalue INTEGER, tvalue TEXT)"));
        ASSERT_TRUE(
            raw.exec("INSERT INTO prefs VALUES('UnlockedStage', 0, 4, NULL), "
                     "('Playernames', 1, NULL, 'นักรบ'), ('GetGold', 0, -7, NULL)"));
    }
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        EXPECT_TRUE(report.on_disk);
        EXPECT_EQ(report.message, "");
        EXPECT_EQ(st->get_int("UnlockedStage"), 4);
        EXPECT_EQ(st->get_text("Playernames"), "นักรบ");
        EXPECT_EQ(st->get_int("GetGold"), -7);
        st->set_int("GetCrystal", 3);
    }
    {
        Raw raw(file, SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.one("PRAGMA application_id"), std::to_string(kSaveApplicationId));
        EXPECT_EQ(raw.one("PRAGMA user_version"), std::to_string(kSaveFormatVersion));
    }
    auto st = open_storage(file.string(), log, report);
    EXPECT_TRUE(report.on_disk);
    EXPECT_EQ(st->get_int("UnlockedStage"), 4);
    EXPECT_EQ(st->get_int("GetCrystal"), 3);
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
}

// Files the game must not use: each is refused with a message naming it, left exactly as it was
// (with any companion files, and nothing added beside it), and the run goes on in memory.
TEST_F(SqliteFile, FilesOfANewerOrUnknownFormatAreRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* message;
        int32_t unlocked = 0;  // what the run starts from: a Riftline save's own values
    };
    auto riftline_file = [](int version) {
        return [version](const fs::path& f) {
            Raw raw(f);
            // Left in WAL mode with its -wal still holding changes, as after a crash.
            sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            raw.exec("PRAGMA journal_mode=WAL");
            raw.exec(
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, "
                "tvalue TEXT, extra BLOB)");
            raw.exec("PRAGMA application_id = " + std::to_string(kSaveApplicationId));
            raw.exec("PRAGMA user_version = " + std::to_string(version));
            raw.exec("INSERT INTO prefs VALUES('UnlockedStage', 0, 6, NULL, x'00')");
        };
    };
    const std::vector<Case> cases = {
        {"a newer version", riftline_file(kSaveFormatVersion + 1), "newer version of Riftline (save format 2",
         6},
        {"a far newer version", riftline_file(900), "(save format 900", 6},
        {"a version no one wrote", riftline_file(0), "save format 0, which no version", 6},
        {"a negative version", riftline_file(-3), "save format -3", 6},
        {"another program's database",
         [](const fs::path& f) {
             Raw raw(f);
             raw.exec("CREATE TABLE places(url TEXT, visits INTEGER)");
             raw.exec("INSERT INTO places VALUES('https://example.org', 3)");
         },
         "is not a Riftline save"},
        {"a table named like ours of another shape",
         [](const fs::path& f) {
             Raw raw(f);
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)");
             raw.exec("INSERT INTO prefs VALUES('GetGold', x'0102')");
         },
         "is not a Riftline save"},
        {"another program's application id",
         [](const fs::path& f) {
             Raw raw(f);
             raw.exec("PRAGMA application_id = 1234567");
             raw.exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, "
                 "tvalue TEXT)");
         },
         "is not a Riftline save"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.path / std::to_string(++n);
        fs::create_directories(folder);
        const fs::path file = folder / "riftline.save";
        c.make(file);
        std::map<std::string, std::string> before;
        for (const std::string& name : names_in(folder)) before[name] = read_bytes(folder / name);
        before["riftline.save.lock"] = "";  // the one file the game adds: its lock, empty

        Log l;
        SaveOpening report;
        {
            auto st = open_storage(file.string(), l, report);
            EXPECT_FALSE(report.on_disk);
            EXPECT_EQ(report.moved_to, "");
            ASSERT_EQ(l.warnings().size(), 1u) << ::testing::PrintToString(l.warnings());
            EXPECT_NE(l.warnings()[0].find("\"" + file.string() + "\""), std::string::npos)
                << l.warnings()[0];
            EXPECT_NE(l.warnings()[0].find(c.message), std::string::npos) << l.warnings()[0];
            EXPECT_NE(l.warnings()[0].find("left as it is"), std::string::npos) << l.warnings()[0];
            EXPECT_NE(l.warnings()[0].find("in memory only"), std::string::npos) << l.warnings()[0];
            EXPECT_EQ(st->get_int("UnlockedStage"), c.unlocked);
            st->set_int("UnlockedStage", 2);
            st->set_text("Playernames", "Mira");
            EXPECT_EQ(st->get_int("UnlockedStage"), 2);
            EXPECT_EQ(st->get_text("Playernames"), "Mira");
        }
        std::map<std::string, std::string> after;
        for (const std::string& name : names_in(folder)) after[name] = read_bytes(folder / name);
        EXPECT_EQ(after.size(), before.size());
        // The -shm is SQLite's shared index of the -wal, rebuilt by every reader; the save and its
        // -wal are what hold data.
        for (const auto& [name, bytes] : before)
            if (!name.ends_with("-shm")) {
                EXPECT_TRUE(after[name] == bytes) << name << " changed";
            }
    }
}

TEST_F(SqliteFile, AFolderWhereTheSaveShouldBeIsLeftAlone) {
    const fs::path file = dir.path / "riftline.save";
    fs::create_directories(file / "inside");
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    EXPECT_FALSE(report.on_disk);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("is not a file"), std::string::npos) << log.warnings()[0];
    st->set_int("k", 7);
    EXPECT_EQ(st->get_int("k"), 7);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

// ---- damaged files ---------------------------------------------------------------------------

// Each kind of damage to a real save: the game says so once, keeps the damaged file aside under a
// time-stamped name, and starts again from the defaults in a new file at the same path.
TEST_F(SqliteFile, ADamagedSaveIsMovedAsideAndANewOneStarts) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> damage;  // the good file's bytes in, damaged out
    };
    const std::vector<Case> cases = {
        {"cut inside the header", [](const std::string& g) { return g.substr(0, 60); }},
        {"cut to a few bytes", [](const std::string& g) { return g.substr(0, 10); }},
        {"cut after the first page", [](const std::string& g) { return g.substr(0, 4096); }},
        {"cut in the middle of a page", [](const std::string& g) { return g.substr(0, g.size() / 2 + 100); }},
        {"the first page overwritten",
         [](const std::string& g) {
             std::string d = g;
             for (size_t i = 100; i < 4096; ++i) d[i] = static_cast<char>(i * 7);
             return d;
         }},
        {"a later page overwritten",
         [](const std::string& g) {
             std::string d = g;
             for (size_t i = 4096; i < d.size(); ++i) d[i] = static_cast<char>(0xA5 ^ i);
             return d;
         }},
        {"garbage bytes",
         [](const std::string&) {
             std::mt19937 rng(7);
             std::string d(9000, '\0');
             for (char& c : d) c = static_cast<char>(rng());
             return d;
         }},
        {"all zeros", [](const std::string& g) { return std::string(g.size(), '\0'); }},
        {"a text file", [](const std::string&) { return std::string("UnlockedStage=6\nGetGold=99999\n"); }},
        {"a picture", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
    };
    const fs::path file = dir.path / "riftline.save";
    std::set<std::string> moved_names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_save(file);
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // closed cleanly: everything is in the file
        const std::string damaged = c.damage(read_bytes(file));
        write_bytes(file, damaged);

        Log l;
        SaveOpening report;
        {
            auto st = open_storage(file.string(), l, report);
            EXPECT_TRUE(report.on_disk) << report.message;
            ASSERT_EQ(l.warnings().size(), 1u) << ::testing::PrintToString(l.warnings());
            const std::string& line = l.warnings()[0];
            EXPECT_NE(line.find("\"" + file.string() + "\" is damaged"), std::string::npos) << line;
            EXPECT_NE(line.find("moved aside to \"" + report.moved_to + "\""), std::string::npos) << line;
            EXPECT_NE(line.find("a new save starts"), std::string::npos) << line;
            // The player is told on screen too, with where the old save is kept.
            ASSERT_TRUE(st->set_aside().has_value());
            EXPECT_EQ(st->set_aside()->why, SetAside::damaged);
            EXPECT_EQ(st->set_aside()->kept_at, report.moved_to);
            EXPECT_EQ(st->problem(), "");
            // The new save holds the defaults and keeps what is set in it.
            EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
            EXPECT_FALSE(st->lookup("Playernames").has_value());
            st->set_int("UnlockedStage", 2);
        }
        // Moved, not copied or deleted: beside the save, under a time-stamped name, byte for byte.
        const fs::path moved(report.moved_to);
        EXPECT_EQ(moved.parent_path(), file.parent_path());
        EXPECT_TRUE(std::regex_match(moved.filename().string(),
                                     std::regex(R"(riftline\.save\.damaged-\d{8}-\d{6}(-\d+)?)")))
            << moved;
        EXPECT_TRUE(read_bytes(moved) == damaged);
        EXPECT_TRUE(moved_names.insert(moved.filename().string()).second)
            << "an earlier damaged file was replaced";
        Log again;
        auto st = open_storage(file.string(), again);
        EXPECT_EQ(st->get_int("UnlockedStage"), 2);
        EXPECT_TRUE(again.warnings().empty()) << ::testing::PrintToString(again.warnings());
        EXPECT_FALSE(st->set_aside().has_value());
    }
    // Every damaged file is still there, each with its own bytes.
    for (const std::string& name : moved_names) EXPECT_TRUE(fs::exists(dir.path / name)) << name;
}

TEST_F(SqliteFile, AnEmptiedFileStartsANewSaveWithoutComplaint) {
    // Cut to nothing, as a first run killed while creating it: there is nothing to keep.
    const fs::path file = dir.path / "riftline.save";
    write_bytes(file, "");
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    EXPECT_TRUE(report.on_disk);
    EXPECT_EQ(report.message, "");
    st->set_int("k", 1);
    EXPECT_EQ(st->get_int("k"), 1);
    EXPECT_EQ(names_in(dir.path).count("riftline.save"), 1u);
}

TEST_F(SqliteFile, ADamagedSavesCompanionFilesGoAsideWithIt) {
    const fs::path file = dir.path / "riftline.save";
    const std::string wal = "write-ahead log of the damaged save", shm = "its index";
    write_bytes(file, std::string(5000, 'x'));
    write_bytes(file.string() + "-wal", wal);
    write_bytes(file.string() + "-shm", shm);
    write_bytes(file.string() + "-journal", "a rollback journal");
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        ASSERT_TRUE(report.on_disk) << report.message;
        st->set_int("GetGold", 5);
    }
    EXPECT_TRUE(read_bytes(report.moved_to) == std::string(5000, 'x'));
    EXPECT_TRUE(read_bytes(report.moved_to + "-wal") == wal);
    EXPECT_TRUE(read_bytes(report.moved_to + "-shm") == shm);
    EXPECT_EQ(read_bytes(report.moved_to + "-journal"), "a rollback journal");
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    auto st = open_storage(file.string(), log);
    EXPECT_EQ(st->get_int("GetGold"), 5);
}

TEST_F(SqliteFile, AMovedAsideFileIsNeverReplacedBySameSecondDamage) {
    // Names already taken for this second and the next: the new one goes past them.
    const fs::path file = dir.path / "riftline.save";
    std::vector<std::pair<std::string, std::string>> moved;
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = "damage number " + std::to_string(i) + std::string(600, 'z');
        write_bytes(file, bytes);
        Log l;
        SaveOpening report;
        open_storage(file.string(), l, report);
        ASSERT_FALSE(report.moved_to.empty()) << report.message;
        moved.emplace_back(report.moved_to, bytes);
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
    }
    std::set<std::string> distinct;
    for (const auto& [path, bytes] : moved) {
        distinct.insert(path);
        EXPECT_TRUE(read_bytes(path) == bytes) << path;
    }
    EXPECT_EQ(distinct.size(), moved.size());
}

// ---- folders and files that cannot be written --------------------------------------------------

TEST_F(SqliteFile, NoFolderForTheSaveIsAProblemThePlayerIsToldOf) {
    // No HOME and no XDG_DATA_HOME: the run is told it has no save path at all.
    SaveOpening report;
    auto st = open_storage("", log, report);
    EXPECT_FALSE(report.on_disk);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(
        log.warnings()[0],
        "there is no folder to keep the saved game in (neither XDG_DATA_HOME nor HOME is set); this run "
        "keeps its progress in memory only");
    EXPECT_EQ(st->problem(), "there is no folder to keep the save in");
    st->set_int("GetGold", 4);
    EXPECT_EQ(st->get_int("GetGold"), 4);
}

TEST_F(SqliteFile, AFolderThatCannotBeMadeMeansAnInMemorySave) {
    // A plain file where the save's folder should be: no one, root included, can make the folder.
    const fs::path blocker = dir.path / "riftline";
    write_bytes(blocker, "a file, not a folder");
    const fs::path file = blocker / "saves" / "riftline.save";
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    EXPECT_FALSE(report.on_disk);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("folder of the saved game \"" + file.string() + "\" cannot be made"),
              std::string::npos)
        << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find("in memory only"), std::string::npos);
    st->set_text("Playernames", "Kai");
    EXPECT_EQ(st->get_text("Playernames"), "Kai");
    EXPECT_EQ(read_bytes(blocker), "a file, not a folder");
}

TEST_F(SqliteFile, ASaveInAReadOnlyFolderMeansAnInMemorySave) {
    if (root()) GTEST_SKIP() << "running as root: folder permissions do not stop root from writing";
    const fs::path folder = dir.path / "locked";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SaveOpening report;
    {
        auto st = open_storage((folder / "riftline.save").string(), log, report);
        EXPECT_FALSE(report.on_disk);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find("in memory only"), std::string::npos) << log.warnings()[0];
        st->set_int("GetGold", 4);
        EXPECT_EQ(st->get_int("GetGold"), 4);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SqliteFile, AReadOnlySaveIsPlayedFromInMemory) {
    if (root()) GTEST_SKIP() << "running as root: file permissions do not stop root from writing";
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    fs::permissions(file, fs::perms::owner_read);
    const std::string before = read_bytes(file);
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        EXPECT_FALSE(report.on_disk);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find("cannot be written"), std::string::npos) << log.warnings()[0];
        EXPECT_EQ(st->get_int("UnlockedStage"), 5);  // the run starts from the file's values
        st->set_int("UnlockedStage", 6);
        EXPECT_EQ(st->get_int("UnlockedStage"), 6);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(read_bytes(file) == before);
}

TEST_F(SqliteFile, AChangeTheFileWillNotTakeIsKeptInMemoryAndReported) {
    // Another connection holds the write lock for longer than a change waits.
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    auto st = open_storage(file.string(), log);
    Raw other(file);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    st->set_int("GetGold", 1300);
    EXPECT_EQ(st->get_int("GetGold"), 1300);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("could not save the saved game \"" + file.string() + "\""),
              std::string::npos)
        << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find("starting from what the file holds"), std::string::npos);
    // The rest of the run goes on in memory, from everything the file held.
    EXPECT_EQ(st->get_int("UnlockedStage"), 5);
    EXPECT_EQ(st->get_text("Playernames"), "อรุณ");
    st->delete_key("UnlockedStage");
    EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
    st->set_text("Playernames", "Mira");
    EXPECT_EQ(st->get_text("Playernames"), "Mira");
    EXPECT_EQ(log.warnings().size(), 1u);
    other.exec("ROLLBACK");
}

// ---- one copy of the game per save -----------------------------------------------------------

TEST_F(SqliteFile, ASecondCopyOnTheSameSavePlaysFromMemoryAndLeavesTheFirstOnesFilesAlone) {
    const fs::path file = dir.path / "riftline.save";
    auto first = open_storage(file.string(), log);
    first->set_int("UnlockedStage", 3);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    ASSERT_TRUE(fs::exists(file.string() + "-shm"));
    Log second_log;
    SaveOpening report;
    {
        auto second = open_storage(file.string(), second_log, report);
        EXPECT_FALSE(report.on_disk);
        ASSERT_EQ(second_log.warnings().size(), 1u) << ::testing::PrintToString(second_log.warnings());
        EXPECT_EQ(second_log.warnings()[0],
                  "the saved game \"" + file.string() +
                      "\" is in use by another copy of Riftline; this run keeps its "
                      "progress in memory only, starting from what the file holds");
        EXPECT_EQ(second->problem(), "another copy of Riftline is using the save");
        EXPECT_EQ(second->get_int("UnlockedStage"), 3);
        second->set_int("UnlockedStage", 9);
        second->set_int("GetGold", 50);
        EXPECT_EQ(second->get_int("UnlockedStage"), 9);
        EXPECT_TRUE(fs::exists(file.string() + "-wal"));
        EXPECT_TRUE(fs::exists(file.string() + "-shm"));
    }
    // The first copy's save took none of the second's changes and goes on taking its own.
    first->set_int("GetCrystal", 2);
    EXPECT_EQ(first->get_int("UnlockedStage"), 3);
    EXPECT_FALSE(first->lookup("GetGold").has_value());
    EXPECT_EQ(first->problem(), "");
    first.reset();
    // Once the first copy is gone the save is free again.
    Log third_log;
    auto third = open_storage(file.string(), third_log, report);
    EXPECT_TRUE(report.on_disk) << report.message;
    EXPECT_EQ(third->get_int("UnlockedStage"), 3);
    EXPECT_EQ(third->get_int("GetCrystal"), 2);
    EXPECT_TRUE(log.warnings().empty() && third_log.warnings().empty());
}

// Two real processes on one save, the second started while the first stands at each step of its
// opening and of its run: the first one's every change is in the file, the second one's none, the
// file passes the full check, and the second says why.
TEST_F(SqliteFile, TwoProcessesOnOneSaveWithTheTimingForcedLoseNothing) {
    constexpr int kRounds = 100;
    constexpr int kFirstWrites = 300, kSecondWrites = 100, kWrittenBeforePause = 150;
    const char* const stages[] = {"locked", "looked", "opened", "writing"};
    int passed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string stage = stages[round % 4];
        SCOPED_TRACE("round " + std::to_string(round) + ", second copy starts at \"" + stage + "\"");
        const fs::path file = dir.path / ("two" + std::to_string(round) + ".save");
        if (round % 8 >= 4) make_save(file);  // half the rounds on an existing save, half on a new one
        int paused[2], go[2], told[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t first = ::fork();
        ASSERT_GE(first, 0);
        if (first == 0) {
            auto pause = [&] {
                char c = 'p';
                if (::write(paused[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(3);
            };
            Log l;
            SaveOpening report;
            auto st = open_storage(file.string(), l, report, [&](const char* at) {
                if (stage == at) pause();
            });
            if (!report.on_disk) ::_exit(4);
            for (int i = 0; i < kFirstWrites; ++i) {
                if (stage == "writing" && i == kWrittenBeforePause) pause();
                st->set_int("First" + std::to_string(i), i);
            }
            ::_exit(st->problem().empty() ? 0 : 5);
        }
        char c = 0;
        ASSERT_EQ(::read(paused[0], &c, 1), 1);
        ASSERT_EQ(::pipe(told), 0);  // after the first fork, so that only the second holds its end
        const pid_t second = ::fork();
        ASSERT_GE(second, 0);
        if (second == 0) {
            Log l;
            SaveOpening report;
            auto st = open_storage(file.string(), l, report);
            int seen = 0;
            for (int i = 0; i < kFirstWrites; ++i)
                seen += st->lookup("First" + std::to_string(i)).has_value();
            for (int i = 0; i < kSecondWrites; ++i) st->set_int("Second" + std::to_string(i), i);
            const std::string said = std::to_string(report.on_disk) + " " + std::to_string(seen) + " " +
                                     (l.warnings().empty() ? "" : l.warnings()[0]);
            ::_exit(::write(told[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 2);
        }
        ::close(told[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::string said;
        char buf[512];
        for (ssize_t n; (n = ::read(told[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
        const std::string seen = stage == "writing" ? std::to_string(kWrittenBeforePause) : "0";
        EXPECT_EQ(said.substr(0, said.find(" in use")),
                  "0 " + seen + " the saved game \"" + file.string() + "\" is")
            << said;
        EXPECT_NE(said.find("is in use by another copy of Riftline"), std::string::npos) << said;
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        ASSERT_EQ(::waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        for (int fd : {paused[0], paused[1], go[0], go[1], told[0]}) ::close(fd);

        Raw raw(file, SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.one("PRAGMA integrity_check"), "ok");
        Table rows;
        ASSERT_TRUE(raw.rows(rows));
        int firsts = 0, seconds = 0;
        for (const auto& [key, value] : rows) {
            if (key.rfind("First", 0) == 0 && value == Storage::Value(std::stoi(key.substr(5)))) ++firsts;
            if (key.rfind("Second", 0) == 0) ++seconds;
        }
        EXPECT_EQ(firsts, kFirstWrites);
        EXPECT_EQ(seconds, 0);
        if (HasFailure()) break;
        ++passed;
    }
    std::printf("[ two      ] %d of %d forced double starts kept every write of the first copy\n", passed,
                kRounds);
    EXPECT_EQ(passed, kRounds);
}

// ---- damage that only the full check sees, and leftovers of earlier saves ---------------------

TEST_F(SqliteFile, AnIndexThatDisagreesWithItsTableIsDamage) {
    // The key indexes of the table of values and of another table of the same shape and size are
    // swapped: each page is sound and used once (quick_check says ok), but each index lists the
    // other table's keys, so a look-up by key finds nothing.
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    {
        Raw raw(file);
        ASSERT_TRUE(
            raw.exec("CREATE TABLE other(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "ivalue INTEGER, tvalue TEXT)"));
        ASSERT_TRUE(
            raw.exec("INSERT INTO other VALUES('a', 0, 1, NULL), ('b', 0, 1, NULL), ('c', 0, 1, NULL), "
                     "('d', 0, 1, NULL)"));
        const std::string ours =
            raw.one("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
        const std::string theirs =
            raw.one("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_other_1'");
        ASSERT_TRUE(raw.exec("PRAGMA writable_schema = ON"));
        ASSERT_TRUE(raw.exec(
            "UPDATE sqlite_schema SET rootpage = CASE name WHEN 'sqlite_autoindex_prefs_1' THEN " + theirs +
            " ELSE " + ours + " END WHERE name IN ('sqlite_autoindex_prefs_1', 'sqlite_autoindex_other_1')"));
    }
    {
        Raw raw(file);
        ASSERT_EQ(raw.one("PRAGMA quick_check"), "ok");
        ASSERT_NE(raw.one("PRAGMA integrity_check"), "ok");
    }
    const std::string damaged = read_bytes(file);
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    EXPECT_TRUE(report.on_disk);
    ASSERT_FALSE(report.moved_to.empty()) << report.message;
    EXPECT_NE(report.message.find("is damaged (the database check says:"), std::string::npos)
        << report.message;
    // The check's report comes in several lines; the log gets one.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(log.warnings()[0].find('\n'), std::string::npos) << log.warnings()[0];
    ASSERT_TRUE(st->set_aside().has_value());
    EXPECT_EQ(st->set_aside()->kept_at, report.moved_to);
    EXPECT_TRUE(read_bytes(report.moved_to) == damaged);
    EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
}

TEST_F(SqliteFile, ADamageReportOfSeveralLinesIsOneLineOnTheLog) {
    // Pages of a table whose entry was cut from the schema: the full check reports them in lines
    // of their own ("*** in database main ***", then "Page 4 is never used").
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    {
        Raw raw(file);
        ASSERT_TRUE(raw.exec("CREATE TABLE other(x)"));
        ASSERT_TRUE(
            raw.exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40) "
                     "INSERT INTO other SELECT randomblob(500) FROM c"));
        ASSERT_TRUE(raw.exec("PRAGMA writable_schema = ON"));
        ASSERT_TRUE(raw.exec("DELETE FROM sqlite_schema WHERE name = 'other'"));
    }
    ASSERT_NE(Raw(file).one("PRAGMA integrity_check(1)").find('\n'), std::string::npos);
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    ASSERT_FALSE(report.moved_to.empty()) << report.message;
    ASSERT_EQ(log.warnings().size(), 1u);
    const std::string& line = log.warnings()[0];
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("the database check says: *** in database main *** / Page"), std::string::npos)
        << line;
    std::vector<std::string> sunk;
    Log other;
    other.add_sink([&](const std::string& l) { sunk.push_back(l); });
    other.warn("first\r\nsecond\nthird\n");
    EXPECT_EQ(sunk, std::vector<std::string>{"[riftline] first / second / third"});
}

TEST_F(SqliteFile, CompanionsLeftWithoutTheirSaveAreMovedAsideNotReadIntoANewOne) {
    // A -wal that holds real changes of some other save, left under this save's name with no file
    // beside it (a crash between moving a damaged save and its companions, on an older version).
    const fs::path file = dir.path / "riftline.save";
    const fs::path donor = dir.path / "donor.db";
    {
        Raw raw(donor);
        sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_TRUE(raw.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(
            raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "ivalue INTEGER, tvalue TEXT)"));
        ASSERT_TRUE(raw.exec("PRAGMA application_id = " + std::to_string(kSaveApplicationId)));
        ASSERT_TRUE(raw.exec("PRAGMA user_version = " + std::to_string(kSaveFormatVersion)));
        ASSERT_TRUE(raw.exec("INSERT INTO prefs VALUES('UnlockedStage', 0, 7, NULL)"));
        fs::copy_file(donor.string() + "-wal", file.string() + "-wal");
        fs::copy_file(donor.string() + "-shm", file.string() + "-shm");
    }
    const std::string wal = read_bytes(file.string() + "-wal");
    ASSERT_GT(wal.size(), 1000u);
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        EXPECT_TRUE(report.on_disk) << report.message;
        ASSERT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
        EXPECT_NE(
            log.warnings()[0].find("files of an earlier save were left beside \"" + file.string() + "\""),
            std::string::npos)
            << log.warnings()[0];
        EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
        st->set_int("GetGold", 5);
    }
    EXPECT_TRUE(read_bytes(report.moved_to + "-wal") == wal);
    Log again;
    {
        Log l;
        write_bytes(file.string() + "-journal", "left by a save removed by hand");
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        SaveOpening r;
        auto st = open_storage(file.string(), l, r);
        ASSERT_TRUE(st->set_aside().has_value());
        EXPECT_EQ(st->set_aside()->why, SetAside::leftovers);
        EXPECT_EQ(st->set_aside()->kept_at, r.moved_to + "-journal");
        EXPECT_EQ(read_bytes(st->set_aside()->kept_at), "left by a save removed by hand");
        st->set_int("GetGold", 5);
    }
    auto st = open_storage(file.string(), again);
    EXPECT_EQ(st->get_int("GetGold"), 5);
    EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
    EXPECT_TRUE(again.warnings().empty()) << ::testing::PrintToString(again.warnings());
}

TEST_F(SqliteFile, ACrashAtAnyPointOfAMoveAsideLeavesASaveThatOpens) {
    // The states a crash can leave while a damaged save with a -wal and -shm is moved aside,
    // companions first: each next start ends with a working save on disk.
    const fs::path file = dir.path / "riftline.save";
    const fs::path aside = dir.path / "riftline.save.damaged-20260101-000000";
    struct Case {
        const char* what;
        bool main_left, wal_left, shm_left;
    };
    const std::vector<Case> cases = {
        {"nothing moved yet", true, true, true},
        {"the -wal moved", true, false, true},
        {"both companions moved", true, false, false},
        {"everything moved", false, false, false},
        // The state an older order (the file first) could leave: companions under the save's name.
        {"the file moved, its companions not", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove(e.path());
        const std::string bytes = std::string(5000, 'x');
        write_bytes(c.main_left ? file : aside, bytes);
        write_bytes((c.wal_left ? file.string() : aside.string()) + "-wal", "old wal");
        write_bytes((c.shm_left ? file.string() : aside.string()) + "-shm", "old shm");
        Log l;
        SaveOpening report;
        auto st = open_storage(file.string(), l, report);
        EXPECT_TRUE(report.on_disk) << report.message;
        st->set_int("GetGold", 5);
        EXPECT_EQ(st->get_int("GetGold"), 5);
        EXPECT_EQ(st->problem(), "");
    }
}

// ---- save names and values -------------------------------------------------------------------

TEST_F(SqliteFile, AFileUriIsAPlainFileNameNeverAUri) {
    // Another program's database, named through a URI that would open it read-write.
    const fs::path other = dir.path / "other.db";
    {
        Raw raw(other);
        ASSERT_TRUE(raw.exec("CREATE TABLE places(url TEXT)"));
    }
    const std::string before = read_bytes(other);
    const fs::path was = fs::current_path();
    fs::current_path(dir.path);
    {
        SaveOpening report;
        auto st = open_storage("file:" + other.string() + "?mode=rwc", log, report);
        st->set_int("GetGold", 3);
        EXPECT_TRUE(report.on_disk) << report.message;
    }
    fs::current_path(was);
    EXPECT_TRUE(read_bytes(other) == before);
    EXPECT_TRUE(fs::exists(dir.path / ("file:" + other.parent_path().string())));
}

TEST_F(SqliteFile, OddValuesInTheFileReadSafely) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    {
        Raw raw(file);
        ASSERT_TRUE(
            raw.exec("INSERT INTO prefs VALUES('Big', 0, 9223372036854775807, NULL), "
                     "('Small', 0, -9223372036854775808, NULL), ('Above', 0, 2147483648, NULL), "
                     "('Text', 0, '12abc', NULL), ('Real', 0, 1.5, NULL), ('Nothing', 0, NULL, NULL)"));
    }
    auto st = open_storage(file.string(), log);
    EXPECT_EQ(st->get_int("Big"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(st->get_int("Small"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(st->get_int("Above"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(st->get_int("Text"), 0);
    EXPECT_FALSE(st->lookup("Text").has_value());
    EXPECT_FALSE(st->lookup("Real").has_value());
    EXPECT_FALSE(st->lookup("Nothing").has_value());
    EXPECT_EQ(st->get_int("UnlockedStage"), 5);
    ASSERT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
    EXPECT_NE(log.warnings()[0].find("damaged value under \"Text\""), std::string::npos) << log.warnings()[0];
}

TEST_F(SqliteFile, AMarkedSaveWithATableOfTheWrongShapeIsSaidInPlainWords) {
    const fs::path file = dir.path / "riftline.save";
    {
        Raw raw(file);
        ASSERT_TRUE(raw.exec("CREATE TABLE prefs(key TEXT, kind INTEGER, ivalue INTEGER, tvalue TEXT)"));
        ASSERT_TRUE(raw.exec("PRAGMA application_id = " + std::to_string(kSaveApplicationId)));
        ASSERT_TRUE(raw.exec("PRAGMA user_version = " + std::to_string(kSaveFormatVersion)));
    }
    SaveOpening report;
    auto st = open_storage(file.string(), log, report);
    EXPECT_FALSE(report.on_disk);
    EXPECT_EQ(report.message, "the saved game \"" + file.string() +
                                  "\" has its table of values in a shape this version of Riftline does not "
                                  "write; it is left as it is; this run keeps its progress in memory only");
    EXPECT_FALSE(st->problem().empty());
}

TEST_F(SqliteFile, AReadableSaveInAReadOnlyFolderIsPlayedFromItsValues) {
    if (root()) GTEST_SKIP() << "running as root: folder permissions do not stop root from writing";
    const fs::path folder = dir.path / "locked";
    const fs::path file = folder / "riftline.save";
    make_save(file);
    fs::remove(file.string() + ".lock");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        EXPECT_FALSE(report.on_disk);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find("starting from what the file holds"), std::string::npos)
            << log.warnings()[0];
        EXPECT_EQ(st->get_int("UnlockedStage"), 5);
        EXPECT_EQ(st->get_text("Playernames"), "อรุณ");
        EXPECT_EQ(st->problem(), "the save cannot be written");
    }
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SqliteFile, AChangeTheFileRefusesIsAProblemTheGameCanShow) {
    const fs::path file = dir.path / "riftline.save";
    auto st = open_storage(file.string(), log);
    EXPECT_EQ(st->problem(), "");
    Raw other(file);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    st->set_int("GetGold", 1);
    other.exec("ROLLBACK");
    EXPECT_EQ(st->problem(), "another program holds the save");
}

// ---- companions that are not the save's own ----------------------------------------------------

// Another database, in rollback mode, in the middle of a change that spilled into its file: its
// -journal is hot (a crash there would leave it for SQLite to undo) and holds that database's own
// first pages.
std::string hot_journal_of_another_database(const fs::path& dir) {
    const fs::path other = dir / "other.db";
    Raw raw(other);
    raw.exec("PRAGMA journal_mode=DELETE");
    raw.exec("CREATE TABLE places(url TEXT, visits INTEGER)");
    raw.exec(
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
        "INSERT INTO places SELECT 'https://example.org/' || i, i FROM c");
    // A cache far smaller than the change makes SQLite write pages into the file before the end.
    raw.exec("PRAGMA cache_size = 1");
    raw.exec("BEGIN");
    raw.exec("UPDATE places SET url = url || randomblob(200)");
    const std::string journal = read_bytes(other.string() + "-journal");
    raw.exec("ROLLBACK");
    return journal;
}

// The -wal of a database left by a crash, its changes not yet folded into its file.
std::string wal_of(const fs::path& db, const std::function<void(Raw&)>& fill) {
    Raw raw(db);
    sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    raw.exec("PRAGMA journal_mode=WAL");
    fill(raw);
    return read_bytes(db.string() + "-wal");
}

// A -journal or -wal that belongs to another database is never applied to the save: SQLite would
// roll it back (or replay it) into the save, which would then hold the other database's pages, its
// own bytes surviving nowhere. It is moved aside, and the save plays on exactly as it was.
TEST_F(SqliteFile, ACompanionOfAnotherDatabaseIsMovedAsideNeverApplied) {
    struct Case {
        const char* what;
        const char* companion;
        std::function<std::string(const fs::path& scratch)> make;
    };
    const std::vector<Case> cases = {
        {"a hot journal of another database", "-journal", hot_journal_of_another_database},
        {"the -wal of another database", "-wal",
         [](const fs::path& scratch) {
             return wal_of(scratch / "other.db", [](Raw& raw) {
                 raw.exec("CREATE TABLE places(url TEXT, visits INTEGER)");
                 raw.exec("INSERT INTO places VALUES('https://example.org', 3)");
             });
         }},
        {"the -wal of a save of a newer format", "-wal",
         [](const fs::path& scratch) {
             const fs::path newer = scratch / "newer.save";
             make_save(newer);
             return wal_of(newer, [](Raw& raw) {
                 raw.exec("PRAGMA user_version = " + std::to_string(kSaveFormatVersion + 1));
                 raw.exec("INSERT INTO prefs VALUES('GetGold', 0, 1, NULL) ON CONFLICT DO NOTHING");
             });
         }},
        {"the -wal of an unmarked database with our table", "-wal",
         [](const fs::path& scratch) {
             const fs::path unmarked = scratch / "unmarked.db";
             make_save(unmarked);
             return wal_of(unmarked, [](Raw& raw) { raw.exec("PRAGMA application_id = 0"); });
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.path / std::to_string(++n);
        const fs::path scratch = folder / "scratch";
        fs::create_directories(scratch);
        const fs::path file = folder / "riftline.save";
        make_save(file);
        const std::string stray = c.make(scratch);
        ASSERT_GT(stray.size(), 1000u);
        if (std::string(c.companion) == "-journal") {
            ASSERT_EQ(stray.substr(0, 4), "\xd9\xd5\x05\xf9") << "the journal is not hot";
        }
        write_bytes(file.string() + c.companion, stray);
        const std::string before = read_bytes(file);

        Log l;
        SaveOpening report;
        auto st = open_storage(file.string(), l, report);
        EXPECT_TRUE(report.on_disk) << report.message;
        EXPECT_TRUE(read_bytes(file) == before) << "the save was changed";
        EXPECT_FALSE(read_bytes(file.string() + c.companion) == stray) << "still beside the save";
        ASSERT_EQ(l.warnings().size(), 1u) << ::testing::PrintToString(l.warnings());
        const std::string& line = l.warnings()[0];
        EXPECT_NE(line.find("the " + std::string(c.companion) + " beside the saved game \"" + file.string() +
                            "\" did not belong to it"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find("the save is kept as it was"), std::string::npos) << line;
        // Kept, byte for byte, under a name of its own beside the save.
        std::string kept;
        for (const std::string& name : names_in(folder))
            if (name.rfind("riftline.save.stray-", 0) == 0 && name.ends_with(c.companion)) kept = name;
        ASSERT_FALSE(kept.empty()) << ::testing::PrintToString(names_in(folder));
        EXPECT_TRUE(read_bytes(folder / kept) == stray);
        EXPECT_NE(line.find(kept), std::string::npos) << line;
        // The save plays on with its own values, and no notice: nothing of the player's was lost.
        EXPECT_EQ(st->get_int("GetGold"), 1200);
        EXPECT_EQ(st->get_text("Playernames"), "อรุณ");
        EXPECT_EQ(st->problem(), "");
        EXPECT_FALSE(st->set_aside().has_value());
        st->set_int("GetGold", 1300);
        st.reset();
        Log again;
        EXPECT_EQ(open_storage(file.string(), again)->get_int("GetGold"), 1300);
        EXPECT_TRUE(again.warnings().empty()) << ::testing::PrintToString(again.warnings());
    }
}

// A save's own companions are still applied: a -wal holding changes a crash left unfolded, and a
// hot -journal of the save's own change cut off in rollback mode.
TEST_F(SqliteFile, TheSavesOwnCompanionsAreApplied) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    {
        Raw raw(file);
        sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_TRUE(raw.exec("UPDATE prefs SET ivalue = 1500 WHERE key = 'GetGold'"));
    }
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    {
        Log l;
        auto st = open_storage(file.string(), l);
        EXPECT_EQ(st->get_int("GetGold"), 1500);
        EXPECT_TRUE(l.warnings().empty()) << ::testing::PrintToString(l.warnings());
    }
    // The same save in rollback mode, cut off in the middle of a change that reached its file.
    {
        Raw raw(file);
        ASSERT_TRUE(raw.exec("PRAGMA journal_mode=DELETE"));
        ASSERT_TRUE(
            raw.exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000) "
                     "INSERT INTO prefs SELECT 'Filler' || i, 1, NULL, hex(randomblob(60)) FROM c"));
        raw.exec("PRAGMA cache_size = 1");
        ASSERT_TRUE(raw.exec("BEGIN"));
        ASSERT_TRUE(raw.exec(
            "UPDATE prefs SET tvalue = tvalue || 'x', ivalue = 1 WHERE kind = 1 OR key = 'GetGold'"));
        const std::string journal = read_bytes(file.string() + "-journal");
        const std::string midway = read_bytes(file);
        raw.exec("ROLLBACK");
        ASSERT_EQ(journal.substr(0, 4), "\xd9\xd5\x05\xf9") << "the journal is not hot";
        write_bytes(file, midway);
        write_bytes(file.string() + "-journal", journal);
    }
    Log l;
    auto st = open_storage(file.string(), l);
    EXPECT_EQ(st->get_int("GetGold"), 1500);  // the change cut off is undone
    EXPECT_EQ(st->get_text("Playernames"), "อรุณ");
    EXPECT_TRUE(l.warnings().empty()) << ::testing::PrintToString(l.warnings());
    EXPECT_EQ(Raw(file).one("PRAGMA integrity_check"), "ok");
}

// ---- schema objects the game never makes, and statements without end ----------------------------

// A run in a child process, for what could hang: false when it did not finish within `seconds`.
bool finishes_within(int seconds, const std::function<bool()>& run) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(run() ? 0 : 1);
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

// A trigger that never ends: the save's first write would run it.
constexpr const char* kSpinningTrigger =
    "CREATE TRIGGER spin AFTER INSERT ON prefs BEGIN SELECT count(*) FROM (WITH RECURSIVE c(x) AS "
    "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END";

// A save holding what the game never puts there (a trigger, a view, a table, an index) is moved
// aside like a damaged one, the player is told, and a new save starts: none of it ever runs.
TEST_F(SqliteFile, ASaveHoldingWhatTheGameNeverMakesIsMovedAsideAndNothingOfItRuns) {
    struct Case {
        const char* what;
        const char* sql;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"a trigger without end", kSpinningTrigger, "a trigger \"spin\""},
        {"a view", "CREATE VIEW gold AS SELECT ivalue FROM prefs WHERE key = 'GetGold'", "a view \"gold\""},
        {"another table", "CREATE TABLE notes(text TEXT)", "a table \"notes\""},
        {"an index of its own", "CREATE INDEX by_kind ON prefs(kind)", "an index \"by_kind\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path / ("odd" + std::to_string(++n) + ".save");
        make_save(file);
        ASSERT_TRUE(Raw(file).exec(c.sql));
        const std::string odd = read_bytes(file);
        EXPECT_TRUE(finishes_within(20, [&] {
            Log l;
            SaveOpening report;
            auto st = open_storage(file.string(), l, report);
            st->set_int("GetGold", 7);
            return report.on_disk && st->get_int("GetGold") == 7 && st->set_aside() &&
                   st->set_aside()->why == SetAside::strange && l.warnings().size() == 1 &&
                   l.warnings()[0].find(std::string("cannot be used (it holds ") + c.named) !=
                       std::string::npos &&
                   read_bytes(st->set_aside()->kept_at) == odd;
        })) << "the save hung the game, or was not moved aside";
        Log again;
        auto st = open_storage(file.string(), again);
        EXPECT_EQ(st->get_int("GetGold"), 7);
        EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
        EXPECT_TRUE(again.warnings().empty()) << ::testing::PrintToString(again.warnings());
    }
}

// Something put into the save while the game runs does not run either: the game's connection runs
// no trigger, and every statement it runs has a bound.
TEST_F(SqliteFile, ATriggerAddedWhileTheGameRunsNeverRuns) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    EXPECT_TRUE(finishes_within(20, [&] {
        Log l;
        auto st = open_storage(file.string(), l);
        if (!Raw(file).exec(kSpinningTrigger)) return false;
        st->set_int("GetGold", 8);
        st->set_int("Fresh", 1);
        return st->get_int("GetGold") == 8 && st->problem().empty() && rows_of(file).count("Fresh") == 1;
    })) << "a write ran the trigger";
}

// ---- the lock ----------------------------------------------------------------------------------

// Something at the lock's name that cannot hold a lock (a link: to /dev/null, to nothing, to
// another file; a folder) is refused, never followed: the game plays from the save's values in
// memory, says why, and writes nothing.
TEST_F(SqliteFile, ALockFileThatIsALinkIsRefusedAndNothingIsWritten) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    const fs::path elsewhere = dir.path / "elsewhere.txt";
    write_bytes(elsewhere, "someone's notes");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a link to /dev/null", [](const fs::path& lock) { fs::create_symlink("/dev/null", lock); },
         "it is a link to another file"},
        {"a link to nothing", [&](const fs::path& lock) { fs::create_symlink(dir.path / "none", lock); },
         "it is a link to another file"},
        {"a link to a file", [&](const fs::path& lock) { fs::create_symlink(elsewhere, lock); },
         "it is a link to another file"},
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }, "a folder is in its place"},
        {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
         "it is not a plain file"},
    };
    const fs::path lock = file.string() + ".lock";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(lock);
        c.make(lock);
        const std::string before = read_bytes(file);
        for (int copy = 0; copy < 2; ++copy) {  // two copies at once: neither writes
            Log l;
            SaveOpening report;
            auto st = open_storage(file.string(), l, report);
            EXPECT_FALSE(report.on_disk);
            ASSERT_EQ(l.warnings().size(), 1u);
            EXPECT_EQ(l.warnings()[0],
                      "the lock file \"" + lock.string() + "\" of the saved game \"" + file.string() +
                          "\" cannot be used (" + c.why +
                          "), so the save is not written; this run keeps its progress in memory "
                          "only, starting from what the file holds");
            EXPECT_EQ(st->problem(), "the save's lock file cannot be used");
            EXPECT_EQ(st->get_int("GetGold"), 1200);
            st->set_int("GetGold", 1);
            EXPECT_EQ(st->get_int("GetGold"), 1);
        }
        EXPECT_TRUE(read_bytes(file) == before);
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
        EXPECT_EQ(read_bytes(elsewhere), "someone's notes");
    }
}

// A lock file removed while the game runs: a second copy started then takes a new one and owns
// the save; the first notices before its next change and goes on in memory, so the two never
// both write. With no second copy, the first makes its lock again and plays on.
TEST_F(SqliteFile, ALockFileRemovedWhileTheGameRunsLeavesOneOwner) {
    const fs::path file = dir.path / "riftline.save";
    const fs::path lock = file.string() + ".lock";
    make_save(file);
    {
        auto first = open_storage(file.string(), log);
        fs::remove(lock);
        first->set_int("GetGold", 1300);  // nobody else came: its lock is made again
        EXPECT_EQ(first->problem(), "");
        EXPECT_TRUE(fs::exists(lock));
        Log second_log;
        SaveOpening report;
        auto second = open_storage(file.string(), second_log, report);
        EXPECT_FALSE(report.on_disk) << "two owners";
        EXPECT_EQ(second->get_int("GetGold"), 1300);
    }
    auto first = open_storage(file.string(), log);
    fs::remove(lock);
    Log second_log;
    SaveOpening report;
    auto second = open_storage(file.string(), second_log, report);
    ASSERT_TRUE(report.on_disk) << report.message;
    second->set_int("GetGold", 2000);
    first->set_int("GetGold", 5);
    first->set_int("GetCrystal", 5);
    EXPECT_EQ(first->problem(), "another copy of Riftline took the save over");
    EXPECT_EQ(first->get_int("GetGold"), 5);  // its own run goes on, in memory
    ASSERT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
    EXPECT_NE(log.warnings()[0].find("was removed or replaced while the game ran"), std::string::npos);
    EXPECT_EQ(second->get_int("GetGold"), 2000);
    EXPECT_FALSE(second->lookup("GetCrystal").has_value());
    const Table on_disk = rows_of(file);
    EXPECT_TRUE(on_disk.at("GetGold") == Storage::Value(2000));
    EXPECT_EQ(on_disk.count("GetCrystal"), 0u);
}

// ---- runs that cannot write: a full disk, a second copy ------------------------------------------

// A disk too full for SQLite's -shm: the game starts from the save's values in memory and says so,
// whether the values are in the file or still in its -wal.
TEST_F(SqliteFile, AFullDiskAtTheStartPlaysFromTheSavesValues) {
    for (bool in_wal : {false, true}) {
        SCOPED_TRACE(in_wal ? "values still in the -wal" : "values in the file");
        const fs::path file = dir.path / (in_wal ? "wal.save" : "file.save");
        make_save(file);
        if (in_wal) {
            Raw raw(file);
            sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_TRUE(raw.exec("UPDATE prefs SET ivalue = 1500 WHERE key = 'GetGold'"));
        }
        fs::remove(file.string() + "-shm");
        const int32_t gold = in_wal ? 1500 : 1200;
        EXPECT_TRUE(finishes_within(20, [&] {
            // No file may grow: the -shm cannot get its first page, nor the -wal its first frame.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return false;
            Log l;
            SaveOpening report;
            auto st = open_storage(file.string(), l, report);
            const bool told = l.warnings().size() == 1 &&
                              l.warnings()[0].find("starting from what the file holds") != std::string::npos;
            if (!told) std::fprintf(stderr, "%s\n", ::testing::PrintToString(l.warnings()).c_str());
            return !report.on_disk && told && !st->problem().empty() && st->get_int("GetGold") == gold &&
                   st->get_text("Playernames") == "อรุณ";
        }));
        Log after;
        EXPECT_EQ(open_storage(file.string(), after)->get_int("GetGold"), gold);
    }
}

// Every file of a save with its names and bytes.
std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const std::string& name : names_in(folder)) out[name] = read_bytes(folder / name);
    return out;
}

// A second copy reads the owner's values without writing, making or locking any of its files,
// also while the owner is between making its -wal and its -shm.
TEST_F(SqliteFile, ASecondCopyWritesNoneOfTheOwnersFiles) {
    const fs::path folder = dir.path / "owned";
    fs::create_directories(folder);
    const fs::path file = folder / "riftline.save";
    auto first = open_storage(file.string(), log);
    first->set_int("UnlockedStage", 3);
    first->set_text("Playernames", "Kai");
    const auto before = files_of(folder);
    ASSERT_EQ(before.count("riftline.save-shm"), 1u);
    for (int i = 0; i < 3; ++i) {
        Log l;
        auto second = open_storage(file.string(), l);
        EXPECT_EQ(second->get_int("UnlockedStage"), 3);
        EXPECT_EQ(second->get_text("Playernames"), "Kai");
        second->set_int("UnlockedStage", 9);
    }
    EXPECT_TRUE(files_of(folder) == before) << "the second copy changed the owner's files";
    first.reset();

    // The owner's -wal without its -shm, the lock held.
    make_save(file);
    {
        Raw raw(file);
        sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_TRUE(raw.exec("UPDATE prefs SET ivalue = 1500 WHERE key = 'GetGold'"));
    }
    fs::remove(file.string() + "-shm");
    const int held = ::open((file.string() + ".lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto without_shm = files_of(folder);
    Log l;
    SaveOpening report;
    auto second = open_storage(file.string(), l, report);
    EXPECT_FALSE(report.on_disk);
    EXPECT_EQ(second->get_int("GetGold"), 1500);
    EXPECT_NE(report.message.find("starting from what the file holds"), std::string::npos) << report.message;
    EXPECT_TRUE(files_of(folder) == without_shm);
    ::close(held);
}

// The header of the -wal beside `file` from its checkpoint count to its salts (they change each
// time the -wal starts over), or empty while there is none.
std::string wal_generation(const fs::path& file) {
    std::ifstream in(file.string() + "-wal", std::ios::binary);
    char header[24] = {};
    if (!in.read(header, sizeof header)) return {};
    return std::string(header + 12, header + 24);
}

// Second copies started again and again while the owner writes (its checkpoints folding the
// -wal into the file, its -wal started over): every one starts from the owner's values, none
// older than what the owner had committed when the copy started. The owner writes until this
// side has started enough copies across enough of its -wal's restarts, and only then is told to
// stop, so that no copy starts after the owner has let the save go, however slow the machine.
TEST_F(SqliteFile, EverySecondCopyStartedWhileTheOwnerWritesGetsItsValues) {
    const fs::path file = dir.path / "riftline.save";
    make_save(file);
    struct Shared {
        std::atomic<int> committed{-1};  // the owner's last change that its set_int returned from
        std::atomic<bool> stop{false};
    };
    static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
    void* mapped = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    Shared* shared = new (mapped) Shared;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        Log l;
        auto st = open_storage(file.string(), l);
        char c = 'o';
        if (::write(go[1], &c, 1) != 1) ::_exit(3);
        for (int i = 0; !shared->stop.load(); ++i) {
            st->set_int("GetGold", 1200 + i);
            shared->committed.store(i);
            st->set_text("Filler" + std::to_string(i % 300), std::string(200, 'f'));
        }
        ::_exit(st->problem().empty() ? 0 : 4);
    }
    char c = 0;
    ASSERT_EQ(::read(go[0], &c, 1), 1);
    // Enough copies, started over at least three of the -wal's lives; the owner's changes are
    // bounded too, so that a -wal that never starts over fails below instead of running on.
    constexpr int kCopies = 200, kRestarts = 3, kMostChanges = 1'000'000;
    std::set<std::string> generations;
    int copies = 0, with_values = 0, status = 0;
    bool gone = false;  // the owner stopped before it was told to
    for (; copies < kCopies ||
           (static_cast<int>(generations.size()) <= kRestarts && shared->committed.load() < kMostChanges);
         ++copies) {
        if (::waitpid(owner, &status, WNOHANG) == owner) {
            gone = true;
            break;
        }
        if (std::string g = wal_generation(file); !g.empty()) generations.insert(g);
        const int before = shared->committed.load();
        Log l;
        SaveOpening report;
        auto second = open_storage(file.string(), l, report);
        const int32_t gold = second->get_int("GetGold");
        const int after = shared->committed.load();
        if (!report.on_disk && gold >= 1200 + before && gold <= 1200 + after + 1 &&
            second->get_text("Playernames") == "อรุณ")
            ++with_values;
        else
            ADD_FAILURE() << "copy " << copies << " read GetGold " << gold << " with the owner's changes "
                          << before << " to " << after << " committed: " << report.message;
    }
    shared->stop.store(true);
    if (!gone) {
        ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    }
    EXPECT_FALSE(gone) << "the owner stopped after " << shared->committed.load() << " changes";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the owner failed: " << status;
    std::printf(
        "[ copies   ] %d of %d second copies started from the owner's values, over %zu lives of its -wal\n",
        with_values, copies, generations.size());
    EXPECT_EQ(with_values, copies);
    EXPECT_GT(static_cast<int>(generations.size()), kRestarts) << "the owner's -wal did not start over";
    ::munmap(mapped, sizeof(Shared));
    ::close(go[0]);
    ::close(go[1]);
}

// ---- a save that is a link -----------------------------------------------------------------------

TEST_F(SqliteFile, ASaveThatIsALinkToNothingMakesNoFileWhereItPoints) {
    const fs::path outside = dir.path / "outside";
    const fs::path folder = dir.path / "saves";
    fs::create_directories(outside);
    fs::create_directories(folder);
    const fs::path file = folder / "riftline.save";
    fs::create_symlink(outside / "taken.save", file);
    SaveOpening report;
    {
        auto st = open_storage(file.string(), log, report);
        EXPECT_FALSE(report.on_disk);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_EQ(log.warnings()[0], "the saved game \"" + file.string() + "\" is a link to \"" +
                                         (outside / "taken.save").string() +
                                         "\", which is not there; it is left as it is; this run keeps its "
                                         "progress in memory only");
        EXPECT_FALSE(st->problem().empty());
        st->set_int("GetGold", 3);
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(names_in(folder), std::set<std::string>{"riftline.save"});

    // A link to a save is that save: its companions and lock are kept beside it.
    make_save(outside / "real.save");
    fs::remove(file);
    fs::create_symlink(outside / "real.save", file);
    Log l;
    auto st = open_storage(file.string(), l);
    EXPECT_EQ(st->get_int("GetGold"), 1200);
    st->set_int("GetGold", 4);
    EXPECT_TRUE(l.warnings().empty()) << ::testing::PrintToString(l.warnings());
    EXPECT_EQ(names_in(folder), std::set<std::string>{"riftline.save"});
    EXPECT_TRUE(rows_of(outside / "real.save").at("GetGold") == Storage::Value(4));
}

// ---- durability: the store killed at random moments ------------------------------------------

// One change of the sequence a writer makes; the sequence comes from a seed, so a failing round
// repeats with the same changes and the same kill point.
struct Change {
    enum Kind { set_int, set_text, erase, clear } kind = set_int;
    std::string key;
    int32_t number = 0;
    std::string text;
};

std::vector<Change> changes_for(uint32_t seed, int count) {
    static const char* const keys[] = {"No1",           "No5",     "GiftNo1",    "NumberOfStage",
                                       "UnlockedStage", "GetGold", "GetCrystal", "Playernames",
                                       "fireset2",      "windset2"};
    static const char* const pieces[] = {"a", "Z", " ", "ท่าน", "\xF0\x9F\x98\x80", "\n", "'", "\"", "%"};
    std::mt19937 rng(seed);
    std::vector<Change> out;
    for (int i = 0; i < count; ++i) {
        Change c;
        c.key = keys[rng() % std::size(keys)];
        unsigned roll = rng() % 100;
        if (roll < 45) {
            c.kind = Change::set_int;
            c.number = static_cast<int32_t>(rng());
        } else if (roll < 85) {
            c.kind = Change::set_text;
            // Some texts span several pages, so a kill can land inside one value's write.
            size_t length = rng() % 4 == 0 ? rng() % 12000 : rng() % 40;
            while (c.text.size() < length) c.text += pieces[rng() % std::size(pieces)];
        } else if (roll < 97) {
            c.kind = Change::erase;
        } else {
            c.kind = Change::clear;
        }
        out.push_back(std::move(c));
    }
    return out;
}

void apply(Table& t, const Change& c) {
    switch (c.kind) {
        case Change::set_int:
            t[c.key] = c.number;
            break;
        case Change::set_text:
            t[c.key] = c.text;
            break;
        case Change::erase:
            t.erase(c.key);
            break;
        case Change::clear:
            t.clear();
            break;
    }
}

void apply(Storage& s, const Change& c) {
    switch (c.kind) {
        case Change::set_int:
            s.set_int(c.key, c.number);
            break;
        case Change::set_text:
            s.set_text(c.key, c.text);
            break;
        case Change::erase:
            s.delete_key(c.key);
            break;
        case Change::clear:
            s.delete_all();
            break;
    }
}

// The forked writer: opens the save through the game's own store and makes the changes, telling
// the parent after each one returns (0 once the store is open, then 1, 2, ...).
[[noreturn]] void write_until_killed(const std::string& file, const std::vector<Change>& changes, int go,
                                     int report) {
    char start = 0;
    if (::read(go, &start, 1) != 1) ::_exit(3);  // every writer starts once all of them exist
    Log log;
    auto store = open_storage(file, log);
    uint32_t done = 0;
    if (::write(report, &done, sizeof done) != sizeof done) ::_exit(2);
    for (const Change& c : changes) {
        apply(*store, c);
        ++done;
        if (::write(report, &done, sizeof done) != sizeof done) ::_exit(2);
    }
    ::_exit(0);
}

std::string describe(const Table& t) {
    std::string out;
    for (const auto& [k, v] : t) {
        out += k + "=";
        if (const int32_t* i = std::get_if<int32_t>(&v))
            out += std::to_string(*i);
        else
            out += "text(" + std::to_string(std::get<std::string>(v).size()) + " bytes)";
        out += " ";
    }
    return out;
}

// One killed writer: its changes, when it is killed, and what it reported before it died.
struct Writer {
    int round = 0;
    uint32_t seed = 0;
    int kill_after = 0;  // the report after which the kill is armed; -1: armed at once
    int delay_us = 0;    // how long after arming the kill lands
    fs::path file;
    std::vector<Change> changes;
    pid_t pid = -1;
    int fd = -1;
    long reported = -1;  // the last report read: -1 before the store was open
    bool armed = false;
    bool kill_sent = false;
    std::chrono::steady_clock::time_point due;
    int status = 0;
};

// Runs the writers side by side, each killed at its own moment, and collects their reports.
void run_and_kill(std::vector<Writer>& writers) {
    using clock = std::chrono::steady_clock;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    for (Writer& w : writers) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        w.pid = ::fork();
        ASSERT_GE(w.pid, 0);
        if (w.pid == 0) {
            ::close(fds[0]);
            ::close(go[1]);
            write_until_killed(w.file.string(), w.changes, go[0], fds[1]);
        }
        ::close(fds[1]);
        w.fd = fds[0];
    }
    ::close(go[0]);
    const std::string starts(writers.size(), 'g');
    ASSERT_EQ(::write(go[1], starts.data(), starts.size()), static_cast<ssize_t>(starts.size()));
    ::close(go[1]);
    const clock::time_point start = clock::now();
    for (Writer& w : writers)
        if (w.kill_after < 0) {
            w.armed = true;
            w.due = start + std::chrono::microseconds(w.delay_us);
        }
    for (;;) {
        std::vector<pollfd> polled;
        clock::time_point next_due = clock::now() + std::chrono::milliseconds(20);
        for (Writer& w : writers) {
            if (w.fd < 0) continue;
            polled.push_back({w.fd, POLLIN, 0});
            if (w.armed && !w.kill_sent) next_due = std::min(next_due, w.due);
        }
        if (polled.empty()) break;
        auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(next_due - clock::now());
        timespec t{0, std::max<long>(0, static_cast<long>(wait.count()))};
        ::ppoll(polled.data(), polled.size(), &t, nullptr);
        for (Writer& w : writers) {
            if (w.fd < 0) continue;
            uint32_t n = 0;
            for (const pollfd& p : polled) {
                if (p.fd != w.fd || !(p.revents & (POLLIN | POLLHUP))) continue;
                if (::read(w.fd, &n, sizeof n) == sizeof n) {
                    w.reported = n;
                } else {
                    ::close(w.fd);
                    w.fd = -1;
                }
            }
            if (!w.armed && w.reported >= w.kill_after) {
                w.armed = true;
                w.due = clock::now() + std::chrono::microseconds(w.delay_us);
            }
        }
        // Reaped only at the end: a killed process can take a while to go, and the others must
        // not run on meanwhile past their own kill.
        for (Writer& w : writers) {
            if (w.armed && !w.kill_sent && clock::now() >= w.due) {
                ::kill(w.pid, SIGKILL);  // harmless if it has just finished: not reaped yet
                w.kill_sent = true;
            }
        }
    }
    for (Writer& w : writers) {
        if (!w.kill_sent) ::kill(w.pid, SIGKILL);
        ASSERT_EQ(::waitpid(w.pid, &w.status, 0), w.pid);
    }
}

struct KillCounts {
    std::atomic<int> killed{0}, finished{0}, during_open{0}, committed_unreported{0};
};

// After the kill: the save passes SQLite's check and holds exactly the changes that returned,
// perhaps with the one after them (committed just before the kill, not yet reported), both
// through a plain SQLite connection and through the game's store as the next run opens it.
void check_after_kill(const Writer& w, KillCounts& counts) {
    const fs::path& file = w.file;
    const long reported = w.reported;
    SCOPED_TRACE("round " + std::to_string(w.round) + " (seed " + std::to_string(w.seed) +
                 ", kill after report " + std::to_string(w.kill_after) + " + " + std::to_string(w.delay_us) +
                 " us, reported " + std::to_string(reported) + ")");
    if (WIFSIGNALED(w.status) && WTERMSIG(w.status) == SIGKILL) {
        ++counts.killed;
    } else {
        ASSERT_TRUE(WIFEXITED(w.status) && WEXITSTATUS(w.status) == 0) << "the writer failed: " << w.status;
        ++counts.finished;
    }
    if (reported < 0) ++counts.during_open;

    Table returned, next;
    for (long i = 0; i < reported; ++i) apply(returned, w.changes[static_cast<size_t>(i)]);
    next = returned;
    if (reported >= 0 && reported < static_cast<long>(w.changes.size()))
        apply(next, w.changes[static_cast<size_t>(reported)]);

    auto check_file = [&] {
        if (!fs::exists(file)) {
            ASSERT_LT(reported, 0) << "the store was open but there is no file";
            return;
        }
        // Read-only, unless a rollback journal left by the kill has to be undone first.
        auto raw = std::make_unique<Raw>(file, SQLITE_OPEN_READONLY);
        std::string check = raw->one("PRAGMA integrity_check");
        if ((sqlite3_errcode(raw->db) & 0xFF) == SQLITE_READONLY) {
            raw = std::make_unique<Raw>(file);
            check = raw->one("PRAGMA integrity_check");
        }
        ASSERT_EQ(check, "ok");
        Table on_disk;
        bool readable = raw->rows(on_disk);
        if (reported >= 0) {
            ASSERT_TRUE(readable) << "the store was open but the file has no table of values";
            EXPECT_EQ(raw->one("PRAGMA user_version"), std::to_string(kSaveFormatVersion));
        }
        ASSERT_TRUE(on_disk == returned || on_disk == next)
            << "on disk: " << describe(on_disk) << "\nreturned: " << describe(returned)
            << "\nor next: " << describe(next);
        if (on_disk != returned) ++counts.committed_unreported;
    };
    auto check_game = [&] {
        Log l;
        SaveOpening report;
        auto st = open_storage(file.string(), l, report);
        ASSERT_TRUE(report.on_disk) << report.message;
        ASSERT_EQ(report.message, "");
        Table seen;
        for (const Change& c : w.changes)
            if (auto v = st->lookup(c.key)) seen[c.key] = *v;
        ASSERT_TRUE(seen == returned || seen == next) << "read back: " << describe(seen);
    };
    // Half the rounds let the game meet the file exactly as the kill left it (a -wal to replay, a
    // rollback journal to undo), the other half let SQLite's check see it first.
    if (w.round % 2 == 0) {
        check_game();
        check_file();
    } else {
        check_file();
        check_game();
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

TEST_F(SqliteFile, KilledAtRandomMomentsTheSaveKeepsEveryChangeThatReturned) {
    constexpr uint32_t kSeed = 20261223;
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRounds = 160;  // each sanitized process takes long to start and to go
#else
    constexpr int kRounds = 400;
#endif
    constexpr int kSideBySide = 8;
    constexpr int kChanges = 200;  // more than a writer gets through before its kill
    std::mt19937 rng(kSeed);
    KillCounts counts;
    const auto started = std::chrono::steady_clock::now();
    for (int first = 0; first < kRounds; first += kSideBySide) {
        std::vector<Writer> writers(kSideBySide);
        for (int i = 0; i < kSideBySide; ++i) {
            Writer& w = writers[static_cast<size_t>(i)];
            w.round = first + i;
            w.seed = rng();
            w.kill_after = static_cast<int>(rng() % 6) - 1;  // -1: the kill lands while starting or opening
            w.delay_us = static_cast<int>(rng() % 4000);
            w.file = dir.path / ("round" + std::to_string(w.round) + ".save");
            w.changes = changes_for(w.seed, kChanges);
        }
        run_and_kill(writers);
        if (HasFatalFailure()) return;
        // The files are checked side by side too; no thread is left when the next writers fork.
        std::vector<std::thread> checks;
        for (const Writer& w : writers) checks.emplace_back([&w, &counts] { check_after_kill(w, counts); });
        for (std::thread& t : checks) t.join();
        if (HasFailure()) return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "[ kills    ] %d writers killed (%d while opening, %d after a change reached the file but "
        "before it returned), %d finished first, in %.2f s\n",
        counts.killed.load(), counts.during_open.load(), counts.committed_unreported.load(),
        counts.finished.load(), seconds);
    // The kills have to land while the writer works, or the rounds prove nothing.
    EXPECT_GT(counts.killed, kRounds * 9 / 10);
    EXPECT_GT(counts.during_open, 0);
}

}  // namespace
