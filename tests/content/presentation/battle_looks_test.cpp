// What the battle shows beside its rules, on the battle scene as built: element icons over the
// units, the castles' hit points and collapse, how the element rule met each hit, damage numbers
// kept apart, the victory stars, and the card bar's look (the mana a card lacks, its charge while
// it rests, the lost press).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/mana_regen.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/flow/timer.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "battle/lane/show_element.h"
#include "battle/lane/show_element_void.h"
#include "content/presentation/card_look.h"
#include "content/presentation/clock_face.h"
#include "content/presentation/gift_wait_glow.h"
#include "content/presentation/hit_look.h"
#include "content/presentation/number_spread.h"
#include "content/presentation/victory_stars.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace {

using host::GameObject;

struct BattleLooks : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override {
        content::register_scenes(engine);
        storage.set_int("NumberOfStage", 1);
        const int team[] = {1, 2, 3, 4, 4};
        for (int k = 0; k < 5; ++k) storage.set_int("No" + std::to_string(k + 1), team[k]);
        storage.set_int("GiftNo1", 1);  // the burst
        storage.set_int("GiftNo2", 2);  // heal and strengthen
        ASSERT_TRUE(engine.load_scene_now(3));
        engine.step();
        ASSERT_TRUE(engine.call_operation(named("Dialogue"), "Dialogue.SkipStory"));
        engine.step();
    }
    void TearDown() override { engine.set_time_scale(1); }
    GameObject& named(const std::string& name) {
        GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    GameObject& place(const std::string& template_name, host::Vec3 at, host::Vec3 turn = {}) {
        return engine.scene().instantiate(*engine.scene().find_template(template_name), at, turn);
    }
    int32_t& mana() { return named("ManaGroup").require<game::ManaRegen>().mana; }
    // No more Void units from the stage's spawner, and none of those it has sent (its first comes
    // a second after its aura).
    void clear_lane() {
        named("WaveSpawner1").set_active(false);
        run(70);
        engine.scene().for_each_object([&](GameObject& o) {
            if (!o.is_template() && o.tag == "Void") engine.scene().remove(o);
        });
        run(1);
    }
};

GameObject* child(GameObject& o, const std::string& name) {
    for (host::ObjectId c : o.children())
        if (GameObject* g = host::resolve(c); g && g->name() == name) return g;
    return nullptr;
}

