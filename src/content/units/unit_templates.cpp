// unit_templates.cpp: the shape of a unit, in its own space (+x is where it faces), and its clips.
#include "content/units/unit_templates.h"

#include <algorithm>
#include <cmath>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "battle/lane/show_element.h"
#include "battle/lane/show_element_void.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/effect_lifetime.h"
#include "content/presentation/element_badge.h"
#include "content/presentation/hit_look.h"
#include "content/presentation/hit_reader.h"
#include "content/presentation/number_spread.h"
#include "host/animator.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace content {

namespace {

using host::Color;
using host::GameObject;
using host::Scene;
using host::Vec3;

// ---- an ordinary unit (scale 1) ----
constexpr Vec3 kBodyArea{0.8f, 1.2f, 0};
constexpr float kSpriteSize = kUnitPictureSize;
// The sensor rides below the unit's centre line, so that no unit's look-ahead ray (cast from the
// centre) ever meets a sensor: a Void ray meeting its own sensor would make it walk on forever.
constexpr Vec3 kSensorRest{0.55f, -0.35f, 0};
constexpr Vec3 kSensorArea{0.3f, 0.2f, 0};
constexpr Vec3 kHealthBarAt{0, 0.9f, 0};
constexpr Vec3 kHealthBarSize{1.0f, 0.12f, 0};
// The element icon, at the bar's near end, over the unit's head.
constexpr Vec3 kElementIconAt{-0.68f, 0.9f, 0};
constexpr float kElementIconSize = 0.34f;
constexpr Vec3 kDamageBoxAt{0, 1.15f, 0};
constexpr Vec3 kElementBoxAt{0, 1.4f, 0};
constexpr float kWalkBob = 0.06f;  // the walking clip lifts the body this much
constexpr float kWalkPeriod = 0.5f;
constexpr float kWeaponLunge = 0.22f;  // how far the weapon picture slides out in an attack

constexpr float kBurstSize = 1.05f;  // behind a strengthened hit's number, at its scale 1

constexpr Color kGuardianBar{90, 220, 110, 255};
constexpr Color kVoidBar{235, 80, 120, 255};

GameObject& floating_text(Scene& scene, const std::string& name, Color color) {
    GameObject& t = scene.create_template(name);
    auto& text = t.add<host::Text>();
    text.color = color;
    text.size = 0.45f;
    text.bold = true;
    return t;
}

// Behind a strengthened hit's number: its look places a copy on the number, with the element's
// picture (a copy only where one shows: numbers come by the thousand in a big battle).
GameObject& element_burst(Scene& scene) {
    GameObject& burst = scene.create_template("Burst");
    auto& sprite = burst.add<host::Sprite>();
    sprite.size = {kBurstSize, kBurstSize, 0};
    sprite.order = 5;
    burst.add<EffectLifetime>().seconds = 0.45f;
    return burst;
}

GameObject& effect(Scene& scene, const std::string& name, const std::string& picture, float size,
                   float seconds, Color tint = {}) {
    GameObject& e = scene.create_template(name);
    auto& sprite = e.add<host::Sprite>();
    sprite.sprite = {picture};
    sprite.size = {size, size, 0};
    sprite.color = tint;
    sprite.order = 5;
    e.add<EffectLifetime>().seconds = seconds;
    return e;
}

// The parts both sides share: body area, pictures, animator, sensor, health bar and markers.
UnitParts unit_parts(Scene& scene, const std::string& name, const std::string& tag,
                     const std::string& sensor_tag, const UnitLook& look, Color bar_color) {
    const float k = look.scale;
    UnitParts u;
    u.name = name;
    u.scale = k;
    u.root = &scene.create_template(name);
    u.root->tag = tag;
    u.root->add<host::Area>().size = kBodyArea * k;
    u.root->add<host::Animator>();

    u.body = &scene.create("Body", u.root);
    auto& sprite = u.body->add<host::Sprite>();
    sprite.sprite = {look.body};
    sprite.size = Vec3{kSpriteSize, kSpriteSize, 0} * k;
    sprite.order = 1;
    if (!look.weapon.empty()) {
        u.weapon = &scene.create("Weapon", u.body);
        auto& arm = u.weapon->add<host::Sprite>();
        arm.sprite = {look.weapon};
        arm.size = sprite.size;
        arm.order = 2;
    }

    u.sensor = &scene.create("Sensor", u.root);
    u.sensor->tag = sensor_tag;
    u.sensor->transform().position = kSensorRest * k;
    auto& sensor_area = u.sensor->add<host::Area>();
    sensor_area.size = kSensorArea * k;
    // A strike is worked out by the sensor and shown by the unit it hits, so the sensor hears of
    // the contact first and the number shown is this strike's, not the one before.
    sensor_area.order = -1;
    u.sensor->add<host::SoundSource>();

    // A world bar: a slider without a widget, sized by a sprite without a picture.
    u.health_bar = &scene.create("HealthBar", u.root);
    u.health_bar->transform().position = kHealthBarAt * k;
    u.health_bar->add<host::Slider>().fill_color = bar_color;
    u.health_bar->add<host::Sprite>().size = kHealthBarSize * k;
    u.health_bar->add<game::HpSlider>().Hpslider = *u.health_bar;

    GameObject& icon = scene.create("ElementIcon", u.root);
    icon.transform().position = kElementIconAt * k;
    auto& icon_sprite = icon.add<host::Sprite>();
    icon_sprite.size = Vec3{kElementIconSize, kElementIconSize, 0} * k;
    icon_sprite.order = 3;
    icon.add<ElementBadge>();

    u.damage_box = &scene.create("DamageBox", u.root);
    u.damage_box->transform().position = kDamageBoxAt * k;
    u.element_box = &scene.create("ElementBox", u.root);
    u.element_box->transform().position = kElementBoxAt * k;
    return u;
}

// The walking clip bobs the body (and the weapon on it); the attack clip thrusts the sensor
// forward by `reach` into the target and back, once per `period`, and slides the weapon picture
// with it: each thrust is one entry into the target's area, one hit.
void add_clips(UnitParts& u, float period, float reach) {
    auto& animator = u.root->require<host::Animator>();
    const Vec3 bob{0, kWalkBob * u.scale, 0};
    host::Clip walk{"Walk", "Speed", 0, kWalkPeriod, {}};
    walk.tracks.push_back({*u.body, {{0, {0, 0, 0}}, {kWalkPeriod / 2, bob}, {kWalkPeriod, {0, 0, 0}}}});

    host::Clip attack{"Attack", "Speed", 1, period, {}};
    const Vec3 rest = kSensorRest * u.scale;
    const Vec3 out = rest + Vec3{reach, 0, 0};
    attack.tracks.push_back(
        {*u.sensor,
         {{0, rest}, {period * 0.3f, out}, {period * 0.5f, out}, {period * 0.8f, rest}, {period, rest}}});
    if (u.weapon) {
        const Vec3 lunge{std::min(reach, kWeaponLunge) * u.scale, 0, 0};
        attack.tracks.push_back({*u.weapon,
                                 {{0, {0, 0, 0}},
                                  {period * 0.3f, lunge},
                                  {period * 0.5f, lunge},
                                  {period * 0.8f, {0, 0, 0}},
                                  {period, {0, 0, 0}}}});
    }
    animator.set_clips({walk, attack});
}

struct Motion {
    float period = 1;
    float reach = 0;
};

// A distance for a message: two decimals are plenty.
std::string distance(float v) {
    return host::print_float(std::round(v * 100) / 100);
}

// The checks of a unit's tuned values that would leave it unable to strike.
template <class Unit>
void check_reach(const UnitParts& u, const Unit& unit, float reach, Tuning& tuning, const char* cls) {
    // The sensor's tip at rest, measured from the unit's centre.
    const float tip = (kSensorRest.x + kSensorArea.x / 2) * u.scale;
    if (unit.RayRange <= tip)
        tuning.complain(
            u.name, cls, "RayRange",
            u.name + "." + cls + ".RayRange = " + host::print_float(unit.RayRange) +
                " is too short: expected more than " + distance(tip) +
                " (the sensor's tip at rest), or the unit stands inside its target and never strikes");
    if (tip + reach <= unit.RayRange)
        tuning.complain(u.name, "Motion", "reach",
                        u.name + ".Motion.reach = " + host::print_float(reach) +
                            " is too short: expected more than " + distance(unit.RayRange - tip) +
                            " (RayRange less the sensor's tip at rest), " +
                            "or the attack never reaches what the ray finds");
    if (!unit.Fire && !unit.Water && !unit.Wind && !unit.Earth)
        tuning.complain(u.name, cls, {"Fire", "Water", "Wind", "Earth"},
                        u.name + " has no element: expected one of " + cls +
                            ".Fire, .Water, .Wind or .Earth = true, " +
                            "or its hits deal whatever its sensor dealt last");
}

}  // namespace

