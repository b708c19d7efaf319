// Tests of trigger areas and rays: enter and leave to both sides, hidden and removed objects,
// sleeping bodies, closest hits, rays that start inside an area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"

namespace {

// "A" + number, appended: GCC 12 at -O3 warns (-Wrestrict) on "literal" + std::string.
std::string numbered(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

using namespace host;

struct Event {
    std::string self, kind, other;
    uint64_t frame;
    bool in_update_phase;
};

std::vector<Event>* g_events = nullptr;

class PhysListener final : public Behaviour {
public:
    bool updated_this_frame = false;
    uint64_t last_update = 0;
    void update() override { last_update = engine().clock().frame; }
    void trigger_enter(GameObject& other) override { push("enter", other); }
    void trigger_leave(GameObject& other) override { push("leave", other); }

private:
    void push(const char* kind, GameObject& other) {
        const uint64_t now = engine().clock().frame;
        g_events->push_back({object().name(), kind, other.name(), now, last_update == now});
    }
};
HOST_FIELDS(PhysListener);
HOST_REGISTER(PhysListener);

struct PhysicsTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();
    std::vector<Event> events;
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }

    GameObject& area(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 0}, bool listen = true) {
        GameObject& o = s.create(name);
        o.transform().position = pos;
        o.add<Area>().size = size;
        if (listen) o.add<PhysListener>();
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.self + " " + e.kind + " " + e.other);
        std::sort(out.begin(), out.end());
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(PhysicsTest, BothSidesHearEnterAndLeaveInTheSameFramesPhysicsStep) {
    GameObject& a = area("A", {0, 0, 0});
    GameObject& b = area("B", {5, 0, 0});
    steps(3);
    ASSERT_TRUE(events.empty());
    b.transform().position = {0.8f, 0, 0};
    engine.step();
    const uint64_t frame = engine.clock().frame;
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
    for (auto& e : events) {
        EXPECT_EQ(e.frame, frame);
        EXPECT_FALSE(e.in_update_phase) << "delivered after the per-frame steps";
    }
    events.clear();
    steps(120);  // staying in contact reports nothing more
    EXPECT_TRUE(events.empty());
    b.transform().position = {1.2f, 0, 0};
    engine.step();
    EXPECT_EQ(summary(), (Lines{"A leave B", "B leave A"}));
    for (auto& e : events) EXPECT_EQ(e.frame, frame + 121);
    events.clear();
    steps(30);
    EXPECT_TRUE(events.empty());
    (void)a;
}

TEST_F(PhysicsTest, BodiesThatHoldStillStillReportLeave) {
    area("A", {0, 0, 0});
    GameObject& b = area("B", {0.5f, 0, 0});
    steps(3);
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
    events.clear();
    steps(150);  // 2.5 s without moving: long enough for Box2D to put bodies to sleep
    b.transform().position = {3, 0, 0};
    engine.step();
    EXPECT_EQ(summary(), (Lines{"A leave B", "B leave A"}));
}

TEST_F(PhysicsTest, ObjectsThatStartOverlappingHearEnter) {
    area("A", {0, 0, 0});
    area("B", {0.5f, 0, 0});
    steps(3);
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, ACopyPlacedOverAnAreaHearsEnterToo) {
    area("A", {0, 0, 0});
    GameObject& t = s.create_template("Unit");
    t.add<Area>();
    t.add<PhysListener>();
    steps(2);
    s.instantiate(t, {0.3f, 0, 0}, {});
    steps(3);
    EXPECT_EQ(summary(), (Lines{"A enter Unit", "Unit enter A"}));
}

TEST_F(PhysicsTest, AShownObjectHearsEnter) {
    area("A", {0, 0, 0});
    GameObject& b = area("B", {0.5f, 0, 0});
    b.set_active(false);
    steps(3);
    ASSERT_TRUE(events.empty());
    b.set_active(true);
    steps(3);
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, RaysAndTapsFindAnAreaBeforeItsContactsBegin) {
    steps(1);
    GameObject& a = area("Fresh", {3, 0, 0});
    GameObject& b = area("Other", {3.2f, 0, 0});
    steps(1);  // in the world, though its behaviours were activated only after this physics step
    engine.queries_hit_start_inside = false;
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), &a);
    auto hits = engine.touchables_at({2.6f, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &a);
    EXPECT_TRUE(events.empty());
    steps(1);  // the next step begins their contact
    EXPECT_EQ(summary(), (Lines{"Fresh enter Other", "Other enter Fresh"}));
    (void)b;
}

