// Tests of a save read into memory: its -wal replayed and its -journal rolled back there, and
// nothing on disk created or changed.
#include "host/sqlite_snapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A missing file reads as empty, so the check that the -wal is not empty also shows that it
// exists.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name holds only the process id, so tests of one process share the path one after another;
// the constructor and destructor keep them apart.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("riftline-snapshot-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(SaveSnapshot, AWalIsReplayedInMemoryAndTheFilesStayAsTheyWere) {
    Folder folder;
    const fs::path file = folder.path / "riftline.save";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // By default the last connection to close folds the -wal into the file and deletes it.
        // With this set, the table and its row stay in the -wal alone.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(
                      db,
                      "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind "
                      "INTEGER NOT NULL, ivalue INTEGER, tvalue TEXT); INSERT INTO prefs VALUES('GetGold', "
                      "0, 5, NULL)",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // With no -shm left, a reader that opened the save on disk through SQLite would make a new
    // one, which the last check would notice.
    fs::remove(file.string() + "-shm");
    const std::string before = read_bytes(file), wal = read_bytes(file.string() + "-wal");
    ASSERT_FALSE(wal.empty());
    // The count is taken beforehand so that only files this copy leaves behind can fail the check.
    const size_t held = host::memory_files_held();

    host::SaveBytes bytes;
    std::string why;
    ASSERT_TRUE(host::read_save_bytes(file.string(), bytes, why, true)) << why;
    ASSERT_TRUE(bytes.wal.has_value());
    EXPECT_FALSE(bytes.journal.has_value());
    host::MemoryStorage values;
    ASSERT_TRUE(host::copy_values(bytes, values));
    // The row has kind 0 and ivalue 5 and was never folded into the file, so reading 5 proves that
    // the -wal was replayed.
    EXPECT_EQ(values.get_int("GetGold"), 5);
    EXPECT_EQ(host::memory_files_held(), held) << "a copy left files in memory";
    EXPECT_EQ(read_bytes(file), before);
    EXPECT_EQ(read_bytes(file.string() + "-wal"), wal);
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

TEST(SaveSnapshot, ACompanionThatIsNotAPlainFileIsRefusedWithoutWaiting) {
    Folder folder;
    const fs::path file = folder.path / "riftline.save";
    std::ofstream(file) << "bytes";
    // A plain open of a FIFO for reading waits until a writer comes, so without a check of the
    // file's type this call would hang.
    ASSERT_EQ(::mkfifo((file.string() + "-wal").c_str(), 0644), 0);
    host::SaveBytes bytes;
    std::string why;
    EXPECT_FALSE(host::read_save_bytes(file.string(), bytes, why));
    EXPECT_EQ(why, "its wal file cannot be read (it is not a plain file)");
    // The FIFO has to go, or it would be refused again before the link is judged.
    fs::remove(file.string() + "-wal");
    // The link leads to a plain, readable file, so the refusal is about the link itself and not
    // its target.
    fs::create_symlink(file, file.string() + "-journal");
    EXPECT_FALSE(host::read_save_bytes(file.string(), bytes, why));
    EXPECT_EQ(why, "its journal file cannot be read (it is a link to another file)");
}

}  // namespace
