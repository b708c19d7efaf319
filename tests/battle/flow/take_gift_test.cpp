// Tests of a gift slot: the press arms and logs, an armed gift waits for a target, the burst and
// heal effects, the 10-second cooldown with its overlay, and presses lost during the cooldown.
#include "battle/flow/take_gift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "host/engine.h"

namespace {

using namespace host;
using game::Character1;
using game::Character2;
using game::HpSlider;
using game::TakeGift;

// One gift slot in an otherwise empty battle. A test puts units on the lane, calls press() and
// then steps the engine, since a queued press takes effect in a later frame. SetUp gives the slot
// the burst picture, and heal tests change it with show().
struct GiftTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    GameObject* slot = nullptr;
    TakeGift* gift = nullptr;
    Image* overlay = nullptr;

    void SetUp() override {
        scene = &engine.replace_scene("Battle");
        // Templates are not among the scene's objects, so count() finds an effect only once the
        // gift has placed a copy, which bears the template's name.
        GameObject& burst = scene->create_template("BurstEffect");
        GameObject& heal = scene->create_template("HealEffect");
        GameObject& cool = scene->create("CooldownGiftSlot1");
        cool.add<Widget>();
        overlay = &cool.add<Image>();
        overlay->fill = 0;
        slot = &scene->create("GiftSlot1");
        slot->add<Widget>();
        slot->add<Image>().sprite = Picture{"gungift_0"};
        slot->add<SoundSource>();
        gift = &slot->add<TakeGift>();
        gift->ImageCooldown = cool;
        gift->Gift1 = burst;
        gift->Gift2 = heal;
        gift->BurstSound = SoundClip{"burst"};
        gift->HealBuffSound = SoundClip{"healbuff"};
    }

