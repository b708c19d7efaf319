// Tests of a save the player carries: a copy is one save file of its own that every build reads
// and that reads back exactly; a file is taken in only when it is a Riftline save the game reads
// that passes the full check, each other one refused with its reason and nothing changed; an
// import keeps the save before aside and replaces every value at once.
#include "host/save_transfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "host/log.h"
#include "host/sqlite_inspection.h"

namespace {

namespace fs = std::filesystem;
using host::Storage;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const bool ok = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

struct SaveTransfer : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("riftline-transfer-" + std::to_string(::getpid()));
    host::Log log;
    const Storage::Values values{{"GetGold", 1200},
                                 {"Small", std::numeric_limits<int32_t>::min()},
                                 {"Playernames", std::string("อรุณ \"one\"\n\0two", 21)},
                                 {"Empty", std::string()}};
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    bool nothing_kept_aside() const {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("before-import") != std::string::npos) return false;
        return true;
    }
};

TEST_F(SaveTransfer, ACopyIsASaveFileOfItsOwnThatReadsBackExactly) {
    const fs::path copy = dir / "carried.save";
    std::string why;
    ASSERT_TRUE(host::write_save_copy(values, copy.string(), why)) << why;
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), {}), std::vector<fs::path>{copy})
        << "a copy is one file, nothing beside it";
    const std::string bytes = read_bytes(copy);
    ASSERT_GE(bytes.size(), 100u);
    EXPECT_EQ(bytes[18], 1) << "marked for the rollback journal, which the browser's SQLite reads";
    EXPECT_EQ(bytes[19], 1);
    Storage::Values back;
    ASSERT_TRUE(host::read_save_copy(copy.string(), back, why)) << why;
    EXPECT_TRUE(back == values);
    // The bytes made in memory are the file's.
    std::string made;
    ASSERT_TRUE(host::save_file_bytes(values, made, why)) << why;
    EXPECT_EQ(made, bytes);
    // The game opens it as any save of its own.
    host::SaveOpening report;
    auto st = host::open_storage(copy.string(), log, report);
    EXPECT_TRUE(report.on_disk);
    EXPECT_EQ(st->get_int("GetGold"), 1200);
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    // A link at the copy's name is replaced by the copy, never followed onto what it names.
    const fs::path target = dir / "notes.txt";
    std::ofstream(target) << "someone's notes";
    fs::create_symlink(target, dir / "linked.save");
    ASSERT_TRUE(host::write_save_copy(values, (dir / "linked.save").string(), why)) << why;
    EXPECT_EQ(read_bytes(target), "someone's notes");
    EXPECT_FALSE(fs::is_symlink(dir / "linked.save"));
}

// The desktop's own save file, copied by hand without its -wal, is marked for WAL: it is read all
// the same, by builds whose SQLite has no WAL too.
TEST_F(SaveTransfer, TheDesktopsOwnSaveFileCopiedByHandIsTakenIn) {
    const fs::path save = dir / "riftline.save";
    {
        auto st = host::open_storage(save.string(), log);
        st->set_int("GetGold", 77);
        st->set_text("Playernames", "Mira");
    }
    const fs::path copied = dir / "copied.save";
    fs::copy_file(save, copied);
    const std::string bytes = read_bytes(copied);
    ASSERT_GE(bytes.size(), 100u);
    ASSERT_EQ(bytes[18], 2) << "the fixture is a WAL save";
    Storage::Values back;
    std::string why;
    ASSERT_TRUE(host::read_save_copy(copied.string(), back, why)) << why;
    EXPECT_TRUE(back == (Storage::Values{{"GetGold", 77}, {"Playernames", std::string("Mira")}}));
}

