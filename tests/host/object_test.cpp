// Tests of objects: look-up by name and tag, active flags, references, parented transforms.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"

#ifdef RIFTLINE_MIMALLOC
#include <mimalloc.h>
#endif

namespace {

using namespace host;

void expect_near(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class ObjCounter final : public Behaviour {
public:
    int updates = 0;
    int activations = 0;
    void activate() override { ++activations; }
    void update() override { ++updates; }
};
HOST_FIELDS(ObjCounter, updates, activations);
HOST_REGISTER(ObjCounter);

struct ObjectTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();
};

// ---- look-up -----------------------------------------------------------------------------------

TEST_F(ObjectTest, FindByNameSeesActiveObjectsOnly) {
    GameObject& hidden = s.create("Twin");
    hidden.set_active(false);
    GameObject& parent = s.create("Parent");
    GameObject& child = s.create("Child", &parent);
    GameObject& shown = s.create("Twin");
    s.create_template("Tmpl");

    EXPECT_EQ(s.find("Twin"), &shown);  // the inactive one of the same name is skipped
    EXPECT_EQ(s.find("Child"), &child);
    parent.set_active(false);
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active());
    EXPECT_EQ(s.find("Child"), nullptr);  // under an inactive parent
    EXPECT_EQ(s.find("Parent"), nullptr);
    EXPECT_EQ(s.find("Tmpl"), nullptr);  // templates are never found
    EXPECT_NE(s.find_any("Tmpl"), nullptr);
    EXPECT_EQ(s.find_any("Child"), &child);
    shown.set_active(false);
    EXPECT_EQ(s.find("Twin"), nullptr);
    hidden.set_active(true);
    EXPECT_EQ(s.find("Twin"), &hidden);
}

TEST_F(ObjectTest, FindByTagReturnsAnActiveObject) {
    GameObject& a = s.create("A");
    a.tag = "Void";
    a.set_active(false);
    GameObject& p = s.create("P");
    p.set_active(false);
    GameObject& b = s.create("B", &p);
    b.tag = "Void";
    GameObject& t = s.create_template("T");
    t.tag = "Void";
    EXPECT_EQ(s.find_with_tag("Void"), nullptr);
    EXPECT_EQ(s.count_with_tag("Void"), 0u);
    GameObject& c = s.create("C");
    c.tag = "Void";
    EXPECT_EQ(s.find_with_tag("Void"), &c);
    p.set_active(true);
    GameObject* found = s.find_with_tag("Void");
    EXPECT_TRUE(found == &b || found == &c);
    EXPECT_EQ(s.count_with_tag("Void"), 2u);
    EXPECT_EQ(s.all_with_tag("Void").size(), 2u);
    EXPECT_EQ(s.find_with_tag("Castle"), nullptr);
}

// Tags are kept by index in a shared table: names that differ in any letter or in length must
// stay apart, and the same name reached any way must be the same tag.
TEST_F(ObjectTest, TagsReadAndCompareAsTheirNames) {
    GameObject& a = s.create("A");
    EXPECT_EQ(a.tag, "Untagged");
    EXPECT_EQ(a.tag.str(), "Untagged");
    const std::string void_name = "Void";
    a.tag = void_name;
    GameObject& b = s.create("B");
    b.tag = std::string_view("Void");
    EXPECT_TRUE(a.tag == b.tag);
    for (const char* other : {"Voi", "Void2", "void", "", "Untagged"}) {
        Tag t = other;
        EXPECT_FALSE(t == a.tag) << other;
        EXPECT_TRUE(t != "Void") << other;
        EXPECT_EQ(t.str(), other);
        EXPECT_EQ(t.empty(), *other == 0) << other;
    }
    b.tag = "Void2";
    EXPECT_EQ(b.tag, "Void2");
    EXPECT_EQ(a.tag, "Void");
    EXPECT_EQ(s.find_with_tag("Void2"), &b);
    EXPECT_EQ(s.count_with_tag("Void"), 1u);
}

