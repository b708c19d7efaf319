// Tests of both castles: their starting hit points, the damage number per sensor blow, the health
// bar, their removal once fallen, and a fatal blow through a real attack sensor ending the battle
// through the pause menu in the same frame. One typed suite serves Castle and MyCastle, which
// differ only in their side.
#include "battle/lane/castle.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/pause_menu.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace {

using namespace host;

// Gathers what differs for the enemy's castle: the sensor type and tag that strike it, the unit
// owning that sensor, the damage number, and the panel opened by its fall. The tests reach these
// through TypeParam, so both side structs must offer the same names.
struct EnemyCastle {
    using CastleT = game::Castle;
    using SensorT = game::SenSorAttack;
    using OwnerT = game::Character1;
    using NumberT = game::ShowDamage;
    static constexpr const char* kTag = "Castle";
    static constexpr const char* kSensorTag = "SensorAttack";
    static constexpr const char* kOtherSensorTag = "SensorAttackvoid";
    static void set_owner(SensorT& s, GameObject& owner) { s.MyCharacter = owner; }
    static GameObject* end_panel(const game::PauseMenu& m) { return m.EndmenuUI.object(); }
};

// The mirror image for the player's castle: the two sensor tags change places, and the fall opens
// the defeat panel instead of the victory one.
struct PlayerCastle {
    using CastleT = game::MyCastle;
    using SensorT = game::SenSorAttack2;
    using OwnerT = game::Character2;
    using NumberT = game::ShowDamage2;
    static constexpr const char* kTag = "MyCastle";
    static constexpr const char* kSensorTag = "SensorAttackvoid";
    static constexpr const char* kOtherSensorTag = "SensorAttack";
    // The owner field has a different name on each sensor type, which is why shared code assigns
    // it through this helper.
    static void set_owner(SensorT& s, GameObject& owner) { s.MyCharacter2 = owner; }
    static GameObject* end_panel(const game::PauseMenu& m) { return m.BadEndMenuUI.object(); }
};

// Because this base class depends on the type parameter, the tests must reach its members through
// this-> and write template before member templates such as get.
template <class Side>
struct CastleTest : ::testing::Test {
    using CastleT = typename Side::CastleT;
    MemoryStorage storage;
    // Declared after the storage it is built from: members are initialised in this order and
    // destroyed in reverse.
    Engine engine{storage};
    Scene* scene = nullptr;
    GameObject* castle_object = nullptr;
    CastleT* castle = nullptr;
    GameObject* bar_object = nullptr;
    GameObject* number_template = nullptr;
    game::PauseMenu* menu = nullptr;

    void SetUp() override {
        scene = &engine.replace_scene("Battle");
        engine.set_time_scale(1);

        GameObject& button = scene->create("PauseButton");
        menu = &button.add<game::PauseMenu>();
        // Panels start hidden, so finding one active later shows that the menu opened it.
        auto panel = [&](const char* name) {
            GameObject& p = scene->create(name);
            p.set_active(false);
            return Ref<GameObject>(p);
        };
        menu->PauseMenuUI = panel("PausePanel");
        menu->EndmenuUI = panel("VictoryPanel");
        menu->BadEndMenuUI = panel("DefeatPanel");
        menu->OptionMenu = panel("OptionPanel");
        menu->ToturialMenuUI = panel("TutorialPanel");
        menu->ToturialMenuUItest = panel("TutorialPanel2");

        number_template = &scene->create_template("DamageNumber");
        number_template->add<Text>();
        number_template->add<typename Side::NumberT>();

        castle_object = &scene->create("TheCastle");
        castle_object->tag = Side::kTag;
        castle_object->set_position({-9, 0, 0});
        // The tilt makes the marker's place and rotation worth checking: an upright castle would
        // give the same x for the marker whether or not its parent's rotation was applied.
        castle_object->transform().rotation = {0, 0, 10};
        castle_object->add<Area>().size = {2, 4, 0};
        castle = &castle_object->add<CastleT>();

        GameObject& box = scene->create("NumberBox", castle_object);
        box.transform().position = {0, 2.5f, 0};
        castle->ShowdamageBox = box;
        castle->Showdamage = *number_template;

        bar_object = &scene->create("CastleBar");
        bar_object->add<Slider>();
        auto& bar = bar_object->add<game::HpSlider>();
        bar.Hpslider = *bar_object;
        // Must not start at 0, because a bar at 0 removes itself.
        bar.health = 300;
        castle->HealthSlider = *bar_object;
    }

