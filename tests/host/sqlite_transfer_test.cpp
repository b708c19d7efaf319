// Tests of a save the player carries: a copy written as a save file of its own reads back exactly;
// a file is taken in only when it is a Riftline save the game reads that passes the full check;
// an import keeps the save before aside and replaces every value at once.
#include "host/sqlite_transfer.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "host/log.h"

namespace {

namespace fs = std::filesystem;
using host::Storage;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening makes the database when the file is absent, which the case of another program's database
// relies on. The result is true only when all the statements succeed.
bool sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const bool ok = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

struct SaveCarry : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("riftline-carry-" + std::to_string(::getpid()));
    host::Log log;
    // The values cover the lowest 32-bit integer, an empty text, and a text with Thai letters,
    // quotes, a line break and a zero byte. That text is given a length because a string made from
    // the bare literal would end at the zero byte.
    const Storage::Values values{{"GetGold", 1200},
                                 {"Small", std::numeric_limits<int32_t>::min()},
                                 {"Playernames", std::string("อรุณ \"one\"\n\0two", 21)},
                                 {"Empty", std::string()}};
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SaveCarry, ACopyIsASaveFileOfItsOwnThatReadsBackExactly) {
    const fs::path copy = dir / "carried.save";
    std::string why;
    ASSERT_TRUE(host::write_save_copy(values, copy.string(), why)) << why;
    // The whole folder is listed, so a -wal or -journal left by the writing would fail this.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), {}), std::vector<fs::path>{copy})
        << "a copy is one file, nothing beside it";
    Storage::Values back;
    ASSERT_TRUE(host::read_save_copy(copy.string(), back, why)) << why;
    EXPECT_TRUE(back == values);
    // The game opens it as any save of its own.
    host::SaveOpening report;
    auto st = host::open_storage(copy.string(), log, report);
    EXPECT_TRUE(report.on_disk);
    EXPECT_EQ(st->get_int("GetGold"), 1200);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    // A link at the copy's name is replaced by the copy, never followed onto what it names.
    const fs::path target = dir / "notes.txt";
    std::ofstream(target) << "someone's notes";
    fs::create_symlink(target, dir / "linked.save");
    // Writing through the link would overwrite notes.txt, so the checks below look at both the
    // target's bytes and the link's name.
    ASSERT_TRUE(host::write_save_copy(values, (dir / "linked.save").string(), why)) << why;
    EXPECT_EQ(read_bytes(target), "someone's notes");
    EXPECT_FALSE(fs::is_symlink(dir / "linked.save"));
}

