// The lane test scene, fought to its end: both units walk, stand when their rays meet, strike
// through their sensors with element-scaled damage, damage numbers float and fade, health bars
// follow, and the loser leaves its death effect and is removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

// Every test gets its own storage, engine and freshly loaded scene. storage stands before engine
// because engine is built from it, and members are constructed in declaration order and destroyed
// in reverse.
struct LaneFight : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    // Null until SetUp has loaded the scene. The tests never load another one, so the pointer is
    // not refreshed.
    host::Scene* scene = nullptr;

    void SetUp() override {
        content::register_scenes(engine);
        ASSERT_TRUE(engine.load_scene_now("LaneTest"));
        scene = &engine.scene();
    }
    // Matches the exact name, so several damage numbers alive together each add one.
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (host::GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
};

TEST_F(LaneFight, TheSceneNamesOneOfEach) {
    engine.step();
    for (const char* tag : {"Guardian", "Void", "SensorAttack", "SensorAttackvoid"})
        EXPECT_EQ(scene->count_with_tag(tag), 1u) << tag;
    host::GameObject* g = scene->find_with_tag("Guardian");
    ASSERT_NE(g, nullptr);
    EXPECT_LT(g->right().x, -0.99f) << "the Guardian faces world -x";
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings().front();
}