TEST_F(ObjectTest, BehaviourLookupsFollowTheScene) {
    class Looker final : public Behaviour {
    public:
        GameObject* by_name = nullptr;
        GameObject* by_tag = nullptr;
        void update() override {
            by_tag = find_tag("Castle");
            by_name = &find("Castle");
        }
    };
    Looker& l = s.create("Looker").add<Looker>();
    GameObject& castle = s.create("Castle");
    castle.tag = "Castle";
    engine.step();
    EXPECT_EQ(l.by_name, &castle);
    EXPECT_EQ(l.by_tag, &castle);
    castle.set_active(false);
    l.by_name = nullptr;
    engine.step();
    EXPECT_EQ(l.by_tag, nullptr);
    EXPECT_EQ(l.by_name, nullptr);
    EXPECT_EQ(engine.log().warnings().size(), 1u);
}

TEST_F(ObjectTest, TemplatesAreNeverUpdatedOrSimulated) {
    GameObject& t = s.create_template("Tmpl");
    auto& tc = t.add<ObjCounter>();
    t.add<Area>();
    GameObject& part = s.create("Part", &t);  // a part of a template is a template too
    auto& pc = part.add<ObjCounter>();
    EXPECT_TRUE(part.is_template());
    GameObject& probe = s.create("Probe");
    probe.add<Area>();
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_EQ(tc.activations + tc.updates + pc.activations + pc.updates, 0);
    EXPECT_EQ(engine.area_count(), 1u);
    engine.queries_hit_start_inside = true;
    EXPECT_EQ(engine.raycast({-3, 0, 0}, {1, 0, 0}, 10), &probe);
    probe.set_active(false);
    engine.step();
    EXPECT_EQ(engine.raycast({-3, 0, 0}, {1, 0, 0}, 10), nullptr);
    for (GameObject* o : s.objects()) EXPECT_FALSE(o->is_template());
}

TEST_F(ObjectTest, RefsTellEmptyLiveAndDeadApart) {
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty.get(), SetupError);
    GameObject& o = s.create("O");
    Ref<GameObject> live(o);
    Ref<ObjCounter> missing(o);
    EXPECT_EQ(&live.get(), &o);
    EXPECT_TRUE(missing);  // the object lives...
    EXPECT_EQ(missing.try_get(), nullptr);
    EXPECT_THROW(missing.get(), SetupError);  // ...but has no such component
    EXPECT_THROW(o.require<ObjCounter>(), SetupError);
    auto& c = o.add<ObjCounter>();
    EXPECT_EQ(&missing.get(), &c);
    EXPECT_EQ(Ref<ObjCounter>(c).object(), &o);
    s.remove(o);
    engine.step();
    EXPECT_FALSE(live);
    EXPECT_THROW(live.get(), SetupError);
    // The freed slot is taken by a new object; the old reference stays dead.
    GameObject& n = s.create("N");
    EXPECT_FALSE(live);
    EXPECT_NE(live.object(), &n);
    // Asking ahead for what a reference reads is harmless whatever it points to, even a component
    // it found on an object that is gone, and leaves it as it was.
    empty.prefetch();
    live.prefetch();
    missing.prefetch();
    EXPECT_FALSE(missing);
    EXPECT_THROW(missing.get(), SetupError);
}

// ---- transforms --------------------------------------------------------------------------------

struct ChildCase {
    const char* what;
    Vec3 parent_pos, parent_rot, parent_scale;
    Vec3 child_local;
    Vec3 child_world;
};