// Only a Riftline save the game reads, whole, is taken in; each other file is refused with why.
TEST_F(SaveCarry, AnythingButAWholeRiftlineSaveIsRefusedWithItsReason) {
    const fs::path good = dir / "good.save";
    std::string why;
    ASSERT_TRUE(host::write_save_copy(values, good.string(), why)) << why;
    const std::string bytes = read_bytes(good);
    struct Case {
        const char* what;
        // It gets a path where nothing stands yet and puts the file to be picked there, or leaves
        // it empty for the case of a missing file.
        std::function<void(const fs::path&)> make;
        // This is only the start of the expected reason, so `it is damaged (` matches whatever
        // detail follows the bracket.
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a text file", [](const fs::path& f) { std::ofstream(f) << "GetGold=99999\n"; },
         "it is not a Riftline save (not a database at all)"},
        {"a save cut short",
         [&](const fs::path& f) { std::ofstream(f) << bytes.substr(0, bytes.size() / 2); },
         "it is damaged ("},
        {"a newer format",
         [&](const fs::path& f) {
             // The temporary stream closes at the end of this statement, so the bytes are in the
             // file before SQLite opens it.
             std::ofstream(f) << bytes;
             sql(f, "PRAGMA user_version = 2");
         },
         "it was written by a newer version of Riftline (save format 2)"},
        {"a format no one wrote",
         [&](const fs::path& f) {
             // The copy keeps the good save's application id and values, so the version alone is
             // the ground for refusing it.
             std::ofstream(f) << bytes;
             sql(f, "PRAGMA user_version = 0");
         },
         "it has save format 0, which no version of Riftline writes"},
        {"another program's database", [](const fs::path& f) { sql(f, "CREATE TABLE places(url TEXT)"); },
         "it is not a Riftline save"},
        {"a save holding a trigger",
         [&](const fs::path& f) {
             // The values stay whole and readable here; the extra schema object is enough for a
             // refusal.
             std::ofstream(f) << bytes;
             sql(f, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END");
         },
         "it cannot be used (it holds a trigger \"t\", which the game never puts in a save)"},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); },
         "it cannot be read (it is not a plain file)"},
        {"nothing", [](const fs::path&) {}, "it is not there"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has numbered files of its own, such as picked1 and save1, so nothing left by
        // one case reaches the next.
        const fs::path file = dir / ("picked" + std::to_string(++n));
        c.make(file);
        Storage::Values back;
        EXPECT_FALSE(host::read_save_copy(file.string(), back, why));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the reason begins with the expected text.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_TRUE(back.empty());
        // An import of it changes nothing and keeps nothing aside.
        const fs::path save = dir / ("save" + std::to_string(n));
        // The import goes into an open store that already holds a value, so a refusal that came
        // after the replacing had begun would show in GetGold.
        auto st = host::open_storage(save.string(), log);
        st->set_int("GetGold", 5);
        std::string kept;
        EXPECT_FALSE(host::import_save_file(*st, save.string(), file.string(), kept, why));
        EXPECT_EQ(st->get_int("GetGold"), 5);
        EXPECT_EQ(kept, "");
        // The folder is shared by the cases, so this also covers the saves of the earlier rounds.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("before-import"), std::string::npos) << e.path();
    }
}

TEST_F(SaveCarry, AnImportKeepsTheSaveBeforeAsideAndReplacesEveryValueAtOnce) {
    const fs::path picked = dir / "picked.save", save = dir / "riftline.save";
    std::string why, kept;
    ASSERT_TRUE(host::write_save_copy(values, picked.string(), why)) << why;
    {
        auto st = host::open_storage(save.string(), log);
        st->set_int("GetGold", 5);
        // This key is not among the imported values. Its absence afterwards shows that the import
        // replaces the old values and does not merge into them.
        st->set_int("UnlockedStage", 6);
        ASSERT_TRUE(host::import_save_file(*st, save.string(), picked.string(), kept, why)) << why;
        EXPECT_EQ(fs::path(kept).parent_path(), dir);
        EXPECT_EQ(fs::path(kept).filename().string().rfind("riftline.save.before-import-", 0), 0u) << kept;
        // The values are read from the store that was open during the import, so it must not go on
        // answering with what it held before.
        EXPECT_TRUE(*st->all_values() == values);
        EXPECT_FALSE(st->lookup("UnlockedStage").has_value());
        EXPECT_EQ(st->problem(), "");
    }
    // The block above has closed the first store and freed the save. This one therefore opens it
    // on disk and reads what the import wrote there.
    auto again = host::open_storage(save.string(), log);
    EXPECT_TRUE(*again->all_values() == values);
    Storage::Values before;
    // The file kept aside must itself pass the check for carried saves, so the player could import
    // it to go back.
    ASSERT_TRUE(host::read_save_copy(kept, before, why)) << why;
    EXPECT_TRUE(before == (Storage::Values{{"GetGold", 5}, {"UnlockedStage", 6}}));
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    // A save another copy of the game owns takes no import.
    host::Log second_log;
    // The store `again` still owns the save, so this one runs in memory and warns. It gets its own
    // log because the shared one was checked to be empty.
    auto second = host::open_storage(save.string(), second_log);
    EXPECT_FALSE(host::import_save_file(*second, save.string(), picked.string(), kept, why));
    // The reason joins a fixed opening with the same words the second store gives as its problem.
    EXPECT_EQ(why, "the save cannot take it: another copy of Riftline is using the save");
}

}  // namespace
