// character2.cpp: the Void unit's steps.
#include "battle/lane/character2.h"

#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "host/game_api.h"
#include "host/scene.h"

namespace game {

void Character2::activate() {
    MyAttack2->readyToWalk = true;
    Paitor();
    // A unit's ray must not report the unit's own area. The setting is global; every unit sets
    // it to the same value.
    engine().set_queries_hit_start_inside(false);
}

void Character2::Paitor() {
    animator->set_float("Speed", 0);
}

void Character2::update() {
    host::GameObject& self = object();

    // Death. The removal takes effect at the end of the frame, so the steps below still run.
    if (hp <= 0) {
        scene().instantiate(DeadEffect.get(), self.position(), self.rotation());
        scene().remove(self);
    }

    HealthSlider->health = hp;

    SenSorAttack2& sensor = MyAttack2.get();
    if (sensor.readyToWalk) {
        Paitor();
        sensor.readyToTakedam = false;
        speed = speedtrue;
    }
    if (!sensor.readyToWalk) {
        speed = 0;
        animator->set_float("Speed", 1);  // the attacking pose
        sensor.readyToTakedam = true;
    }

    self.set_position(self.position() + host::Vec3{1, 0, 0} * (speed * time().frame_time));

    // Look ahead along the unit's own +x axis.
    host::Vec3 p = self.position();
    host::GameObject* hit = engine().raycast({p.x, p.y, 0}, self.right(), RayRange);
    if (!hit) {
        sensor.readyToWalk = true;
    } else if (hit->tag == "Guardian" || hit->tag == "MyCastle") {
        // Speed 0 now, not only from the next step: the sensor strikes only while its unit's
        // speed is exactly 0, so it can strike in the very next contact handling.
        sensor.readyToWalk = false;
        speed = 0;
    } else if (hit->tag == "SensorAttackvoid") {
        // Another Void unit's sensor ahead: walk on.
        sensor.readyToWalk = true;
    }
}

void Character2::trigger_enter(host::GameObject& other) {
    if (other.tag != "SensorAttack") return;
    const SenSorAttack& striker = other.require<SenSorAttack>();
    if (!striker.readyToTakedam) return;
    TotalDam = striker.CalculatedDamage;
    Showdamage->damage = TotalDam;
    // A free-standing copy: the number floats away by itself and does not follow the unit.
    scene().instantiate(*Showdamage.object(), ShowdamageBox->position(), object().rotation());
}

}  // namespace game

HOST_REGISTER(game::Character2);
