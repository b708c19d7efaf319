// lane_test.cpp: the lane test scene "LaneTest": one Guardian unit and one Void unit walking at
// each other on an open lane, each made from its template with sensor, health bar, markers,
// damage-number and effect templates. The numbers that tune the fight (hit points, damage,
// speeds, ray ranges, elements, the attack clip) come from assets/tuning/lane.txt; what stays
// here is the shape of the templates.
#include <string>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "battle/lane/show_element.h"
#include "battle/lane/show_element_void.h"
#include "content/effect_lifetime.h"
#include "content/scenes.h"
#include "content/tuning.h"
#include "host/animator.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace content {

namespace {

using host::Color;
using host::GameObject;
using host::Scene;
using host::Vec3;

// ---- the shape of a unit, in its own space (+x is where it faces) ----
constexpr Vec3 kBodyArea{0.8f, 1.2f, 0};
constexpr Vec3 kSpriteSize{1.3f, 1.3f, 0};
// The sensor rides below the unit's centre line, so that no unit's look-ahead ray (cast from the
// centre) ever meets a sensor: a Void ray meeting its own sensor would make it walk on forever.
constexpr Vec3 kSensorRest{0.55f, -0.35f, 0};
constexpr Vec3 kSensorArea{0.3f, 0.2f, 0};
constexpr Vec3 kHealthBarAt{0, 0.9f, 0};
constexpr Vec3 kHealthBarSize{1.0f, 0.12f, 0};
constexpr Vec3 kDamageBoxAt{0, 1.15f, 0};
constexpr Vec3 kElementBoxAt{0, 1.4f, 0};
constexpr float kWalkBob = 0.06f;  // the walking clip lifts the body sprite this much
constexpr float kWalkPeriod = 0.5f;

// ---- where things stand on the lane ----
constexpr float kLaneY = 0;
constexpr float kGuardianStartX = 4;
constexpr float kVoidStartX = -4;

GameObject& floating_text(Scene& scene, const std::string& name, Color color) {
    GameObject& t = scene.create_template(name);
    auto& text = t.add<host::Text>();
    text.color = color;
    text.size = 0.45f;
    text.bold = true;
    return t;
}

GameObject& effect(Scene& scene, const std::string& name, const std::string& picture, float size,
                   float seconds) {
    GameObject& e = scene.create_template(name);
    auto& sprite = e.add<host::Sprite>();
    sprite.sprite = {picture};
    sprite.size = {size, size, 0};
    sprite.order = 5;
    e.add<EffectLifetime>().seconds = seconds;
    return e;
}

// The parts both sides share: body area, body sprite, animator, sensor object, health bar and
// markers. Returns the sensor object; the unit's behaviour and the sensor's behaviour are added by
// the caller.
struct UnitParts {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* sensor = nullptr;
    GameObject* health_bar = nullptr;
    GameObject* damage_box = nullptr;
    GameObject* element_box = nullptr;
};

UnitParts unit_parts(Scene& scene, const std::string& name, const std::string& sensor_tag,
                     const std::string& picture) {
    UnitParts u;
    u.root = &scene.create_template(name);
    u.root->tag = name;
    u.root->add<host::Area>().size = kBodyArea;
    u.root->add<host::Animator>();

    u.body = &scene.create("Body", u.root);
    auto& sprite = u.body->add<host::Sprite>();
    sprite.sprite = {picture};
    sprite.size = kSpriteSize;
    sprite.order = 1;

    u.sensor = &scene.create("Sensor", u.root);
    u.sensor->tag = sensor_tag;
    u.sensor->transform().position = kSensorRest;
    u.sensor->add<host::Area>().size = kSensorArea;
    u.sensor->add<host::SoundSource>();

    // A world bar: a slider without a widget, sized by a sprite without a picture.
    u.health_bar = &scene.create("HealthBar", u.root);
    u.health_bar->transform().position = kHealthBarAt;
    u.health_bar->add<host::Slider>();
    u.health_bar->add<host::Sprite>().size = kHealthBarSize;
    u.health_bar->add<game::HpSlider>().Hpslider = *u.health_bar;

    u.damage_box = &scene.create("DamageBox", u.root);
    u.damage_box->transform().position = kDamageBoxAt;
    u.element_box = &scene.create("ElementBox", u.root);
    u.element_box->transform().position = kElementBoxAt;
    return u;
}

// The walking clip bobs the body; the attack clip thrusts the sensor forward by `reach` into the
// target and back, once per `period`: each thrust is one entry into the target's area, one hit.
void add_clips(UnitParts& u, float period, float reach) {
    auto& animator = u.root->require<host::Animator>();
    host::Clip walk{"Walk", "Speed", 0, kWalkPeriod, {}};
    walk.tracks.push_back(
        {*u.body, {{0, {0, 0, 0}}, {kWalkPeriod / 2, {0, kWalkBob, 0}}, {kWalkPeriod, {0, 0, 0}}}});
    host::Clip attack{"Attack", "Speed", 1, period, {}};
    Vec3 out = kSensorRest + Vec3{reach, 0, 0};
    attack.tracks.push_back({*u.sensor,
                             {{0, kSensorRest},
                              {period * 0.3f, out},
                              {period * 0.5f, out},
                              {period * 0.8f, kSensorRest},
                              {period, kSensorRest}}});
    animator.clips = {walk, attack};
}

}  // namespace

