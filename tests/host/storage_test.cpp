// Tests of the saved game state's stores: the six operations on the in-memory and the SQLite
// store, persistence across reopening, odd keys and texts, damaged files.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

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

TEST_F(SqliteFile, EveryChangeIsOnDiskBeforeTheCallReturns) {
    const std::string file = (dir.path / "save.db").string();
    auto writer = open_storage(file, log);
    writer->set_int("GetGold", 30);
    writer->set_text("PlayerName", "Kai");
    // A second connection, as after a crash of the first, already sees the values.
    auto reader = open_storage(file, log);
    EXPECT_EQ(reader->get_int("GetGold"), 30);
    EXPECT_EQ(reader->get_text("PlayerName"), "Kai");
    writer->delete_key("GetGold");
    EXPECT_FALSE(reader->lookup("GetGold").has_value());
}

TEST_F(SqliteFile, ADamagedFileFallsBackToMemoryWithAMessage) {
    struct Case {
        const char* what;
        std::function<std::string(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& d) {
             auto f = d / "garbage.db";
             std::ofstream(f) << std::string(4096, '\x7f') << "not a database";
             return f.string();
         }},
        {"a folder in the way",
         [](const fs::path& d) {
             auto f = d / "folder.db";
             fs::create_directories(f);
             return f.string();
         }},
        {"a table of another shape",
         [](const fs::path& d) {
             auto f = d / "other.db";
             sqlite3* db = nullptr;
             sqlite3_open(f.string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
             return f.string();
         }},
    };
    for (const Case& c : cases) {
        Log l;
        std::string path = c.make(dir.path);
        auto st = open_storage(path, l);
        ASSERT_NE(st, nullptr) << c.what;
        st->set_int("k", 7);
        EXPECT_EQ(st->get_int("k"), 7) << c.what;
        st->set_text("t", "v");
        EXPECT_EQ(st->get_text("t"), "v") << c.what;
        ASSERT_FALSE(l.warnings().empty()) << c.what;
        EXPECT_NE(l.warnings()[0].find(path), std::string::npos) << l.warnings()[0];
    }
}

TEST_F(SqliteFile, MemoryPathGivesAFreshStore) {
    auto a = open_storage(":memory:", log);
    auto b = open_storage(":memory:", log);
    a->set_int("x", 1);
    EXPECT_EQ(b->get_int("x"), 0);
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