TEST_F(PhysicsTest, AHiddenObjectStopsReporting) {
    GameObject& a = area("A", {0, 0, 0});
    GameObject& b = area("B", {0.5f, 0, 0});
    steps(2);
    events.clear();
    a.set_active(false);
    steps(2);
    b.transform().position = {5, 0, 0};
    steps(2);
    b.transform().position = {0, 0, 0};
    steps(2);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
    EXPECT_EQ(engine.area_count(), 1u);
    // Shown again while overlapping, the areas meet again.
    a.set_active(true);
    steps(2);
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, AnObjectUnderAHiddenParentStopsReporting) {
    GameObject& holder = s.create("Holder");
    GameObject& a = area("A", {0, 0, 0});
    a.set_parent(&holder);
    GameObject& b = area("B", {3, 0, 0});
    steps(2);
    holder.set_active(false);
    b.transform().position = {0, 0, 0};
    steps(3);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
}

TEST_F(PhysicsTest, ARemovedObjectStopsReportingAndItsSlotServesANewObject) {
    GameObject& a = area("A", {0, 0, 0});
    area("B", {0.5f, 0, 0});
    steps(2);
    events.clear();
    const uint32_t index = a.id().index;
    s.remove(a);
    steps(3);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
    EXPECT_EQ(engine.area_count(), 1u);
    // The next object probably takes the freed slot; it is a new area all the same.
    GameObject& c = area("C", {0.2f, 0, 0});
    steps(2);
    EXPECT_EQ(summary(), (Lines{"B enter C", "C enter B"}));
    (void)index;
    (void)c;
}

TEST_F(PhysicsTest, AnObjectRemovedInAHandlerStillHearsItsOtherContactsThatStep) {
    class Killer final : public Behaviour {
    public:
        void trigger_enter(GameObject& other) override { scene().remove(other); }
    };
    GameObject& k = area("K", {0, 0, 0}, {1, 1, 0}, false);
    k.add<Killer>();
    GameObject& v = area("V", {5, 0, 0});
    area("W", {1.8f, 0, 0});
    steps(2);
    ASSERT_TRUE(events.empty());
    v.transform().position = {0.9f, 0, 0};  // now over both K and W
    steps(1);
    // V heard both of this step's contacts, whichever came first, then went at the end of the frame.
    EXPECT_EQ(summary(), (Lines{"V enter K", "V enter W", "W enter V"}));
    EXPECT_EQ(s.find("V"), nullptr);
}

TEST_F(PhysicsTest, PartsOfOneTreeNeverMeet) {
    GameObject& unit = area("Unit", {0, 0, 0});
    GameObject& sensor = area("Sensor", {0.5f, 0, 0});
    sensor.set_parent(&unit);
    area("Enemy", {5, 0, 0});
    steps(3);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
    unit.transform().position = {4.2f, 0, 0};
    steps(1);
    EXPECT_EQ(summary(),
              (Lines{"Enemy enter Sensor", "Enemy enter Unit", "Sensor enter Enemy", "Unit enter Enemy"}));
}

TEST_F(PhysicsTest, AreasFollowTheirObjectsTurnAndScale) {
    GameObject& a = area("Long", {0, 0, 0}, {4, 0.2f, 0});
    GameObject& b = area("Dot", {0, 1.5f, 0}, {0.2f, 0.2f, 0});
    steps(2);
    EXPECT_TRUE(events.empty());
    a.transform().rotation = {0, 0, 90};  // now 4 tall
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Dot enter Long", "Long enter Dot"}));
    events.clear();
    a.transform().rotation = {0, 0, 0};
    a.transform().scale = {1, 20, 1};  // 0.2 * 20 = 4 tall again: no leave and enter for a resize
    steps(1);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
    a.transform().scale = {1, 1, 1};
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Dot leave Long", "Long leave Dot"}));
    (void)b;
}

// ---- rays --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayFromInsideAnAreaHonoursTheGlobalSetting) {
    GameObject& own = area("Own", {0, 0, 0}, {1, 1, 0}, false);
    GameObject& next = area("Next", {3, 0, 0}, {1, 1, 0}, false);
    steps(1);
    engine.queries_hit_start_inside = false;
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), &next);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 2), nullptr);  // Next starts at 2.5
    EXPECT_EQ(engine.raycast({0, 0, 0}, {-1, 0, 0}, 10), nullptr);
    engine.queries_hit_start_inside = true;
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), &own);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {-1, 0, 0}, 10), &own);
    EXPECT_EQ(engine.raycast({-2, 0, 0}, {1, 0, 0}, 10), &own);
}