LaneEffects make_lane_effects(Scene& scene) {
    LaneEffects fx;
    fx.number_on_void = &floating_text(scene, "VoidDamageNumber", {255, 226, 120, 255});
    fx.number_on_void->add<game::ShowDamage>();
    auto& spread = scene.create("DamageNumberPlaces").add<NumberSpread>();
    fx.number_on_guardian = &floating_text(scene, "GuardianDamageNumber", {255, 140, 128, 255});
    fx.number_on_guardian->add<game::ShowDamage2>();
    // The look first: the layout places the number at the size its look gives it.
    GameObject& burst = element_burst(scene);
    for (GameObject* number : {fx.number_on_void, fx.number_on_guardian}) {
        auto& look = number->add<HitLook>();
        look.burst = burst;
        number->add<NumberSpread>().places = spread;
    }
    fx.weak = &floating_text(scene, "WeakMarker", {170, 190, 255, 255});
    fx.weak->require<host::Text>().text = kit::ui(scene, "battle.weak");
    fx.weak->add<game::ShowElementVoid>();
    fx.strong = &floating_text(scene, "StrongMarker", {255, 170, 60, 255});
    fx.strong->require<host::Text>().text = kit::ui(scene, "battle.strong");
    fx.strong->add<game::ShowElement>();
    fx.hit_on_void = &effect(scene, "HitOnVoid", "fx_hit_guardian", 0.6f, 0.3f);
    fx.hit_on_guardian = &effect(scene, "HitOnGuardian", "fx_hit_void", 0.6f, 0.3f);
    fx.guardian_death = &effect(scene, "GuardianDeath", "fx_death", 1.4f, 0.5f);
    fx.void_death = &effect(scene, "VoidDeath", "fx_death", 1.4f, 0.5f, {200, 150, 255, 255});
    return fx;
}