    // The picture's name chooses the effect: "gungift_0" bursts, "swordgift (2)_0" heals, and
    // other names used here do nothing.
    void show(const char* picture) { slot->get<Image>()->sprite = Picture{picture}; }
    // Presses reach behaviours that have been activated: the scene's first frame comes first.
    void press() {
        if (!gift->activated()) engine.step();
        engine.queue_press(*slot);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // A Void unit on the lane. It has no sensor or death effect, so it stands where it is put and
    // stays to be inspected even below 0 hit points.
    Character2& void_unit(int32_t hp, Vec3 at = {-4, 0, 0}) {
        GameObject& o = scene->create("VoidUnit");
        o.tag = "Void";
        o.set_position(at);
        Character2& c = o.add<Character2>();
        c.hp = hp;
        return c;
    }
    // A Guardian unit with a health bar whose slider starts at `hp` for its maximum.
    Character1& guardian(int32_t hp, int32_t damage, Vec3 at = {4, 0, 0}) {
        GameObject& bar = scene->create("HealthBar");
        bar.add<Widget>();
        Slider& slider = bar.add<Slider>();
        HpSlider& hs = bar.add<HpSlider>();
        // The bar's HpSlider and the unit's HealthSlider refer to the same object, so a heal can
        // reach the bar through the unit.
        hs.Hpslider = bar;
        hs.health = hp;
        (void)slider;
        GameObject& o = scene->create("Guardian");
        o.tag = "Guardian";
        o.set_position(at);
        Character1& c = o.add<Character1>();
        c.hp = hp;
        c.damage = damage;
        c.HealthSlider = bar;
        return c;
    }
    size_t count(std::string_view name) const {
        size_t n = 0;
        for (GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
    int plays() const { return slot->get<SoundSource>()->plays; }
};

// The unknown picture keeps an effect from using up the press, so the arm can still be seen after
// the frame.
TEST_F(GiftTest, APressArmsTheGiftAndLogsAndDoesNothingElse) {
    show("some_other_gift_0");
    press();
    engine.step();
    EXPECT_TRUE(gift->Canusegift);
    EXPECT_EQ(engine.log().game_lines(), (std::vector<std::string>{"กดได้"}));
    EXPECT_EQ(plays(), 0);
    EXPECT_FALSE(gift->IsCooldown);
}

TEST_F(GiftTest, BurstWithNoVoidUnitWaitsArmedAndFiresWhenTheFirstOneAppears) {
    press();
    steps(120);
    EXPECT_TRUE(gift->Canusegift);
    EXPECT_EQ(plays(), 0);
    EXPECT_FALSE(gift->IsCooldown);
    EXPECT_EQ(count("BurstEffect"), 0u);

    // The burst takes 100 hit points, so 80 becomes -20. The height of 1 shows that the effect is
    // placed at the target and not at a default position.
    Character2& target = void_unit(80, {-4, 1, 0});
    engine.step();
    EXPECT_EQ(target.hp, -20);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(slot->get<SoundSource>()->last_clip.name, "burst");
    ASSERT_EQ(count("BurstEffect"), 1u);
    EXPECT_EQ(scene->find("BurstEffect")->position(), (Vec3{-4, 1, 0}));
    EXPECT_TRUE(gift->IsCooldown);
    EXPECT_FALSE(gift->Canusegift) << "the cooldown step clears the arm in the frame of use";
    EXPECT_NEAR(gift->NextSummon, engine.clock().game_time + 10.0, 1e-3);
}

TEST_F(GiftTest, HealRaisesHealthDamageAndTheBarsMaximumBy25) {
    show("swordgift (2)_0");
    Character1& unit = guardian(100, 30);
    // Without this frame the bar would not yet have its maximum of 100, and the rise to 125 would
    // prove nothing.
    engine.step();  // the bar takes its maximum from the health it starts with
    GameObject* bar = scene->find("HealthBar");
    ASSERT_FLOAT_EQ(bar->get<Slider>()->max, 100.0f);

    press();
    engine.step();
    EXPECT_EQ(unit.hp, 125);
    EXPECT_EQ(unit.damage, 55);
    EXPECT_FLOAT_EQ(bar->get<Slider>()->max, 125.0f);
    EXPECT_EQ(slot->get<SoundSource>()->last_clip.name, "healbuff");
    EXPECT_EQ(count("HealEffect"), 1u);
    EXPECT_EQ(count("BurstEffect"), 0u);
    steps(2);
    EXPECT_FLOAT_EQ(bar->get<Slider>()->value, 125.0f) << "the longer bar shows the raised health in full";
}

// The armed heal passes over the Void unit for 30 frames, then adds 25 to each value of the
// Guardian: 50 becomes 75 and 10 becomes 35.
TEST_F(GiftTest, HealWaitsForAGuardianAndIgnoresVoidUnits) {
    show("swordgift (2)_0");
    Character2& enemy = void_unit(100);
    press();
    steps(30);
    EXPECT_EQ(enemy.hp, 100);
    EXPECT_TRUE(gift->Canusegift);
    Character1& unit = guardian(50, 10);
    engine.step();
    EXPECT_EQ(unit.hp, 75);
    EXPECT_EQ(unit.damage, 35);
}

TEST_F(GiftTest, OverlayFillGrowsByATenthOfFrameTimeAndEmptiesAtOne) {
    void_unit(1000);
    press();
    engine.step();
    ASSERT_TRUE(gift->IsCooldown);
    // The frame of use already adds its share, 1/60 / 10 = 1/600, so about 600 frames fill the
    // overlay.
    const float first = overlay->fill;
    EXPECT_NEAR(first, static_cast<float>(Clock::kFixedStep) / 10.0f, 1e-6);
    engine.step();
    EXPECT_NEAR(overlay->fill - first, static_cast<float>(Clock::kFixedStep) / 10.0f, 1e-6);

    // Starts at 2 for the two frames stepped since the press. The frame that press() runs to
    // activate the slot comes before the cooldown and is not counted.
    int frames = 2;
    while (gift->IsCooldown && frames < 2000) {
        engine.step();
        ++frames;
    }
    EXPECT_FALSE(gift->IsCooldown);
    EXPECT_EQ(overlay->fill, 0.0f);
    EXPECT_NEAR(frames, 600, 2) << "10 s of game time at 60 frames a second";
}

TEST_F(GiftTest, APressDuringTheCooldownIsLost) {
    Character2& target = void_unit(1000);
    press();
    engine.step();
    ASSERT_EQ(target.hp, 900);
    steps(300);
    press();  // half-way through the cooldown
    // 300 and 400 frames run about 100 past the cooldown's 600, time enough for a kept press to
    // fire and take the target to 800 too early.
    steps(400);
    EXPECT_FALSE(gift->IsCooldown);
    EXPECT_FALSE(gift->Canusegift);
    EXPECT_EQ(target.hp, 900) << "the press made during the cooldown must not fire afterwards";
    press();
    engine.step();
    EXPECT_EQ(target.hp, 800);
}

// In 25 seconds the uses fall near 0, 10 and 20 seconds, hence three. Each is noticed by the
// target's lost hit points, and the three-frame tolerance allows for the frame in which the fill
// reaches one and the next press lands.
TEST_F(GiftTest, PressingEveryFrameUsesTheGiftOncePerTenSeconds) {
    Character2& target = void_unit(100000);
    std::vector<double> uses;
    int32_t last = target.hp;
    for (int i = 0; i < 60 * 25; ++i) {
        press();
        engine.step();
        if (target.hp != last) uses.push_back(engine.clock().game_time), last = target.hp;
    }
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_NEAR(uses[1] - uses[0], 10.0, 3 * Clock::kFixedStep);
    EXPECT_NEAR(uses[2] - uses[1], 10.0, 3 * Clock::kFixedStep);
}

// The stop comes about a tenth of the way through. It lasts 600 frames, as long as a whole
// cooldown, so one that counted frames instead of game time would end here. Adding a frame time of
// 0 leaves the fill exactly equal.
TEST_F(GiftTest, ThePauseHoldsTheCooldown) {
    void_unit(1000);
    press();
    engine.step();
    steps(60);
    const float fill = overlay->fill;
    engine.set_time_scale(0);
    steps(600);
    EXPECT_EQ(overlay->fill, fill);
    EXPECT_TRUE(gift->IsCooldown);
}

// The name differs from the burst picture in its last character only. Targets of both kinds are
// present, so nothing but the picture holds the gift back, and it stays armed.
TEST_F(GiftTest, AnUnknownPictureNeverSoundsNorStartsACooldown) {
    show("gungift_1");
    Character2& target = void_unit(100);
    guardian(100, 10);
    press();
    steps(60);
    EXPECT_EQ(plays(), 0);
    EXPECT_FALSE(gift->IsCooldown);
    EXPECT_TRUE(gift->Canusegift);
    EXPECT_EQ(target.hp, 100);
}

// No press is made: the first frame alone fills VoidTarget.
TEST_F(GiftTest, VoidTargetIsTakenWhenTheSceneStarts) {
    Character2& target = void_unit(100);
    engine.step();
    EXPECT_EQ(gift->VoidTarget.object(), &target.object());
}

// 0 / 0 gives NaN, which compares false with every number, so a fill of NaN would never count as
// having reached one and the cooldown would not end.
TEST_F(GiftTest, AZeroCooldownEndsAtOnceInsteadOfLockingTheSlot) {
    gift->CooldownSummon = 0;
    Character2& target = void_unit(1000);
    // Activates the slot while time still runs, so press() needs no frame of its own.
    engine.step();
    engine.set_time_scale(0);  // frame time 0 too: 0 / 0 must not poison the fill
    press();
    engine.step();
    EXPECT_EQ(target.hp, 900);
    EXPECT_FALSE(gift->IsCooldown);
    EXPECT_EQ(overlay->fill, 0.0f);
}

}  // namespace
