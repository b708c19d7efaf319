// A save carried between machines: the export is one file every build opens with the same values,
// and an import takes only a Riftline save of a readable format that passes the full check,
// keeping the save it replaces aside.
#include "host/save_transfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/log.h"
#include "host/sqlite_inspection.h"
#include "host/storage.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as stored, since the tests compare whole database files and index
// into their headers. A file that cannot be opened gives an empty string.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SaveTransferTest : ::testing::Test {
    fs::path dir;
    Log log;
    void SetUp() override {
        // The process id and the test's name together give each test its own folder, even when
        // tests run in parallel processes.
        dir = fs::temp_directory_path() / ("riftline-transfer-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    // A database at `name` made by `sql`.
    std::string database(const std::string& name, const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(at(name).c_str(), &db);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // returning a string. The error text is read before the close, while the handle is still
        // valid.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        return at(name);
    }
    std::string riftline(const std::string& name, const std::string& more = "",
                         int version = kSaveFormatVersion) {
        return database(name, std::string(kPrefsTable) +
                                  "; INSERT INTO prefs VALUES('GetGold', 0, 5, NULL);" +
                                  "PRAGMA application_id = " + std::to_string(kSaveApplicationId) +
                                  "; PRAGMA user_version = " + std::to_string(version) + ";" + more);
    }
    // The game's own save at `name`, holding the player's values.
    void played(const std::string& name, int gold) {
        // The storage is local to this helper, so it is closed on return and callers can then read
        // the file's bytes.
        SaveOpening report;
        auto s = open_storage(at(name), log, report);
        ASSERT_TRUE(report.on_disk) << report.message;
        s->set_int("GetGold", gold);
        s->set_text("Playernames", "นักรบ");
    }
};

TEST_F(SaveTransferTest, AnImportIsRefusedUnlessItIsAReadableRiftlineSave) {
    played("riftline.save", 40);
    // These bytes are the reference for the whole test: after each refused import the current save
    // must still equal them.
    const std::string before = read_all(at("riftline.save"));
    std::ofstream(at("text.save")) << "riftline-save 1\ni 7:GetGold 9\n";
    std::ofstream(at("empty.save"));
    // The explicit length of 16 keeps the zero byte that ends SQLite's header string; without it
    // the string would stop at 15 characters. With "cut" the file has 19 bytes, far short of the
    // 100-byte database header.
    std::ofstream(at("cut.save"), std::ios::binary) << std::string("SQLite format 3\0", 16) << "cut";
    fs::create_directories(at("folder.save"));
    // A good save with one page of its table overwritten.
    const std::string good = riftline("damaged.save");
    {
        std::string bytes = read_all(good);
        // With 4096-byte pages, the first page holds the file header and schema and the second
        // spans bytes 4096 to 8191, so the overwrite needs at least 8192 bytes.
        ASSERT_GE(bytes.size(), 8192u);
        // Skipping 8 bytes leaves the header of a leaf page intact while its cell pointers and
        // rows are ruined. The first page, with the application id and version, is untouched, so
        // the file still looks like a Riftline save until its table is checked.
        for (size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = '\x5a';
        std::ofstream(good, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Each said is only a fragment looked for in the message. The database and riftline calls
    // create their files while this table is being built, before the loop starts.
    const struct {
        std::string file;
        const char* said;
    } bad[] = {
        {at("absent.save"), "not a file"},
        {at("folder.save"), "not a file"},
        {at("empty.save"), "no saved game"},
        {at("text.save"), "damaged"},
        {at("cut.save"), "damaged"},
        {good, "damaged"},
        {database("other.db", "CREATE TABLE notes(x); INSERT INTO notes VALUES(1)"), "not a Riftline save"},
        {riftline("newer.save", "", kSaveFormatVersion + 1), "newer version"},
        {riftline("unknown.save", "", -3), "no version of Riftline writes"},
        {riftline("trigger.save", "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END;"),
         "never does"},
        {riftline("view.save", "CREATE VIEW v AS SELECT 1;"), "never does"},
    };
    for (const auto& c : bad) {
        const std::string said = refuse_import(c.file);
        EXPECT_NE(said.find(c.said), std::string::npos) << c.file << ": " << said;
        // import_save must give the same reason as refuse_import, and kept stays empty because
        // nothing was set aside.
        std::string kept, why;
        EXPECT_FALSE(import_save(c.file, at("riftline.save"), kept, why)) << c.file;
        EXPECT_EQ(why, said);
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(read_all(at("riftline.save")), before) << c.file;  // the current save untouched
    }
    // A refused import must not leave a backup behind either, so the whole folder is searched once
    // all the cases have run.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("before-import"), std::string::npos) << e.path();
}

TEST_F(SaveTransferTest, AnExportedSaveImportsElsewhereWithItsValuesAndTheOldOneKept) {
    played("desktop.save", 120);  // closed: its commits may sit in its -wal
    std::string why;
    ASSERT_TRUE(export_save(at("desktop.save"), at("carried.save"), why)) << why;
    const std::string carried = read_all(at("carried.save"));
    // A SQLite header is 100 bytes long, and this check also keeps the indexing of bytes 18 and 19
    // in range.
    ASSERT_GE(carried.size(), 100u);
    // Bytes 18 and 19 are the header's write and read versions: 1 means a rollback journal, 2
    // means WAL.
    EXPECT_EQ(carried[18], 1);  // one file, read by builds without WAL too
    EXPECT_EQ(carried[19], 1);
    EXPECT_FALSE(fs::exists(at("carried.save-wal")));
    EXPECT_EQ(refuse_import(at("carried.save")), "");

    // The save being replaced holds 7 and the carried one 120, so reading 120 at the end can only
    // come from the import.
    played("riftline.save", 7);
    const std::string old = read_all(at("riftline.save"));
    std::string kept;
    ASSERT_TRUE(import_save(at("carried.save"), at("riftline.save"), kept, why)) << why;
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.find("riftline.save.before-import-"), std::string::npos) << kept;
    // The old save is kept byte for byte, under the path that import_save returned in kept.
    EXPECT_EQ(read_all(kept), old);

    SaveOpening report;
    // Opening through the game's own storage shows that the imported file is usable as a save,
    // with both the number and the non-ASCII text intact.
    auto s = open_storage(at("riftline.save"), log, report);
    EXPECT_TRUE(report.on_disk) << report.message;
    EXPECT_FALSE(s->set_aside());
    EXPECT_EQ(s->get_int("GetGold"), 120);
    EXPECT_EQ(s->get_text("Playernames"), "นักรบ");
}

TEST_F(SaveTransferTest, NothingToExportIsSaid) {
    std::string why;
    EXPECT_FALSE(export_save(at("none.save"), at("out.save"), why));
    EXPECT_EQ(why, "there is no save yet");
    // A failed export must not leave an empty or partial file that could be taken for a save.
    EXPECT_FALSE(fs::exists(at("out.save")));
}

}  // namespace
}  // namespace host