TEST_F(BattleLooks, EveryUnitOfBothSidesShowsTheIconOfItsElement) {
    // The units' elements come from the tuning file; the icon follows whatever the flags say.
    for (const char* name : {"Skull", "Zet", "Novil", "Alexis", "VoidGrunt", "VoidBrute", "VoidWisp",
                             "VoidKnight", "VoidBoss"}) {
        SCOPED_TRACE(name);
        GameObject& u = place(name, {0, -1.5f, 0});
        run(1);
        std::string expected;
        auto pick = [&](const auto& c) {
            expected = c.Fire ? "icon_fire" : c.Water ? "icon_water" : c.Wind ? "icon_wind" : "icon_earth";
        };
        if (auto* g = u.get<game::Character1>()) pick(*g);
        if (auto* v = u.get<game::Character2>()) pick(*v);
        GameObject* icon = child(u, "ElementIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->require<host::Sprite>().sprite.name, expected);
    }
    // The four Guardians are four elements: all four icons are in play.
    std::set<std::string> seen;
    for (const char* name : {"Skull", "Zet", "Novil", "Alexis"}) {
        GameObject& u = place(name, {0, -1.5f, 0});
        run(1);
        seen.insert(child(u, "ElementIcon")->require<host::Sprite>().sprite.name);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(BattleLooks, CastlesShowTheirHitPointsAsANumber) {
    auto& enemy = named("EnemyCastle").require<game::Castle>();
    run(1);
    // The castles begin at the hit points the tuning file gives them.
    EXPECT_EQ(named("EnemyCastleHpText").require<host::Text>().text, std::to_string(enemy.hp));
    EXPECT_EQ(named("PlayerCastleHpText").require<host::Text>().text,
              std::to_string(named("PlayerCastle").require<game::MyCastle>().hp));
    enemy.hp = 137;
    run(2);
    EXPECT_EQ(named("EnemyCastleHpText").require<host::Text>().text, "137");
}

TEST_F(BattleLooks, AFallingCastleCollapsesInsteadOfVanishing) {
    GameObject& ruin = named("EnemyCastleRuin");
    run(2);
    EXPECT_EQ(ruin.require<host::Sprite>().color.a, 0);  // unseen while the castle stands
    const float y0 = ruin.transform().position.y;
    named("EnemyCastle").require<game::Castle>().hp = 0;
    engine.set_time_scale(0);  // as the fatal blow leaves it: the collapse runs on real time
    run(1);
    // The frame of the fall already shows the ruin where the castle stood: never neither.
    EXPECT_EQ(engine.scene().find("EnemyCastle"), nullptr);  // the castle itself is gone, as before
    EXPECT_GT(ruin.require<host::Sprite>().color.a, 200);
    run(2);
    EXPECT_GT(ruin.require<host::Sprite>().color.a, 200);
    run(45);
    EXPECT_LT(ruin.transform().position.y, y0 - 0.3f);  // sinking
    EXPECT_GT(ruin.require<host::Sprite>().color.a, 0);
    run(60);
    EXPECT_EQ(ruin.require<host::Sprite>().color.a, 0);  // gone after its 1.6 s
}

// The plates of the damage numbers seen now (clear ones are gone for the player), in world units.
struct Plate {
    const GameObject* number;
    float x0, y0, x1, y1;
    float area() const { return (x1 - x0) * (y1 - y0); }
};
std::vector<Plate> plates_seen(host::Scene& scene) {
    std::vector<Plate> plates;
    scene.for_each_object([&](GameObject& o) {
        if (o.is_template() || !o.active() || (!o.get<game::ShowDamage>() && !o.get<game::ShowDamage2>()))
            return;
        if (o.require<host::Text>().color.a == 0) return;
        GameObject* plate = child(o, "Plate");
        if (!plate) return;
        const host::Vec3 at = plate->position(), scale = plate->lossy_scale();
        const host::Vec3 size = plate->require<host::Sprite>().size;
        const float hw = std::fabs(size.x * scale.x) / 2, hh = std::fabs(size.y * scale.y) / 2;
        plates.push_back({&o, at.x - hw, at.y - hh, at.x + hw, at.y + hh});
    });
    return plates;
}
// The largest share of the smaller plate that two plates seen now share.
float worst_overlap(const std::vector<Plate>& plates) {
    float worst = 0;
    for (size_t i = 0; i < plates.size(); ++i)
        for (size_t j = i + 1; j < plates.size(); ++j) {
            const Plate &a = plates[i], &b = plates[j];
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > 0 && h > 0) worst = std::max(worst, w * h / std::min(a.area(), b.area()));
        }
    return worst;
}

TEST_F(BattleLooks, DamageNumbersMadeOnOneSpotLandApart) {
    // Five Void units on one spot, struck in one frame: five numbers, five places, and plates that
    // stay apart for as long as they are seen, drifting and growing.
    std::vector<GameObject*> numbers;
    for (int i = 0; i < 5; ++i) numbers.push_back(&place("VoidDamageNumber", {-1, 0, 0}));
    run(1);
    std::set<std::pair<int, int>> places;
    for (GameObject* n : numbers)
        places.insert({static_cast<int>(n->position().x * 100), static_cast<int>(n->position().y * 100)});
    EXPECT_EQ(places.size(), 5u);
    for (int frame = 0; frame < 70; ++frame) {
        const auto plates = plates_seen(engine.scene());
        ASSERT_LE(worst_overlap(plates), 0.1f) << "frame " << frame;
        if (frame < 55) {
            ASSERT_EQ(plates.size(), 5u) << "frame " << frame;
        }
        run(1);
    }
}

// A crowd of ten units on one spot, five of each side, striking one another: however many numbers
// land at once, no two plates ever share more than a tenth of the smaller one, nor does a plate
// cover that much of a castle's hit points. In the lane's middle, and before the enemy castle,
// where the numbers drift toward its hit points.
TEST_F(BattleLooks, ACrowdOnOneSpotKeepsItsNumbersApart) {
    for (const bool by_castle : {false, true}) {
        SetUp();
        SCOPED_TRACE(by_castle ? "before the enemy castle" : "in the lane's middle");
        clear_lane();
        const float x = by_castle ? named("EnemyCastle").position().x + 1.9f : 0;
        const char* guardians[] = {"Skull", "Zet", "Novil", "Alexis", "Skull"};
        const char* voids[] = {"VoidGrunt", "VoidBrute", "VoidWisp", "VoidKnight", "VoidBrute"};
        for (int i = 0; i < 5; ++i) {
            // Hit points enough to stand the whole fight: the crowd stays a crowd.
            const float dx = 0.1f * static_cast<float>(i);
            place(guardians[i], {x + dx, -1.6f, 0}, {0, 180, 0}).require<game::Character1>().hp = 100000;
            place(voids[i], {x - dx, -1.6f, 0}).require<game::Character2>().hp = 100000;
        }
        std::set<const GameObject*> numbers;
        size_t most = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            run(1);
            auto plates = plates_seen(engine.scene());
            for (const Plate& p : plates) numbers.insert(p.number);
            most = std::max(most, plates.size());
            for (const char* name : {"EnemyCastleHpPlate", "PlayerCastleHpPlate"}) {
                const GameObject& hp = named(name);
                const host::Vec3 at = hp.position(), size = hp.require<host::Sprite>().size;
                plates.push_back(
                    {&hp, at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2});
            }
            ASSERT_LE(worst_overlap(plates), 0.1f)
                << "frame " << frame << ", " << most << " numbers at once at most";
        }
        EXPECT_GE(numbers.size(), 60u) << "the crowd must strike often for the test to mean much";
        EXPECT_GE(most, 8u);
        EXPECT_EQ(named("DamageNumberPlaces").require<content::NumberSpread>().crowded, 0);
    }
}

// One unit of each side, face to face, with the elements given: the numbers each side's hits make.
struct Hit {
    bool on_void;  // a Guardian's hit, on the Void unit
    int32_t damage;
    float scale;  // in the frame the number appears
    host::Color color;
    std::string plate;
    bool burst;
    std::string burst_picture;
};

game::ElementFlags flags(char e) {
    return {e == 'f', e == 'w', e == 'a', e == 'e'};  // fire, water, air (wind), earth
}

TEST_F(BattleLooks, EveryHitSaysHowTheElementRuleMetIt) {
    struct Case {
        char guardian, enemy;
    } cases[] = {{'w', 'f'}, {'e', 'f'}, {'a', 'f'}, {'f', 'e'}, {'a', 'w'}};
    const host::Color plain_on_void =
        engine.scene().find_template("VoidDamageNumber")->require<host::Text>().color;
    const host::Color plain_on_guardian =
        engine.scene().find_template("GuardianDamageNumber")->require<host::Text>().color;
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "Guardian " << c.guardian << " against " << c.enemy);
        clear_lane();
        GameObject& g = place("Novil", {0.6f, -1.6f, 0}, {0, 180, 0});
        GameObject& v = place("VoidBrute", {-0.6f, -1.6f, 0});
        auto& guardian = g.require<game::Character1>();
        auto& enemy = v.require<game::Character2>();
        const game::ElementFlags gf = flags(c.guardian), vf = flags(c.enemy);
        guardian.Fire = gf.Fire, guardian.Water = gf.Water, guardian.Wind = gf.Wind,
        guardian.Earth = gf.Earth;
        enemy.Fire = vf.Fire, enemy.Water = vf.Water, enemy.Wind = vf.Wind, enemy.Earth = vf.Earth;
        guardian.hp = enemy.hp = 100000;
        // A Guardian before the enemy castle: the castle takes its numbers plain, whatever the
        // last hit on a unit was.
        const float castle_x = named("EnemyCastle").position().x;
        place("Alexis", {castle_x + 3.0f, -1.6f, 0}, {0, 180, 0});
        std::set<const GameObject*> seen;
        std::vector<Hit> hits;
        int castle_numbers = 0;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            run(1);
            engine.scene().for_each_object([&](GameObject& o) {
                if (o.is_template() || !o.active()) return;
                EXPECT_FALSE(o.get<game::ShowElement>() || o.get<game::ShowElementVoid>())
                    << "the hit handling shows no element marker";
                const bool on_void = o.get<game::ShowDamage>() != nullptr;
                if ((!on_void && !o.get<game::ShowDamage2>()) || !seen.insert(&o).second) return;
                const GameObject* plate = child(o, "Plate");
                const GameObject* burst = child(o, "Burst");
                ASSERT_TRUE(plate);
                Hit h{on_void,
                      on_void ? o.require<game::ShowDamage>().damage : o.require<game::ShowDamage2>().damage,
                      o.transform().scale.y,
                      o.require<host::Text>().color,
                      plate->require<host::Sprite>().sprite.name,
                      burst && burst->active(),
                      burst ? burst->require<host::Sprite>().sprite.name : ""};
                if (std::fabs(o.position().x - castle_x) < 1.5f) {
                    ++castle_numbers;
                    EXPECT_EQ(h.color, plain_on_void) << "a castle's number is plain";
                    EXPECT_FALSE(h.burst);
                    return;
                }
                hits.push_back(h);
            });
        }
        EXPECT_GE(castle_numbers, 2);
        int per_side[2] = {};
        for (const Hit& h : hits) {
            ++per_side[h.on_void];
            const game::ElementFlags& attacker = h.on_void ? gf : vf;
            const game::ElementFlags& target = h.on_void ? vf : gf;
            const auto outcome = game::element_outcome(attacker, target);
            ASSERT_TRUE(outcome.has_value());
            const int32_t base = h.on_void ? guardian.damage : enemy.damage;
            EXPECT_EQ(h.damage, game::element_damage(*outcome, base)) << "the number is the hit's own";
            const float plain = 1 + game::kFloatGrowth / 60;  // one frame grown
            const host::Color plain_color = h.on_void ? plain_on_void : plain_on_guardian;
            switch (*outcome) {
                case game::ElementOutcome::strengthened: {
                    const char e = h.on_void ? c.guardian : c.enemy;
                    const auto element = e == 'f'   ? content::HitElement::fire
                                         : e == 'w' ? content::HitElement::water
                                         : e == 'a' ? content::HitElement::wind
                                                    : content::HitElement::earth;
                    const char* pictures[] = {"", "fx_burst_fire", "fx_burst_water", "fx_burst_wind",
                                              "fx_burst_earth"};
                    EXPECT_GE(h.scale, 1.3f * plain);
                    EXPECT_EQ(h.color, content::element_color(element));
                    EXPECT_FALSE(h.color == plain_color);
                    EXPECT_EQ(h.plate, "number_plate_ring");
                    EXPECT_TRUE(h.burst);
                    EXPECT_EQ(h.burst_picture, pictures[static_cast<int>(element)]);
                    break;
                }
                case game::ElementOutcome::weakened:
                    EXPECT_LT(h.scale, 0.9f * plain);
                    EXPECT_TRUE(h.color.r == h.color.g && std::abs(h.color.b - h.color.g) < 20) << "grey";
                    EXPECT_EQ(h.plate, "number_plate");
                    EXPECT_FALSE(h.burst);
                    break;
                case game::ElementOutcome::even:
                    EXPECT_NEAR(h.scale, plain, 1e-4);
                    EXPECT_EQ(h.color, plain_color);
                    EXPECT_EQ(h.plate, "number_plate");
                    EXPECT_FALSE(h.burst);
                    break;
            }
        }
        EXPECT_GE(per_side[0], 2);
        EXPECT_GE(per_side[1], 2);
    }
}