    // A sensor of the castle's opposing side, standing clear of the castle, whose owner deals
    // `damage` per blow. The owner stays inactive so only the sensor acts.
    GameObject& make_sensor(int32_t damage, const char* tag = Side::kSensorTag) {
        GameObject& owner = scene->create("Owner");
        owner.set_active(false);
        owner.add<typename Side::OwnerT>().damage = damage;
        GameObject& s = scene->create("Sensor");
        s.tag = tag;
        // A blow is triggered by the areas starting to overlap, so the sensor begins apart and
        // each test moves it in once its damage is loaded.
        s.set_position({5, 0, 0});
        s.add<Area>().size = {0.5f, 0.5f, 0};
        s.add<SoundSource>();
        auto& sensor = s.add<typename Side::SensorT>();
        Side::set_owner(sensor, owner);
        // A damage of 0 stands for the sensor of a walking unit, which is not ready to attack.
        sensor.readyToTakedam = damage != 0;
        return s;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
};

using Sides = ::testing::Types<EnemyCastle, PlayerCastle>;
// Runs every TYPED_TEST below once for each side struct, with TypeParam naming that struct.
TYPED_TEST_SUITE(CastleTest, Sides);

TYPED_TEST(CastleTest, StartsWithThreeHundredHitPointsAndFeedsItsBar) {
    EXPECT_EQ(typename TypeParam::CastleT{}.hp, 300);
    // Differs from the 300 the bar was given, so a matching bar proves that the castle passed its
    // hit points on within one frame.
    this->castle->hp = 180;
    this->engine.step();
    EXPECT_EQ(this->bar_object->template get<game::HpSlider>()->health, 180);
    EXPECT_FLOAT_EQ(this->bar_object->template get<Slider>()->value, 180.0f);
    EXPECT_TRUE(this->engine.log().warnings().empty());
}

// Having no hit points removes the castle but does not by itself end the battle. No sensor strikes
// here, so the end panel stays hidden and time runs on; the fatal blow test further down shows the
// other case.
TYPED_TEST(CastleTest, ACastleStartingFallenIsRemovedInItsFirstFrameWithoutAnEndMenu) {
    this->castle->hp = 0;
    this->engine.step();
    EXPECT_EQ(this->scene->find("TheCastle"), nullptr);
    EXPECT_EQ(this->scene->find("CastleBar"), nullptr) << "the bar got 0 and removes itself";
    EXPECT_FALSE(TypeParam::end_panel(*this->menu)->active_self());
    EXPECT_FLOAT_EQ(this->engine.time_scale(), 1.0f);
    EXPECT_FALSE(this->menu->GameIsPause);
}

TYPED_TEST(CastleTest, EachSensorBlowShowsItsBaseDamageAtTheMarkerAndLeavesHitPointsToTheSensor) {
    GameObject& sensor = this->make_sensor(40);
    this->engine.step();  // the sensor takes its owner's damage
    sensor.set_position({-9, 0, 0});
    this->engine.step();  // its area enters the castle's

    EXPECT_EQ(this->castle->TotalDam, 40);
    // 300 - 40 = 260. If the castle took off the damage as well as the sensor, 220 would be left.
    EXPECT_EQ(this->castle->hp, 260) << "the sensor takes off the base damage once, no element rule";
    // Copies keep the template's name, but the template is not among the scene's objects, so a
    // count of 1 means one copy for one blow.
    ASSERT_EQ(this->count("DamageNumber"), 1);
    GameObject* number = this->scene->find("DamageNumber");
    EXPECT_EQ(number->template get<typename TypeParam::NumberT>()->damage, 40);
    EXPECT_EQ(number->template get<Text>()->text, "40");
    EXPECT_EQ(number->parent(), nullptr) << "the number stands free of the castle";
    EXPECT_EQ(number->rotation(), (Vec3{0, 0, 10}));
    // The 10 degree tilt turns the marker's offset of 2.5 into about 2.46 upwards and 0.43
    // sideways, far more than the tolerance of 0.02, so a position that ignored the tilt would
    // fail.
    const Vec3 at = this->castle_object->to_world({0, 2.5f, 0});
    // One frame of drift at most since the copy was made.
    EXPECT_NEAR(number->position().x, at.x, 0.02f);
    EXPECT_NEAR(number->position().y, at.y, 0.02f);
    // The template holds 40 too: the damage is written on it and remains there after the copy is
    // made.
    EXPECT_EQ(this->number_template->template get<typename TypeParam::NumberT>()->damage, 40);
    EXPECT_TRUE(this->engine.log().warnings().empty());
}

TYPED_TEST(CastleTest, AWalkingUnitsSensorShowsZeroAndAWrongSidesSensorNothing) {
    GameObject& walker = this->make_sensor(0);
    // The other side's sensor tag on a bare area: the castle must not even look for a sensor on it.
    GameObject& stranger = this->scene->create("Stranger");
    stranger.tag = TypeParam::kOtherSensorTag;
    stranger.set_position({5, 0, 0});
    stranger.template add<Area>().size = {0.5f, 0.5f, 0};
    this->engine.step();
    walker.set_position({-9, 0, 0});
    // One unit below the walker's sensor: both areas lie inside the castle's, but at a height of
    // 0.5 each they do not touch one another.
    stranger.set_position({-9, -1, 0});
    this->engine.step();
    EXPECT_EQ(this->castle->hp, 300);
    EXPECT_EQ(this->castle->TotalDam, 0);
    // Castles differ from the units here: a unit shows no number for a sensor that is not
    // attacking, whereas a castle shows 0.
    ASSERT_EQ(this->count("DamageNumber"), 1) << "one number for the walker, none for the stranger";
    EXPECT_EQ(this->scene->find("DamageNumber")->template get<Text>()->text, "0");
    EXPECT_TRUE(this->engine.log().warnings().empty());
}

TYPED_TEST(CastleTest, TheFatalBlowEndsTheBattleAndTheCastleGoesInThatFrame) {
    // Equal to the sensor's damage, so the blow leaves exactly 0, which must already count as
    // fallen.
    this->castle->hp = 30;
    GameObject& sensor = this->make_sensor(30);
    this->engine.step();
    sensor.set_position({-9, 0, 0});
    // This one step has to carry the whole chain: the areas meet, the hit points reach 0, the menu
    // opens its panel and stops time, and the castle and its bar are removed.
    this->engine.step();

    EXPECT_TRUE(TypeParam::end_panel(*this->menu)->active_self());
    EXPECT_FLOAT_EQ(this->engine.time_scale(), 0.0f);
    EXPECT_TRUE(this->menu->GameIsPause);
    EXPECT_EQ(this->scene->find("TheCastle"), nullptr)
        << "removed at the end of the blow's frame, at time scale 0";
    EXPECT_EQ(this->scene->find("CastleBar"), nullptr);
    // The number has no parent, so it stays in the scene when the castle is removed.
    EXPECT_EQ(this->count("DamageNumber"), 1);
}

}  // namespace
