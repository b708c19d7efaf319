// Tests of a card slot's summoning: arming at the press against the pool, Zet placed in the
// summon's frame and the others half a second of real time later (through a pause), payment at
// the summon, the cooldown overlay's fill, a press during the cooldown being lost, and two armed
// cards overspending the pool.
#include "battle/flow/spawn_character.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/flow/mana_regen.h"
#include "host/engine.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace {

using namespace host;
using game::ManaRegen;
using game::SpawnCharacter;

// Checks a card slot from the press to the placed unit. The fixture builds a mana pool, unit and
// aura templates and places; make_slot() adds a card, start() fixes the pool, and press() queues a
// press and runs the frame that handles it. A press compares the pool with the cost and sets or
// clears CanSummon; an armed, idle slot then pays, shows its aura and begins its cooldown. Zet is
// placed in that frame, the other units half a second of real time later, while the cooldown runs
// on game time.
constexpr double kFrame = Clock::kFixedStep;

struct SummonTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    ManaRegen* pool = nullptr;
    GameObject* aura = nullptr;

    // One test calls this again for each of its cases, so it must rebuild the whole scene and set
    // the time scale back to 1, as a case may end paused.
    void SetUp() override {
        engine.set_time_scale(1);
        scene = &engine.replace_scene("Battle");
        GameObject& group = scene->create("ManaGroup");
        pool = &group.add<ManaRegen>();
        // The eight slot images are separate objects under one parent, assigned before the first
        // frame runs the pool.
        for (auto* slot : {&pool->manaslot, &pool->manaslot2, &pool->manaslot3, &pool->manaslot4,
                           &pool->manaslot5, &pool->manaslot6, &pool->manaslot7, &pool->manaslot8})
            *slot = scene->create("ManaSlot", &group).add<Image>();

        for (const char* name : {"Skull", "Zet", "Novil", "Alexis"}) {
            GameObject& unit = scene->create_template(name);
            unit.tag = "Guardian";
            unit.transform().rotation = {0, 0, 45};  // a placed unit takes the slot's rotation instead
        }
        aura = &scene->create_template("Aura");
        aura->transform().rotation = {0, 0, 20};
        scene->create("Place1").set_position({6, -1, 0});
        scene->create("Place2").set_position({6, -2, 0});
        scene->create("AuraPlace").set_position({6, 0, 0});
    }
    void TearDown() override { engine.set_time_scale(1); }

    // The picture's name decides which unit the card summons, and the cost is independent of it.
    // Every slot gets all four unit templates, so the tests vary only these two. The slot is
    // turned by 180 so that a placed unit's rotation can be told from its template's 45.
    GameObject& make_slot(const std::string& name, const std::string& picture, int32_t cost) {
        GameObject& slot = scene->create(name);
        slot.transform().rotation = {0, 180, 0};
        slot.add<Widget>();
        slot.add<Image>().sprite.name = picture;
        slot.add<SoundSource>();
        auto& card = slot.add<SpawnCharacter>();
        card.Skull = *scene->find_any("Skull");
        card.Zet = *scene->find_any("Zet");
        card.Novil = *scene->find_any("Novil");
        card.Alexis = *scene->find_any("Alexis");
        card.SpawnLocation1 = *scene->find("Place1");
        card.SpawnLocation2 = *scene->find("Place2");
        card.auraSpawn = *aura;
        card.auraSpawnLocation = *scene->find("AuraPlace");
        card.SummonSound = SoundClip{"summon"};
        card.manacost = cost;
        GameObject& overlay = scene->create(name + "Cooldown", &slot);
        overlay.add<Widget>();
        // An empty overlay means that no cooldown is running.
        overlay.add<Image>().fill = 0;
        card.ImageCooldown = overlay;
        return slot;
    }
    // Starts the battle with the pool at `mana` and no regeneration to blur the sums.
    void start(int32_t mana) {
        // The frame comes before the mana is set, so whatever the pool does when it starts cannot
        // replace the test's value. Slots must be made before this call if they are to share that
        // first frame.
        engine.step();
        pool->mana = mana;
        pool->MaxTime = -1e6f;
    }
    void press(GameObject& slot) {
        engine.queue_press(slot);
        engine.step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Counts placed copies; the templates of the same name are not among them, which is why tests
    // can expect 0 before a summon.
    int count(std::string_view name) const {
        int n = 0;
        for (GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
    static SpawnCharacter& card(GameObject& slot) { return *slot.get<SpawnCharacter>(); }
    static float fill(GameObject& slot) { return card(slot).ImageCooldown->fill; }
    static int plays(GameObject& slot) { return slot.get<SoundSource>()->plays; }
};

TEST_F(SummonTest, DefaultsAreATwoSecondCooldownAndNothingArmed) {
    SpawnCharacter fresh;
    EXPECT_FLOAT_EQ(fresh.CooldownSummon, 2.0f);
    EXPECT_FLOAT_EQ(fresh.NextSummon, 0.0f);
    EXPECT_FALSE(fresh.CanSummon);
    EXPECT_FALSE(fresh.IsCooldown);
}

TEST_F(SummonTest, ZetArrivesWithItsAuraInTheFrameOfThePressWithoutSound) {
    GameObject& slot = make_slot("CardSlot1", "เซทท_0", 4);
    start(4);  // the pool equal to the cost arms the summon
    press(slot);
    EXPECT_EQ(count("Aura"), 1);
    ASSERT_EQ(count("Zet"), 1);
    EXPECT_EQ(plays(slot), 0);
    GameObject* zet = scene->find("Zet");
    EXPECT_EQ(zet->position(), (Vec3{6, -2, 0}));
    EXPECT_EQ(zet->rotation(), (Vec3{0, 180, 0}));
    EXPECT_EQ(zet->tag, "Guardian");
    GameObject* placed_aura = scene->find("Aura");
    EXPECT_EQ(placed_aura->position(), (Vec3{6, 0, 0}));
    EXPECT_NEAR(placed_aura->rotation().z, 20.0f, 1e-3f) << "the aura keeps its template's own rotation";
    EXPECT_EQ(pool->mana, 0);
    EXPECT_TRUE(card(slot).IsCooldown);
    EXPECT_TRUE(card(slot).CanSummon) << "the arm stays through the cooldown";
    // The summon's game time plus the default CooldownSummon of 2 seconds.
    EXPECT_NEAR(card(slot).NextSummon, engine.clock().game_time + 2.0, 1e-5);
    EXPECT_TRUE(engine.log().warnings().empty());
}

TEST_F(SummonTest, TheOtherCardsShowAuraAndSoundAtOnceAndTheUnitHalfARealSecondLaterEvenPaused) {
    for (const auto& [picture, unit] :
         {std::pair{"สกัล_0", "Skull"}, std::pair{"โนวิลTest_0", "Novil"}, std::pair{"อเล็กซิส_0", "Alexis"}}) {
        for (bool pause : {false, true}) {
            // Gives each case a fresh scene, so slots and counts of the case before are gone. The
            // engine and its clock carry on, which is why times are measured from pressed_at.
            SetUp();
            GameObject& slot = make_slot("CardSlot1", picture, 3);
            start(5);
            press(slot);
            const double pressed_at = engine.clock().real_time;
            EXPECT_EQ(count("Aura"), 1) << unit;
            EXPECT_EQ(plays(slot), 1) << unit;
            EXPECT_EQ(slot.get<SoundSource>()->last_clip.name, "summon");
            EXPECT_EQ(pool->mana, 2) << unit << ": paid at the summon, not when the unit appears";
            if (pause) engine.set_time_scale(0);

            while (count(unit) == 0 && engine.clock().real_time < pressed_at + 2) engine.step();
            // The loop above gives up after 2 seconds, so a unit that does not come fails here
            // instead of hanging the test.
            ASSERT_EQ(count(unit), 1) << unit;
            EXPECT_NEAR(engine.clock().real_time - pressed_at, 0.5, kFrame + 1e-9)
                << unit << " paused " << pause;
            GameObject* placed = scene->find(unit);
            // These three stand at Place1, whereas Zet stands at Place2.
            EXPECT_EQ(placed->position(), (Vec3{6, -1, 0})) << unit;
            EXPECT_EQ(placed->rotation(), (Vec3{0, 180, 0})) << unit;
            EXPECT_EQ(count("Aura"), 1);
            EXPECT_TRUE(engine.log().warnings().empty()) << unit;
        }
    }
}

TEST_F(SummonTest, TooLittleManaClearsTheArmAndAnUnknownCardNeverSpends) {
    GameObject& skull = make_slot("CardSlot1", "สกัล_0", 3);
    GameObject& blank = make_slot("CardSlot2", "frame_0", 2);
    // With 2 in the pool the first card, at 3, cannot arm, while the second, at 2, can. Its
    // picture matches no unit, so it stays armed without paying.
    start(2);
    press(skull);
    EXPECT_FALSE(card(skull).CanSummon);
    EXPECT_EQ(count("Aura"), 0);
    press(blank);
    // More than 3 seconds, longer than a cooldown, which would have cleared the arm had one
    // started.
    frames(200);
    EXPECT_TRUE(card(blank).CanSummon) << "an unknown card keeps its arm";
    EXPECT_FALSE(card(blank).IsCooldown);
    EXPECT_EQ(pool->mana, 2);
    EXPECT_EQ(count("Aura"), 0);
    pool->mana = 3;
    press(skull);
    EXPECT_EQ(count("Aura"), 1) << "a later press with enough mana summons";
}

TEST_F(SummonTest, TheOverlayFillsByFrameTimeOverTheCooldownAndThenDisarms) {
    GameObject& slot = make_slot("CardSlot1", "เซทท_0", 2);
    start(8);
    press(slot);  // the summon frame's own time is the first step of the fill
    EXPECT_NEAR(fill(slot), kFrame / 2, 1e-6);
    // With the summon frame this makes 60 frames, 1 second of the 2, so the fill is half.
    frames(59);
    EXPECT_NEAR(fill(slot), 0.5, 1e-4);
    // Now 119 of 120 frames have run and the fill is about 0.99, still one step before the reset.
    frames(59);
    EXPECT_TRUE(card(slot).IsCooldown);
    EXPECT_NEAR(fill(slot), 119 * kFrame / 2, 1e-4);
    frames(1);  // the 120th frame of the cooldown: 2 seconds of fill
    EXPECT_FLOAT_EQ(fill(slot), 0.0f);
    EXPECT_FALSE(card(slot).IsCooldown);
    EXPECT_FALSE(card(slot).CanSummon);
    // Five seconds, enough for two more cooldowns, so a slot left armed would show a second Zet
    // and a pool below 6.
    frames(300);
    EXPECT_EQ(count("Zet"), 1) << "the disarmed slot stays idle";
    EXPECT_EQ(pool->mana, 6);
}

TEST_F(SummonTest, ThePauseHoldsTheCooldown) {
    GameObject& slot = make_slot("CardSlot1", "เซทท_0", 2);
    start(8);
    press(slot);
    frames(30);
    const float held = fill(slot);
    engine.set_time_scale(0);
    // Ten seconds of real time but none of game time, so the fill stays at the 31 frames it had.
    frames(600);
    EXPECT_FLOAT_EQ(fill(slot), held);
    EXPECT_TRUE(card(slot).IsCooldown);
}

TEST_F(SummonTest, APressDuringTheCooldownIsLost) {
    GameObject& slot = make_slot("CardSlot1", "เซทท_0", 2);
    start(8);
    press(slot);
    // Puts the next press about halfway through the cooldown, with 6 mana left against a cost of
    // 2.
    frames(60);
    press(slot);  // enough mana: armed again, but the overlay's end clears it first
    EXPECT_TRUE(card(slot).CanSummon);
    frames(300);
    // The cooldown's end clears CanSummon whichever press set it, so the second press neither
    // summons nor pays.
    EXPECT_EQ(count("Zet"), 1);
    EXPECT_EQ(pool->mana, 6);
    press(slot);
    EXPECT_EQ(count("Zet"), 2) << "pressing again once idle summons";
}

TEST_F(SummonTest, ACooldownPressWithTooLittleManaDisarmsTheRunningCooldownEarly) {
    GameObject& slot = make_slot("CardSlot1", "เซทท_0", 4);
    start(5);
    press(slot);
    EXPECT_TRUE(card(slot).CanSummon);
    // The press checks the pool again even during a cooldown: 5 - 4 leaves 1, below the cost of 4,
    // so the arm is cleared while IsCooldown stays set.
    press(slot);  // the pool holds 1 now
    EXPECT_FALSE(card(slot).CanSummon);
    EXPECT_TRUE(card(slot).IsCooldown);
}

TEST_F(SummonTest, TwoCardsArmedInOneFrameBothPayAndOverspendThePool) {
    GameObject& a = make_slot("CardSlot1", "เซทท_0", 4);
    GameObject& b = make_slot("CardSlot2", "สกัล_0", 3);
    start(5);
    // Both presses must be queued before one step. Each is then checked against the full 5, which
    // covers 4 and also 3, before either card pays: 5 - 4 - 3 = -2.
    engine.queue_press(a);
    engine.queue_press(b);
    engine.step();
    EXPECT_EQ(pool->mana, -2);
    EXPECT_EQ(count("Zet"), 1);
    // Half a second is 30 frames; one more allows for the frame in which the wait ends.
    frames(31);
    EXPECT_EQ(count("Skull"), 1);
}

TEST_F(SummonTest, AShortCooldownLetsSeveralDelayedSummonsWaitAtOnce) {
    GameObject& slot = make_slot("CardSlot1", "สกัล_0", 1);
    // Six frames of cooldown, so a round of one press and seven frames leaves the slot idle again.
    // Three rounds take 24 frames, still under the 30 that the first unit waits.
    card(slot).CooldownSummon = 0.1f;
    start(8);
    for (int i = 0; i < 3; ++i) {
        press(slot);
        frames(7);
    }
    EXPECT_EQ(count("Aura"), 3);
    EXPECT_EQ(count("Skull"), 0);
    // The third press came in frame 17, so its unit is due around frame 47; this runs to frame 54.
    frames(30);
    EXPECT_EQ(count("Skull"), 3);
    EXPECT_EQ(pool->mana, 5);
}

}  // namespace