TEST_F(BattleLooks, TheVictoryStarsCountTheWinTheCastleAndTheTimeLeft) {
    // The castle's half is half the hit points it begins with, which the tuning file gives.
    const int32_t full = named("PlayerCastle").require<game::MyCastle>().hp, half = full / 2;
    struct Case {
        int32_t castle_hp;
        float time_left;
        int32_t stars;
    } cases[] = {{full, 120, 3}, {half + 1, 61, 3}, {half, 120, 2}, {full, 59, 2}, {40, 10, 1}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.castle_hp << " hp, " << c.time_left << " s");
        named("PlayerCastle").require<game::MyCastle>().hp = c.castle_hp;
        named("Timer").require<game::Timer>().MaxTime = c.time_left;
        run(1);
        ASSERT_TRUE(engine.call_operation(named("PauseButton"), "PauseMenu.Ending"));
        run(1);
        EXPECT_EQ(named("VictoryStars").require<content::VictoryStars>().earned, c.stars);
        const host::Color lit{255, 255, 255, 255};
        EXPECT_EQ(named("VictoryStar2").require<host::Image>().color == lit, c.castle_hp > half);
        EXPECT_EQ(named("VictoryStar3").require<host::Image>().color == lit, c.time_left >= 60);
    }
}

// Each victory panel keeps its stars as the stage's best: a poorer win later leaves the best as it
// was, a better one raises it. The stage is the battle's own, as its stage set-up read it.
TEST_F(BattleLooks, AStagesKeptStarsAreItsBestWinAndNeverGoDown) {
    const int32_t full = named("PlayerCastle").require<game::MyCastle>().hp;
    struct Win {
        int32_t castle_hp;
        float time_left;
        int32_t earned, kept;
    } wins[] = {{full, 30, 2, 2}, {40, 10, 1, 2}, {full, 120, 3, 3}, {40, 120, 2, 3}, {40, 10, 1, 3}};
    storage.delete_key("Stars1");
    for (const Win& w : wins) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "a win of " << w.earned << " stars");
        named("PlayerCastle").require<game::MyCastle>().hp = w.castle_hp;
        named("Timer").require<game::Timer>().MaxTime = w.time_left;
        run(1);
        ASSERT_TRUE(engine.call_operation(named("PauseButton"), "PauseMenu.Ending"));
        run(1);
        const auto& stars = named("VictoryStars").require<content::VictoryStars>();
        EXPECT_EQ(stars.earned, w.earned);
        EXPECT_EQ(stars.best, w.kept);
        EXPECT_EQ(storage.get_int("Stars1"), w.kept);
        EXPECT_FALSE(storage.lookup("Stars2")) << "another stage's stars are not touched";
    }
}

