// Tests of the options' Export save and Import save on the desktop's store: an export is a save
// file beside the save that reads back; an import reads the file the player put beside the save,
// refuses what is not a whole Riftline save, keeps the save before, and says each outcome.
#include "content/controls/save_carry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/engine.h"
#include "host/log.h"
#include "host/sqlite_transfer.h"

namespace {

namespace fs = std::filesystem;

// Runs the export and import operations against a real save file in a temporary directory, and
// checks the files, the open store and the message shown to the player. SetUp opens the store,
// builds an engine on it and wires a bare scene with a label as both message and panel. The
// directory name carries the process id, so test processes running side by side do not share
// files. The carry and message pointers belong to the engine's scene and are dead once TearDown
// resets the engine, which has to happen before the store it refers to goes.
struct SaveCarryTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("riftline-save-carry-" + std::to_string(::getpid()));
    host::Log boot;
    std::unique_ptr<host::Storage> save;
    std::unique_ptr<host::Engine> engine;
    content::SaveCarry* carry = nullptr;
    host::Text* message = nullptr;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = host::open_storage((dir / "riftline.save").string(), boot);
        engine = std::make_unique<host::Engine>(*save);
        engine->settings().set("language", "both");  // what is said, in Thai and in English
        host::Scene& scene = engine->replace_scene();
        host::GameObject& board = scene.create("Board");
        message = &scene.create("Said").add<host::Text>();
        carry = &board.add<content::SaveCarry>();
        carry->Message = *message;
        carry->Panel = message->object();
    }
    void TearDown() override {
        engine.reset();
        save.reset();
        fs::remove_all(dir);
    }
};

TEST_F(SaveCarryTest, AnExportIsASaveFileBesideTheSaveNamedOnTheBoard) {
    save->set_int("GetGold", 40);
    carry->ExportSave();
    fs::path copy;
    // Only the start of the export's name is fixed, so the file is found by prefix; rfind with
    // position 0 matches at the beginning only. If nothing matches, copy stays empty and the
    // assertion below stops the test.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("riftline-export-", 0) == 0) copy = e.path();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.extension(), ".save");
    EXPECT_NE(message->text.find("A copy of the save is at " + copy.string()), std::string::npos)
        << message->text;
    EXPECT_NE(message->text.find("สำเนาบันทึกอยู่ที่ " + copy.string()), std::string::npos) << message->text;
    host::Storage::Values values;
    std::string why;
    ASSERT_TRUE(host::read_save_copy(copy.string(), values, why)) << why;
    // Comparing the whole map also proves that the export adds no entries of its own.
    EXPECT_TRUE(values == (host::Storage::Values{{"GetGold", 40}}));
}

TEST_F(SaveCarryTest, AnImportSaysWhereToPutTheFileRefusesWhatIsNotASaveAndTakesASave) {
    const fs::path picked = dir / "riftline-import.save";
    save->set_int("GetGold", 5);
    // No file is there yet, so this first call only names the path where one is expected.
    carry->ImportSave();
    EXPECT_NE(message->text.find("Put the save file to import at " + picked.string()), std::string::npos)
        << message->text;

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(picked) << "GetGold=99999\n";
    carry->ImportSave();
    EXPECT_NE(message->text.find(picked.string() + " was not imported: it is not a Riftline save"),
              std::string::npos)
        << message->text;
    EXPECT_EQ(save->get_int("GetGold"), 5);

    std::string why;
    // This replaces the rejected text file at the same path with a real save copy.
    ASSERT_TRUE(
        host::write_save_copy({{"GetGold", 900}, {"Playernames", std::string("Mira")}}, picked.string(), why))
        << why;
    carry->ImportSave();
    EXPECT_NE(message->text.find(picked.string() + " is now the save; the save before is kept as "),
              std::string::npos)
        << message->text;
    // The values are read through the store opened in SetUp, so the import has to take effect
    // there without reopening it.
    EXPECT_EQ(save->get_int("GetGold"), 900);
    EXPECT_EQ(save->get_text("Playernames"), "Mira");
    EXPECT_EQ(save->problem(), "");
}

// Uses its own engine because the fixture always opens a file store. Both operations must report
// the reason instead of failing silently.
TEST(SaveCarryInMemory, ARunWithoutASaveFileSaysSo) {
    host::MemoryStorage memory;
    host::Engine engine{memory};
    engine.settings().set("language", "both");
    host::Scene& scene = engine.replace_scene();
    auto& text = scene.create("Said").add<host::Text>();
    auto& carry = scene.create("Board").add<content::SaveCarry>();
    carry.Message = text;
    carry.Panel = text.object();
    carry.ExportSave();
    EXPECT_NE(text.text.find("The save could not be exported (this run keeps no save file)"),
              std::string::npos)
        << text.text;
    carry.ImportSave();
    EXPECT_NE(text.text.find("The save could not be imported (this run keeps no save file)"),
              std::string::npos)
        << text.text;
}

}  // namespace