void build_lane_test(Scene& scene) {
    scene.camera.half_height = 3;
    scene.camera_object()->set_position({0, 0.8f, 0});

    GameObject& ground = scene.create("Lane");
    ground.transform().position = {0, kLaneY - 0.75f, 0};
    auto& ground_sprite = ground.add<host::Sprite>();
    ground_sprite.sprite = {"bg_lane"};
    ground_sprite.size = {18, 0.6f, 0};
    ground_sprite.order = -10;

    // Templates the units copy from: numbers, markers and effects.
    GameObject& number_on_void = floating_text(scene, "VoidDamageNumber", {255, 226, 120, 255});
    number_on_void.add<game::ShowDamage>();
    GameObject& number_on_guardian = floating_text(scene, "GuardianDamageNumber", {255, 120, 110, 255});
    number_on_guardian.add<game::ShowDamage2>();
    GameObject& weak = floating_text(scene, "WeakMarker", {170, 190, 255, 255});
    weak.require<host::Text>().text = "weak";
    weak.add<game::ShowElementVoid>();
    GameObject& strong = floating_text(scene, "StrongMarker", {255, 170, 60, 255});
    strong.require<host::Text>().text = "strong!";
    strong.add<game::ShowElement>();
    GameObject& hit_on_void = effect(scene, "HitOnVoid", "fx_hit", 0.6f, 0.3f);
    GameObject& hit_on_guardian = effect(scene, "HitOnGuardian", "fx_hit_void", 0.6f, 0.3f);
    GameObject& guardian_death = effect(scene, "GuardianDeath", "fx_death", 1.4f, 0.5f);
    GameObject& void_death = effect(scene, "VoidDeath", "fx_death_void", 1.4f, 0.5f);

    // The Guardian template.
    UnitParts g = unit_parts(scene, "Guardian", "SensorAttack", "unit_skull");
    auto& guardian = g.root->add<game::Character1>();
    auto& g_sensor = g.sensor->add<game::SenSorAttack>();
    guardian.animator = *g.root;
    guardian.MyAttack = *g.sensor;
    guardian.Showdamage = number_on_guardian;
    guardian.ShowdamageBox = *g.damage_box;
    guardian.ShowElementBox = *g.element_box;
    guardian.HealthSlider = *g.health_bar;
    guardian.DeadEffect = guardian_death;
    g_sensor.MyCharacter = *g.root;
    g_sensor.SoundEff = {"hit_guardian"};
    g_sensor.EffectAttackToVoid = hit_on_void;
    g_sensor.WeakDam = weak;
    g_sensor.StrongDam = strong;

    // The Void template.
    UnitParts v = unit_parts(scene, "Void", "SensorAttackvoid", "unit_void_grunt");
    auto& enemy = v.root->add<game::Character2>();
    auto& v_sensor = v.sensor->add<game::SenSorAttack2>();
    enemy.animator = *v.root;
    enemy.MyAttack2 = *v.sensor;
    enemy.Showdamage = number_on_void;
    enemy.ShowdamageBox = *v.damage_box;
    enemy.ShowElementBox = *v.element_box;
    enemy.HealthSlider = *v.health_bar;
    enemy.DeadEffect = void_death;
    v_sensor.MyCharacter2 = *v.root;
    v_sensor.SoundEffvoid = {"hit_void"};
    v_sensor.EffectAttackToGuardian = hit_on_guardian;
    v_sensor.WeakDam = weak;
    v_sensor.StrongDam = strong;

    // The numbers.
    Tuning tuning = Tuning::load(RIFTLINE_ASSETS "/tuning/lane.txt", scene.engine().log());
    add_clips(g, tuning.number("Guardian", "Motion", "attack_period", 1),
              tuning.number("Guardian", "Motion", "reach", 0));
    add_clips(v, tuning.number("Void", "Motion", "attack_period", 1),
              tuning.number("Void", "Motion", "reach", 0));
    tuning.apply(scene);
    // Each bar takes its maximum once, at activation: start it at its owner's hit points.
    g.health_bar->require<game::HpSlider>().health = guardian.hp;
    v.health_bar->require<game::HpSlider>().health = enemy.hp;

    // On the lane: the Guardian faces left (a half turn about y turns its +x axis to world -x),
    // the Void unit faces right, unrotated.
    scene.instantiate(*g.root, {kGuardianStartX, kLaneY, 0}, {0, 180, 0});
    scene.instantiate(*v.root, {kVoidStartX, kLaneY, 0}, {0, 0, 0});
}

}  // namespace content
