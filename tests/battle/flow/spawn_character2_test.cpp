// Tests of the wave spawner: aura and sound at the start of each cycle, the unit a second of real
// time later, the interval on game time (standing still during a pause), and a spawner stored as
// not ready.
#include "battle/flow/spawn_character2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine.h"

namespace {

using namespace host;
using game::SpawnCharacter2;

// Checks the timing of a spawner that shows an aura with a sound, places a unit one second of real
// time later, and repeats after an interval of game time. The fixture wires the spawner to its
// templates, and run() steps the engine while recording the real time at which new copies turn up.
// Tests compare those recorded times, so changing the time scale separates what follows real time
// from what follows game time. Settings such as TimeToSpawn are changed before the first run().
struct WaveTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    GameObject* spawner = nullptr;
    SpawnCharacter2* wave = nullptr;
    // Real time of each copy's first appearance.
    std::vector<double> auras, units;
    // How many copies already have a time recorded. This works as long as copies stay in the
    // scene: if one were removed, the count would fall and hide the next arrival.
    size_t seen_auras = 0, seen_units = 0;

    void SetUp() override {
        scene = &engine.replace_scene("Battle");
        GameObject& unit = scene->create_template("VoidUnit");
        unit.tag = "Void";
        unit.transform().rotation = {0, 180, 0};  // the placed unit takes no rotation of its own
        GameObject& aura = scene->create_template("DarkAura");
        aura.transform().rotation = {0, 0, 30};
        GameObject& aura_place = scene->create("AuraPlace");
        aura_place.set_position({-6, 1, 0});

        spawner = &scene->create("VoidSpawner");
        spawner->set_position({-8, -1, 0});
        spawner->add<SoundSource>();
        wave = &spawner->add<SpawnCharacter2>();
        wave->Void = unit;
        wave->DarkauraSpawn = aura;
        wave->DarkauraSpawnloca = aura_place;
        wave->SpawnSound = SoundClip{"spawn"};
        wave->TimeToSpawn = 14;
    }

    // Templates carry the same names but are not counted here; otherwise the first frame would
    // record two auras instead of one.
    size_t count(std::string_view name) const {
        size_t n = 0;
        for (GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
    // Steps frames until `real_seconds` of real time have passed, noting every new copy.
    void run(double real_seconds) {
        const double until = engine.clock().real_time + real_seconds;
        // The small tolerance keeps rounding from adding a frame, so run(kFrame) steps exactly
        // once.
        while (engine.clock().real_time + 1e-9 < until) {
            engine.step();
            // A loop and not a single test, so two copies arriving in one frame both get a time.
            for (size_t n = count("DarkAura"); seen_auras < n; ++seen_auras)
                auras.push_back(engine.clock().real_time);
            for (size_t n = count("VoidUnit"); seen_units < n; ++seen_units)
                units.push_back(engine.clock().real_time);
        }
    }
    const SoundSource& sound() const { return *spawner->get<SoundSource>(); }
};

constexpr double kFrame = Clock::kFixedStep;

TEST_F(WaveTest, FirstFrameShowsTheAuraWithSoundAndTheUnitFollowsOneSecondLater) {
    run(kFrame);
    ASSERT_EQ(auras.size(), 1u);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(sound().plays, 1);
    EXPECT_EQ(sound().last_clip.name, "spawn");

    GameObject* aura = scene->find("DarkAura");
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->position(), (Vec3{-6, 1, 0}));
    EXPECT_EQ(aura->rotation(), (Vec3{0, 0, 30}));

    // The aura came at the end of frame one. This stops two frames short of its full second, and
    // the next run goes exactly up to it.
    run(1.0 - 2 * kFrame);
    EXPECT_TRUE(units.empty()) << "the unit came before its second was up";
    run(2 * kFrame);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_NEAR(units[0] - auras[0], 1.0, kFrame + 1e-9);
    GameObject* unit = scene->find("VoidUnit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->tag, "Void");
    // The unit stands at the spawner itself with zero rotation, although its template is turned by
    // 180, while the aura took its own place and kept its template's 30 degrees.
    EXPECT_EQ(unit->position(), (Vec3{-8, -1, 0}));
    EXPECT_EQ(unit->rotation(), (Vec3{0, 0, 0}));
}

TEST_F(WaveTest, CyclesFollowTheIntervalWithAtMostOneFrameOfDriftEach) {
    // Thirty seconds hold the cycles starting near 0, 14 and 28 seconds and the last unit near 29;
    // a fourth cycle would need 42.
    run(30);
    ASSERT_EQ(auras.size(), 3u);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(sound().plays, 3);
    for (size_t k = 0; k < 3; ++k) {
        const double start = auras[0] + 14.0 * static_cast<double>(k);
        EXPECT_GE(auras[k], start - 1e-9) << "cycle " << k;
        // The allowed delay adds up by one frame per cycle: the third aura may come up to two
        // frames after 28 seconds, but not before.
        EXPECT_LE(auras[k], start + static_cast<double>(k) * kFrame + 1e-9) << "cycle " << k;
        EXPECT_NEAR(units[k] - auras[k], 1.0, kFrame + 1e-9) << "cycle " << k;
    }
}

TEST_F(WaveTest, APauseAfterAnAuraStillYieldsTheUnitAndHoldsTheNextCycle) {
    wave->TimeToSpawn = 5;
    run(kFrame);  // the first aura
    run(0.5);
    engine.set_time_scale(0);
    // Brings the real time since the aura to about 1.1 seconds, just past the unit's second, with
    // only 0.5 of it in game time.
    run(0.6);
    EXPECT_EQ(units.size(), 1u) << "the aura's second runs on real time, through the pause";
    // Four whole intervals of real time, which would start new cycles if the interval did not
    // stand still.
    run(20);
    EXPECT_EQ(auras.size(), 1u) << "no cycle may begin while the game stands still";
    EXPECT_TRUE(wave->Isspawn == false);

    engine.set_time_scale(1);
    const double resumed = engine.clock().real_time;
    run(5);
    ASSERT_EQ(auras.size(), 2u);
    // 0.5 s of the interval had run before the pause; the other 4.5 s run after it.
    EXPECT_NEAR(auras[1] - resumed, 4.5, 2 * kFrame);
}

TEST_F(WaveTest, ASpawnerStoredAsNotReadyNeverBegins) {
    wave->Isspawn = false;
    // Longer than the 14 second interval, so it also shows that the passing of time does not make
    // the spawner ready.
    run(20);
    EXPECT_TRUE(auras.empty());
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(sound().plays, 0);
}

TEST_F(WaveTest, AnInactiveSpawnerWaitsUntilTheStageSwitchesItOn) {
    spawner->set_active(false);
    run(3);
    EXPECT_TRUE(auras.empty());
    spawner->set_active(true);
    const double on = engine.clock().real_time;
    run(kFrame);
    ASSERT_EQ(auras.size(), 1u);
    // The three inactive seconds leave no delay behind: the aura comes in the very first frame
    // after switching on.
    EXPECT_NEAR(auras[0], on + kFrame, 1e-9);
}

}  // namespace