// Rays from inside, from near the edges and from outside of boxes of every size and turn hit
// exactly when Box2D's own ray test on the same shape says they do (the physics passes over
// areas a ray plainly starts inside without that test).
TEST_F(PhysicsTest, RaysHitABoxExactlyWhenBox2dSaysTheyDo) {
    engine.queries_hit_start_inside = false;
    GameObject& box = area("Box", {}, {1, 1, 0}, false);
    uint32_t seed = 4242;
    auto unit = [&] {  // 0..1
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const float turns[] = {0, 180, 90, -90, 0.5f, 179.7f, 30, 45, 89.9f, 123};
    int hits = 0, misses = 0;
    for (int round = 0; round < 200; ++round) {
        const Vec3 size{0.05f + 3 * unit(), 0.05f + 3 * unit(), 0};
        const Vec3 at{(unit() - 0.5f) * 2000, (unit() - 0.5f) * 4, 0};
        const float turn = round % 3 == 0 ? unit() * 360 : turns[round % std::size(turns)];
        box.transform().position = at;
        box.transform().rotation = {0, round % 4 == 1 ? 180.0f : 0.0f, turn};
        box.require<Area>().size = size;
        steps(1);
        b2PolygonShape shape;
        b2Transform xf;
        const GameObject::Pose p = box.world_pose();
        shape.SetAsBox(std::max(size.x / 2, 0.005f), std::max(size.y / 2, 0.005f));
        xf.Set(b2Vec2(p.position.x, p.position.y), std::atan2(p.rotation.m[1][0], p.rotation.m[0][0]));
        for (int k = 0; k < 30; ++k) {
            // From well inside to a little outside, along a random way out.
            const float reach = (k % 10) / 8.0f;
            const float a = unit() * 6.2832f;
            const Vec3 from{at.x + std::cos(a) * reach * size.x * 0.6f,
                            at.y + std::sin(a) * reach * size.y * 0.6f, 0};
            const float d = unit() * 6.2832f;
            const Vec3 dir{std::cos(d), std::sin(d), 0};
            const float length = 0.1f + 4 * unit();
            const b2Vec2 p1(from.x, from.y), p2(from.x + dir.x * length, from.y + dir.y * length);
            b2RayCastOutput out;
            const bool want = shape.RayCast(&out, {p1, p2, 1.0f}, xf, 0);
            const bool got = engine.raycast(from, dir, length) == &box;
            EXPECT_EQ(got, want) << "round " << round << " ray " << k << " turn " << turn;
            (want ? hits : misses)++;
        }
    }
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

TEST_F(PhysicsTest, TheClosestHitWinsWhateverTheOrderOfCreation) {
    std::vector<float> xs = {2, 4, 6, 8, 10};
    std::vector<int> order(xs.size());
    std::iota(order.begin(), order.end(), 0);
    int tries = 0;
    do {
        Scene& sc = engine.replace_scene();
        for (int i : order) {
            GameObject& o = sc.create("At" + std::to_string(static_cast<int>(xs[i])));
            o.transform().position = {xs[i], 0.1f * i, 0};
            o.add<Area>();
        }
        engine.step();
        engine.queries_hit_start_inside = false;
        GameObject* hit = engine.raycast({0, 0, 0}, {1, 0, 0}, 20);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "At2") << "order " << ::testing::PrintToString(order);
        hit = engine.raycast({12, 0, 0}, {-1, 0, 0}, 20);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "At10") << "order " << ::testing::PrintToString(order);
    } while (std::next_permutation(order.begin(), order.end()) && ++tries < 40);
}

TEST_F(PhysicsTest, DegenerateAndBackwardRays) {
    area("Right", {3, 0, 0}, {1, 1, 0}, false);
    area("Left", {-3, 0, 0}, {1, 1, 0}, false);
    steps(1);
    engine.queries_hit_start_inside = false;
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 0), nullptr);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {0, 0, 0}, 5), nullptr);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 1e-30f), nullptr);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity()), nullptr);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {0, 0, 1}, 5), nullptr);  // straight out of the plane
    GameObject* back = engine.raycast({0, 0, 0}, {1, 0, 0}, -5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "Left");
    // The direction's length does not matter.
    GameObject* fwd = engine.raycast({0, 0, 0}, {0.001f, 0, 0}, 5);
    ASSERT_NE(fwd, nullptr);
    EXPECT_EQ(fwd->name(), "Right");
}

