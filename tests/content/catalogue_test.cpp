// Tests of the scene catalogue: every scene the game's code loads is in it, once, and builds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "content/scenes.h"
#include "host/engine.h"
#include "host/storage.h"
#include "state/scene_ids.h"

namespace {

TEST(SceneCatalogue, EveryIndexAndNameTheGameLoadsByHasOneRowThatBuildsItsScene) {
    namespace ids = game::scenes;
    std::set<int> indices;
    std::set<std::string> names;
    for (const content::SceneRow& row : content::scene_catalogue()) {
        EXPECT_TRUE(row.index < 0 || indices.insert(row.index).second) << "index " << row.index << " twice";
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    }
    for (int index : {ids::kTitleMenu, ids::kHub, ids::kBattle, ids::kStageMap, ids::kLoading, ids::kGuardian,
                      ids::kGift, ids::kSummon, ids::kStory, ids::kNameEntry})
        EXPECT_EQ(indices.count(index), 1u) << "no scene has the index " << index;
    EXPECT_EQ(names.count(ids::kTeamSelected), 1u);

    host::MemoryStorage storage;
    host::Engine engine(storage);
    content::register_scenes(engine);
    for (const content::SceneRow& row : content::scene_catalogue()) {
        ASSERT_TRUE(engine.load_scene_now(row.name)) << row.name;
        EXPECT_EQ(engine.scene().name(), row.name);
        EXPECT_EQ(engine.scene().index(), row.index) << row.name;
    }
}

// Every component of every scene has its class's field list in this program, whichever file the
// list is written in: the harness, the tuning files and template copies all go through it.
TEST(SceneCatalogue, EveryComponentOfEverySceneHasItsFieldList) {
    host::MemoryStorage storage;
    host::Engine engine(storage);
    content::register_scenes(engine);
    size_t components = 0;
    for (const content::SceneRow& row : content::scene_catalogue()) {
        ASSERT_TRUE(engine.load_scene_now(row.name)) << row.name;
        for (int frame = 0; frame < 120; ++frame) engine.step();
        for (host::GameObject* o : engine.scene().objects())
            for (auto& c : o->components()) {
                ++components;
                const host::Component& component = *c;
                EXPECT_NE(c->type_info(), nullptr) << row.name << ": \"" << o->name() << "\" carries a "
                                                   << typeid(component).name() << " with no fields";
            }
    }
    EXPECT_GT(components, 500u);
}

}  // namespace
