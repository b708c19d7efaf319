// Tests of reading a file the game did not write: only a plain file is read, nothing at its name
// can make the read wait, and a file past its bound is refused.
#include "host/plain_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using host::FileRead;

// The process id in the folder name keeps two runs at once apart, and SetUp clears the folder
// first in case an earlier run ended before TearDown.
struct PlainFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("riftline-plain-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PlainFile, OnlyAPlainFileIsReadAndNothingWaits) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(dir / "plain.txt") << "hello";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "plain.txt", dir / "link");
    struct Case {
        fs::path path;
        host::Links links;
        FileRead read;
        const char* why;
    };
    // The same link appears under both policies, so only the Links value decides between ok and
    // refused. Opening a fifo for reading normally blocks until a writer comes, and /dev/zero
    // never reaches an end, so both must be turned away by kind rather than by reading them.
    const std::vector<Case> cases = {
        {dir / "plain.txt", host::Links::follow, FileRead::ok, ""},
        {dir / "link", host::Links::follow, FileRead::ok, ""},
        {dir / "link", host::Links::refuse, FileRead::refused, "it is a link to another file"},
        {dir / "fifo", host::Links::follow, FileRead::refused, "it is not a plain file"},
        {"/dev/zero", host::Links::follow, FileRead::refused, "it is not a plain file"},
        {dir / "folder", host::Links::follow, FileRead::refused, "it is a folder"},
        {dir / "none", host::Links::follow, FileRead::missing, "No such file or directory"},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Starting with text in out proves that a refused or missing read empties it instead of
        // leaving the caller with old contents.
        std::string out = "left over", why;
        EXPECT_EQ(host::read_plain_file(c.path.string(), 1024, out, why, c.links), c.read);
        if (c.read == FileRead::ok) {
            EXPECT_EQ(out, "hello");
        } else {
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(out, "");
        }
        // is_plain_file must agree with the read under the same link policy: true exactly where
        // the read gives ok.
        EXPECT_EQ(host::is_plain_file(c.path.string(), c.links), c.read == FileRead::ok);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(PlainFile, AFileLargerThanItsBoundIsRefused) {
    std::ofstream(dir / "big.txt") << std::string(2048, 'x');
    std::string out, why;
    // The bound is inclusive: 2048 bytes are refused at 2047 and read whole at 2048.
    EXPECT_EQ(host::read_plain_file((dir / "big.txt").string(), 2047, out, why), FileRead::refused);
    EXPECT_EQ(why, "it is larger than 2047 bytes");
    EXPECT_EQ(host::read_plain_file((dir / "big.txt").string(), 2048, out, why), FileRead::ok);
    EXPECT_EQ(out.size(), 2048u);
}

}  // namespace
