// Tests of the shared unit templates: each side's parts wired to each other, the clips built from
// the tuning, the size factor of a boss, and the checks that catch tuning values with which a
// unit could never strike.
#include "content/units/unit_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "host/animator.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace {

constexpr const char* kGood =
    "G.Character1.hp = 120\n"
    "G.Character1.damage = 30\n"
    "G.Character1.RayRange = 1.2\n"
    "G.Character1.Fire = true\n"
    "G.Motion.attack_period = 0.8\n"
    "G.Motion.reach = 0.7\n"
    "V.Character2.hp = 90\n"
    "V.Character2.RayRange = 1.2\n"
    "V.Character2.Earth = true\n"
    "V.Motion.attack_period = 1.2\n"
    "V.Motion.reach = 0.8\n"
    "B.Character2.hp = 900\n"
    "B.Character2.RayRange = 1.5\n"
    "B.Character2.Water = true\n"
    "B.Motion.attack_period = 1.5\n"
    "B.Motion.reach = 0.9\n";

// Members are built in the order declared, and each needs those above it: the engine takes the
// storage, the scene comes from the engine, the effects are made in the scene, and the three units
// take the effects. Reordering them would use a member before it exists.
struct UnitTemplates : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene* scene = &engine.replace_scene();
    content::LaneEffects fx = content::make_lane_effects(*scene);
    content::UnitParts g = content::make_guardian(*scene, "G", {"unit_skull", "weapon_skull"}, fx);
    content::UnitParts v = content::make_void(*scene, "V", {"unit_void_grunt", "weapon_void"}, fx);
    content::UnitParts b = content::make_void(*scene, "B", {"unit_void_boss", "weapon_boss", 1.6f}, fx);

    // Parses the text and writes its values to the three units in place, so a test calls this
    // before reading a part or making a copy. Warnings go to the engine's log, where warnings()
    // finds them.
    void tune(const std::string& text) {
        content::Tuning t = content::Tuning::parse(text, "units.txt", engine.log());
        content::apply_unit_tuning(*scene, t, {&g, &v, &b});
    }
    // Joined into one string so that a comparison with "" prints the text of each unexpected
    // warning.
    std::string warnings() {
        std::string all;
        for (const std::string& w : engine.log().warnings()) all += w + "\n";
        return all;
    }
};

TEST_F(UnitTemplates, EachSideIsWiredToItsOwnParts) {
    tune(kGood);
    EXPECT_EQ(warnings(), "");
    EXPECT_EQ(g.root->tag, "Guardian");
    EXPECT_EQ(g.sensor->tag, "SensorAttack");
    EXPECT_EQ(v.root->tag, "Void");
    EXPECT_EQ(v.sensor->tag, "SensorAttackvoid");
    auto& guardian = g.root->require<game::Character1>();
    EXPECT_EQ(guardian.MyAttack.object(), g.sensor);
    EXPECT_EQ(guardian.HealthSlider.object(), g.health_bar);
    EXPECT_EQ(guardian.ShowdamageBox.object(), g.damage_box);
    // The death effect and the number over a Void unit are the shared objects in fx, while the
    // damage box and the health bar are the Guardian's own parts.
    EXPECT_EQ(guardian.DeadEffect.object(), fx.guardian_death);
    EXPECT_EQ(g.sensor->require<game::SenSorAttack>().MyCharacter.object(), g.root);
    auto& enemy = v.root->require<game::Character2>();
    EXPECT_EQ(enemy.MyAttack2.object(), v.sensor);
    EXPECT_EQ(enemy.Showdamage.object(), fx.number_on_void);
    EXPECT_EQ(v.sensor->require<game::SenSorAttack2>().MyCharacter2.object(), v.root);
    // The weapon rides on the body, at the same place and size.
    EXPECT_EQ(g.weapon->parent(), g.body);
    EXPECT_EQ(g.weapon->require<host::Sprite>().size, g.body->require<host::Sprite>().size);
    // Each bar starts at its unit's hit points, as tuned.
    EXPECT_EQ(g.health_bar->require<game::HpSlider>().health, 120);
    EXPECT_EQ(b.health_bar->require<game::HpSlider>().health, 900);
}

TEST_F(UnitTemplates, TheAttackClipThrustsTheSensorByTheTunedReachOncePerPeriod) {
    tune(kGood);
    // The attack is expected second in the list, and within it the sensor's track before the
    // weapon's; the indexes below depend on that order.
    const auto& clips = g.root->require<host::Animator>().clips();
    ASSERT_EQ(clips.size(), 2u);
    const host::Clip& attack = clips[1];
    EXPECT_EQ(attack.param, "Speed");
    EXPECT_EQ(attack.value, 1);
    EXPECT_FLOAT_EQ(attack.length, 0.8f);
    ASSERT_EQ(attack.tracks.size(), 2u) << "the sensor and the weapon";
    const host::Track& sensor = attack.tracks[0];
    EXPECT_EQ(sensor.part.object(), g.sensor);
    // The reach is measured from the first keyframe, so the check holds wherever the sensor rests:
    // the farthest key must lie 0.7 beyond it, the tuned G.Motion.reach.
    float rest = sensor.keys.front().position.x, farthest = rest;
    for (const host::Keyframe& k : sensor.keys) farthest = std::max(farthest, k.position.x);
    EXPECT_NEAR(farthest - rest, 0.7f, 1e-5);
    EXPECT_FLOAT_EQ(sensor.keys.back().position.x, rest) << "back at rest when the period ends";
    EXPECT_EQ(attack.tracks[1].part.object(), g.weapon);
}