TEST_F(PhysicsTest, RaysDoNotReportObjectsHiddenOrRemovedSinceTheLastStep) {
    GameObject& near = area("Near", {2, 0, 0}, {1, 1, 0}, false);
    GameObject& far = area("Far", {5, 0, 0}, {1, 1, 0}, false);
    steps(1);
    engine.queries_hit_start_inside = false;
    ASSERT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), &near);
    near.set_active(false);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), &far);
    engine.queries_hit_start_inside = true;
    EXPECT_EQ(engine.raycast({2, 0, 0}, {1, 0, 0}, 10), &far);
    near.set_active(true);
    s.remove(far);
    steps(1);
    near.set_active(false);
    EXPECT_EQ(engine.raycast({0, 0, 0}, {1, 0, 0}, 10), nullptr);
}

// The closest area a ray meets, worked out the slow way (slabs against every unturned box), for
// checking rays in crowded and changing worlds. Null when nothing is hit, or when two boxes are
// met so nearly at once that the answer hangs on rounding.
const GameObject* closest_by_slabs(const std::vector<GameObject*>& areas, Vec3 from, Vec3 dir, float length,
                                   bool& too_close_to_call) {
    too_close_to_call = false;
    float best = 2, second = 2;
    const GameObject* hit = nullptr;
    for (const GameObject* o : areas) {
        if (!o->active()) continue;
        const Vec3 c = o->position(), half = o->get<Area>()->size * 0.5f;
        float lo = 0, hi = 1;
        bool inside = true, missed = false;
        for (int axis = 0; axis < 2; ++axis) {
            const float p = axis == 0 ? from.x : from.y, d = (axis == 0 ? dir.x : dir.y) * length;
            const float a = (axis == 0 ? c.x - half.x : c.y - half.y),
                        b = (axis == 0 ? c.x + half.x : c.y + half.y);
            if (p <= a || p >= b) inside = false;
            if (d == 0) {
                if (p < a || p > b) missed = true;
                continue;
            }
            float t0 = (a - p) / d, t1 = (b - p) / d;
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0), hi = std::min(hi, t1);
        }
        if (missed || inside || lo > hi) continue;
        if (hi - lo < 1e-4f) too_close_to_call = true;  // grazes a corner
        if (lo < best) {
            second = best, best = lo, hit = o;
        } else if (lo < second) {
            second = lo;
        }
    }
    if (hit && second - best < 1e-4f) too_close_to_call = true;
    return hit;
}

