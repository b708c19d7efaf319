// The how-to-play pages in the battle's pause menu: one page at a time, the arrows turning them
// and stopping at either end, the counter saying which page shows; the Back button still leads
// to the pause menu.
#include "content/presentation/tutorial_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scenes.h"
#include "host/engine.h"

namespace {

struct TutorialPagesTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override {
        content::register_scenes(engine);
        storage.set_int("NumberOfStage", 1);
        ASSERT_TRUE(engine.load_scene_now(3));
        engine.step();
        press("SkipButton");
        press("PauseButton");
        press("TutorialButton");
    }
    void TearDown() override { engine.set_time_scale(1); }

    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void press(const std::string& name) {
        engine.queue_press(named(name));
        engine.step();
    }
    // The pages that show, by name.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const char* page : {"Summoning", "Mana", "March", "Elements", "Gifts", "Goal"})
            if (named(std::string("TutorialPage") + page).active()) out.push_back(page);
        return out;
    }
    std::string counter() { return named("TutorialPageNumber").require<host::Text>().text; }
};

TEST_F(TutorialPagesTest, TheArrowsTurnOnePageAtATimeAndStopAtEitherEnd) {
    ASSERT_TRUE(named("TutorialPanel").active());
    EXPECT_EQ(shown(), std::vector<std::string>{"Summoning"});
    EXPECT_EQ(counter(), "1 / 6");
    EXPECT_FALSE(named("TutorialPrevious").active());
    EXPECT_TRUE(named("TutorialNext").active());

    const char* order[] = {"Mana", "March", "Elements", "Gifts", "Goal"};
    for (int i = 0; i < 5; ++i) {
        press("TutorialNext");
        EXPECT_EQ(shown(), std::vector<std::string>{order[i]});
        EXPECT_EQ(counter(), std::to_string(i + 2) + " / 6");
    }
    EXPECT_FALSE(named("TutorialNext").active());
    EXPECT_TRUE(named("TutorialPrevious").active());
    // A press that reaches the hidden arrow anyway (a script's call) stays on the last page.
    ASSERT_TRUE(engine.call_operation(named("TutorialPages"), "TutorialPages.NextPage"));
    EXPECT_EQ(shown(), std::vector<std::string>{"Goal"});

    press("TutorialPrevious");
    EXPECT_EQ(shown(), std::vector<std::string>{"Gifts"});
    EXPECT_EQ(counter(), "5 / 6");
    EXPECT_TRUE(named("TutorialNext").active());

    press("TutorialBackButton");
    EXPECT_FALSE(named("TutorialPanel").active());
    EXPECT_TRUE(named("PausePanel").active());
}

}  // namespace
