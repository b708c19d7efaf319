// Tests of templates and copies: deep copies, reference remapping, placement, fresh behaviours.
#include <gtest/gtest.h>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace {

using namespace host;

// Holds one field for each case the copier has to tell apart: a reference to a part inside the
// tree, one to the unit itself through its component, one to an object outside, and a list that
// mixes inside and outside.
class CopyUnit final : public Behaviour {
public:
    int32_t hp = 0;
    std::string label;
    Ref<GameObject> Sensor;  // a part of the unit's own tree
    Ref<CopyUnit> Self;      // the unit itself, through its component
    Ref<GameObject> Castle;  // an object outside the tree
    std::vector<Ref<GameObject>> Parts;
    int activations = 0;
    void activate() override { ++activations; }
};
// activations is left out of this list, yet its value still reaches a copy:
// ACopyIsActivePlacedAndFreshlyActivated sets 5 on the template and finds it in the copy. Leaving
// a plain value out is harmless; leaving a reference out is not, since a copy would keep pointing
// into the template.
HOST_FIELDS(CopyUnit, hp, label, Sensor, Self, Castle, Parts);
HOST_REGISTER(CopyUnit);

// A class whose field list forgot a reference, one held in a member struct, and one not at all.
struct Aim {
    Ref<GameObject> at;
};
class HalfListed final : public Behaviour {
public:
    Ref<GameObject> Listed;
    int32_t hp = 0;
    Ref<GameObject> Forgotten;
    Aim aim;
};
HOST_FIELDS(HalfListed, Listed, hp);
// Registered so that the registry finds it by name; for the same reason the sweep over all classes
// at the end of the file has to skip it by name.
HOST_REGISTER(HalfListed);

// The members depend on each other in this order: the engine is built on the storage, and the
// scene reference comes from the engine. C++ initialises them as declared, so moving one up would
// use something not yet built.
struct CopyTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();

    // A unit template: root with a CopyUnit, a child "Sensor" with a grandchild "Tip".
    GameObject& make_unit(GameObject& castle) {
        GameObject& t = s.create_template("Unit");
        t.tag = "Guardian";
        GameObject& sensor = s.create("Sensor", &t);
        sensor.tag = "SensorAttack";
        sensor.transform().position = {-1, 0, 0};
        GameObject& tip = s.create("Tip", &sensor);
        tip.transform().position = {-0.5f, 0, 0};
        // Switched off on its own, so that a copy can show that a part's own flag travels even
        // though the copy's root is active.
        tip.set_active(false);
        auto& u = t.add<CopyUnit>();
        u.hp = 10;
        u.Sensor = sensor;
        // Assigned from the object rather than the component; get() then yields the CopyUnit on
        // that object, which the first test compares by address.
        u.Self = t;
        u.Castle = castle;
        // Two parts from inside the tree and one object from outside, so each element must be
        // remapped or kept by itself, not the list as a whole.
        u.Parts = {Ref<GameObject>(sensor), Ref<GameObject>(tip), Ref<GameObject>(castle)};
        return t;
    }
};

TEST_F(CopyTest, ReferencesIntoTheTemplatePointIntoTheCopy) {
    GameObject& castle = s.create("Castle");
    GameObject& t = make_unit(castle);
    GameObject& c = s.instantiate(t, {3, 2, 0}, {0, 180, 0});
    auto& u = c.require<CopyUnit>();
    ASSERT_EQ(c.children().size(), 1u);
    GameObject* sensor = resolve(c.children()[0]);
    ASSERT_NE(sensor, nullptr);
    ASSERT_EQ(sensor->children().size(), 1u);
    GameObject* tip = resolve(sensor->children()[0]);

    EXPECT_EQ(u.Sensor.object(), sensor);
    EXPECT_NE(u.Sensor.object(), t.require<CopyUnit>().Sensor.object());
    EXPECT_EQ(&u.Self.get(), &u);
    EXPECT_EQ(u.Castle.object(), &castle);  // outside the tree: stays
    ASSERT_EQ(u.Parts.size(), 3u);
    EXPECT_EQ(u.Parts[0].object(), sensor);
    EXPECT_EQ(u.Parts[1].object(), tip);
    EXPECT_EQ(u.Parts[2].object(), &castle);
    // The template itself is untouched.
    auto& tu = t.require<CopyUnit>();
    // Remapping must write to the copy alone: the template's reference still leads to a sensor
    // whose parent is the template.
    EXPECT_EQ(tu.Sensor.object()->parent(), &t);
    EXPECT_EQ(&tu.Self.get(), &tu);
    // Names, tags and the parts' own active flags travel; the parts are running objects.
    EXPECT_EQ(sensor->name(), "Sensor");
    EXPECT_EQ(sensor->tag, "SensorAttack");
    EXPECT_FALSE(sensor->is_template());
    EXPECT_FALSE(tip->active_self());
    EXPECT_EQ(c.tag, "Guardian");
}