UnitParts make_guardian(Scene& scene, const std::string& name, const UnitLook& look, const LaneEffects& fx) {
    UnitParts g = unit_parts(scene, name, "Guardian", "SensorAttack", look, kGuardianBar);
    auto& unit = g.root->add<game::Character1>();
    auto& sensor = g.sensor->add<game::SenSorAttack>();
    unit.animator = *g.root;
    unit.MyAttack = *g.sensor;
    unit.Showdamage = *fx.number_on_guardian;
    unit.ShowdamageBox = *g.damage_box;
    unit.ShowElementBox = *g.element_box;
    unit.HealthSlider = *g.health_bar;
    unit.DeadEffect = *fx.guardian_death;
    sensor.MyCharacter = *g.root;
    sensor.SoundEff = {"hit_guardian"};
    sensor.EffectAttackToVoid = *fx.hit_on_void;
    sensor.WeakDam = *fx.weak;
    sensor.StrongDam = *fx.strong;
    g.sensor->add<HitReader>();  // after the sensor: it reads what the sensor has just worked out
    return g;
}

UnitParts make_void(Scene& scene, const std::string& name, const UnitLook& look, const LaneEffects& fx) {
    UnitParts v = unit_parts(scene, name, "Void", "SensorAttackvoid", look, kVoidBar);
    auto& unit = v.root->add<game::Character2>();
    auto& sensor = v.sensor->add<game::SenSorAttack2>();
    unit.animator = *v.root;
    unit.MyAttack2 = *v.sensor;
    unit.Showdamage = *fx.number_on_void;
    unit.ShowdamageBox = *v.damage_box;
    unit.ShowElementBox = *v.element_box;
    unit.HealthSlider = *v.health_bar;
    unit.DeadEffect = *fx.void_death;
    sensor.MyCharacter2 = *v.root;
    sensor.SoundEffvoid = {"hit_void"};
    sensor.EffectAttackToGuardian = *fx.hit_on_guardian;
    sensor.WeakDam = *fx.weak;
    sensor.StrongDam = *fx.strong;
    v.sensor->add<HitReader>();
    return v;
}

void apply_unit_tuning(Scene& scene, Tuning& tuning, const std::vector<UnitParts*>& units,
                       TuningReach reach) {
    // The clip numbers first: apply() writes every line that number() has not taken.
    std::vector<Motion> motions;
    std::vector<GameObject*> roots;
    for (UnitParts* u : units) {
        motions.push_back({tuning.number(u->name, "Motion", "attack_period", 1, 0.05f),
                           tuning.number(u->name, "Motion", "reach", 0.8f, 0)});
        roots.push_back(u->root);
    }
    if (reach == TuningReach::units)
        tuning.apply(scene, roots);
    else
        tuning.apply(scene);
    for (size_t i = 0; i < units.size(); ++i) {
        UnitParts& u = *units[i];
        add_clips(u, motions[i].period, motions[i].reach);
        // Each bar takes its maximum once, at activation: start it at its owner's hit points.
        int32_t hp = 0;
        if (auto* g = u.root->get<game::Character1>()) {
            hp = g->hp;
            check_reach(u, *g, motions[i].reach, tuning, "Character1");
        } else if (auto* v = u.root->get<game::Character2>()) {
            hp = v->hp;
            check_reach(u, *v, motions[i].reach, tuning, "Character2");
        }
        u.health_bar->require<game::HpSlider>().health = hp;
    }
}

}  // namespace content