class ParentedTransforms : public ObjectTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ParentedTransforms, ChildWorldPositionFollowsTheParent) {
    const ChildCase c = GetParam();
    GameObject& p = s.create("P");
    p.transform().position = c.parent_pos;
    p.transform().rotation = c.parent_rot;
    p.transform().scale = c.parent_scale;
    GameObject& ch = s.create("C", &p);
    ch.transform().position = c.child_local;
    expect_near(ch.position(), c.child_world, c.what);
    // Setting the world position back gives the same local position.
    ch.set_position(c.child_world);
    expect_near(ch.transform().position, c.child_local, c.what);
    ch.set_position({1, 2, 0});
    expect_near(ch.position(), {1, 2, 0}, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParentedTransforms,
    ::testing::Values(ChildCase{"moved", {3, 1, 0}, {}, {1, 1, 1}, {1, 2, 0}, {4, 3, 0}},
                      ChildCase{"turned 90", {3, 1, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {3, 2, 0}},
                      ChildCase{"turned 30", {0, 0, 0}, {0, 0, 30}, {1, 1, 1}, {2, 0, 0}, {1.7320508f, 1, 0}},
                      ChildCase{"y-flipped", {5, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 2, 0}, {4, 2, 0}},
                      ChildCase{
                          "flipped and turned", {0, 0, 0}, {0, 180, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      ChildCase{"scaled", {1, 1, 0}, {}, {2, 3, 1}, {1, 1, 0}, {3, 4, 0}}));

TEST_F(ObjectTest, GrandchildComposesBothParents) {
    GameObject& a = s.create("A");
    a.transform().position = {10, 0, 0};
    a.transform().rotation = {0, 180, 0};
    GameObject& b = s.create("B", &a);
    b.transform().position = {2, 0, 0};
    b.transform().rotation = {0, 0, 90};
    GameObject& c = s.create("C", &b);
    c.transform().position = {1, 0, 0};
    expect_near(b.position(), {8, 0, 0}, "b");
    // b's +x axis is a's -x turned by 90 about z: world (0, 1) after the flip negates x.
    expect_near(c.position(), {8, 1, 0}, "c");
    expect_near(c.right(), {0, 1, 0}, "c right");
}

struct RotationCase {
    Vec3 euler;
    Vec3 right;  // the world direction of the object's own +x axis
};

class WorldRotations : public ObjectTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(WorldRotations, RotationReadsBackWhatWasSet) {
    const RotationCase c = GetParam();
    GameObject& o = s.create("O");
    o.set_rotation(c.euler);
    expect_near(o.right(), c.right, "right");
    // Reading the rotation and setting it again gives the same turn.
    GameObject& copy = s.create("Copy");
    copy.set_rotation(o.rotation());
    expect_near(copy.right(), c.right, "right after read back");
    expect_near(copy.rotation_matrix() * Vec3{0, 1, 0}, o.rotation_matrix() * Vec3{0, 1, 0},
                "up after read back");
    // Under a turned and flipped parent, the world rotation is kept too.
    GameObject& parent = s.create("Parent");
    parent.transform().rotation = {0, 180, 45};
    GameObject& child = s.create("Child", &parent);
    child.set_rotation(c.euler);
    expect_near(child.right(), c.right, "right under a parent");
    expect_near(child.rotation_matrix() * Vec3{0, 1, 0}, o.rotation_matrix() * Vec3{0, 1, 0},
                "up under a parent");
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldRotations,
                         ::testing::Values(RotationCase{{0, 0, 0}, {1, 0, 0}},
                                           RotationCase{{0, 0, 90}, {0, 1, 0}},
                                           RotationCase{{0, 180, 0}, {-1, 0, 0}},
                                           RotationCase{{0, 180, 30}, {-0.8660254f, 0.5f, 0}},
                                           RotationCase{{0, 0, -45}, {0.70710677f, -0.70710677f, 0}},
                                           RotationCase{{0, 180, -90}, {0, -1, 0}}));

TEST_F(ObjectTest, SetParentKeepsTheWorldPlacement) {
    GameObject& p = s.create("P");
    p.transform().position = {4, 0, 0};
    p.transform().rotation = {0, 180, 0};
    GameObject& o = s.create("O");
    o.transform().position = {1, 1, 0};
    o.transform().rotation = {0, 0, 90};
    o.set_parent(&p);
    expect_near(o.position(), {1, 1, 0}, "position");
    expect_near(o.right(), {0, 1, 0}, "right");
    ASSERT_EQ(p.children().size(), 1u);
    o.set_parent(nullptr);
    EXPECT_TRUE(p.children().empty());
    expect_near(o.position(), {1, 1, 0}, "position after unparenting");
    expect_near(o.right(), {0, 1, 0}, "right after unparenting");
    o.set_parent(&p, false);
    expect_near(o.position(), {3, 1, 0}, "local kept");
}

TEST_F(ObjectTest, TranslateSelfMovesAlongTheObjectsOwnAxes) {
    struct Case {
        Vec3 rot;
        Vec3 expected;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {2, 1, 0}}, Case{{0, 180, 0}, {-2, 1, 0}}, Case{{0, 0, 90}, {-1, 2, 0}}}) {
        GameObject& o = s.create("Walker");
        o.set_rotation(c.rot);
        o.translate_self({2, 1, 0});
        expect_near(o.position(), c.expected, "root");
        // The same under a moved parent: the step is in world units along the object's own axes.
        GameObject& p = s.create("Base");
        p.transform().position = {10, 10, 0};
        GameObject& ch = s.create("Walker", &p);
        ch.set_rotation(c.rot);
        ch.translate_self({2, 1, 0});
        expect_near(ch.position(), Vec3{10, 10, 0} + c.expected, "child");
    }
    // A flipped parent turns its child's walk around.
    GameObject& p = s.create("Flipped");
    p.transform().rotation = {0, 180, 0};
    GameObject& ch = s.create("Walker", &p);
    ch.translate_self({1, 0, 0});
    expect_near(ch.position(), {-1, 0, 0}, "under a flipped parent");
}

// The two facings of a side-view game share one matrix each; every other rotation keeps its own.
// Both kinds read back exactly what from_euler makes of the angles, to the bit, however the
// object's rotation changes between them (a negative zero is no facing: its matrix may differ).
TEST_F(ObjectTest, RotationMatricesAreFromEulersToTheBitWhetherSharedOrOwn) {
    auto same = [](const Mat3& a, const Mat3& b) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (std::bit_cast<uint32_t>(a.m[i][j]) != std::bit_cast<uint32_t>(b.m[i][j])) return false;
        return true;
    };
    GameObject& o = s.create("Turner");
    const Vec3 turns[] = {{0, 0, 0},    {0, 180, 0}, {0, 180, 30}, {0, 0, 0},   {-0.0f, 0, 0},
                          {0, -180, 0}, {0, 180, 0}, {0, 0, 90},   {0, 180, 0}, {0, 0, -0.0f}};
    for (const Vec3& r : turns) {
        o.transform().rotation = r;
        EXPECT_TRUE(same(o.rotation_matrix(), Mat3::from_euler(r))) << r.x << "," << r.y << "," << r.z;
        EXPECT_TRUE(same(o.world_pose().rotation, Mat3::from_euler(r))) << r.x << "," << r.y << "," << r.z;
    }
}

}  // namespace

#ifdef RIFTLINE_MIMALLOC
// The build links mimalloc to take over the process's allocations; if the link order let the C
// library's malloc win, this build would silently run on the other allocator.
TEST(Allocator, ObjectsComponentsAndPlainBlocksComeFromMimalloc) {
    MemoryStorage storage;
    Engine engine{storage};
    GameObject& o = engine.replace_scene().create("unit");  // over-aligned: operator new with alignment
    Area& area = o.add<Area>();
    void* block = std::malloc(24);
    EXPECT_TRUE(mi_is_in_heap_region(&o));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&o) % alignof(GameObject), 0u);
    EXPECT_TRUE(mi_is_in_heap_region(&area));
    EXPECT_TRUE(mi_is_in_heap_region(block));
    std::free(block);
}
#endif