TEST_F(BattleLooks, ACardThePoolCannotPayIsDimmedWithTheManaItLacks) {
    GameObject& skull = named("CardSlot1");   // costs 4
    GameObject& alexis = named("CardSlot4");  // costs 2
    mana() = 3;
    run(1);
    EXPECT_TRUE(named("CardShort1").active());
    EXPECT_EQ(named("CardShortText1").require<host::Text>().text, "-1");
    EXPECT_NE(skull.require<host::Image>().color, (host::Color{255, 255, 255, 255}));
    EXPECT_FALSE(named("CardShort4").active());
    EXPECT_EQ(alexis.require<host::Image>().color, (host::Color{255, 255, 255, 255}));
    mana() = 4;
    run(1);
    EXPECT_FALSE(named("CardShort1").active());
    EXPECT_EQ(skull.require<host::Image>().color, (host::Color{255, 255, 255, 255}));
}

TEST_F(BattleLooks, ALostPressShakesTheCardAndPlaysASoftSoundAndAGoodOneDoesNot) {
    GameObject& skull = named("CardSlot1");
    auto& look = skull.require<content::CardLook>();
    auto& denied = named("CardDenied1").require<host::SoundSource>();
    const float x0 = skull.transform().position.x;
    mana() = 1;  // short
    engine.queue_press(skull);
    run(1);
    EXPECT_EQ(look.lost_presses, 1);
    EXPECT_EQ(denied.plays, 1);
    EXPECT_EQ(denied.last_clip.name, "denied");
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        run(1);
        moved = moved || skull.transform().position.x != x0;
    }
    EXPECT_TRUE(moved);
    run(30);
    EXPECT_EQ(skull.transform().position.x, x0);  // back in place

    mana() = 8;  // enough: the press is taken, no shake, no sound
    engine.queue_press(skull);
    run(1);
    EXPECT_EQ(look.lost_presses, 1);
    EXPECT_EQ(denied.plays, 1);
    // Resting now: a press during the cooldown is lost too.
    ASSERT_TRUE(skull.require<game::SpawnCharacter>().IsCooldown);
    engine.queue_press(skull);
    run(1);
    EXPECT_EQ(look.lost_presses, 2);
}