TEST_F(UnitTemplates, ABossIsTheSameUnitLarger) {
    tune(kGood);
    // V and B are tuned with different RayRange and reach, yet the body's area and the sensor's
    // resting place must differ by the size factor 1.6 alone.
    const host::Vec3 unit = v.root->require<host::Area>().size, boss = b.root->require<host::Area>().size;
    EXPECT_NEAR(boss.x, unit.x * 1.6f, 1e-5);
    EXPECT_NEAR(boss.y, unit.y * 1.6f, 1e-5);
    EXPECT_NEAR(b.sensor->transform().position.x, v.sensor->transform().position.x * 1.6f, 1e-5);
    // The height must be purely proportional to the factor: a fixed offset added to it would fail
    // here.
    EXPECT_NEAR(content::centre_above_feet(1.6f), content::centre_above_feet(1) * 1.6f, 1e-5);
}

TEST_F(UnitTemplates, ACopyTurnedAboutYLooksAndStrikesTowardWorldMinusX) {
    tune(kGood);
    // Half a turn about Y maps the unit's own +x to world -x, so a sensor in front of the unit
    // ends up at an x below the unit's 2.
    host::GameObject& copy = scene->instantiate(*g.root, {2, 0, 0}, {0, 180, 0});
    EXPECT_LT(copy.right().x, -0.99f);
    host::GameObject* sensor = nullptr;
    // The copy has a sensor of its own, which g.sensor does not point to, so it is looked up by
    // tag among the copy's children.
    for (host::ObjectId id : copy.children())
        if (host::GameObject* c = host::resolve(id); c && c->tag == "SensorAttack") sensor = c;
    ASSERT_NE(sensor, nullptr);
    EXPECT_LT(sensor->position().x, 2) << "the sensor rides in front of the unit";
}

// Values with which a unit could never strike are reported at the line that gave them.
TEST_F(UnitTemplates, ValuesThatCannotStrikeAreReportedWithTheirLine) {
    // Each change is added after the good values and overrides the earlier line for the same key.
    // With Water turned off, for example, B is left without an element, because Water was the only
    // one it had.
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"G.Motion.reach = 0.3\n", "units.txt:17: G.Motion.reach = 0.3 is too short: expected more than 0.5"},
        {"V.Character2.RayRange = 0.6\n",
         "units.txt:17: V.Character2.RayRange = 0.6 is too short: expected more than 0.7"},
        {"B.Character2.Water = false\n", "units.txt:17: B has no element"},
        {"G.Motion.attack_period = 0\n", "units.txt:17: expected a number of at least 0.05"},
    };
    // A new engine for each case starts with an empty log, so one case's warning is not counted in
    // the next.
    for (auto c : cases) {
        host::MemoryStorage s;
        host::Engine e{s};
        host::Scene& sc = e.replace_scene();
        content::LaneEffects f = content::make_lane_effects(sc);
        content::UnitParts gg = content::make_guardian(sc, "G", {"unit_skull", ""}, f);
        content::UnitParts vv = content::make_void(sc, "V", {"unit_void_grunt", ""}, f);
        content::UnitParts bb = content::make_void(sc, "B", {"unit_void_boss", "", 1.6f}, f);
        content::Tuning t = content::Tuning::parse(std::string(kGood) + c.change, "units.txt", e.log());
        content::apply_unit_tuning(sc, t, {&gg, &vv, &bb});
        // Exactly one warning: the bad value must be reported, and the fifteen good values left in
        // force must add nothing. Stopping here also keeps front() off an empty list.
        ASSERT_EQ(e.log().warnings().size(), 1u) << c.change;
        EXPECT_NE(e.log().warnings().front().find(c.message), std::string::npos)
            << c.change << "  got: " << e.log().warnings().front();
    }
}

}  // namespace

// A strike is worked out by the sensor and shown by the unit it hits: the first number over a Void
// unit is the damage that strike took off, not the sensor's earlier value.
TEST_F(UnitTemplates, TheFirstNumberOverAVoidUnitIsTheDamageOfThatStrike) {
    tune(std::string(kGood) +
         "G.Character1.speedtrue = 1\nV.Character2.speedtrue = 1\nV.Character2.damage = 5\n");
    // The two stand 3 apart and face each other: the unturned Void unit looks toward +x, the
    // Guardian, turned half round, toward -x.
    host::GameObject& enemy = scene->instantiate(*v.root, {-1.5f, 0, 0}, {0, 0, 0});
    scene->instantiate(*g.root, {1.5f, 0, 0}, {0, 180, 0});
    auto& target = enemy.require<game::Character2>();
    // Read before the first step, while the unit is unhurt.
    const int32_t full = target.hp;
    host::GameObject* number = nullptr;
    // The loop stops at the frame in which the first number appears, so the hit points lost by
    // then come from that strike. The limit of 600 frames ends the test if no strike ever lands.
    for (int frame = 0; frame < 600 && !number; ++frame) {
        engine.step();
        // A number shown is a copy bearing its template's name; the template itself is among the
        // candidates and must be left out, or it would match at once.
        for (host::GameObject* o : scene->objects())
            if (o != fx.number_on_void && o->name() == fx.number_on_void->name()) number = o;
    }
    ASSERT_NE(number, nullptr) << "the Guardian never struck";
    // Taken from the hit points rather than from the tuned damage, so the test holds whatever the
    // elements do to the strike.
    const int32_t dealt = full - target.hp;
    EXPECT_GT(dealt, 0);
    EXPECT_EQ(number->require<game::ShowDamage>().damage, dealt);
    EXPECT_EQ(target.TotalDam, dealt);
}