// A copy takes the values the template holds at the moment of instantiate: a gets 42, and b, made
// after the change, gets 7. Later writes to either copy or to the template reach nobody else.
TEST_F(CopyTest, FieldsWrittenOnTheTemplateTravelAndCopiesAreIndependent) {
    GameObject& castle = s.create("Castle");
    GameObject& t = make_unit(castle);
    t.require<CopyUnit>().hp = 42;
    t.require<CopyUnit>().label = "written";
    GameObject& a = s.instantiate(t, {}, {});
    t.require<CopyUnit>().hp = 7;
    GameObject& b = s.instantiate(t, {}, {});
    EXPECT_EQ(a.require<CopyUnit>().hp, 42);
    EXPECT_EQ(a.require<CopyUnit>().label, "written");
    EXPECT_EQ(b.require<CopyUnit>().hp, 7);
    a.require<CopyUnit>().hp = 1;
    EXPECT_EQ(b.require<CopyUnit>().hp, 7);
    EXPECT_EQ(t.require<CopyUnit>().hp, 7);
}

TEST_F(CopyTest, ACopyIsActivePlacedAndFreshlyActivated) {
    GameObject& castle = s.create("Castle");
    GameObject& t = make_unit(castle);
    t.set_active(false);
    // Set to 5 so that the final count tells a copied value from a fresh one: a counter starting
    // at zero would end at 1, this one ends at 6. It also shows that the step below doesn't
    // activate the template, since the copy would then end at 7.
    t.require<CopyUnit>().activations = 5;
    engine.step();
    GameObject& c = s.instantiate(t, {3, 2, 0}, {0, 180, 0});
    EXPECT_TRUE(c.active());
    EXPECT_FALSE(c.is_template());
    EXPECT_EQ(c.position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(c.rotation(), (Vec3{0, 180, 0}));
    // The sensor's local offset is mirrored by the flip.
    GameObject* sensor = resolve(c.children()[0]);
    // Half a turn about y takes the local x of -1 to +1, so the sensor stands at 3 + 1 = 4. The
    // turn goes through float arithmetic, hence the tolerance.
    EXPECT_NEAR(sensor->position().x, 4, 1e-5f);
    // The template and its part bear the same names and were made first, so these lookups show
    // that find passes over templates.
    EXPECT_EQ(s.find("Unit"), &c);
    EXPECT_EQ(s.find("Sensor"), sensor);
    auto& u = c.require<CopyUnit>();
    // instantiate only makes the copy; activation waits for the next engine step, which leaves the
    // caller time to set fields first.
    EXPECT_FALSE(u.activated());
    engine.step();
    EXPECT_TRUE(u.activated());
    EXPECT_EQ(u.activations, 6);  // copied value plus this copy's own one activation
    engine.step();
    EXPECT_EQ(u.activations, 6);
}

// The position and rotation given to instantiate are world values even under a parent. The holder
// stands at x = 10 and is turned half round, so taking them as local would put the copy at 10 - 2
// = 8, facing the other way.
TEST_F(CopyTest, ACopyUnderAParentIsPlacedInTheWorld) {
    GameObject& t = s.create_template("Effect");
    GameObject& holder = s.create("Holder");
    holder.transform().position = {10, 0, 0};
    holder.transform().rotation = {0, 180, 0};
    GameObject& c = s.instantiate(t, {2, 1, 0}, {0, 0, 0}, &holder);
    EXPECT_EQ(c.parent(), &holder);
    EXPECT_NEAR(c.position().x, 2, 1e-5f);
    EXPECT_NEAR(c.position().y, 1, 1e-5f);
    EXPECT_NEAR(c.right().x, 1, 1e-5f);
}

// The copy becomes a child of the very object being copied, so reading the child list while it
// grows could copy the copy again without end. The root ends with Leaf and the copy, and the copy
// holds Leaf alone.
TEST_F(CopyTest, CopyingARunningObjectIntoItselfIsFinite) {
    GameObject& o = s.create("Root");
    s.create("Leaf", &o);
    GameObject& c = s.instantiate(o, {}, {}, &o);
    EXPECT_EQ(c.parent(), &o);
    EXPECT_EQ(o.children().size(), 2u);
    EXPECT_EQ(c.children().size(), 1u);
}

TEST_F(CopyTest, AnimatorTracksFollowTheCopy) {
    GameObject& castle = s.create("Castle");
    GameObject& t = make_unit(castle);
    GameObject* sensor = t.require<CopyUnit>().Sensor.object();
    auto& anim = t.add<Animator>();
    Clip clip;
    clip.name = "attack";
    clip.param = "Speed";
    clip.value = 1;
    // The first track drives a part of the tree and must follow the copy; the next drives the
    // castle, outside the tree, and must stay on it.
    clip.tracks.push_back({Ref<GameObject>(sensor), {{0, {-1, 0, 0}}, {1, {-3, 0, 0}}}});
    clip.tracks.push_back({Ref<GameObject>(castle), {{0, {0, 0, 0}}}});
    anim.add_clip(clip);
    GameObject& c = s.instantiate(t, {}, {});
    auto& ca = c.require<Animator>();
    ASSERT_EQ(ca.clips().size(), 1u);
    EXPECT_EQ(ca.part(0, 0), resolve(c.children()[0]));
    EXPECT_EQ(ca.part(0, 1), &castle);
    EXPECT_EQ(anim.part(0, 0), sensor);
    // There are two tracks in one clip, so track 2 and clip 1 are both just past the end: part
    // answers null there.
    EXPECT_EQ(ca.part(0, 2), nullptr);
    EXPECT_EQ(ca.part(1, 0), nullptr);
    // Playing the copy's clip moves the copy's part, not the template's.
    ca.set_float("Speed", 1);
    engine.step();
    engine.step();
    EXPECT_LT(resolve(c.children()[0])->transform().position.x, -1.0f);
    // Compared exactly, since nothing may have written to the template's sensor; the copy's own
    // has by now left its first key at -1 on the way to -3.
    EXPECT_EQ(sensor->transform().position.x, -1.0f);
    // Copies share their clips, yet clips added later reach later copies only, on either side.
    Clip idle;
    idle.name = "idle";
    anim.add_clip(idle);
    EXPECT_EQ(anim.clips().size(), 2u);
    EXPECT_EQ(ca.clips().size(), 1u);
    auto& later = s.instantiate(t, {}, {}).require<Animator>();
    EXPECT_EQ(later.clips().size(), 2u);
    // Emptying the list of one copy must not reach the clips it shares with the others: the later
    // copy keeps both, and the template's track still finds its sensor.
    ca.set_clips({});
    EXPECT_EQ(later.clips().size(), 2u);
    EXPECT_EQ(anim.part(0, 0), sensor);
}

// Remapping is tried with trees of several sizes, including a single part, where clip "b" has no
// track at all. Earlier rounds leave objects of the same names in the scene, so parts are compared
// by pointer and child index, never looked up by name.
TEST_F(CopyTest, EveryTrackOfAnAnimatorWithManyPartsMovesTheCopysOwnPart) {
    // From one part to many, over two clips, some in each.
    for (int parts : {1, 4, 5, 9}) {
        GameObject& t = s.create_template("Many");
        std::vector<GameObject*> own;
        Clip a, b;
        a.name = "a", a.param = "Speed", a.value = 0;
        b.name = "b", b.param = "Speed", b.value = 1;
        for (int i = 0; i < parts; ++i) {
            own.push_back(&s.create("Part" + std::to_string(i), &t));
            (i % 2 ? b : a).tracks.push_back({Ref<GameObject>(own.back()), {{0, {float(i), 0, 0}}}});
        }
        t.add<Animator>().set_clips({a, b});
        GameObject& c = s.instantiate(t, {}, {});
        auto& ca = c.require<Animator>();
        ASSERT_EQ(c.children().size(), own.size());
        for (int i = 0; i < parts; ++i) {
            GameObject* mine = resolve(c.children()[static_cast<size_t>(i)]);
            // Even parts went to clip 0 and odd ones to clip 1, each in order, so part i is track
            // i / 2 of clip i % 2: part 5 is track 2 of clip 1.
            EXPECT_EQ(ca.part(i % 2, static_cast<size_t>(i / 2)), mine) << parts << " parts, part " << i;
            EXPECT_EQ(t.require<Animator>().part(i % 2, static_cast<size_t>(i / 2)),
                      own[static_cast<size_t>(i)]);
        }
        // Clip "b" plays: the copy's odd parts take their keys, the template's stay.
        ca.set_float("Speed", 1);
        engine.step();
        engine.step();
        // Only odd parts belong to the playing clip. Each has a single key with x = i, so there is
        // nothing to blend and the value can be compared exactly; the template's parts were never
        // moved from 0.
        for (int i = 1; i < parts; i += 2) {
            EXPECT_EQ(resolve(c.children()[static_cast<size_t>(i)])->transform().position.x, float(i));
            EXPECT_EQ(own[static_cast<size_t>(i)]->transform().position.x, 0.0f);
        }
    }
}

TEST_F(CopyTest, HostComponentsAreCopiedWithTheirValues) {
    GameObject& target = s.create("Target");
    GameObject& t = s.create_template("Panel");
    GameObject& inner = s.create("Inner", &t);
    t.add<Area>().size = {2, 3, 0};
    t.add<Text>().text = "สวัสดี";
    auto& button = t.add<Button>();
    // CopyUnit declares neither of these operations. That doesn't matter here, as no button is
    // pressed: the test looks only at the stored targets and names.
    button.bind(inner, "CopyUnit.Nothing");
    button.bind(target, "CopyUnit.Other");
    t.add<Slider>().max = 50;
    GameObject& c = s.instantiate(t, {}, {});
    EXPECT_EQ(c.require<Area>().size, (Vec3{2, 3, 0}));
    EXPECT_EQ(c.require<Text>().text, "สวัสดี");
    EXPECT_EQ(c.require<Slider>().max, 50);
    auto& cb = c.require<Button>();
    ASSERT_EQ(cb.targets.size(), 2u);
    EXPECT_EQ(cb.targets[0].object(), resolve(c.children()[0]));
    EXPECT_EQ(cb.targets[1].object(), &target);
    EXPECT_EQ(cb.operations, button.operations);
}

TEST(UnlistedReferences, AReferenceMemberLeftOutOfTheFieldListIsFound) {
    HalfListed sample;
    // Gives a member's distance in bytes from the start of the object, the form in which
    // unlisted_references reports what it found.
    const auto at = [&sample](const void* member) {
        return static_cast<size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&sample));
    };
    const TypeInfo* info = TypeRegistry::instance().find("HalfListed");
    ASSERT_NE(info, nullptr);
    // Forgotten comes before aim in the class, and the expected offsets stand in that order. The
    // second lies inside a member struct, so the search must look at the whole object and not only
    // at direct members.
    EXPECT_EQ(unlisted_references(*info), (std::vector<size_t>{at(&sample.Forgotten), at(&sample.aim.at)}));
    EXPECT_TRUE(unlisted_references(*TypeRegistry::instance().find("CopyUnit")).empty());
}

// Every class of the game and the host registered in this program (the tests link all of them)
// lists all of its reference members: an unlisted one would keep pointing into the template.
TEST(UnlistedReferences, EveryRegisteredClassListsEveryReferenceMember) {
    size_t classes = 0;
    for (const TypeInfo* info : TypeRegistry::instance().types()) {
        if (info->name == "HalfListed") continue;
        ++classes;
        EXPECT_TRUE(info->create) << info->name << " has no default constructor to check it with";
        const std::vector<size_t> unlisted = unlisted_references(*info);
        EXPECT_TRUE(unlisted.empty())
            << info->name << " has a reference member that its HOST_FIELDS list "
            << "leaves out (at byte " << (unlisted.empty() ? 0 : unlisted[0]) << ")";
    }
    // The game's classes are here, not only this file's.
    EXPECT_NE(TypeRegistry::instance().find("Character1"), nullptr);
    // Without a lower bound the loop would also pass on an empty registry, having checked nothing.
    EXPECT_GT(classes, 50u);
}

}  // namespace
