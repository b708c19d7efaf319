// The browser's save store: its file format round-trips any key and value, damaged files are
// refused whole, and the store on disk survives a new start. Plain C++, so it runs with the
// desktop's tests.
#include "platform/web/storage.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "host/log.h"

namespace platform_web {
namespace {

using Values = std::map<std::string, host::Storage::Value>;
namespace fs = std::filesystem;

struct WebStorageTest : ::testing::Test {
    fs::path dir;
    host::Log log;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("riftline-web-storage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path() const { return (dir / "riftline.save").string(); }
};

TEST(WebSaveFormat, AnyKeyAndValueRoundTrips) {
    Values v{{"Playernames", std::string("Tester ไทย")},
             {"", std::string("empty key")},
             {"line\nfeed: and 3:colons ", std::string("t 5:x 1\nnext line\n")},
             {"empty", std::string()},
             {"min", INT32_MIN},
             {"max", INT32_MAX},
             {"zero", 0},
             {"GetGold", -120}};
    Values back;
    ASSERT_TRUE(WebStorage::decode(WebStorage::encode(v), back));
    EXPECT_EQ(back, v);
    Values none;
    ASSERT_TRUE(WebStorage::decode(WebStorage::encode({}), none));
    EXPECT_TRUE(none.empty());
}

TEST(WebSaveFormat, DamagedTextsAreRefusedAndLeaveTheValuesAlone) {
    const std::string h = "riftline-save 1\n";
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
        Values v{{"kept", 7}};
        EXPECT_FALSE(WebStorage::decode(text, v)) << text;
        EXPECT_EQ(v, (Values{{"kept", 7}})) << text;
    }
    Values ok;
    EXPECT_TRUE(WebStorage::decode(h + "i 1:a -5\nt 1:b 2:xy\n", ok));
    EXPECT_EQ(ok, (Values{{"a", -5}, {"b", std::string("xy")}}));
}

TEST_F(WebStorageTest, ChangesAreWrittenAndReadBackByTheNextStart) {
    {
        WebStorage s(path(), log);
        EXPECT_FALSE(s.dirty());
        s.set_text("Playernames", "A");
        s.set_int("UnlockedStage", 3);
        s.set_int("GetGold", 40);
        s.delete_key("GetGold");
        EXPECT_TRUE(s.dirty());
        ASSERT_TRUE(s.write());
        EXPECT_FALSE(s.dirty());
        s.delete_key("absent");
        EXPECT_FALSE(s.dirty());  // nothing changed
    }
    WebStorage again(path(), log);
    EXPECT_EQ(again.get_text("Playernames"), "A");
    EXPECT_EQ(again.get_int("UnlockedStage"), 3);
    EXPECT_FALSE(again.lookup("GetGold"));
    EXPECT_EQ(again.get_int("Playernames"), 0);  // a text asked for as a number
    EXPECT_EQ(again.get_text("UnlockedStage"), "");
    again.delete_all();
    ASSERT_TRUE(again.write());
    EXPECT_FALSE(WebStorage(path(), log).lookup("Playernames"));
    EXPECT_TRUE(log.warnings().empty());
}

TEST_F(WebStorageTest, ADamagedFileIsKeptAsideAndTheGameStartsEmpty) {
    std::ofstream(path(), std::ios::binary) << "riftline-save 1\nt 4:name 9:cut";
    WebStorage s(path(), log);
    EXPECT_FALSE(s.lookup("name"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(path() + ".damaged"));
    s.set_int("x", 1);
    EXPECT_TRUE(s.write());
}

TEST_F(WebStorageTest, AnUnwritableSaveWarnsOnceAndStaysPending) {
    WebStorage s((dir / "missing-folder" / "riftline.save").string(), log);
    s.set_int("x", 1);
    EXPECT_FALSE(s.write());
    EXPECT_FALSE(s.write());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.get_int("x"), 1);  // this visit still has it
    EXPECT_EQ(log.warnings().size(), 1u);
}

}  // namespace
}  // namespace platform_web
