// Tests of animation controllers: parameters pick clips, clips move parts over game time and loop,
// switching clips puts parts back at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/animator.h"
#include "host/engine.h"

namespace {

using namespace host;

struct AnimatorTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();
    GameObject& unit = s.create("Unit");
    GameObject& sensor = s.create("Sensor", &unit);
    GameObject& arm = s.create("Arm", &unit);
    Animator& anim = unit.add<Animator>();

    void SetUp() override {
        sensor.transform().position = {0.5f, 0, 0};
        arm.transform().position = {0, 1, 0};
        // "Speed" 1: the attack clip pushes the sensor out and back over one second.
        Clip attack;
        attack.name = "attack";
        attack.param = "Speed";
        attack.value = 1;
        attack.length = 1;
        attack.tracks.push_back(
            {Ref<GameObject>(sensor), {{0, {0.5f, 0, 0}}, {0.5f, {1.5f, 0, 0}}, {1, {0.5f, 0, 0}}}});
        // "Speed" 0: the walk clip bobs the arm.
        Clip walk;
        walk.name = "walk";
        walk.param = "Speed";
        walk.value = 0;
        walk.length = 0.5f;
        walk.tracks.push_back(
            {Ref<GameObject>(arm), {{0, {0, 1, 0}}, {0.25f, {0, 1.2f, 0}}, {0.5f, {0, 1, 0}}}});
        anim.set_clips({attack, walk});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    float sx() const { return sensor.transform().position.x; }
};

// The first parameters live inside the animator and later ones in a list of their own: either
// way each name keeps its own value, they list in name order, and a copy has them all.
TEST(AnimatorParams, EveryCountOfParametersKeepsItsValuesInNameOrder) {
    const std::vector<std::string> names{"Speed", "Attack", "Zoom", "Bob", "Idle", "Attack2"};
    for (size_t n = 1; n <= names.size(); ++n) {
        Animator a;
        for (size_t i = 0; i < n; ++i) a.set_float(names[i], static_cast<float>(i));
        a.set_float(names[0], 100);  // written again: no second entry
        a.set_bool("Flag", true);
        Animator copy = a;
        for (const Animator* x : {&a, &copy}) {
            ASSERT_EQ(x->floats().size(), n);
            std::vector<std::string> listed;
            for (auto& [k, v] : x->floats()) listed.push_back(k);
            EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << n << " parameters";
            EXPECT_FLOAT_EQ(x->get_float(names[0]), 100) << n;
            for (size_t i = 1; i < n; ++i)
                EXPECT_FLOAT_EQ(x->get_float(names[i]), static_cast<float>(i)) << n;
            EXPECT_FALSE(x->has_param("Spee"));
            EXPECT_TRUE(x->get_bool("Flag"));
            EXPECT_EQ(x->bools().size(), 1u);
        }
    }
}

TEST_F(AnimatorTest, AFloatParameterPicksTheClip) {
    steps(1);
    EXPECT_EQ(anim.playing(), "walk");  // an unset parameter reads 0
    anim.set_float("Speed", 1);
    steps(1);
    EXPECT_EQ(anim.playing(), "attack");
    anim.set_float("Speed", 0.5f);
    steps(1);
    EXPECT_EQ(anim.playing(), "");
    EXPECT_FLOAT_EQ(anim.get_float("Speed"), 0.5f);
    EXPECT_TRUE(anim.has_param("Speed"));
    EXPECT_FALSE(anim.has_param("Jump"));
}

TEST_F(AnimatorTest, TheClipMovesThePartBetweenKeyframesAndLoops) {
    anim.set_float("Speed", 1);
    steps(1);  // starts the clip at time 0
    EXPECT_FLOAT_EQ(sx(), 0.5f);
    steps(15);  // 0.25 s: halfway to the first keyframe
    EXPECT_NEAR(sx(), 1.0f, 1e-4f);
    steps(15);  // 0.5 s: the far keyframe
    EXPECT_NEAR(sx(), 1.5f, 1e-4f);
    steps(15);  // 0.75 s: on the way back
    EXPECT_NEAR(sx(), 1.0f, 1e-4f);
    steps(21);  // 1.1 s: looped round to 0.1 s
    EXPECT_NEAR(anim.clip_time(), 0.1f, 1e-3f);
    EXPECT_NEAR(sx(), 0.7f, 1e-3f);
}

TEST_F(AnimatorTest, TheClipRunsOnGameTime) {
    anim.set_float("Speed", 1);
    steps(16);
    const float x = sx();
    engine.set_time_scale(0);
    steps(100);
    EXPECT_FLOAT_EQ(sx(), x);
    engine.set_time_scale(0.5f);
    steps(30);  // a quarter second of game time
    EXPECT_NEAR(sx(), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, SwitchingClipsPutsPartsBackAtRest) {
    anim.set_float("Speed", 1);
    steps(20);
    ASSERT_GT(sx(), 0.6f);
    anim.set_float("Speed", 0);
    steps(1);
    EXPECT_EQ(anim.playing(), "walk");
    EXPECT_FLOAT_EQ(sx(), 0.5f);  // the sensor is back where it stood
    steps(8);
    EXPECT_GT(arm.transform().position.y, 1.0f);
    anim.set_float("Speed", 3);  // no clip for 3: everything at rest
    steps(1);
    EXPECT_FLOAT_EQ(arm.transform().position.y, 1.0f);
    EXPECT_FLOAT_EQ(sx(), 0.5f);
    // Back to the attack: it starts again from its beginning.
    anim.set_float("Speed", 1);
    steps(1);
    EXPECT_FLOAT_EQ(anim.clip_time(), 0);
    EXPECT_FLOAT_EQ(sx(), 0.5f);
}

TEST_F(AnimatorTest, ABoolParameterPicksItsClip) {
    Clip open;
    open.name = "open";
    open.param = "IsOpen";
    open.value = 1;
    open.tracks.push_back({Ref<GameObject>(arm), {{0, {0, 5, 0}}}});
    std::vector<Clip> clips = anim.clips();
    clips.insert(clips.begin(), open);
    anim.set_clips(clips);
    anim.set_bool("IsOpen", false);
    steps(1);
    EXPECT_EQ(anim.playing(), "walk");
    anim.set_bool("IsOpen", true);
    steps(1);
    EXPECT_EQ(anim.playing(), "open");
    EXPECT_TRUE(anim.get_bool("IsOpen"));
    EXPECT_FLOAT_EQ(arm.transform().position.y, 5);
}

TEST_F(AnimatorTest, AHiddenAnimatorStandsStillAndAMissingPartIsSkipped) {
    anim.set_float("Speed", 1);
    steps(10);
    const float x = sx();
    unit.set_active(false);
    steps(10);
    EXPECT_FLOAT_EQ(sx(), x);
    unit.set_active(true);
    s.remove(arm);
    steps(5);  // the walk clip's part is gone; the attack clip still plays
    EXPECT_GT(sx(), x);
    anim.set_float("Speed", 0);
    steps(3);
    EXPECT_EQ(anim.playing(), "walk");
}

}  // namespace
