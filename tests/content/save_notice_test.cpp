// Tests of the save notice: nothing while the save takes the progress; the full notice the first
// time a problem shows, in every scene of the catalogue; then only the marker, across scenes,
// until the problem ends.
#include "content/save_notice.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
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