// Rays are answered from a grid of cells over the areas, with Box2D's tree behind it: whatever
// moved, grew, went or came since, and however long the ray, the closest area is the one found.
TEST_F(PhysicsTest, RaysFindTheClosestAreaAsTheWorldChanges) {
    engine.queries_hit_start_inside = false;
    std::vector<GameObject*> areas;
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    auto place = [&](GameObject& o) {
        o.transform().position = {next(2400) / 16.0f - 75, next(320) / 16.0f - 10, 0};
    };
    for (int i = 0; i < 150; ++i) {
        GameObject& o =
            area(numbered("A", i), {}, {0.25f + next(24) / 16.0f, 0.25f + next(24) / 16.0f, 0}, false);
        place(o);
        areas.push_back(&o);
    }
    // One area longer than the grid files by cell, looked at by every ray.
    areas.push_back(&area("Wall", {0, -30, 0}, {400, 1, 0}, false));
    int checked = 0, hits = 0;
    for (int round = 0; round < 12; ++round) {
        steps(1);
        for (int r = 0; r < 120; ++r) {
            // Off the sixteenths the boxes' edges lie on, so that no ray runs along an edge.
            const Vec3 from{next(2400) / 16.0f - 75 + 1 / 64.0f, next(320) / 16.0f - 10 + 1 / 64.0f, 0};
            // Mostly along the lane, as units look; some slanted, some far longer than the cells.
            Vec3 dir{next(2) ? 1.0f : -1.0f, 0, 0};
            if (r % 3 == 1) dir = {next(200) / 100.0f - 1, next(200) / 100.0f - 1, 0};
            const float length = r % 5 == 4 ? 300.0f : 1.0f + next(80) / 8.0f;
            if (dir.x == 0 && dir.y == 0) continue;
            const float n = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            bool unsure = false;
            const GameObject* want = closest_by_slabs(areas, from, {dir.x / n, dir.y / n, 0}, length, unsure);
            if (unsure) continue;
            EXPECT_EQ(engine.raycast(from, dir, length), want)
                << "round " << round << " ray from (" << from.x << ", " << from.y << ") along (" << dir.x
                << ", " << dir.y << ") for " << length;
            ++checked;
            hits += want != nullptr;
        }
        // Between rounds: some areas move (some far), grow or shrink, hide, come back, go and
        // are replaced by new ones in their slots.
        for (int k = 0; k < 30; ++k) {
            GameObject& o = *areas[static_cast<size_t>(next(150))];
            switch (next(5)) {
                case 0:
                    place(o);
                    break;
                case 1:
                    o.transform().position.x += next(3) - 1;
                    break;
                case 2:
                    o.get<Area>()->size = {0.25f + next(48) / 16.0f, 0.25f + next(24) / 16.0f, 0};
                    break;
                case 3:
                    o.set_active(!o.active_self());
                    break;
                default:
                    break;
            }
        }
        for (int k = 0; k < 5; ++k) {
            const size_t i = static_cast<size_t>(next(150));
            s.remove(*areas[i]);
            steps(1);
            GameObject& fresh = area(numbered("B", round * 5 + k), {}, {0.5f, 0.5f, 0}, false);
            place(fresh);
            areas[i] = &fresh;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(hits, checked / 4);  // the rays do meet things
}

TEST_F(PhysicsTest, TouchesFindTheTopmostTouchableArea) {
    GameObject& low = area("Low", {0, 0, 0}, {2, 2, 0}, false);
    GameObject& high = area("High", {0, 0, 0}, {1, 1, 0}, false);
    area("Off", {0, 0, 0}, {3, 3, 0}, false).require<Area>().touchable = false;
    steps(1);
    auto hits = engine.touchables_at({0.2f, 0.2f, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &high);
    EXPECT_EQ(hits[1], &low);
    EXPECT_TRUE(engine.touchables_at({10, 10, 0}).empty());
}

// A touch looks at the areas before the frame's physics step has taken a removed object's body
// away: the object is gone by then, and its area with it, so the look must not reach the area
// (AddressSanitizer reports the read of freed memory).
TEST_F(PhysicsTest, ATouchRightAfterARemovalDoesNotReachTheRemovedArea) {
    GameObject& gone = area("Gone", {0, 0, 0}, {2, 2, 0}, false);
    GameObject& stays = area("Stays", {0, 0, 0}, {1, 1, 0}, false);
    steps(1);
    s.remove(gone);
    steps(1);  // removed at the frame's end; its body waits for the next physics step
    auto hits = engine.touchables_at({0.2f, 0.2f, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &stays);
}

}  // namespace

TEST_F(PhysicsTest, TheAreaOfLowerOrderHearsOfAContactFirst) {
    // Whichever way round the physics reports the pair, the order decides who hears first, for
    // enter and for leave alike; with equal orders both still hear.
    for (const bool a_first : {true, false}) {
        events.clear();
        GameObject& a = area("A", {0, 0, 0});
        GameObject& b = area("B", {5, 0, 0});
        (a_first ? a : b).require<Area>().order = -1;
        steps(2);
        b.transform().position = {0.5f, 0, 0};
        engine.step();
        b.transform().position = {5, 0, 0};
        engine.step();
        std::vector<std::string> seen;
        for (auto& e : events) seen.push_back(e.self + " " + e.kind);
        const Lines want = a_first ? Lines{"A enter", "B enter", "A leave", "B leave"}
                                   : Lines{"B enter", "A enter", "B leave", "A leave"};
        EXPECT_EQ(seen, want) << (a_first ? "A has the lower order" : "B has the lower order");
        s.remove(a);
        s.remove(b);
        engine.step();
    }
}

// ---- the broadphase: columns along the lane, pairs kept from step to step ---------------------

namespace {

using host::GameObject;
using host::Vec3;

TEST_F(PhysicsTest, PairsAreFoundAndEndedAcrossColumnsAndLongJumps) {
    GameObject& a = area("A", {0, 0, 0});
    GameObject& b = area("B", {-40, 0, 0});
    steps(2);
    // Walking in from far away through many columns: one enter, on the step they first overlap.
    int entered_at = -1;
    for (int f = 0; f < 80; ++f) {
        b.transform().position.x += 0.5f;  // at -40 + 0.5 * (f + 1)
        engine.step();
        if (!events.empty() && entered_at < 0) entered_at = f;
    }
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
    EXPECT_EQ(entered_at, 77);  // at x = -1, edge to edge: the first step they touch
    events.clear();
    // A jump far out along the lane, and one back, in one step each.
    b.transform().position = {5000, 0, 0};
    engine.step();
    EXPECT_EQ(summary(), (Lines{"A leave B", "B leave A"}));
    events.clear();
    b.transform().position = {0.3f, 0.2f, 0};
    engine.step();
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A"}));
    events.clear();
    // Far to the left of every column in use, then back: still one leave and one enter.
    a.transform().position = {-1e6f, 3, 0};
    engine.step();
    a.transform().position = {0, 0, 0};
    engine.step();
    EXPECT_EQ(summary(), (Lines{"A enter B", "A leave B", "B enter A", "B leave A"}));
}

TEST_F(PhysicsTest, AnAreaNotYetReadyMeetsNothingTillItIs) {
    // Whether the area already there moves in every step or stands still, the fresh one's
    // contact begins in the step after the one it first took part in, when it is ready.
    for (const bool mover_moves : {true, false}) {
        Scene& sc = engine.replace_scene();
        events.clear();
        GameObject& m = sc.create("M");
        m.add<Area>();
        m.add<PhysListener>();
        steps(2);
        GameObject& n = sc.create("N");
        n.transform().position = {0.4f, 0, 0};
        n.add<Area>();
        n.add<PhysListener>();
        for (int f = 0; f < 3; ++f) {
            if (mover_moves) m.transform().position.x = 0.01f * static_cast<float>(f + 1);
            engine.step();
            if (f == 0) {
                EXPECT_TRUE(events.empty()) << "mover moves: " << mover_moves;
            }
        }
        EXPECT_EQ(summary(), (Lines{"M enter N", "N enter M"})) << "mover moves: " << mover_moves;
    }
}

TEST_F(PhysicsTest, ARemovedAreaLeavesItsPartnersOtherPairsIntact) {
    GameObject& a = area("A", {0, 0, 0});
    GameObject& b = area("B", {0.7f, 0, 0});
    GameObject& c = area("C", {1.4f, 0, 0});
    steps(2);
    EXPECT_EQ(summary(), (Lines{"A enter B", "B enter A", "B enter C", "C enter B"}));
    events.clear();
    s.remove(a);
    steps(2);
    // Objects made now likely take A's slot; this one stands over where A was.
    GameObject& d = area("D", {-0.2f, 0, 0});
    steps(2);
    EXPECT_EQ(summary(), (Lines{"B enter D", "D enter B"}));
    events.clear();
    c.transform().position = {10, 0, 0};
    b.transform().position = {-10, 0, 0};
    steps(1);
    EXPECT_EQ(summary(), (Lines{"B leave C", "B leave D", "C leave B", "D leave B"}));
    EXPECT_EQ(engine.area_count(), 3u);
    (void)d;
}

TEST_F(PhysicsTest, AHugeAreaMeetsSmallOnesAlongItsLength) {
    GameObject& wall = area("Wall", {0, 0, 0}, {400, 1, 0});
    GameObject& left = area("Left", {-190, 0.2f, 0}, {0.5f, 0.5f, 0});
    area("Right", {185, -0.2f, 0}, {0.5f, 0.5f, 0});
    GameObject& off = area("Off", {0, 5, 0}, {0.5f, 0.5f, 0});
    steps(2);
    EXPECT_EQ(summary(),
              (Lines{"Left enter Wall", "Right enter Wall", "Wall enter Left", "Wall enter Right"}));
    events.clear();
    // A small one walks off the wall's end; one drops onto its middle.
    left.transform().position.x = -201;
    off.transform().position.y = 0.5f;
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Left leave Wall", "Off enter Wall", "Wall enter Off", "Wall leave Left"}));
    events.clear();
    // The wall moves along the lane: it leaves the two it no longer covers and finds the one
    // it now does, though those stood still.
    wall.transform().position.x = -20;
    steps(1);
    EXPECT_EQ(summary(),
              (Lines{"Left enter Wall", "Right leave Wall", "Wall enter Left", "Wall leave Right"}));
}

TEST_F(PhysicsTest, ATurnedAreaMeetsByItsShapeNotItsBox) {
    // A square turned by 45 degrees about z: a diamond reaching 1.41 along the axes. The dot sits
    // inside the diamond's box but outside the diamond, then inside, then off the other corner.
    GameObject& diamond = area("Diamond", {0, 0, 0}, {2, 2, 0});
    diamond.transform().rotation = {0, 0, 45};
    GameObject& dot = area("Dot", {1.05f, 1.05f, 0}, {0.1f, 0.1f, 0});
    steps(2);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(summary());
    dot.transform().position = {0.6f, 0.6f, 0};
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Diamond enter Dot", "Dot enter Diamond"}));
    events.clear();
    dot.transform().position = {-1.05f, 1.05f, 0};
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Diamond leave Dot", "Dot leave Diamond"}));
    events.clear();
    // Turning the diamond back square puts the dot's spot inside it, with the dot standing still.
    diamond.transform().rotation = {0, 0, 0};
    steps(1);
    EXPECT_EQ(summary(), (Lines{"Diamond enter Dot", "Dot enter Diamond"}));
}

TEST_F(PhysicsTest, EventsComeInSceneOrderWhateverTheMemoryLayout) {
    // The same scene built twice, with other allocations in between so that the areas' memory
    // lies differently: the same order of trigger calls. The one that moves reports, each of
    // its pairs in the scene order of the other; of two that move, the earlier settles the pair.
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        Scene& sc = engine.replace_scene();
        events.clear();
        std::vector<std::unique_ptr<std::vector<char>>> clutter;
        std::vector<GameObject*> made;
        for (const char* name : {"S1", "M", "S2", "S3", "N"}) {
            if (run == 1) clutter.push_back(std::make_unique<std::vector<char>>(313));
            GameObject& o = sc.create(name);
            const float x = name[0] == 'S'   ? 0.3f * static_cast<float>(name[1] - '0')
                            : name[0] == 'M' ? 20
                                             : 40;
            o.transform().position = {x, 0, 0};
            o.add<Area>();
            o.add<PhysListener>();
            made.push_back(&o);
        }
        steps(2);
        events.clear();
        made[4]->transform().position = {0.2f, 0.1f, 0};  // N, last in scene order
        made[1]->transform().position = {0.5f, 0, 0};     // M, earlier
        engine.step();
        std::vector<std::string> order;
        for (auto& e : events) order.push_back(e.self + " " + e.kind + " " + e.other);
        runs.push_back(order);
    }
    const Lines want{"M enter S1", "S1 enter M", "M enter S2", "S2 enter M", "M enter S3",
                     "S3 enter M", "M enter N",  "N enter M",  "N enter S1", "S1 enter N",
                     "N enter S2", "S2 enter N", "N enter S3", "S3 enter N"};
    EXPECT_EQ(runs[0], want);
    EXPECT_EQ(runs[1], want);
}

}  // namespace

namespace {

// Worked out the slow way: every pair of shown areas, by the distance between their boxes'
// cores (Box2D boxes have a skin of b2_polygonRadius each). Pairs too near the edge of touching
// for rounding to settle land in `unsure`.
std::set<std::pair<std::string, std::string>> touching_by_distance(
    const std::vector<GameObject*>& areas, std::set<std::pair<std::string, std::string>>& unsure) {
    std::set<std::pair<std::string, std::string>> out;
    auto shape_of = [](const GameObject& o, b2PolygonShape& shape, b2Transform& xf) {
        const GameObject::Pose p = o.world_pose();
        const Vec3 size = o.get<Area>()->size;
        shape.SetAsBox(std::max(std::fabs(size.x * p.scale.x) / 2, 0.005f),
                       std::max(std::fabs(size.y * p.scale.y) / 2, 0.005f));
        xf.Set(b2Vec2(p.position.x, p.position.y), std::atan2(p.rotation.m[1][0], p.rotation.m[0][0]));
    };
    auto root = [](const GameObject* o) {
        while (o->parent()) o = o->parent();
        return o;
    };
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const GameObject &a = *areas[i], &b = *areas[j];
            if (!a.active() || !b.active() || root(&a) == root(&b)) continue;
            b2PolygonShape sa, sb;
            b2DistanceInput in;
            shape_of(a, sa, in.transformA);
            shape_of(b, sb, in.transformB);
            in.proxyA.Set(&sa, 0);
            in.proxyB.Set(&sb, 0);
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput res;
            b2Distance(&res, &cache, &in);
            auto key = std::minmax(a.name(), b.name());
            if (std::fabs(res.distance - 2 * b2_polygonRadius) < 1e-3f)
                unsure.insert(key);
            else if (res.distance < 2 * b2_polygonRadius)
                out.insert(key);
        }
    return out;
}

// Many areas moving, turning, growing, hiding, going and coming, some riding on others: after
// every round the pairs the enter and leave reports add up to are the pairs that overlap.
TEST_F(PhysicsTest, ReportedPairsAreTheOverlappingPairsAsTheWorldChanges) {
    uint32_t seed = 777;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    std::vector<GameObject*> areas;
    int made = 0;
    auto make = [&] {
        GameObject& o =
            area(numbered("A", made++), {}, {0.2f + next(40) / 20.0f, 0.2f + next(40) / 20.0f, 0});
        o.transform().position = {next(1200) / 20.0f - 30, next(80) / 20.0f - 2, 0};
        if (next(3) == 0) o.transform().rotation = {0, 0, static_cast<float>(next(360))};
        return &o;
    };
    for (int i = 0; i < 60; ++i) areas.push_back(make());
    // Some ride on others: parts of one tree, moved by their parent.
    for (int i = 0; i < 8; ++i)
        areas[static_cast<size_t>(i * 2 + 1)]->set_parent(areas[static_cast<size_t>(i * 2)]);
    std::set<std::pair<std::string, std::string>> reported;
    size_t seen_events = 0;
    int compared = 0, met = 0;
    for (int round = 0; round < 40; ++round) {
        steps(2);  // the second step finds the pairs of areas made in the round before
        for (; seen_events < events.size(); ++seen_events) {
            const Event& e = events[seen_events];
            if (e.self > e.other) continue;  // each pair once, from its first name's side
            if (e.kind == "enter")
                EXPECT_TRUE(reported.insert({e.self, e.other}).second)
                    << "entered twice: " << e.self << " " << e.other;
            else
                EXPECT_EQ(reported.erase({e.self, e.other}), 1u)
                    << "left unmet: " << e.self << " " << e.other;
        }
        // Pairs with an area that went or hid end without a report.
        std::set<std::string> shown;
        for (GameObject* o : areas)
            if (o->active()) shown.insert(o->name());
        std::erase_if(reported,
                      [&](const auto& p) { return !shown.count(p.first) || !shown.count(p.second); });
        std::set<std::pair<std::string, std::string>> unsure;
        const auto want = touching_by_distance(areas, unsure);
        auto got = reported;
        for (const auto& p : unsure) got.erase(p);
        auto want_sure = want;
        for (const auto& p : unsure) want_sure.erase(p);
        EXPECT_EQ(got, want_sure) << "round " << round;
        ++compared;
        met += static_cast<int>(want_sure.size());

        for (int k = 0; k < 25; ++k) {
            GameObject& o = *areas[static_cast<size_t>(next(static_cast<int>(areas.size())))];
            Transform& t = o.transform();
            switch (next(7)) {
                case 0:  // a long jump along the lane
                    t.position.x = next(1200) / 20.0f - 30;
                    break;
                case 1:  // a step
                    t.position.x += (next(21) - 10) / 20.0f;
                    t.position.y += (next(5) - 2) / 20.0f;
                    break;
                case 2:
                    t.rotation.z = static_cast<float>(next(360));
                    break;
                case 3:
                    t.scale = {0.5f + next(4) / 2.0f, 0.5f + next(4) / 2.0f, 1};
                    break;
                case 4:
                    o.set_active(!o.active_self());
                    break;
                case 5:
                    o.get<Area>()->size.x = 0.2f + next(60) / 20.0f;
                    break;
                default:
                    break;
            }
        }
        for (int k = 0; k < 3; ++k) {
            const size_t i =
                static_cast<size_t>(16 + next(static_cast<int>(areas.size()) - 16));  // not a parent
            s.remove(*areas[i]);
            engine.step();
            areas[i] = make();
        }
    }
    EXPECT_EQ(compared, 40);
    EXPECT_GT(met, 40 * 5);  // the areas do meet
}

}  // namespace