TEST_F(BattleLooks, ARestingCardChargesUpItsOwnColoursOverADarkenedCard) {
    GameObject& alexis = named("CardSlot4");
    mana() = 8;
    engine.queue_press(alexis);
    run(2);
    auto& card = alexis.require<game::SpawnCharacter>();
    ASSERT_TRUE(card.IsCooldown);
    const auto& overlay = named("CardCooldown4").require<host::Image>();
    EXPECT_EQ(overlay.color, (host::Color{255, 255, 255, 255}));  // the charged part in full colour
    const host::Color dark = alexis.require<host::Image>().color;
    EXPECT_LT(dark.r, 128);
    const float fill = overlay.fill;
    run(30);
    EXPECT_GT(overlay.fill, fill);  // the lit part grows
    run(120);
    EXPECT_FALSE(card.IsCooldown);
    EXPECT_EQ(alexis.require<host::Image>().color, (host::Color{255, 255, 255, 255}));
}

}  // namespace

namespace {

// A gift pressed with nothing to act on waits, armed, and its slot glows until it is used; a gift
// used at once never lights; an empty slot takes the press and never glows.
TEST_F(BattleLooks, AGiftWaitingForATargetGlowsUntilItIsUsed) {
    clear_lane();
    auto waits = [&](const char* slot) { return named(slot).require<content::GiftWaitGlow>().waiting; };
    GameObject& heal_glow = named("GiftWaitGlow2");
    EXPECT_FALSE(heal_glow.active());
    engine.queue_press(named("GiftSlot2"));  // no Guardian on the lane
    run(30);
    EXPECT_TRUE(waits("GiftSlot2"));
    EXPECT_TRUE(heal_glow.active());
    const uint8_t a = heal_glow.require<host::Image>().color.a;
    run(10);
    EXPECT_NE(heal_glow.require<host::Image>().color.a, a) << "it pulses";
    place("Alexis", {3, -1.6f, 0}, {0, 180, 0});
    run(1);
    EXPECT_TRUE(named("GiftSlot2").require<game::TakeGift>().IsCooldown) << "used on the Guardian";
    EXPECT_FALSE(heal_glow.active());

    // The burst, pressed with a Void unit there: used in the frame of the press, never lit.
    place("VoidGrunt", {-2, -1.6f, 0});
    run(1);
    engine.queue_press(named("GiftSlot1"));
    for (int frame = 0; frame < 30; ++frame) {
        run(1);
        ASSERT_FALSE(named("GiftWaitGlow1").active()) << "frame " << frame;
    }
    EXPECT_TRUE(named("GiftSlot1").require<game::TakeGift>().IsCooldown);

    // A slot without a gift that acts waits for ever by its rule, and says nothing.
    named("GiftSlot2").require<host::Image>().sprite = {"gift_empty"};
    run(11 * 60);  // the heal's rest is over
    engine.queue_press(named("GiftSlot2"));
    run(10);
    EXPECT_TRUE(named("GiftSlot2").require<game::TakeGift>().Canusegift);
    EXPECT_FALSE(named("GiftWaitGlow2").active());
}

// The timer reads "02:20": its own label keeps the text its rule writes, drawn clear.
TEST_F(BattleLooks, TheTimerReadsMinutesColonSeconds) {
    EXPECT_EQ(content::clock_text("02   20"), "02:20");
    EXPECT_EQ(content::clock_text("00   -01"), "00:-01");  // the one frame of a late time-out
    EXPECT_EQ(content::clock_text(""), "");
    auto& timer = named("Timer").require<game::Timer>();
    for (float left : {180.0f, 140.2f, 65.2f, 20.5f}) {
        timer.MaxTime = left + 1.0f / 60;
        run(1);
        const std::string rule = named("TimerLabel").require<host::Text>().text;
        EXPECT_EQ(rule.find(':'), std::string::npos) << rule;
        EXPECT_EQ(named("TimerClock").require<host::Text>().text, content::clock_text(rule)) << left;
    }
    EXPECT_EQ(named("TimerClock").require<host::Text>().text, "00:20");
    EXPECT_EQ(named("TimerLabel").require<host::Text>().color.a, 0);
}

}  // namespace

