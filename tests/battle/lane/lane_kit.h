// lane_kit.h: small lane scenes built in code for the lane's tests: units of both sides with their
// sensors, health bars and markers, wired as a template would wire them, and the templates they
// copy (damage numbers, death and hit effects).
#pragma once

#include <functional>
#include <string>

#include "battle/flow/pause_menu.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "host/animator.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/widgets.h"

namespace lane_kit {

// Runs a test's look at the scene in the per-frame steps, after the contact handling and before
// the frame's removals: objects felled in this frame can still be read. Probes made before the
// units step before them.
class Probe final : public host::Behaviour {
public:
    std::function<void()> look;
    void update() override {
        if (look) look();
    }
};
HOST_FIELDS(Probe);

struct Stats {
    int32_t hp = 100;
    int32_t damage = 10;
    float speedtrue = 0;  // standing still unless a test wants a walker
    float ray = 1.2f;
    bool fire = false, water = false, wind = false, earth = false;
};

struct Kit {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene* scene = nullptr;
    host::GameObject* number_on_guardian = nullptr;  // ShowDamage2
    host::GameObject* number_on_void = nullptr;      // ShowDamage
    host::GameObject* guardian_death = nullptr;
    host::GameObject* void_death = nullptr;
    host::GameObject* hit_on_void = nullptr;
    host::GameObject* hit_on_guardian = nullptr;

    Kit() {
        scene = &engine.replace_scene("LaneKit");
        number_on_guardian = &text_template("NumberOnGuardian");
        number_on_guardian->add<game::ShowDamage2>();
        number_on_void = &text_template("NumberOnVoid");
        number_on_void->add<game::ShowDamage>();
        guardian_death = &scene->create_template("GuardianDeath");
        void_death = &scene->create_template("VoidDeath");
        hit_on_void = &scene->create_template("HitOnVoid");
        hit_on_guardian = &scene->create_template("HitOnGuardian");
    }

    host::GameObject& text_template(const std::string& name) {
        host::GameObject& t = scene->create_template(name);
        t.add<host::Text>();
        return t;
    }

    // The parts of a unit: body area, animator, sensor (area, sound source), health bar, marker.
    host::GameObject& body(const std::string& name, const std::string& sensor_tag, host::Vec3 at,
                           host::Vec3 rotation) {
        host::GameObject& u = scene->create(name);
        u.tag = name.rfind("Guardian", 0) == 0 ? "Guardian" : "Void";
        u.add<host::Area>().size = {0.8f, 1.2f, 0};
        u.add<host::Animator>();
        u.set_position(at);
        u.set_rotation(rotation);
        host::GameObject& s = scene->create(name + "Sensor", &u);
        s.tag = sensor_tag;
        s.transform().position = {0.55f, -0.35f, 0};  // below the centre line, out of every ray
        s.add<host::Area>().size = {0.3f, 0.2f, 0};
        s.add<host::SoundSource>();
        host::GameObject& bar = scene->create(name + "Bar", &u);
        bar.add<host::Slider>();
        bar.add<game::HpSlider>().Hpslider = bar;
        scene->create(name + "Box", &u).transform().position = {0, 1.1f, 0};
        return u;
    }

    // A Guardian unit facing world -x, as summoning places it.
    game::Character1& guardian(host::Vec3 at, Stats st = {}, const std::string& name = "Guardian") {
        host::GameObject& u = body(name, "SensorAttack", at, {0, 180, 0});
        auto& c = u.add<game::Character1>();
        host::GameObject& s = *sensor_of(u);
        auto& sensor = s.add<game::SenSorAttack>();
        sensor.MyCharacter = u;
        sensor.SoundEff = {"hit"};
        sensor.EffectAttackToVoid = *hit_on_void;
        c.hp = st.hp;
        c.damage = st.damage;
        c.speedtrue = st.speedtrue;
        c.RayRange = st.ray;
        c.Fire = st.fire, c.Water = st.water, c.Wind = st.wind, c.Earth = st.earth;
        c.animator = u;
        c.MyAttack = s;
        c.Showdamage = *number_on_guardian;
        c.ShowdamageBox = *child(u, "Box");
        c.HealthSlider = *child(u, "Bar");
        c.DeadEffect = *guardian_death;
        child(u, "Bar")->require<game::HpSlider>().health = st.hp;
        return c;
    }

    // A Void unit facing world +x, as the spawners place it.
    game::Character2& enemy(host::Vec3 at, Stats st = {}, const std::string& name = "Void") {
        host::GameObject& u = body(name, "SensorAttackvoid", at, {0, 0, 0});
        auto& c = u.add<game::Character2>();
        host::GameObject& s = *sensor_of(u);
        auto& sensor = s.add<game::SenSorAttack2>();
        sensor.MyCharacter2 = u;
        sensor.SoundEffvoid = {"hit"};
        sensor.EffectAttackToGuardian = *hit_on_guardian;
        c.hp = st.hp;
        c.damage = st.damage;
        c.speedtrue = st.speedtrue;
        c.RayRange = st.ray;
        c.Fire = st.fire, c.Water = st.water, c.Wind = st.wind, c.Earth = st.earth;
        c.animator = u;
        c.MyAttack2 = s;
        c.Showdamage = *number_on_void;
        c.ShowdamageBox = *child(u, "Box");
        c.HealthSlider = *child(u, "Bar");
        c.DeadEffect = *void_death;
        child(u, "Bar")->require<game::HpSlider>().health = st.hp;
        return c;
    }

    // A bare area with a tag: a stand-in for whatever a ray or a sensor may meet.
    host::GameObject& area(const std::string& name, const std::string& tag, host::Vec3 at,
                           host::Vec3 size = {0.8f, 1.2f, 0}) {
        host::GameObject& o = scene->create(name);
        o.tag = tag;
        o.add<host::Area>().size = size;
        o.set_position(at);
        return o;
    }

    static host::GameObject* child(const host::GameObject& u, const std::string& suffix) {
        for (host::ObjectId id : u.children())
            if (host::GameObject* c = host::resolve(id); c && c->name() == u.name() + suffix) return c;
        return nullptr;
    }
    static host::GameObject* sensor_of(const host::GameObject& u) { return child(u, "Sensor"); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }

    // Running copies of a template, found by the template's name.
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (host::GameObject* o : scene->objects())
            if (o->name() == name) ++n;
        return n;
    }
    host::GameObject* first(const std::string& name) const {
        for (host::GameObject* o : scene->objects())
            if (o->name() == name) return o;
        return nullptr;
    }
};

// The battle's pause menu on "PauseButton", with its end panels hidden: a castle's fall ends the
// battle through it.
inline game::PauseMenu& pause_button(Kit& kit) {
    host::GameObject& button = kit.scene->create("PauseButton");
    auto& menu = button.add<game::PauseMenu>();
    for (auto* panel : {&menu.PauseMenuUI, &menu.EndmenuUI, &menu.BadEndMenuUI, &menu.OptionMenu,
                        &menu.ToturialMenuUI, &menu.ToturialMenuUItest}) {
        host::GameObject& p = kit.scene->create("Panel");
        p.set_active(false);
        *panel = p;
    }
    return menu;
}

}  // namespace lane_kit