// Only a Riftline save the game reads, whole, is taken in; each other file is refused with why.
TEST_F(SaveTransfer, AnythingButAWholeRiftlineSaveIsRefusedWithItsReason) {
    const fs::path good = dir / "good.save";
    std::string why;
    ASSERT_TRUE(host::write_save_copy(values, good.string(), why)) << why;
    const std::string bytes = read_bytes(good);
    ASSERT_GE(bytes.size(), 8192u);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "GetGold=99999\n"; },
         "it is not a Riftline save (not a database at all)"},
        {"an empty file", [](const fs::path& f) { std::ofstream{f}; }, "it holds no saved game"},
        {"a save cut inside its header",
         [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << bytes.substr(0, 40); },
         "it is damaged (it is cut off inside its header)"},
        {"a save cut short",
         [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << bytes.substr(0, bytes.size() / 2); },
         "it is damaged ("},
        {"a save with its table's page overwritten",
         [&](const fs::path& f) {
             std::string spoilt = bytes;
             for (size_t i = 4096 + 8; i < 8192; ++i) spoilt[i] = '\x5a';
             std::ofstream(f, std::ios::binary) << spoilt;
         },
         "it is damaged (it fails the database's integrity check)"},
        {"a newer format",
         [&](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << bytes;
             sql(f, "PRAGMA user_version = 2");
         },
         "it was written by a newer version of Riftline (save format 2)"},
        {"a format no one wrote",
         [&](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << bytes;
             sql(f, "PRAGMA user_version = 0");
         },
         "it has save format 0, which no version of Riftline writes"},
        {"another program's database", [](const fs::path& f) { sql(f, "CREATE TABLE places(url TEXT)"); },
         "it is not a Riftline save"},
        {"a save holding a trigger",
         [&](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << bytes;
             sql(f, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END");
         },
         "it cannot be used (it holds a trigger \"t\", which the game never puts in a save)"},
        {"a save holding a view",
         [&](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << bytes;
             sql(f, "CREATE VIEW v AS SELECT 1");
         },
         "it cannot be used (it holds a view \"v\", which the game never puts in a save)"},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); },
         "it cannot be read (it is not a plain file)"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); },
         "it cannot be read (it is a folder)"},
        {"nothing", [](const fs::path&) {}, "it is not there"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / ("picked" + std::to_string(++n));
        c.make(file);
        Storage::Values back;
        EXPECT_FALSE(host::read_save_copy(file.string(), back, why));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_TRUE(back.empty());
        // An import of it changes nothing and keeps nothing aside.
        const fs::path save = dir / ("save" + std::to_string(n));
        auto st = host::open_storage(save.string(), log);
        st->set_int("GetGold", 5);
        const std::string before = read_bytes(save);
        std::string kept;
        EXPECT_FALSE(host::import_save_file(*st, file.string(), kept, why));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_EQ(st->get_int("GetGold"), 5);
        EXPECT_TRUE(*st->all_values() == (Storage::Values{{"GetGold", 5}}));
        EXPECT_EQ(read_bytes(save), before);
        EXPECT_EQ(kept, "");
        EXPECT_TRUE(nothing_kept_aside());
    }
}

// The browser hands over what its picker read, up to a byte past the bound: more is refused
// without being looked at.
TEST_F(SaveTransfer, BytesPastTheBoundAreRefused) {
    std::string bytes;
    std::string why;
    ASSERT_TRUE(host::save_file_bytes(values, bytes, why)) << why;
    bytes.resize(host::kLargestSaveFile + 1, '\0');
    Storage::Values back;
    EXPECT_FALSE(host::read_save_bytes_copy(bytes, back, why));
    EXPECT_EQ(why, "it cannot be read (it is larger than 64 MB)");
}

TEST_F(SaveTransfer, AnImportKeepsTheSaveBeforeAsideAndReplacesEveryValueAtOnce) {
    const fs::path picked = dir / "picked.save", save = dir / "riftline.save";
    std::string why, kept;
    ASSERT_TRUE(host::write_save_copy(values, picked.string(), why)) << why;
    {
        auto st = host::open_storage(save.string(), log);
        st->set_int("GetGold", 5);
        st->set_int("UnlockedStage", 6);
        ASSERT_TRUE(host::import_save_file(*st, picked.string(), kept, why)) << why;
        EXPECT_EQ(fs::path(kept).parent_path(), dir);
        EXPECT_EQ(fs::path(kept).filename().string().rfind("riftline.save.before-import-", 0), 0u) << kept;
        EXPECT_TRUE(*st->all_values() == values);
        EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
        EXPECT_EQ(st->problem(), "");
    }
    auto again = host::open_storage(save.string(), log);
    EXPECT_TRUE(*again->all_values() == values);
    Storage::Values before;
    ASSERT_TRUE(host::read_save_copy(kept, before, why)) << why;
    EXPECT_TRUE(before == (Storage::Values{{"GetGold", 5}, {"UnlockedStage", 6}}));
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    // A save another copy of the game owns takes no import.
    host::Log second_log;
    auto second = host::open_storage(save.string(), second_log);
    EXPECT_FALSE(host::import_save_file(*second, picked.string(), kept, why));
    EXPECT_EQ(why, "the save cannot take it: another copy of Riftline is using the save");
    EXPECT_EQ(kept, "");
}

// A save that was empty (a first start) has nothing to keep; one kept in memory has nowhere to.
TEST_F(SaveTransfer, AnEmptySaveKeepsNothingAndAStoreInMemoryTakesNoImport) {
    std::string bytes, why, kept;
    ASSERT_TRUE(host::save_file_bytes(values, bytes, why)) << why;
    auto fresh = host::open_storage((dir / "fresh.save").string(), log);
    ASSERT_TRUE(host::import_save_bytes(*fresh, bytes, kept, why)) << why;
    EXPECT_EQ(kept, "");
    EXPECT_TRUE(*fresh->all_values() == values);
    EXPECT_TRUE(nothing_kept_aside());

    host::MemoryStorage memory;
    memory.set_int("GetGold", 3);
    EXPECT_FALSE(host::import_save_bytes(memory, bytes, kept, why));
    EXPECT_EQ(why, "this run keeps no save file");
    EXPECT_EQ(memory.get_int("GetGold"), 3);
}

}  // namespace