namespace {

// The last blow on the enemy castle: the rule's order holds (the victory panel shows and the time
// scale drops to 0 in that frame); the ruin stands in the castle's place in that same frame, is
// drawn over the panel's veil while it collapses, and the panel comes in over about a second.
TEST_F(BattleLooks, TheFallIsSeenBeforeTheVictoryPanelCoversIt) {
    clear_lane();
    named("EnemyCastle").require<game::Castle>().hp = 10;
    GameObject& veil = named("VictoryPanel");
    GameObject& board = named("VictoryPanelBoard");
    const host::Color veil_colour = veil.require<host::Image>().color;
    const host::Vec3 board_at = board.transform().position;
    const float castle_x = named("EnemyCastle").position().x;
    place("Alexis", {castle_x + 2.5f, -1.6f, 0}, {0, 180, 0});
    int frame = 0;
    for (; frame < 5 * 60 && engine.scene().find("EnemyCastle"); ++frame) {
        run(1);
        if (engine.scene().find("EnemyCastle")) {
            ASSERT_EQ(named("EnemyCastleRuin").require<host::Sprite>().color.a, 0)
                << "the ruin is unseen while the castle stands";
            ASSERT_FALSE(named("VictoryPanel").active());
        }
    }
    ASSERT_EQ(engine.scene().find("EnemyCastle"), nullptr) << "the castle never fell";
    // The frame of the blow.
    EXPECT_TRUE(veil.active());
    EXPECT_FLOAT_EQ(engine.time_scale(), 0.0f);
    GameObject& ruin = named("EnemyCastleRuin");
    EXPECT_GT(ruin.require<host::Sprite>().color.a, 200);
    GameObject& over = named("EnemyCastleRuinOverPanels");
    EXPECT_TRUE(over.active());
    EXPECT_EQ(over.require<host::Image>().sprite, ruin.require<host::Sprite>().sprite);
    EXPECT_EQ(over.require<host::Image>().color, ruin.require<host::Sprite>().color);
    EXPECT_LT(veil.require<host::Image>().color.a, 40) << "the veil is still nearly clear";
    EXPECT_GT(board.transform().position.y, board_at.y + 100) << "the board still below its place";
    // Half a second on: coming in, the collapse going on over it.
    run(30);
    EXPECT_GT(veil.require<host::Image>().color.a, 40);
    EXPECT_LT(veil.require<host::Image>().color.a, veil_colour.a);
    EXPECT_TRUE(over.active());
    // After a second and a bit: the panel stands as built; the collapse ends and its stand-ins go.
    run(40);
    EXPECT_EQ(veil.require<host::Image>().color, veil_colour);
    EXPECT_EQ(board.transform().position.y, board_at.y);
    run(40);
    EXPECT_FALSE(over.active());
    EXPECT_FALSE(named("EnemyCastleDust1OverPanels").active());
    EXPECT_FLOAT_EQ(engine.time_scale(), 0.0f);
}

// Shown again (after ResumeEnding), the victory panel comes in again.
TEST_F(BattleLooks, AnEndPanelComesInEachTimeItIsShown) {
    GameObject& pause = named("PauseButton");
    GameObject& veil = named("VictoryPanel");
    const uint8_t full = veil.require<host::Image>().color.a;
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(engine.call_operation(pause, "PauseMenu.Ending"));
        run(1);
        EXPECT_LT(veil.require<host::Image>().color.a, full / 4) << "entrance " << time;
        run(70);
        EXPECT_EQ(veil.require<host::Image>().color.a, full) << "entrance " << time;
        ASSERT_TRUE(engine.call_operation(pause, "PauseMenu.ResumeEnding"));
        run(1);
        EXPECT_FALSE(veil.active());
    }
}

}  // namespace
