// Tests of the state hash: equal states hash equal wherever their objects sit in memory or in the
// object table, and a change to any one thing the hash covers changes it.
#include "host/state_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

using namespace host;

class HashSample final : public Behaviour {
public:
    int32_t count = 3;
    float speed = 0.5f;
    bool on = false;
    std::string words = "กดได้";
    Vec3 place{1, 2, 3};
    std::vector<int32_t> numbers{1, 2};
    Ref<GameObject> target;
};
HOST_FIELDS(HashSample, count, speed, on, words, place, numbers, target);
HOST_REGISTER(HashSample);

// A small scene: a parent with a child that carries the sample and an animator, and two targets.
struct World {
    MemoryStorage storage;
    Engine engine{storage};
    GameObject *root, *child, *a, *b;
    HashSample* sample;
    explicit World(int padding = 0) {
        Scene& s = engine.replace_scene("Hashed", 3);
        // Objects made and removed first move every later object to other table slots.
        for (int i = 0; i < padding; ++i) s.create("Padding" + std::to_string(i));
        for (GameObject* o : s.objects())
            if (o->name().rfind("Padding", 0) == 0) s.remove(*o);
        engine.step();
        root = &s.create("Root");
        child = &s.create("Child", root);
        a = &s.create("A");
        b = &s.create("B");
        sample = &child->add<HashSample>();
        sample->target = a;
        child->add<Animator>().set_float("speed", 1);
        child->add<Text>().text.assign(1, '5');  // (g++ -O3 takes `= "5"` here for an overlapping copy)
    }
    uint64_t hash() { return state_hash(engine); }
};

TEST(StateHash, EqualStatesHashEqualWhereverTheirObjectsLive) {
    World first;
    World second(37);  // other slots, other addresses
    EXPECT_NE(first.child->id().index, second.child->id().index);
    EXPECT_EQ(first.hash(), second.hash());
    first.engine.step();
    second.engine.step();
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_EQ(hash_text(first.hash()).size(), 16u);
}

TEST(StateHash, AnyOneChangeChangesTheHash) {
    // Each change is made on a fresh world and compared with an untouched one.
    const std::vector<std::pair<const char*, std::function<void(World&)>>> changes = {
        {"an int field", [](World& w) { w.sample->count = 4; }},
        {"a float field by one step of its last bit",
         [](World& w) { w.sample->speed = std::nextafter(w.sample->speed, 1.0f); }},
        {"a bool field", [](World& w) { w.sample->on = true; }},
        {"a text field", [](World& w) { w.sample->words = "กดได"; }},
        {"a vector field", [](World& w) { w.sample->place.z = 3.0001f; }},
        {"an array field", [](World& w) { w.sample->numbers.push_back(3); }},
        {"a reference's target", [](World& w) { w.sample->target = w.b; }},
        {"a reference cleared", [](World& w) { w.sample->target = Ref<GameObject>(); }},
        // A made text moved in: GCC 12 at -O3 takes assigning the literal for an overlapping copy.
        {"a host component's field", [](World& w) { w.child->get<Text>()->text = std::string("6"); }},
        {"an animator parameter", [](World& w) { w.child->get<Animator>()->set_bool("walk", true); }},
        {"an object's name", [](World& w) { w.a->set_name("A2"); }},
        {"an object's tag", [](World& w) { w.a->tag = "Guardian"; }},
        {"an object's active flag", [](World& w) { w.b->set_active(false); }},
        {"a position", [](World& w) { w.b->transform().position.x = 1e-6f; }},
        {"a rotation", [](World& w) { w.b->transform().rotation.y = 180; }},
        {"a scale", [](World& w) { w.b->transform().scale.x = -1; }},
        {"a parent", [](World& w) { w.b->set_parent(w.root); }},
        {"one more object", [](World& w) { w.engine.scene().create("C"); }},
        {"the time scale", [](World& w) { w.engine.set_time_scale(0); }},
        {"a game log line", [](World& w) { w.engine.log().game("OK1"); }},
        {"one more frame", [](World& w) { w.engine.step(); }},
    };
    World plain;
    const uint64_t untouched = plain.hash();
    for (auto& [what, change] : changes) {
        World changed;
        ASSERT_EQ(changed.hash(), untouched);
        change(changed);
        EXPECT_NE(changed.hash(), untouched) << what;
    }
}

TEST(StateHash, MinusZeroAndZeroDiffer) {
    World plus, minus;
    plus.sample->speed = 0.0f;
    minus.sample->speed = -0.0f;
    EXPECT_NE(plus.hash(), minus.hash());
}

TEST(StateHash, TextPiecesDoNotRunTogether) {
    StateHasher one, two;
    one.text("ab");
    one.text("c");
    two.text("a");
    two.text("bc");
    EXPECT_NE(one.value(), two.value());
}

}  // namespace
