// Tests of the options' Export save and Import save: on the desktop's shelf an export is a save
// file beside the save that reads back, and an import reads the file the player put beside the
// save; on a shelf whose picker answers later (the browser's) the import waits for the file and
// takes it in a later frame; every refusal is said with its reason and changes nothing; an import
// that went in loads the scene again when its panel closes.
#include "content/controls/save_carry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/engine.h"
#include "host/log.h"
#include "host/save_transfer.h"

namespace {

namespace fs = std::filesystem;
using Pick = host::SaveShelf::Pick;

// A shelf like the browser's: the download is kept, the picker's answer is given by the test.
struct PickerShelf final : host::SaveShelf {
    std::string given;
    std::optional<Pick> answer;  // what the picker said, until taken
    std::string name, bytes;
    Kind kind() const override { return Kind::browser; }
    std::string give(const std::string& b, std::string&) override {
        given = b;
        return "riftline-20270105-101010.save";
    }
    Pick take(std::string& n, std::string& b, std::string&) override {
        const Pick said = answer.value_or(Pick::waiting);
        answer.reset();
        n = name;
        b = bytes;
        return said;
    }
    bool answered() const override { return answer.has_value(); }
    std::string shown(const std::string& path) const override { return fs::path(path).filename().string(); }
};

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
        engine->add_scene(-1, "Board", [](host::Scene&) {});
        host::Scene& scene = engine->replace_scene("Board");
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
    bool says(const std::string& words) const { return message->text.find(words) != std::string::npos; }
};

TEST_F(SaveCarryTest, AnExportIsASaveFileBesideTheSaveNamedOnTheBoard) {
    save->set_int("GetGold", 40);
    carry->ExportSave();
    fs::path copy;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("riftline-export-", 0) == 0) copy = e.path();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.extension(), ".save");
    EXPECT_TRUE(says("A copy of the save is at " + copy.string())) << message->text;
    EXPECT_TRUE(says("สำเนาบันทึกอยู่ที่ " + copy.string())) << message->text;
    host::Storage::Values values;
    std::string why;
    ASSERT_TRUE(host::read_save_copy(copy.string(), values, why)) << why;
    EXPECT_TRUE(values == (host::Storage::Values{{"GetGold", 40}}));
}

TEST_F(SaveCarryTest, AnImportSaysWhereToPutTheFileRefusesWhatIsNotASaveAndTakesASave) {
    const fs::path picked = dir / "riftline-import.save";
    save->set_int("GetGold", 5);
    carry->ImportSave();
    EXPECT_TRUE(says("Put the save file to import at " + picked.string())) << message->text;

    std::ofstream(picked) << "GetGold=99999\n";
    carry->ImportSave();
    EXPECT_TRUE(says(picked.string() + " was not imported: it is not a Riftline save")) << message->text;
    EXPECT_TRUE(says("นำเข้า " + picked.string() + " ไม่ได้: ไฟล์นี้ไม่ใช่บันทึกของ Riftline")) << message->text;
    EXPECT_EQ(save->get_int("GetGold"), 5);
    carry->Close();
    EXPECT_FALSE(engine->scene_load_requested()) << "nothing changed: nothing to show anew";

    std::string why;
    ASSERT_TRUE(
        host::write_save_copy({{"GetGold", 900}, {"Playernames", std::string("Mira")}}, picked.string(), why))
        << why;
    carry->ImportSave();
    EXPECT_TRUE(says(picked.string() + " is now the save; the save before is kept as " +
                     (dir / "riftline.save.before-import-").string()))
        << message->text;
    EXPECT_EQ(save->get_int("GetGold"), 900);
    EXPECT_EQ(save->get_text("Playernames"), "Mira");
    EXPECT_EQ(save->problem(), "");
    // The scene is built again from the save now in place once the player has read what happened.
    EXPECT_FALSE(engine->scene_load_requested());
    carry->Close();
    EXPECT_FALSE(message->object().active());
    EXPECT_TRUE(engine->scene_load_requested());
}

TEST_F(SaveCarryTest, TheBrowsersPickerAnswersInALaterFrame) {
    PickerShelf shelf;
    engine->set_save_shelf(&shelf);
    save->set_int("GetGold", 5);
    carry->ExportSave();
    EXPECT_TRUE(says("The save was downloaded as riftline-20270105-101010.save")) << message->text;
    host::Storage::Values values;
    std::string why;
    ASSERT_TRUE(host::read_save_bytes_copy(shelf.given, values, why)) << why;
    EXPECT_TRUE(values == (host::Storage::Values{{"GetGold", 5}}));

    carry->ImportSave();  // the press: the page's picker opens
    EXPECT_TRUE(says("Choose the save file to import")) << message->text;
    engine->step();
    EXPECT_TRUE(says("Choose the save file to import")) << "nothing happens until the picker answers";

    shelf.answer = Pick::cancelled;
    engine->step();
    EXPECT_TRUE(says("No file was chosen: the save is as it was")) << message->text;

    // A file that is not a save: refused by name, the save as it was.
    shelf.answer = Pick::picked;
    shelf.name = "holiday.jpg";
    shelf.bytes = std::string("\xff\xd8\xff\xe0", 4) + "JFIF";
    engine->step();
    EXPECT_TRUE(says("holiday.jpg was not imported: it is not a Riftline save (not a database at all)"))
        << message->text;
    EXPECT_TRUE(*save->all_values() == (host::Storage::Values{{"GetGold", 5}}));

    shelf.answer = Pick::picked;
    shelf.name = "riftline-desktop.save";
    ASSERT_TRUE(host::save_file_bytes({{"GetGold", 700}, {"UnlockedStage", 4}}, shelf.bytes, why)) << why;
    engine->step();
    EXPECT_TRUE(says(
        "riftline-desktop.save is now the save; the save before is kept as riftline.save.before-import-"))
        << message->text;
    EXPECT_EQ(save->get_int("GetGold"), 700);
    EXPECT_EQ(save->get_int("UnlockedStage"), 4);
    engine->step();
    EXPECT_EQ(save->get_int("GetGold"), 700) << "an answer is taken once";
}

// Each reason is said in the player's words, in each language shown; the full reason goes to the log.
TEST_F(SaveCarryTest, EachRefusalIsSaidInEachLanguage) {
    PickerShelf shelf;
    engine->set_save_shelf(&shelf);
    std::string good, why;
    ASSERT_TRUE(host::save_file_bytes({{"GetGold", 1}}, good, why)) << why;
    std::string spoilt = good;
    spoilt.resize(good.size() / 2);
    const struct {
        std::string bytes;
        const char *english, *thai;
    } cases[] = {
        {"", "it holds no saved game", "ไฟล์นี้ไม่มีเกมที่บันทึกไว้"},
        {"GetGold=9\n", "it is not a Riftline save (not a database at all)",
         "ไฟล์นี้ไม่ใช่บันทึกของ Riftline (ไม่ใช่ฐานข้อมูลเลย)"},
        {spoilt, "it is damaged", "ไฟล์บันทึกนี้เสียหาย"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        shelf.answer = Pick::picked;
        shelf.name = "picked.save";
        shelf.bytes = c.bytes;
        engine->step();
        EXPECT_TRUE(says("picked.save was not imported: " + std::string(c.english))) << message->text;
        EXPECT_TRUE(says("นำเข้า picked.save ไม่ได้: " + std::string(c.thai))) << message->text;
        EXPECT_FALSE(says("save.why")) << message->text;
    }
    EXPECT_NE(engine->log().warnings().back().find("(it is damaged ("), std::string::npos)
        << "the log keeps the reason in full: " << engine->log().warnings().back();
}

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