TEST_F(LaneFight, TheFightRunsToOneWinner) {
    host::GameObject* g_obj = scene->find_with_tag("Guardian");
    host::GameObject* v_obj = scene->find_with_tag("Void");
    ASSERT_TRUE(g_obj && v_obj);
    auto* g = &g_obj->require<game::Character1>();
    auto* v = &v_obj->require<game::Character2>();
    // The ids are taken while both units exist. The raw pointers above may be used only as long as
    // the matching id still resolves.
    const host::ObjectId g_id = g_obj->id(), v_id = v_obj->id();
    // What each side deals a hit when it attacks, by the element rule.
    const int32_t g_hit = game::element_rule(game::flags_of(*g), game::flags_of(*v), g->damage).value_or(0);
    const int32_t v_hit = game::element_rule(game::flags_of(*v), game::flags_of(*g), v->damage).value_or(0);
    // A rule without a result became 0 above, so such a pairing stops the test here, before any
    // hit is compared with it.
    ASSERT_GT(g_hit, 0);
    ASSERT_GT(v_hit, 0);
    const float g_start = g_obj->position().x, v_start = v_obj->position().x;

    bool both_stood = false;
    // Hit points as last seen. They move down with each hit, so every comparison covers one step:
    // with a hit of 10, a fall from 100 to 80 in one step would fail.
    int32_t g_hp = g->hp, v_hp = v->hp;
    int g_hits = 0, v_hits = 0;
    size_t numbers_seen = 0;
    host::ObjectId loser;
    host::Vec3 loser_at;
    int frame = 0;
    for (; frame < 60 * 20; ++frame) {
        bool g_alive = host::resolve(g_id) != nullptr, v_alive = host::resolve(v_id) != nullptr;
        if (g_alive && v_alive) {
            // Checked before this pass steps the engine, so exactly 30 steps have run.
            if (frame == 30) {
                EXPECT_LT(g_obj->position().x, g_start) << "the Guardian walks left";
                EXPECT_GT(v_obj->position().x, v_start) << "the Void unit walks right";
            }
            // Latches once both units stand in the same frame; standing at different times does
            // not count.
            if (!g->MyAttack->readyToWalk && !v->MyAttack2->readyToWalk) both_stood = true;
        }
        // Read before the step, because the step may remove a unit and its position could not be
        // read afterwards.
        host::Vec3 g_at = g_alive ? g_obj->position() : host::Vec3{};
        host::Vec3 v_at = v_alive ? v_obj->position() : host::Vec3{};
        engine.step();
        // Resolved again, since the step may have removed a unit. A blow that removes its target
        // within the step is therefore neither compared nor counted below.
        bool g_now = host::resolve(g_id) != nullptr, v_now = host::resolve(v_id) != nullptr;
        // Hit points drop only in whole hits of the element rule's damage.
        if (g_now && g->hp != g_hp) {
            EXPECT_EQ(g_hp - g->hp, v_hit) << "frame " << frame;
            g_hp = g->hp, ++g_hits;
        }
        if (v_now && v->hp != v_hp) {
            EXPECT_EQ(v_hp - v->hp, g_hit) << "frame " << frame;
            v_hp = v->hp, ++v_hits;
        }
        // The bars follow the hit points.
        if (g_now) {
            // The last hit can take hp below zero while the bar stops at empty: hp -5 is expected
            // to show as 0.
            EXPECT_FLOAT_EQ(g->HealthSlider->Hpslider->value, static_cast<float>(std::max(g->hp, 0)));
        }
        if (v_now) {
            EXPECT_FLOAT_EQ(v->HealthSlider->Hpslider->value, static_cast<float>(std::max(v->hp, 0)));
        }
        // Keeps the highest number on screen at one time, not the total: counts of 1, 2, 1 leave
        // 2.
        numbers_seen = std::max(numbers_seen, count("GuardianDamageNumber") + count("VoidDamageNumber"));
        // The two differ only when exactly one unit is gone, which decides the fight.
        if (g_now != v_now) {
            loser = g_now ? v_id : g_id;
            loser_at = g_now ? v_at : g_at;
            break;
        }
        ASSERT_TRUE(g_now || v_now) << "both fell at once, frame " << frame;
    }
    // Still empty if the loop ran out of frames, as only the deciding branch sets it.
    ASSERT_FALSE(loser.empty()) << "no winner after 20 seconds";
    EXPECT_LT(frame, 60 * 10) << "the fight should take a few seconds";
    EXPECT_TRUE(both_stood);
    EXPECT_GT(g_hits + v_hits, 2);
    EXPECT_GE(numbers_seen, 2u);

    // The loser left its death effect where it fell.
    const bool guardian_lost = loser == g_id;
    host::GameObject* effect = nullptr;
    for (host::GameObject* o : scene->objects())
        if (o->name() == (guardian_lost ? "GuardianDeath" : "VoidDeath")) effect = o;
    ASSERT_NE(effect, nullptr);
    // loser_at is from before the deciding step, so the match is near, not exact.
    EXPECT_NEAR(effect->position().x, loser_at.x, 0.1f);
    EXPECT_EQ(scene->count_with_tag(guardian_lost ? "Guardian" : "Void"), 0u);
    EXPECT_EQ(scene->count_with_tag(guardian_lost ? "SensorAttack" : "SensorAttackvoid"), 0u);

    // The winner walks on; the effect and the numbers go by themselves.
    for (int i = 0; i < 60 * 3; ++i) engine.step();
    // Only the winner's pointer is followed; the loser's object is gone.
    if (guardian_lost) {
        EXPECT_TRUE(v->MyAttack2->readyToWalk);
    } else {
        EXPECT_TRUE(g->MyAttack->readyToWalk);
    }
    EXPECT_EQ(count(guardian_lost ? "GuardianDeath" : "VoidDeath"), 0u);
    EXPECT_EQ(count("GuardianDamageNumber") + count("VoidDamageNumber"), 0u);
    EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings().front();
}

TEST_F(LaneFight, DamageNumbersShowTheDamageDealt) {
    host::GameObject* v_obj = scene->find_with_tag("Void");
    auto& v = v_obj->require<game::Character2>();
    const int32_t start = v.hp;
    host::GameObject* number = nullptr;
    // Stops at the first step that changes hp, or after 480 steps, which the next assertion turns
    // into a failure.
    for (int i = 0; i < 60 * 8 && v.hp == start; ++i) engine.step();
    ASSERT_LT(v.hp, start);
    // The number over the Void unit reads the Guardian sensor's damage of this hit or the last.
    for (host::GameObject* o : scene->objects())
        if (o->name() == "VoidDamageNumber") number = o;
    ASSERT_NE(number, nullptr);
    auto& text = number->require<host::Text>();
    EXPECT_EQ(text.text, std::to_string(v.TotalDam));
    EXPECT_EQ(number->require<game::ShowDamage>().damage, v.TotalDam);
    // A copy from before the steps. The number must outlive the next 30, as it is read again
    // without a new lookup.
    host::Vec3 at = number->position();
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_GT(number->position().y, at.y) << "it floats up";
}

}  // namespace
