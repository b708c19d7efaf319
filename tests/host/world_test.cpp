// Tests of worlds: each engine keeps its own objects, an id finds its object in the world it was
// taken in and in no other, and an id outlives neither its object nor its world.
#include "host/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "host/engine.h"
#include "host/object.h"

namespace {

using namespace host;

struct Game {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& scene = engine.replace_scene();
};

TEST(World, TwoEnginesKeepTheirObjectsApart) {
    Game a, b;
    GameObject& mine = a.scene.create("Unit");
    GameObject& theirs = b.scene.create("Unit");
    EXPECT_NE(a.engine.world().number(), b.engine.world().number());
    // Both tables hand out their own slots: the same slot in each holds a different object.
    EXPECT_EQ(mine.id().index, theirs.id().index);
    EXPECT_EQ(a.engine.object(mine.id()), &mine);
    EXPECT_EQ(b.engine.object(theirs.id()), &theirs);
    // Asked of the wrong engine, an id finds nothing, not that engine's object in the same slot.
    EXPECT_EQ(b.engine.object(mine.id()), nullptr);
    EXPECT_EQ(a.engine.object(theirs.id()), nullptr);
    // A reference finds its object in its own world, whoever holds it.
    Ref<> ref(mine);
    EXPECT_EQ(ref.object(), &mine);
    EXPECT_EQ(resolve(theirs.id()), &theirs);
    // Creation order is each world's own.
    EXPECT_EQ(mine.serial(), theirs.serial());
    EXPECT_EQ(a.scene.objects().size(), b.scene.objects().size());
}

TEST(World, AnIdFromAWorldThatIsGoneFindsNothingInTheWorldAfterIt) {
    auto first = std::make_unique<Game>();
    const uint32_t number = first->engine.world().number();
    std::vector<ObjectId> old;
    // Slots used and reused, so that their generations move on.
    for (int round = 0; round < 3; ++round) {
        GameObject& o = first->scene.create("Spark");
        old.push_back(o.id());
        first->scene.remove(o);
        first->engine.step();
    }
    old.push_back(first->scene.create("Left").id());
    ASSERT_NE(resolve(old.back()), nullptr);
    first.reset();
    for (ObjectId id : old) EXPECT_EQ(resolve(id), nullptr);

    Game next;
    ASSERT_EQ(next.engine.world().number(), number) << "the number given back is taken again";
    std::set<uint32_t> slots;
    for (ObjectId id : old) slots.insert(id.index);
    for (int k = 0; k < 8; ++k) next.scene.create("Unit");
    for (ObjectId id : old) {
        EXPECT_EQ(resolve(id), nullptr) << "slot " << id.index << " generation " << id.gen;
        EXPECT_EQ(next.engine.object(id), nullptr);
    }
}

TEST(World, EnginesEachTakeANumberUntilAllAreTaken) {
    std::vector<std::unique_ptr<World>> worlds;
    std::set<uint32_t> numbers;
    for (;;) {
        try {
            worlds.push_back(std::make_unique<World>());
        } catch (const std::length_error&) {
            break;
        }
        numbers.insert(worlds.back()->number());
        ASSERT_LE(worlds.size(), World::kMaxWorlds);
    }
    EXPECT_EQ(numbers.size(), worlds.size()) << "no number is taken twice";
    EXPECT_EQ(worlds.size(), World::kMaxWorlds) << "no other engine lives in this test";
    worlds.pop_back();
    EXPECT_NO_THROW(worlds.push_back(std::make_unique<World>())) << "a number given back serves again";
}

}  // namespace
