// Tests of the save notice: nothing while the save takes the progress; the full notice the first
// time a problem shows, in every scene of the catalogue; then only the marker, across scenes,
// until the problem ends.
#include "content/presentation/save_notice.h"

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

// A store whose problem the test sets.
class TroubledStorage final : public host::Storage {
public:
    std::string trouble;
    void set_int(const std::string& k, int32_t v) override { inner.set_int(k, v); }
    int32_t get_int(const std::string& k) override { return inner.get_int(k); }
    void set_text(const std::string& k, const std::string& v) override { inner.set_text(k, v); }
    std::string get_text(const std::string& k) override { return inner.get_text(k); }
    void delete_key(const std::string& k) override { inner.delete_key(k); }
    void delete_all() override { inner.delete_all(); }
    std::optional<Value> lookup(const std::string& k) override { return inner.lookup(k); }
    std::string problem() const override { return trouble; }
    std::optional<host::SetAside> aside;
    std::optional<host::SetAside> set_aside() const override { return aside; }

private:
    host::MemoryStorage inner;
};

struct SaveNoticeTest : ::testing::Test {
    TroubledStorage storage;
    host::Engine engine{storage};
    void SetUp() override { content::register_scenes(engine); }
    bool shown(const char* name) {
        host::GameObject* o = engine.scene().find_any(name);
        return o && o->active();
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.step();
    }
};

TEST_F(SaveNoticeTest, TheFirstProblemIsShownInFullThenAMarkerStaysWhileItLasts) {
    ASSERT_TRUE(engine.load_scene_now("Hub"));
    seconds(1);
    EXPECT_FALSE(shown("SaveNotice"));
    EXPECT_FALSE(shown("SaveMarker"));

    storage.trouble = "the disk is full";
    engine.step();
    ASSERT_TRUE(shown("SaveNotice"));
    EXPECT_FALSE(shown("SaveMarker"));
    const std::string& text = engine.scene().find_any("SaveNoticeText")->require<host::Text>().text;
    EXPECT_EQ(text, "Progress is not being saved: the disk is full");

    seconds(6.5);
    EXPECT_FALSE(shown("SaveNotice"));
    EXPECT_TRUE(shown("SaveMarker"));
    // Another scene: the player has been told, so only the marker.
    ASSERT_TRUE(engine.load_scene_now("StageMap"));
    engine.step();
    EXPECT_FALSE(shown("SaveNotice"));
    EXPECT_TRUE(shown("SaveMarker"));
    storage.trouble.clear();
    engine.step();
    EXPECT_FALSE(shown("SaveMarker"));
}

// A save moved aside at the start: the new one works, so there is no marker, but the player is
// told why, where the old one is, and that a new game starts; a problem met later is told after.
TEST_F(SaveNoticeTest, ASaveMovedAsideIsToldWithWhereTheOldOneIsThenAnyProblem) {
    engine.settings().set("language", "both");  // the Thai and the English notice, one above the other
    const std::string kept = "/home/kai/.local/share/riftline/riftline.save.damaged-20270104-200548";
    struct Case {
        host::SetAside::Why why;
        const char* thai;
        const char* english;
    };
    for (const Case& c : std::vector<Case>{
             {host::SetAside::damaged, "ไฟล์บันทึกเสียหาย", "The save was damaged: the old one was kept as "},
             {host::SetAside::strange, "ไฟล์บันทึกมีสิ่งที่เกมไม่ได้ใส่ไว้",
              "The save held things the game never puts there"},
             {host::SetAside::leftovers, "พบไฟล์ของบันทึกเก่า",
              "Files of an earlier save were found without the save"}}) {
        SCOPED_TRACE(c.english);
        storage.aside = host::SetAside{c.why, kept};
        storage.set_aside_told = storage.problem_told = false;
        storage.trouble.clear();
        ASSERT_TRUE(engine.load_scene_now("TitleMenu"));
        engine.step();
        ASSERT_TRUE(shown("SaveNotice"));
        EXPECT_FALSE(shown("SaveMarker"));
        const std::string text = engine.scene().find_any("SaveNoticeText")->require<host::Text>().text;
        EXPECT_EQ(text.rfind(c.thai, 0), 0u) << text;
        EXPECT_NE(text.find(c.english), std::string::npos) << text;
        EXPECT_NE(text.find("new game starts"), std::string::npos) << text;
        EXPECT_NE(text.find(kept), text.rfind(kept)) << "the place in both languages: " << text;
        EXPECT_EQ(text.find("{kept}"), std::string::npos) << text;
        EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings().front();

        // The disk fills up while the notice shows: its own notice follows, then the marker.
        storage.trouble = "the disk is full";
        seconds(1);
        EXPECT_EQ(engine.scene().find_any("SaveNoticeText")->require<host::Text>().text, text);
        seconds(5.5);
        ASSERT_TRUE(shown("SaveNotice"));
        EXPECT_EQ(engine.scene().find_any("SaveNoticeText")->require<host::Text>().text,
                  "บันทึกไม่ได้: พื้นที่ดิสก์เต็ม\nProgress is not being saved: the disk is full");
        seconds(6.5);
        EXPECT_FALSE(shown("SaveNotice"));
        EXPECT_TRUE(shown("SaveMarker"));
        // Told once a run: another scene shows nothing more of it.
        storage.trouble.clear();
        ASSERT_TRUE(engine.load_scene_now("Hub"));
        engine.step();
        EXPECT_FALSE(shown("SaveNotice"));
    }
}

TEST_F(SaveNoticeTest, EverySceneShowsIt) {
    storage.trouble = "another copy of Riftline is using the save";
    for (const char* scene : {"TitleMenu", "Hub", "Battle", "StageMap", "Loading", "Guardians", "Gifts",
                              "Summoning", "Story", "NameEntry", "Teamselected", "Ending", "LaneTest"}) {
        SCOPED_TRACE(scene);
        storage.problem_told = false;
        ASSERT_TRUE(engine.load_scene_now(scene));
        engine.step();
        EXPECT_TRUE(shown("SaveNotice"));
    }
}

}  // namespace
