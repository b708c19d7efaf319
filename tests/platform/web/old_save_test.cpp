// The browser's earlier text save: read whole or refused whole, and converted once into the SQLite
// save every platform keeps, the old file staying until the new one has replaced it. Plain C++,
// so it runs with the desktop's tests.
#include "platform/web/old_save.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/log.h"

namespace platform_web {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The save of an earlier page: a Thai name, a text holding a line feed and colons, a negative
// number, an empty text.
const SavedValues kFixtureValues{{"GetGold", 250},     {"Playernames", std::string("นักรบ Mai")},
                                 {"UnlockedStage", 4}, {"StoryNote", std::string("first line\nsecond: 3:x")},
                                 {"Mana", -12},        {"Empty", std::string()}};

struct OldSaveTest : ::testing::Test {
    fs::path dir;
    host::Log log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("riftline-old-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path() const { return (dir / "riftline.save").string(); }
    void place_fixture() const {
        fs::copy_file(fs::path(RIFTLINE_TEST_DIR) / "platform/web/old_format.save", path());
    }
    // The format marks and the full check of the file at path(), read straight from SQLite.
    void expect_riftline_save() const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        auto one = [db](const char* sql) {
            sqlite3_stmt* s = nullptr;
            std::string out;
            if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
            return out;
        };
        EXPECT_EQ(one("PRAGMA application_id"), std::to_string(host::kSaveApplicationId));
        EXPECT_EQ(one("PRAGMA user_version"), std::to_string(host::kSaveFormatVersion));
        EXPECT_EQ(one("PRAGMA integrity_check"), "ok");
        sqlite3_close(db);
    }
    void expect_values(host::Storage& s, const SavedValues& values) const {
        for (const auto& [key, value] : values) EXPECT_EQ(s.lookup(key), value) << key;
    }
};

TEST(OldSaveFormat, DamagedTextsAreRefusedAndLeaveTheValuesAlone) {
    const char* damaged[] = {
        "",                                      // no header
        "riftline-save 2\ni 1:a 1\n",            // another version
        "i 1:a 1\n",                             // header missing
        "riftline-save 1\ni 1:a 1",              // last line cut short
        "riftline-save 1\ni 9:a 1\n",            // key longer than the text
        "riftline-save 1\ni 1:a one\n",          // not a number
        "riftline-save 1\ni 1:a 99999999999\n",  // beyond 32 bits
        "riftline-save 1\nt 1:a 5:abc\n",        // value cut short
        "riftline-save 1\nx 1:a 1\n",            // unknown kind
        "riftline-save 1\nt 1:a3:abc\n",         // separator missing
        "riftline-save 1\nt -1:a 3:abc\n",       // negative length
        "riftline-save 1\nt 1:a 3:abcd\n",       // value longer than its length
    };
    for (const char* text : damaged) {
        SavedValues v{{"kept", 7}};
        EXPECT_FALSE(decode_old_save(text, v)) << text;
        EXPECT_EQ(v, (SavedValues{{"kept", 7}})) << text;
    }
    SavedValues ok;
    EXPECT_TRUE(decode_old_save(
        "riftline-save 1\ni 1:a -5\nt 1:b 2:xy\ni 3:min " + std::to_string(INT32_MIN) + "\n", ok));
    EXPECT_EQ(ok, (SavedValues{{"a", -5}, {"b", std::string("xy")}, {"min", INT32_MIN}}));
}

TEST_F(OldSaveTest, AnEarlierSaveBecomesTheSqliteSaveWithEveryValue) {
    place_fixture();
    Conversion c = convert_old_save(path(), log);
    ASSERT_EQ(c.result, Conversion::converted);
    EXPECT_EQ(c.values, kFixtureValues);
    expect_riftline_save();
    for (const char* left : {".converting", ".converting-journal", ".converting.lock"})
        EXPECT_FALSE(fs::exists(path() + left)) << left;

    // The game's own opening takes it as a save of this format, with nothing to say.
    host::Log opening;
    host::SaveOpening report;
    {
        auto save = host::open_storage(path(), opening, report);
        EXPECT_TRUE(report.on_disk);
        EXPECT_TRUE(opening.warnings().empty()) << opening.warnings().front();
        expect_values(*save, kFixtureValues);
        save->set_int("GetGold", 300);
    }
    // Converted once: the next visit finds the SQLite save and leaves it, and its changes, alone.
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::nothing);
    auto again = host::open_storage(path(), opening, report);
    EXPECT_EQ(again->get_int("GetGold"), 300);
}

TEST_F(OldSaveTest, ADamagedEarlierSaveIsLeftForTheOpeningToMoveAside) {
    const std::string cut = "riftline-save 1\nt 11:Playernames 9:cut";
    std::ofstream(path(), std::ios::binary) << cut;
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::damaged);
    EXPECT_EQ(read_all(path()), cut);

    host::SaveOpening report;
    auto save = host::open_storage(path(), log, report);
    ASSERT_TRUE(save->set_aside());
    EXPECT_EQ(save->set_aside()->why, host::SetAside::damaged);
    EXPECT_EQ(read_all(save->set_aside()->kept_at), cut);  // its bytes kept
    EXPECT_FALSE(save->lookup("Playernames"));
}

TEST_F(OldSaveTest, AConversionCutOffPartWayIsDoneAgainFromTheOldFile) {
    place_fixture();
    // A page closed while converting left a half-made file and its journal beside the old save.
    std::ofstream(path() + ".converting", std::ios::binary) << "SQLite format 3";
    std::ofstream(path() + ".converting-journal", std::ios::binary) << "half a journal";
    Conversion c = convert_old_save(path(), log);
    ASSERT_EQ(c.result, Conversion::converted);
    EXPECT_FALSE(fs::exists(path() + ".converting"));
    EXPECT_FALSE(fs::exists(path() + ".converting-journal"));
    host::SaveOpening report;
    auto save = host::open_storage(path(), log, report);
    expect_values(*save, kFixtureValues);
}

TEST_F(OldSaveTest, TheOldFileStaysUntilTheNewOneCanReplaceIt) {
    place_fixture();
    const std::string before = read_all(path());
    // Something the conversion cannot clear stands where the new file is made.
    fs::create_directories(path() + ".converting/in-the-way");
    Conversion c = convert_old_save(path(), log);
    ASSERT_EQ(c.result, Conversion::failed);
    EXPECT_EQ(c.values, kFixtureValues);  // this visit plays from them
    EXPECT_EQ(read_all(path()), before);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("could not be converted"), std::string::npos) << log.warnings()[0];

    fs::remove_all(path() + ".converting");
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::converted);
    expect_riftline_save();
}

TEST_F(OldSaveTest, OnlyAPlainFileOfTheEarlierFormatIsConverted) {
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::nothing);  // no save yet
    fs::create_directories(path());
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::nothing);  // a folder
    fs::remove(path());
    std::ofstream(path(), std::ios::binary) << "SQLite format 3";  // not the earlier format
    EXPECT_EQ(convert_old_save(path(), log).result, Conversion::nothing);
    EXPECT_EQ(read_all(path()), "SQLite format 3");
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
}  // namespace platform_web
