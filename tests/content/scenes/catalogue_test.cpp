// Tests of the scene catalogue: every scene the game's code loads is in it, once, and builds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "content/scenes/scenes.h"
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

// Every component of every scene and of its templates has its class's field list in this program,
// whichever file the list is written in: the harness, the tuning files and template copies all go
// through it. The scenes are built for the first stage and again for the boss's, whose battle
// carries parts of its own.
TEST(SceneCatalogue, EveryComponentOfEverySceneHasItsFieldList) {
    size_t components = 0;
    std::set<std::string> classes;
    for (int stage : {1, 6}) {
        host::MemoryStorage storage;
        storage.set_int("NumberOfStage", stage);
        host::Engine engine(storage);
        content::register_scenes(engine);
        for (const content::SceneRow& row : content::scene_catalogue()) {
            ASSERT_TRUE(engine.load_scene_now(row.name)) << row.name;
            for (int frame = 0; frame < 120; ++frame) engine.step();
            std::vector<host::GameObject*> all = engine.scene().objects();
            for (host::GameObject* t : engine.scene().templates()) all.push_back(t);
            for (host::GameObject* o : all)
                for (auto& c : o->components()) {
                    ++components;
                    const host::Component& component = *c;
                    EXPECT_NE(c->type_info(), nullptr) << row.name << ": \"" << o->name() << "\" carries a "
                                                       << typeid(component).name() << " with no fields";
                    if (c->type_info()) classes.insert(c->type_info()->name);
                }
        }
    }
    EXPECT_GT(components, 1000u);
    // Classes that only templates and the boss's battle carry are among them.
    for (const char* name : {"ShowDamage", "ShowElementVoid", "EffectLifetime", "MusicHandover"})
        EXPECT_EQ(classes.count(name), 1u) << name;
}

}  // namespace
